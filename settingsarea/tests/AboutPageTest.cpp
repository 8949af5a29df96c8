/*
 * Checks the about page against stored address settings, with a launcher that records addresses
 * instead of opening a browser. A test stores its settings first, then makes the page, clicks its
 * links and compares the recorded list. The launcher, the current link router and the settings
 * outlive a single test, so TearDown puts them back before the base fixture's own teardown.
 */
#include "settingsarea/AboutPage.h"

#include "navigation/links/HookManager.h"
#include "foundation/settings/LocalStorageManager.h"
#include "settingsarea/tests/SettingsAreaFixture.h"
#include "texts/AppResources.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace Quorbel::Testing {
namespace {

class AboutPageTest : public SettingsAreaFixture {
protected:
    void SetUp() override
    {
        SettingsAreaFixture::SetUp();
        // Returning true reports the address as opened; the test then reads it from the list.
        HookManager::Instance().SetLauncher([this](const QUrl& address) {
            opened.append(address.toString());
            return true;
        });
        IActionLinkRouter::SetCurrent(&HookManager::Instance());
    }
    void TearDown() override
    {
        // The launcher captured this fixture, so it must not stay installed once the fixture is
        // destroyed.
        HookManager::Instance().SetLauncher({});
        IActionLinkRouter::SetCurrent(nullptr);
        for (const QString& key : {AboutPage::WebsiteAddressKey, AboutPage::PrivacyAddressKey, AboutPage::TermsAddressKey})
            LocalStorageManager::RemoveValue(key);
        SettingsAreaFixture::TearDown();
    }

    QStringList opened;
};

TEST_F(AboutPageTest, TheProgramIconStandsBesideTheTitleOverTheText)
{
    LaunchHome();
    // Set before the page is made and unset after it has been shown, so the asset folder does not
    // carry over into other tests of the process.
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    AboutPage page;
    page.resize(800, 600);
    page.show();
    PumpShortly();
    qunsetenv("QUORBEL_ASSETS");
    auto* const icon = page.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    ASSERT_FALSE(icon->pixmap().isNull());
    const QImage picture = icon->pixmap().toImage();
    // Counts pixels that are not fully transparent. A pixmap can be non-null and still show
    // nothing, so more than a quarter of its area has to be painted.
    int painted = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            painted += qAlpha(picture.pixel(x, y)) > 0;
    EXPECT_GT(painted, picture.width() * picture.height() / 4);
    const QRect place(icon->mapTo(&page, QPoint(0, 0)), icon->size());
    const QRect title(page.TitleTextBlock()->mapTo(&page, QPoint(0, 0)), page.TitleTextBlock()->size());
    EXPECT_LT(place.right(), title.left());
    // The band runs across the whole page at the title's height: the icon has to share some of
    // that height, not match the title's top or centre.
    EXPECT_TRUE(place.intersects(QRect(0, title.top(), page.width(), title.height())));
}

TEST_F(AboutPageTest, OnlyWebAddressesBecomeLinksAndAClickOpensThemInTheBrowser)
{
    LaunchHome();
    struct Case {
        const char* address; // null: no setting
        bool shown;
    } const cases[] = {
        {"https://quorbel.example/privacy", true},
        {"http://quorbel.example/privacy", true},
        {"  https://quorbel.example/privacy  ", true},
        {nullptr, false},
        {"", false},
        {"ftp://quorbel.example/privacy", false},
        {"javascript:alert(1)", false},
        {"quorbel://shop", false},
        {"file:///etc/passwd", false},
        {"https://", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address ? c.address : "(none)");
        // The list belongs to the fixture and would otherwise still hold the address opened by an
        // earlier case.
        opened.clear();
        if (c.address)
            LocalStorageManager::SetValue(AboutPage::PrivacyAddressKey, SettingValue(QString::fromLatin1(c.address)));
        else
            LocalStorageManager::RemoveValue(AboutPage::PrivacyAddressKey);
        // Made anew for each case, after the setting is written, so the page starts from that
        // case's address.
        AboutPage page;
        page.show();
        PumpShortly();
        // An assertion that ends the test, because front() below must not run on an empty list.
        ASSERT_EQ(page.Links().size(), c.shown ? 1 : 0);
        if (!c.shown)
            continue;
        QPushButton* const link = page.Links().front();
        EXPECT_EQ(link->text(), AppResources::pref_about_privacy_title());
        QTest::mouseClick(link, Qt::LeftButton);
        PumpShortly();
        // The address padded with spaces must be opened without them; for the other shown cases
        // trimming changes nothing.
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.address).trimmed()});
    }
}

TEST_F(AboutPageTest, TheLinksKeepTheirOrderAndEachOpensItsOwnAddress)
{
    LaunchHome();
    // Terms is stored before the website, yet the website link is expected first, so the order
    // cannot come from the order of storing. Privacy has no setting and leaves no gap: two links,
    // not three.
    LocalStorageManager::SetValue(AboutPage::TermsAddressKey, SettingValue(QStringLiteral("https://quorbel.example/terms")));
    LocalStorageManager::SetValue(AboutPage::WebsiteAddressKey, SettingValue(QStringLiteral("https://quorbel.example/")));
    AboutPage page;
    page.show();
    PumpShortly();
    ASSERT_EQ(page.Links().size(), 2);
    EXPECT_EQ(page.Links()[0]->text(), AppResources::about_website());
    EXPECT_EQ(page.Links()[1]->text(), AppResources::pref_about_terms_title());
    // Clicked in reverse, so a link that opened its neighbour's address would show up in the
    // recorded order.
    QTest::mouseClick(page.Links()[1], Qt::LeftButton);
    QTest::mouseClick(page.Links()[0], Qt::LeftButton);
    PumpShortly();
    EXPECT_EQ(opened, (QStringList{"https://quorbel.example/terms", "https://quorbel.example/"}));
}

} // namespace
} // namespace Quorbel::Testing
