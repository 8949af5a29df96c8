#include "shell/settingsarea/SettingsPage.h"

#include "shell/info/AppInfo.h"
#include "shell/settingsarea/AboutPage.h"
#include "shell/settingsarea/LanguageChangeControl.h"
#include "shell/settingsarea/NotificationSettings.h"
#include "shell/settingsarea/SettingsItem.h"
#include "shell/settingsarea/tests/SettingsAreaFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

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
    PumpShortly();
    EXPECT_EQ(Titles(*page), (QStringList{"Language", "About"}));

    ASSERT_TRUE(SendBackKey());
    PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; });
    page = OpenSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Titles(*page), (QStringList{"In-app Notifications", "Language", "About"}));
}

TEST_F(SettingsPageTest, TheListColumnIsThreeHundredTwentyFromHalfAPageOfIt)
{
    SettingsPage* const page = OpenSettings();
    ASSERT_NE(page, nullptr);
    Resize(*page, 900);
    // Nothing chosen: the list fills the page.
    EXPECT_EQ(page->ListPanelWidth(), 900);
    EXPECT_EQ(page->DetailView(), nullptr);

    page->ListView_ItemClick(1);
    EXPECT_NE(qobject_cast<AboutPage*>(page->DetailView()), nullptr);
    EXPECT_EQ(page->ListPanelWidth(), 320);
    struct Case {
        int width;
        int column;
    } const cases[] = {{639, 0}, {640, 320}, {1000, 320}, {700, 320}};
    for (const Case& c : cases) {
        Resize(*page, c.width);
        EXPECT_EQ(page->ListPanelWidth(), c.column) << c.width;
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
        app.reset();
    }
}

TEST_F(SettingsPageTest, AClickShowsItsViewAndReplacesTheLastOne)
{
    SignIn();
    SettingsPage* const page = OpenSettings();
    ASSERT_NE(page, nullptr);
    Resize(*page, 1000);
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
    EXPECT_EQ(about->VersionTextBlock()->text(), "Version " + AppInfo::Current().GetApplicationVersion());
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
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[0][0].toString(), "DescriptionText");
    EXPECT_EQ(changes[1][0].toString(), "DescriptionTextVisibility");
    EXPECT_EQ(changes[2][0].toString(), "IsSettingChecked");
    EXPECT_EQ(item.DescriptionTextVisibility(), Platform::Visibility::Visible);
}

} // namespace
} // namespace Quorbel::Testing
