/*
 * Tests ad slots, interstitial video ads and native ads with ads supplied by a FillingAdProvider;
 * the first test creates none and expects the slots to hide. AdvertisingManager takes its settings
 * and its time as callbacks, so the video tests can change both between calls on one manager. Unit
 * ids come from the shared AdAccountSettings, which a test fills before it asks for the ad.
 */
#include "api/client/MerovantSettings.h"
#include "controls/ads/AdAccountSettings.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/ads/NativeAdManager.h"
#include "controls/ads/NativeAdPopup.h"
#include "controls/banners/BannerControlWithAds.h"
#include "controls/tests/support/FillingAdProvider.h"
#include "platform/ads/AdControl.h"
#include "platform/ads/InterstitialAd.h"
#include "shell/widgets/ImageControl.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FillingAdProvider;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// No provider exists here, so neither the carousel nor the single slot gets an ad. They collapse
// only once events are pumped: right after page.show() the first ad block is still visible. The
// strip of banners has to remain when both ad blocks are gone.
TEST(AdsTest, WithoutAnAdvertisingServiceEverySlotCollapses)
{
    const LaunchedApp launched;
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* carousel = new BannerControlWithAds;
    layout->addWidget(carousel);
    // The manager is a temporary that ends with this statement, so the slot has to work on without
    // it.
    Platform::AdControl* slot = AdvertisingManager(nullptr, [] { return QDateTime(); })
                                    .GetAdControl(AdsBannerEnum::Banner728_90, AdUnitEnum::editor);
    layout->addWidget(slot);
    page.resize(700, 400);
    page.show();
    // The ads had their turn first.
    ASSERT_FALSE(carousel->Ad1Block->isHidden());
    EXPECT_TRUE(PumpShellUntil([&] { return !carousel->IsAdAvailable() && slot->isHidden(); }));
    EXPECT_TRUE(carousel->Ad1Block->isHidden());
    EXPECT_TRUE(carousel->Ad2Block->isHidden());
    EXPECT_FALSE(carousel->BannersViewContainer->isHidden());

    // A native-ad popup that gets no ad closes at once.
    QPointer<NativeAdPopup> popup = NativeAdPopup::Show(NativeAdsEnumByUnitID::editor);
    // The QPointer turns null when the popup is destroyed, which is how the test sees that it
    // closed.
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    EXPECT_EQ(launched.Presenter().LayerCount(), 1);
}

TEST(AdsTest, BannerSlotsTakeTheirFormatAndTheirPlacementsUnit)
{
    const FillingAdProvider provider;
    AdAccountSettings& account = AdAccountSettings::Current();
    // The account settings are shared, so the test puts this copy back at its end. The checks in
    // between are EXPECTs, which do not leave the test on failure and so do not skip the restore.
    const AdAccountSettings saved = account;
    account.AdsAppID = QStringLiteral("9nblggh1test");
    // Each id ends in its enum value, so 11110002 below proves a lookup under shop (2) and
    // 11110000 one under defaultUnit (0).
    for (int unit = 0; unit <= 5; ++unit)
        account.BannerUnits[static_cast<AdUnitEnum>(unit)] = QString::number(11110000 + unit);
    const AdvertisingManager manager(nullptr, [] { return QDateTime(); });
    std::unique_ptr<Platform::AdControl> shop(manager.GetAdControl(AdsBannerEnum::Banner300_250, AdUnitEnum::shop));
    EXPECT_EQ(shop->size(), QSize(300, 250));
    EXPECT_EQ(shop->ApplicationId, QStringLiteral("9nblggh1test"));
    EXPECT_EQ(shop->AdUnitId, QStringLiteral("11110002"));
    std::unique_ptr<Platform::AdControl> general(
        manager.GetAdControl(AdsBannerEnum::Banner320_50, AdUnitEnum::defaultUnit));
    EXPECT_EQ(general->size(), QSize(320, 50));
    EXPECT_EQ(general->AdUnitId, QStringLiteral("11110000"));
    // A slot a page collapsed shows again with its next ad.
    general->setVisible(false);
    general->ReportAd();
    EXPECT_FALSE(general->isHidden());
    account = saved;
}

// Holds what the video tests vary: the provider, the settings and the current time. The settings
// start with an enabled entry "editor" with interval 3 and a disabled entry "quorbel_share" with
// interval 1. Time stands still unless a test moves m_now.
class VideoAdTest : public testing::Test {
protected:
    VideoAdTest()
    {
        auto settings = std::make_shared<MerovantSettings>();
        settings->windows_ads = std::vector<AdsConfig>{{true, 3, QStringLiteral("editor"), QStringLiteral("video")},
                                                       {false, 1, QStringLiteral("quorbel_share"), {}}};
        m_settings = settings;
    }

    AdvertisingManager Manager()
    {
        // Both callbacks read the fixture's members when called, so a later change to m_settings
        // or m_now reaches a manager that already exists.
        return AdvertisingManager([this] { return m_settings; }, [this] { return m_now; });
    }

    FillingAdProvider m_provider;
    std::shared_ptr<MerovantSettings> m_settings;
    QDateTime m_now = QDateTime(QDate(2026, 5, 1), QTime(12, 0));
};

// With interval 3 the ad is due at counts 1, 4 and 7, one above a multiple of 3, but not at 0, 2
// or -2. An answer of nullopt means there was no moment for an ad, true that one was shown. The
// steps share one manager, so their order matters: each depends on the time of the last showing.
TEST_F(VideoAdTest, TheAdIsDueOnTheIntervalAndPausesTenMinutesAfterShowing)
{
    AdvertisingManager manager([this] { return m_settings; }, [this] { return m_now; });
    EXPECT_EQ(m_provider.InterstitialRequests, 1); // asked for at once
    struct Step {
        qint64 count;
        int minutesLater;
        std::optional<bool> answer;
        // The running total of showings, not those of this step alone.
        int shown;
    } const steps[] = {
        {0, 0, std::nullopt, 0}, {2, 0, std::nullopt, 0}, {1, 0, true, 1},
        // Within the pause nothing, even on the interval.
        {4, 9, std::nullopt, 1}, {7, 0, std::nullopt, 1},
        // 10 minutes after the showing: due again (the ad came back ready).
        {4, 1, true, 2}, {-2, 11, std::nullopt, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        // The minutes add up over the steps: after the showing at count 1 come 9, 0 and 1, so the
        // second showing falls exactly 10 minutes later. The last step waits 11, so there the
        // pause is not what holds the ad back.
        m_now = m_now.addSecs(60 * step.minutesLater);
        EXPECT_EQ(manager.ShowVideoAd(AdsEnum::editor, step.count), step.answer);
        EXPECT_EQ(m_provider.Shown, step.shown);
        // Ends the running ad; without this the interstitial would stay in the Showing state and
        // have no new ad ready for the next due step.
        if (manager.Interstitial().GetState() == Platform::InterstitialAd::State::Showing)
            manager.Interstitial().ReportCompleted(); // the next ad loads at once
    }
}

// Count 4 is due with interval 3, so the answer depends on the provider alone: true when the video
// is ready, nullopt while it loads, false after an error.
TEST_F(VideoAdTest, NotReadyAnswersFalseOnlyAfterAnError)
{
    struct Case {
        const char* name;
        bool ready;
        bool error;
        std::optional<bool> answer;
    } const cases[] = {{"ready", true, false, true}, {"loading", false, false, std::nullopt},
                       {"failed", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_provider.VideoReady = c.ready;
        m_provider.VideoError = c.error;
        AdvertisingManager manager = Manager();
        // Taken after the manager is built, because building it already asks for one ad.
        const int requests = m_provider.InterstitialRequests;
        EXPECT_EQ(manager.ShowVideoAd(AdsEnum::editor, 4), c.answer);
        // An ad that was not shown is asked for again.
        EXPECT_EQ(m_provider.InterstitialRequests - requests, c.ready ? 0 : 1);
    }
}

// One manager serves all the checks, while the settings behind its callback are replaced step by
// step. For "editor", count 1 would bring an ad with the fixture's own entry, so each nullopt
// there comes from the changed settings.
TEST_F(VideoAdTest, SettingsDecideWhetherThereIsAMomentAtAll)
{
    AdvertisingManager manager = Manager();
    // Disabled entry, an entry of another letter case, no entry, no settings,
    // an interval of 0: no ad, and no failure.
    EXPECT_EQ(manager.ShowVideoAd(AdsEnum::quorbel_share, 1), std::nullopt);
    m_settings->windows_ads = std::vector<AdsConfig>{{true, 3, QStringLiteral("Editor"), {}}};
    EXPECT_EQ(manager.ShowVideoAd(AdsEnum::editor, 1), std::nullopt);
    m_settings->windows_ads = std::vector<AdsConfig>{{true, 0, QStringLiteral("editor"), {}}};
    EXPECT_EQ(manager.ShowVideoAd(AdsEnum::editor, 1), std::nullopt);
    m_settings->windows_ads.reset();
    EXPECT_EQ(manager.ShowVideoAd(AdsEnum::editor, 1), std::nullopt);
    // From here on the callback returns a null pointer, which the manager has to accept.
    m_settings.reset();
    EXPECT_EQ(manager.ShowVideoAd(AdsEnum::editor, 1), std::nullopt);
    EXPECT_EQ(m_provider.Shown, 0);
}

// Builds an ad with title, description and sponsor but no icon and no call-to-action text. A width
// of 0 leaves the list of main images empty.
std::shared_ptr<Platform::NativeAd> NativeAd(int width, int height)
{
    auto ad = std::make_shared<Platform::NativeAd>();
    ad->Title = QStringLiteral("Summer brushes");
    ad->Description = QStringLiteral("Twenty new brushes");
    ad->SponsoredBy = QStringLiteral("Sponsor");
    if (width > 0)
        ad->MainImages << Platform::NativeAd::Image{QUrl(QStringLiteral("http://127.0.0.1/ad.png")), width, height};
    return ad;
}

// A 1200 x 627 picture counts as wide: the title border moves into the ad container and the
// description is hidden. With a square picture, or none, the description stays and the title keeps
// its other parent.
TEST(NativeAdTest, ThePopupLaysOutTheAdAndAWidePictureTakesTheTitleOver)
{
    const LaunchedApp launched;
    launched.app->Window()->resize(1000, 660);
    PumpShell();
    FillingAdProvider provider;
    struct Case {
        int width;
        int height;
        bool wide;
    } const cases[] = {{1200, 627, true}, {600, 600, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        provider.Native = NativeAd(c.width, c.height);
        QPointer<NativeAdPopup> popup = NativeAdPopup::Show(NativeAdsEnumByUnitID::network);
        PumpShell();
        // A popup without an ad closes by itself, so the pointer is checked before the parts are
        // read.
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->PopupSize(), QSize(480, 660));
        EXPECT_EQ(popup->TitleTextBlock->text(), QStringLiteral("Summer brushes"));
        EXPECT_EQ(popup->MainImageImage->isHidden(), c.width == 0);
        EXPECT_TRUE(popup->CallToActionButton->isHidden()); // no call-to-action text
        EXPECT_EQ(popup->DescriptionTextBlock->isHidden(), c.wide);
        EXPECT_EQ(popup->BorderTitle->parentWidget() == popup->NativeAdContainer, c.wide);
        EXPECT_EQ(provider.Native->Container, popup->NativeAdContainer);
        // Skips the closing animation; the wait below then lets this popup go before the next case
        // opens its own.
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShellUntil([&] { return popup.isNull(); });
    }
}

// The manager finds the parts among the panel's children by object name and fills those whose
// widget type fits. The checks follow the request without pumping events, so the filling has to
// happen within the call.
TEST(NativeAdTest, TheManagerFillsTheNamedPartsAndShrinksThePanelAway)
{
    FillingAdProvider provider;
    provider.Native = NativeAd(600, 600);
    AdAccountSettings::Current().NativeUnits[NativeAdsEnumByUnitID::editor] = QStringLiteral("123456789");
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    // The icon is of the wrong kind and stays out.
    for (const char* name : {"AdIconImage", "TitleTextBlock", "SponsoredByTextBlock"}) {
        auto* part = new QLabel;
        part->setObjectName(QString::fromLatin1(name));
        part->setVisible(false);
        layout->addWidget(part);
    }
    auto* picture = new ImageControl;
    picture->setObjectName(QStringLiteral("MainImageImage"));
    // Hidden at first, so that its being shown below must be the manager's doing.
    picture->setVisible(false);
    layout->addWidget(picture);
    panel.resize(300, 120);
    NativeAdManager* manager = NativeAdManager::RequestNativeAdFor(NativeAdsEnumByUnitID::editor, &panel, 100);
    EXPECT_EQ(manager->nativeAdUnitID, QStringLiteral("123456789"));
    EXPECT_EQ(manager->TitleTextBlock->text(), QStringLiteral("Summer brushes"));
    EXPECT_EQ(manager->SponsoredByTextBlock->text(), QStringLiteral("Sponsor"));
    EXPECT_FALSE(manager->AdIconImage);
    ASSERT_EQ(manager->MainImageImage, picture);
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->Url().toUrl(), QUrl(QStringLiteral("http://127.0.0.1/ad.png")));
    EXPECT_EQ(provider.Native->Container, &panel);
    // Checked before events run, while the panel still has its height; the wait below allows 3000
    // ms for the 0.1 s delay and the two seconds of shrinking.
    EXPECT_GT(panel.maximumHeight(), 0);
    // 0.1 s later the panel starts shrinking and is gone two seconds on.
    EXPECT_TRUE(PumpShellUntil([&] { return panel.maximumHeight() == 0; }, 3000));
}

} // namespace
} // namespace Quorbel
