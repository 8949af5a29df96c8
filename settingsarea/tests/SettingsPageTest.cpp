/*
 * Checks the settings page in a real window: which entries it lists, how the list and the chosen
 * view share the width, and where back leads. From a width of 640 the list keeps a 320 column
 * beside the view; below that only one of the two shows, so back returns to the list before it
 * leaves the page. Rows are clicked by index, and those indexes depend on whether a user was
 * signed in when the page was made. The last test checks the change signals of SettingsItem
 * without a page.
 */
#include "settingsarea/SettingsPage.h"

#include "api/records/common/LocalizedText.h"
#include "platform/ui/WindowBackBar.h"

#include "foundation/info/AppInfo.h"
#include "settingsarea/AboutPage.h"
#include "settingsarea/LanguageChangeControl.h"
#include "settingsarea/NotificationSettings.h"
#include "settingsarea/SettingsItem.h"
#include "settingsarea/tests/SettingsAreaFixture.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace Quorbel::Testing {
namespace {

class SettingsPageTest : public SettingsAreaFixture {
protected:
    static QStringList Titles(const SettingsPage& page)
    {
        QStringList titles;
        for (const SettingsItem* item : page.SetingsItemCollection())
            titles.append(item->HeaderText());
        return titles;
    }
};

TEST_F(SettingsPageTest, EntriesFollowTheSignInWhenThePageIsMade)
{
    SettingsPage* page = OpenSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Titles(*page), (QStringList{"Language", "About"}));
    EXPECT_EQ(page->ListView()->count(), 2);

    // Signing in while the page shows adds nothing.
    SignIn();
    // Gives a late update of the list the chance to happen, so that the unchanged titles mean
    // something.
    PumpShortly();
    EXPECT_EQ(Titles(*page), (QStringList{"Language", "About"}));

    ASSERT_TRUE(SendBackKey());
    PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; });
    // The notifications entry comes first on a page opened after the sign-in, which moves Language
    // from row 0 to row 1 and About from 1 to 2.
    page = OpenSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Titles(*page), (QStringList{"In-app Notifications", "Language", "About"}));
}

TEST_F(SettingsPageTest, TheListColumnIsThreeHundredTwentyFromHalfAPageOfIt)
{
    SettingsPage* const page = OpenSettings();
    ASSERT_NE(page, nullptr);
    // Nothing chosen: a narrow page is all list; a wide one keeps the list's
    // column and shows the hint beside it, never an empty column.
    struct Unchosen {
        int width;
        int column;
        bool hint;
    } const unchosen[] = {{639, 639, false}, {640, 320, true}, {900, 320, true}, {500, 500, false}};
    // 640 is twice 320 and the first width that splits; at 639 the list still fills the page.
    // Ending with 500 after 900 checks that a page made narrow again goes back to being all list.
    for (const Unchosen& c : unchosen) {
        Resize(*page, c.width);
        EXPECT_EQ(page->ListPanelWidth(), c.column) << c.width;
        EXPECT_EQ(page->ChooseHint()->isVisible(), c.hint) << c.width;
        EXPECT_EQ(page->DetailView(), nullptr);
    }

    Resize(*page, 900);
    // Nobody is signed in here, so row 1 is About.
    page->ListView_ItemClick(1);
    EXPECT_FALSE(page->ChooseHint()->isVisible());
    EXPECT_NE(qobject_cast<AboutPage*>(page->DetailView()), nullptr);
    EXPECT_EQ(page->ListPanelWidth(), 320);
    struct Case {
        int width;
        int column;
    } const cases[] = {{639, 0}, {640, 320}, {1000, 320}, {700, 320}};
    // With a view chosen, a narrow page gives its whole width to the view: 639 now expects a list
    // of 0 where it expected 639 before. Widening to 640 must bring the list back beside the view
    // without another click.
    for (const Case& c : cases) {
        Resize(*page, c.width);
        EXPECT_EQ(page->ListPanelWidth(), c.column) << c.width;
    }

    // On a wide page the view keeps a readable measure, centred in its column.
    for (const int width : {1280, 1920, 2560}) {
        Resize(*page, width);
        QWidget* const view = page->DetailView();
        ASSERT_NE(view, nullptr);
        QWidget* const column = view->parentWidget();
        // Resize waits only for the page's own width, and the view inside it may be laid out
        // later, so its width is awaited separately.
        ASSERT_TRUE(PumpUntil([&] { return view->width() <= SettingsPage::ReadableMeasure; }))
            << width << ": " << view->width();
        const int left = view->geometry().left();
        // QRect::right() is left + width - 1, hence the extra 1. In a column of 960, a view at 100
        // with a width of 760 ends at 859, and 960 - 859 - 1 leaves 100 on the right.
        const int right = column->width() - view->geometry().right() - 1;
        // An odd remainder cannot be halved evenly: 201 spare pixels split into 100 and 101.
        EXPECT_LE(std::abs(left - right), 1) << width;
        // Being centred and narrow enough is not sufficient: the view must also fill the measure,
        // or the column where that is narrower, to within one pixel.
        EXPECT_GE(view->width(), std::min(SettingsPage::ReadableMeasure, column->width()) - 1) << width;
    }
}

TEST_F(SettingsPageTest, BackOnANarrowPageBringsTheListBackThenLeaves)
{
    struct Case {
        int width;
        int clickedColumn;
        int backColumn; // after the first back; -1: the first back leaves
    } const cases[] = {
        {599, 0, 599},
        {640, 320, -1},
    };
    // At 599 the click hides the list, the first back restores it to 599 and the second leaves. At
    // 640 list and view stand side by side, so the first back already leaves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SettingsPage* const page = OpenSettings();
        ASSERT_NE(page, nullptr);
        Resize(*page, c.width);
        page->ListView_ItemClick(0);
        EXPECT_NE(qobject_cast<LanguageChangeControl*>(page->DetailView()), nullptr);
        EXPECT_EQ(page->ListPanelWidth(), c.clickedColumn);
        if (c.backColumn >= 0) {
            EXPECT_TRUE(SendBackKey());
            EXPECT_EQ(Root()->Content(), page);
            EXPECT_EQ(page->ListPanelWidth(), c.backColumn);
            EXPECT_TRUE(page->IsSelected());
        }
        EXPECT_TRUE(SendBackKey());
        PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; });
        EXPECT_NE(qobject_cast<HomePage*>(Root()->Content()), nullptr);
        // Ends the program so that the next round's OpenSettings launches a new one.
        app.reset();
    }
}

TEST_F(SettingsPageTest, EveryEntryHasItsIconAndThePageItsTitle)
{
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    SignIn();
    SettingsPage* const page = OpenSettings();
    // Unset before the first assertion, since a failing ASSERT returns at once and would leave the
    // variable set for later tests.
    qunsetenv("QUORBEL_ASSETS");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ListView()->count(), 3);
    QList<QImage> icons;
    for (int row = 0; row < page->ListView()->count(); ++row) {
        const QIcon icon = page->ListView()->item(row)->icon();
        ASSERT_FALSE(icon.isNull()) << row;
        // All icons are rendered at one size, because images of different sizes compare as unequal
        // even when they show the same picture.
        icons.append(icon.pixmap(QSize(24, 24)).toImage());
    }
    // Three different pictures, not one stand-in.
    EXPECT_NE(icons[0], icons[1]);
    EXPECT_NE(icons[1], icons[2]);
    EXPECT_NE(icons[0], icons[2]);
    // The window's back strip is the page's one back: the header holds no
    // second arrow.
    const QString back = LocalizedText("gen_back", "Back");
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
        EXPECT_NE(button->toolTip(), back) << button->objectName().toStdString();
    auto* const title = page->findChild<QLabel*>("TitleTextBlock");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_TRUE(title->isVisible());
}

TEST_F(SettingsPageTest, TheWindowsBackStripGoesBackLikeTheBackKey)
{
    SettingsPage* const page = OpenSettings();
    ASSERT_NE(page, nullptr);
    Resize(*page, 599);
    page->ListView_ItemClick(1);
    ASSERT_EQ(page->ListPanelWidth(), 0);
    // This button belongs to the window's bar, not to the page, so it stays reachable while the
    // page's list is hidden.
    QAbstractButton* const back = app->Window()->BackBar->BackButton;
    ASSERT_TRUE(back->isVisible());
    // A narrow page's view gives way to the list first, then the page leaves.
    QTest::mouseClick(back, Qt::LeftButton);
    PumpShortly();
    EXPECT_EQ(Root()->Content(), page);
    EXPECT_EQ(page->ListPanelWidth(), 599);
    QTest::mouseClick(back, Qt::LeftButton);
    PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; });
    EXPECT_NE(qobject_cast<HomePage*>(Root()->Content()), nullptr);
}

TEST_F(SettingsPageTest, AClickShowsItsViewAndReplacesTheLastOne)
{
    SignIn();
    SettingsPage* const page = OpenSettings();
    ASSERT_NE(page, nullptr);
    Resize(*page, 1000);
    // Taken before any click; the comparisons below therefore show that the page displays this
    // same object each time and does not build another.
    auto* const notifications = page->InAppNotificationsSettings();
    page->ListView_ItemClick(0);
    EXPECT_EQ(page->DetailView(), notifications);
    page->ListView_ItemClick(1);
    EXPECT_NE(qobject_cast<LanguageChangeControl*>(page->DetailView()), nullptr);
    // The notification view lives on with the page and comes back as it was.
    page->ListView_ItemClick(0);
    EXPECT_EQ(page->DetailView(), notifications);
    page->ListView_ItemClick(2);
    auto* const about = qobject_cast<AboutPage*>(page->DetailView());
    ASSERT_NE(about, nullptr);
    // The entry already shown, clicked again, keeps its view as it is.
    page->ListView_ItemClick(2);
    // Comparing the pointer shows that the second click did not replace the view with a new
    // AboutPage.
    EXPECT_EQ(page->DetailView(), about);
    EXPECT_EQ(about->VersionTextBlock()->text(), "Version " + AppInfo::Current().GetApplicationVersion());
    // Three dots mean a version of four parts, as in 1.2.3.4.
    EXPECT_EQ(AppInfo::Current().GetApplicationVersion().count(u'.'), 3);
}

TEST(SettingsItem, AnnouncesOnlyRealChanges)
{
    SettingsItem item("Language", QString(), false, QString());
    EXPECT_EQ(item.HeaderSize(), 16);
    EXPECT_EQ(item.DescriptionTextVisibility(), Platform::Visibility::Collapsed);
    QSignalSpy changes(&item, &SettingsItem::PropertyChanged);
    item.SetDescriptionText("d");
    item.SetDescriptionText("d");
    item.SetHeaderText("Language");
    item.SetIsSettingChecked(true);
    // The first description announces two properties, its text and the visibility that follows
    // from it. The repeated description and the unchanged header announce nothing, and the checked
    // state adds one: 2 + 0 + 0 + 1 = 3.
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0][0].toString(), "DescriptionText");
    EXPECT_EQ(changes[1][0].toString(), "DescriptionTextVisibility");
    EXPECT_EQ(changes[2][0].toString(), "IsSettingChecked");
    EXPECT_EQ(item.DescriptionTextVisibility(), Platform::Visibility::Visible);
}

} // namespace
} // namespace Quorbel::Testing
