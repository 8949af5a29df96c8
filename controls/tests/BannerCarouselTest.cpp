/*
 * Tests the banner strip, plain and with ads, and the strip inside the photo-source popup.
 * Banners() builds lists whose links carry their number and Order() reads those numbers back, so a
 * turn of the strip shows as a changed sequence. Sizes are tested by calling the size handler
 * directly, turning by advancing a VirtualClock, and the popup by letting it load from a fake
 * community service. Only the layout and popup tests have to wait for real events.
 */
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "controls/banners/BannerCard.h"
#include "controls/banners/BannerControlWithAds.h"
#include "controls/banners/MainBannerControl.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "controls/tests/support/RecordingLinkRouter.h"
#include "controls/tests/support/VirtualClock.h"
#include "shell/widgets/ImageControl.h"
#include "shell/tests/window/ShellTestApp.h"


#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeCommunityService;
using Testing::FakeRequest;
using Testing::FakeRequestSession;
using Testing::PumpShell;
using Testing::PumpShellUntil;
using Testing::VirtualClock;

// Makes count banners whose links end in id=0, id=1 and so on, the numbers that Order() reads
// back.
std::shared_ptr<BannerCollection> Banners(int count)
{
    QList<BannerCollection::Item> items;
    for (int i = 0; i < count; ++i) {
        auto banner = std::make_shared<BannerData>();
        banner->action_url = QStringLiteral("quorbel://shop?id=%1").arg(i);
        items << banner;
    }
    return std::make_shared<BannerCollection>(std::move(items));
}

QStringList Order(const BannerCollection& banners)
{
    QStringList links;
    for (const auto& banner : banners.Items())
        links << banner->action_url.section(QLatin1Char('='), 1);
    return links;
}

// A list of two to four banners is repeated whole until it has at least five entries: 2 become 6,
// 3 become 6, 4 become 8. A single banner stays alone and does not move. The container spans the
// largest odd number of cards that the entries allow: 6 entries give 5 x 320 = 1600, 8 give 7 x
// 320 = 2240.
TEST(BannerCarouselTest, ShortListsRepeatWholeAndTheStripSpansAnOddNumberOfCards)
{
    struct Case {
        int banners;
        int entries;
        bool moves;
        double container; // at the default card width 320
    } const cases[] = {{1, 1, false, 320}, {2, 6, true, 1600}, {3, 6, true, 1600},
                       {4, 8, true, 2240}, {5, 5, true, 1600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banners);
        MainBannerControl control;
        const auto banners = Banners(c.banners);
        control.SetBanners(banners);
        EXPECT_EQ(banners->Count(), c.entries); // extended in the caller's list
        EXPECT_EQ(control.CanMoveBanners(), c.moves);
        // The container width is worked out in this call, from the card width passed in.
        control.SetBannerListPosition(320);
        EXPECT_EQ(control.BannerContainerWidth(), c.container);
        EXPECT_EQ(control.Cards().size(), c.entries);
    }
}

// Card width depends on the size type, the control's width and the window's width. Apart from the
// Single type and the height limit, the expected heights equal the width divided by 1.7 and cut to
// a whole number: 320 gives 188, 700 gives 411.
TEST(BannerCarouselTest, CardSizesFollowTheControlAndTheWindow)
{
    struct Case {
        BannerSizeType type;
        double width;
        double window;
        double cardWidth;
        double cardHeight;
    } const cases[] = {
        {BannerSizeType::Large, 364, 1400, 320, 188},  {BannerSizeType::Large, 500, 359, 320, 188},
        {BannerSizeType::Large, 799, 1400, 365, 214},  {BannerSizeType::None, 1399, 1400, 699, 411},
        // From 800 on as many cards of 530 as fit share the width: fixed cards of
        // 530 or 730 would leave the right of a wide strip empty.
        {BannerSizeType::Large, 1400, 1400, 700, 411}, {BannerSizeType::Large, 1920, 1920, 640, 376},
        {BannerSizeType::Large, 2560, 2560, 640, 376}, {BannerSizeType::Large, 1059, 1400, 1059, 622},
        {BannerSizeType::Medium, 700, 1400, 365, 214},
        {BannerSizeType::Medium, 1200, 1400, 530, 311}, {BannerSizeType::Medium, 1200, 599, 320, 188},
        {BannerSizeType::Single, 500, 1400, 500, 400},
    };
    // Worked through for the wide Large strips: 1920 / 530 holds 3 cards, so each is 1920 / 3 =
    // 640 wide; 2560 holds 4, again 640; 1059 falls just short of two cards and gives one of 1059.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        MainBannerControl control;
        control.SetSizeType(c.type);
        // Called directly rather than by resizing, so that a case can pair a control width with a
        // window width of its choice.
        control.MainBannerControl_SizeChanged(c.width, c.window);
        EXPECT_EQ(control.BannerWidth(), c.cardWidth);
        EXPECT_EQ(control.BannerHeight(), c.cardHeight);
    }
    // A strip with a height limit keeps its cards' width and cuts their height.
    MainBannerControl low;
    low.SetMaximumBannerHeight(200);
    // Three cards of 640 would be 376 high; the limit cuts that to 200.
    low.MainBannerControl_SizeChanged(1920, 1920);
    EXPECT_EQ(low.BannerWidth(), 640);
    EXPECT_EQ(low.BannerHeight(), 200);
    low.MainBannerControl_SizeChanged(364, 1400);
    EXPECT_EQ(low.BannerHeight(), 188) << "a card lower than the limit keeps its height";
    struct AdsCase {
        double width;
        double window;
        double cardWidth;
        double cardHeight;
    } const adsCases[] = {{364, 1400, 320, 188}, {799, 1400, 365, 214}, {799, 359, 320, 188},
                          {800, 1400, 200, 117}, {1000, 1400, 400, 235}};
    // Up to 799 the cards have the same sizes as in the plain strip. In the two wider cases the
    // card is 600 narrower than the control: 200 at 800 and 400 at 1000.
    for (const AdsCase& c : adsCases) {
        SCOPED_TRACE(c.width);
        BannerControlWithAds control;
        control.MainBannerControl_SizeChanged(c.width, c.window);
        EXPECT_EQ(control.BannerWidth(), c.cardWidth);
        EXPECT_EQ(control.BannerHeight(), c.cardHeight);
    }
    // Once no ad is to be had the strip alone takes the width: its cards, of
    // about 400 and no more of them than it spans (five of three banners
    // repeated), cover it to the right edge at every width.
    const struct {
        double width;
        double cardWidth;
    } aloneCases[] = {{800, 400}, {1000, 500}, {1600, 400}, {1920, 480}, {2560, 512}, {3840, 768}};
    // 1920 / 400 holds 4 cards, so each is 480 wide. 2560 / 400 would hold 6, but the strip spans
    // five, so each gets 2560 / 5 = 512; at 3840 it is 768 for the same reason.
    for (const auto& c : aloneCases) {
        SCOPED_TRACE(c.width);
        BannerControlWithAds control;
        control.SetBanners(Banners(3));
        // Reported before the size call, so that the cards are measured with the ads already gone.
        control.AdControl_ErrorOccurred(Platform::AdErrorCode::NoAdAvailable);
        control.MainBannerControl_SizeChanged(c.width, c.width);
        EXPECT_EQ(control.BannerWidth(), c.cardWidth);
        // At 2560 and 3840 the five cards cover the width exactly; at the other widths the strip
        // reaches beyond the edge.
        EXPECT_GE(control.BannerContainerWidth(), c.width);
    }
}

// A repeated call with an unchanged card width keeps the container as it was, even if the list has
// grown; a new card width makes it count the entries again.
TEST(BannerCarouselTest, TheContainerWidthIsKeptForTheSameCardWidth)
{
    MainBannerControl control;
    control.SetBanners(Banners(6));
    control.SetBannerListPosition(320);
    EXPECT_EQ(control.BannerContainerWidth(), 1600);
    // A seventh entry would make 7 x 320 = 2240 if the width were worked out anew; the next check
    // still expects 1600.
    control.Banners()->Append(std::make_shared<BannerData>());
    control.SetBannerListPosition(320);
    EXPECT_EQ(control.BannerContainerWidth(), 1600);
    control.SetBannerListPosition(365);
    EXPECT_EQ(control.BannerContainerWidth(), 7 * 365);
}

// The strip is narrower than its cards (it spans an odd number of them);
// the cards past its edge are cut off, never squeezed over each other, which
// drew each card's edge as a line across its neighbour's picture.
TEST(BannerCarouselTest, CardsKeepTheirWidthSideBySideWhereTheStripIsNarrower)
{
    MainBannerControl plain;
    BannerControlWithAds withAds;
    // Both strips run through the same checks by way of their common base class.
    BannerStrip* const strips[] = {&plain, &withAds};
    for (BannerStrip* strip : strips) {
        SCOPED_TRACE(strip->metaObject()->className());
        // Three banners are repeated to six cards while the container spans five, which makes the
        // strip narrower than its cards.
        strip->SetBanners(Banners(3));
        strip->resize(1280, 400);
        strip->show();
        ASSERT_TRUE(PumpShellUntil([&] { return strip->BannerContainerWidth() > 0; }, Quorbel::Testing::BusyMachineMs));
        // Laid out once every card stands at its width beside the one before,
        // which a loaded machine gets to late.
        PumpShellUntil([&] {
            const QList<BannerCard*> laid = strip->Cards();
            for (int i = 1; i < laid.size(); ++i)
                if (laid[i]->width() != strip->BannerWidth()
                    || laid[i]->geometry().left() != laid[i - 1]->geometry().right() + 1)
                    return false;
            // Also keeps an empty or partly filled list, for which the loop finds nothing wrong,
            // from passing as laid out. The result of this wait is not checked, so after a timeout
            // the checks below report which card is off.
            return laid.size() == 6;
        }, Quorbel::Testing::BusyMachineMs);
        PumpShell(50);
        const QList<BannerCard*> cards = strip->Cards();
        ASSERT_EQ(cards.size(), 6);
        ASSERT_LT(strip->BannerContainerWidth(), cards.size() * strip->BannerWidth());
        for (int i = 0; i < cards.size(); ++i) {
            const QRect card = cards[i]->geometry();
            EXPECT_EQ(card.width(), strip->BannerWidth()) << i;
            EXPECT_EQ(card.height(), strip->BannerHeight()) << i;
            if (i > 0) {
                // QRect::right() is left + width - 1, so the neighbour starts one pixel after it.
                EXPECT_EQ(card.left(), cards[i - 1]->geometry().right() + 1) << i;
            }
        }
        strip->hide();
    }
}

// The plain strip turns every 12 seconds, moving its first banner to the end. A swipe of more than
// 100 turns it as well, to the left like the timer and to the right the other way round. The
// virtual clock lets the test stop one millisecond before a turn.
TEST(BannerCarouselTest, TimersAndSwipesTurnTheStrip)
{
    VirtualClock clock;
    QWidget window;
    window.resize(1200, 800);
    auto* control = new MainBannerControl(&window, &clock);
    control->SetBanners(Banners(5));
    // Showing the window shows the strip inside it, after which its timer has to be running.
    window.show();
    ASSERT_TRUE(control->BannerTimer().IsRunning());
    clock.Advance(11999);
    EXPECT_EQ(Order(*control->Banners()), QStringList({"0", "1", "2", "3", "4"}));
    clock.Advance(1);
    EXPECT_EQ(Order(*control->Banners()), QStringList({"1", "2", "3", "4", "0"}));

    // A swipe of exactly 100 does nothing; 101 to the right brings the last
    // banner to the front and restarts the wait.
    clock.Advance(6000);
    // The start at 200 serves both releases below: 300 is a distance of exactly 100, 301 one of
    // 101.
    control->Border_ManipulationStarted(200);
    control->StackPanel_ManipulationCompleted(300);
    EXPECT_EQ(Order(*control->Banners()), QStringList({"1", "2", "3", "4", "0"}));
    control->StackPanel_ManipulationCompleted(301);
    EXPECT_EQ(Order(*control->Banners()), QStringList({"0", "1", "2", "3", "4"}));
    // The swipe came 6000 ms into the wait. Had it not restarted the timer, a turn would fall
    // within these 11999 ms.
    clock.Advance(11999);
    EXPECT_EQ(Order(*control->Banners()).first(), "0");
    clock.Advance(1);
    EXPECT_EQ(Order(*control->Banners()).first(), "1");
    control->Border_ManipulationStarted(300);
    // From 300 to 199 is 101 to the left, so banner 1 goes to the end and 2 comes first.
    control->StackPanel_ManipulationCompleted(199);
    EXPECT_EQ(Order(*control->Banners()).first(), "2");

    // Hidden (unloaded), the strip stops.
    control->hide();
    clock.Advance(60000);
    EXPECT_EQ(Order(*control->Banners()).first(), "2");
}

// Two timers are at work: one turns the banners every 7 seconds, the other swaps ads and strip
// every 10 while the control is too narrow for both. The swap goes first ad block, strip, second
// ad block.
TEST(BannerCarouselTest, TheCarouselWithAdsTurnsEverySevenSecondsAndAlternatesEveryTen)
{
    VirtualClock clock;
    QWidget window;
    window.resize(700, 400);
    auto* control = new BannerControlWithAds(&window, &clock);
    control->SetBanners(Banners(1));
    window.show();
    // At 700 the ads and the strip do not fit side by side, so one of them is hidden at a time.
    control->MainBannerControl_SizeChanged(700, 700);
    // One banner: no turning, but the ads and the strip still take turns,
    // the ads first.
    EXPECT_FALSE(control->BannerTimer().IsRunning());
    EXPECT_FALSE(control->Ad1Block->isHidden());
    EXPECT_TRUE(control->BannersViewContainer->isHidden());
    clock.Advance(10000);
    EXPECT_TRUE(control->Ad1Block->isHidden());
    EXPECT_FALSE(control->BannersViewContainer->isHidden());
    clock.Advance(10000);
    EXPECT_FALSE(control->Ad2Block->isHidden());

    auto* turning = new BannerControlWithAds(&window, &clock);
    turning->SetBanners(Banners(5));
    // The window is already visible, and a child added to a visible window stays hidden until it
    // is shown itself.
    turning->show();
    clock.Advance(6999);
    EXPECT_EQ(Order(*turning->Banners()).first(), "0");
    clock.Advance(1);
    EXPECT_EQ(Order(*turning->Banners()).first(), "1");
    // Wide enough, ads and strip show together.
    turning->MainBannerControl_SizeChanged(1000, 1200);
    EXPECT_FALSE(turning->Ad1Block->isHidden());
    EXPECT_FALSE(turning->BannersViewContainer->isHidden());
}

// The signal hands over the tapped card as sender and the Tag of the whole control, not the
// banner; a receiver finds the banner in the card's own Tag.
TEST(BannerCarouselTest, ATapCarriesTheControlsTagAndTheCardCarriesItsBanner)
{
    MainBannerControl control;
    control.Tag = QStringLiteral("explore section 3");
    control.SetBanners(Banners(5));
    QList<QPair<QObject*, QVariant>> clicked;
    QObject::connect(&control, &BannerStrip::BannerItemClicked,
                     [&clicked](QObject* sender, const QVariant& tag) { clicked.append({sender, tag}); });
    BannerCard* card = control.Cards().at(2);
    control.CardBorder_Tapped(card);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).first, card);
    EXPECT_EQ(clicked.at(0).second.toString(), QStringLiteral("explore section 3"));
    EXPECT_EQ(card->Tag->action_url, QStringLiteral("quorbel://shop?id=2"));

    // By pointer: a press released in place is a tap, one dragged 150 to the
    // left a swipe to the next banner.
    const auto pointer = [](QWidget* target, QEvent::Type type, int x) {
        // For a release the list of held buttons is empty, while the button that caused the event
        // is still the left one, as in a real click.
        QMouseEvent event(type, QPointF(x, 10), target->mapToGlobal(QPointF(x, 10)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    control.MainBannerControl_SizeChanged(1200, 1200);
    card = control.Cards().at(0);
    pointer(card, QEvent::MouseButtonPress, 200);
    // A move of 4 still counts as a tap and adds the second click.
    pointer(card, QEvent::MouseButtonRelease, 204);
    EXPECT_EQ(clicked.size(), 2);
    pointer(card, QEvent::MouseButtonPress, 300);
    // From 300 to 150 is beyond the swipe distance of 100, so the strip turns and the number of
    // clicks stays at 2.
    pointer(card, QEvent::MouseButtonRelease, 150);
    EXPECT_EQ(clicked.size(), 2);
    EXPECT_EQ(Order(*control.Banners()).first(), "1");
}

// Points the requests of the popup at a fake community service. The session is kept here as well
// as handed to Install, so the constructor can set its base address. m_installed is declared after
// the service and the session and is therefore destroyed before them.
class EditorBannersTest : public testing::Test {
protected:
    EditorBannersTest() { m_session->BaseAddress = m_service.BaseUrl(); }

    // Opens the photo-source popup with banners and waits for their answer.
    QPointer<ChoosePicNew> Open(const Testing::LaunchedApp& launched)
    {
        QPointer<ChoosePicNew> popup = ChoosePicNew::ChooseSingleImage(m_pictures, false, true);
        int loaded = 0;
        // Connected after the popup has been opened, so the answer has to arrive later, while
        // events are pumped; a signal sent during the opening would be missed.
        QObject::connect(popup.data(), &ChoosePicNew::BannersLoaded, [&loaded] { ++loaded; });
        EXPECT_TRUE(PumpShellUntil([&] { return loaded == 1; }, 4000));
        (void)launched;
        return popup;
    }

    FakeCommunityService m_service;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 2000);
    Testing::FakePhotoChooser::Installed m_chooser;
    const IO::Pipe<IO::WFile> m_pictures{QStringLiteral("banner test Pipe")};
};

// Follows two banners from the service's answer to the tap: the request carries the right query,
// the strip repeats the two to six entries, and a tap on the second card sends that banner's link
// to the router.
TEST_F(EditorBannersTest, AnsweredBannersFillTheStripAndATapFollowsTheLink)
{
    const Testing::LaunchedApp launched;
    const Testing::RecordingLinkRouter router;
    const std::string picture = m_service.Url(QStringLiteral("/pictures/b.png")).toString().toStdString();
    // The route is set before the popup opens, since opening it starts the request.
    m_service.Route("GET", "/apps.json", [picture](const FakeRequest&) {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 2; ++i)
            items.push_back({{"id", std::to_string(i)},
                             {"type", "banner"},
                             {"data", {{"image_url", picture},
                                       {"title", "Brushes"}, {"type", "shop"},
                                       {"action", "quorbel://shop?id=brush" + std::to_string(i)}}}});
        return FakeAnswer::Json({{"status", "success"}, {"response", items}});
    });
    QPointer<ChoosePicNew> popup = Open(launched);
    ASSERT_TRUE(popup);
    ASSERT_EQ(m_service.RequestCount(QStringLiteral("/apps.json")), 1);
    // The iterator is dereferenced without a look at the end of the list, which relies on the
    // assertion above that one such request was made.
    const auto request = *std::find_if(m_service.Requests().cbegin(), m_service.Requests().cend(),
                                       [](const FakeRequest& r) { return r.Path == QStringLiteral("/apps.json"); });
    EXPECT_EQ(request.QueryValue("type"), QStringLiteral("editor_banners"));
    EXPECT_EQ(request.QueryValue("limit"), QStringLiteral("-1"));
    const auto banners = popup->BannersData();
    ASSERT_TRUE(banners);
    EXPECT_EQ(banners->Count(), 6); // two banners, repeated by the strip
    // Entry 1 is the second banner of the answer, the one with the link id=brush1 that the tap
    // below has to follow.
    EXPECT_EQ(banners->At(1)->IndexOfPhoto, 1);
    BannerCard* card = popup->mainBanner->Cards().at(1);
    EXPECT_EQ(card->Picture()->Url().toUrl(), QUrl(QString::fromStdString(picture)));
    popup->mainBanner->CardBorder_Tapped(card);
    EXPECT_EQ(router.Links, QStringList({"quorbel://shop?id=brush1"}));
    EXPECT_FALSE(popup->LoadControl->isHidden());
    popup->Close();
    PumpShell();
}

// Covers two ways to fail: status 500 with an error body, and a body that breaks off in the middle
// of the JSON. In both, BannersLoaded still has to arrive, because Open() waits for it, while the
// popup holds no data and no cards.
TEST_F(EditorBannersTest, AFailedAnswerLeavesAnEmptyStripWithoutAMessage)
{
    const Testing::LaunchedApp launched;
    for (const QString& fault : {FakeCommunityService::Fault500Path, FakeCommunityService::FaultMalformedPath}) {
        SCOPED_TRACE(fault.toStdString());
        m_service.Route("GET", "/apps.json", [this, fault](const FakeRequest&) {
            return fault == FakeCommunityService::Fault500Path
                       ? FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500)
                       : FakeAnswer::Raw("{\"status\":\"success\",\"response\":[{\"id\":");
        });
        // The service lives through both passes and keeps its count, so each pass compares with
        // the number from before its own popup.
        const int asked = m_service.RequestCount(QStringLiteral("/apps.json"));
        QPointer<ChoosePicNew> popup = Open(launched);
        ASSERT_TRUE(popup);
        EXPECT_EQ(m_service.RequestCount(QStringLiteral("/apps.json")), asked + 1);
        EXPECT_FALSE(popup->DataModel());
        EXPECT_TRUE(popup->mainBanner->Cards().isEmpty());
        // Nothing but the popup itself is on the grid.
        EXPECT_EQ(launched.Presenter().TopElement(), popup.data());
        popup->Close();
        // Waits until this popup is destroyed, so that in the next pass the top element can be
        // none but the new one.
        PumpShellUntil([&] { return popup.isNull(); });
    }
}

} // namespace
} // namespace Quorbel
