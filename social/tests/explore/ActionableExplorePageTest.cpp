/*
 * Drives the explore page inside a launched shell window against a fake service and checks its
 * rows, requests, links, logged events, keyboard and screen reader access, paging and offline
 * state. The fixture sets the routes, then the page's static client and router, before Open
 * navigates a popup frame to the page, because opening already starts a load. Tests pump the event
 * loop until the refresh is over, then read the page's widgets and the requests the service
 * recorded. Photos load apart from the sections, so tests that need tiles also wait for the photo
 * model to fill. Two derived fixtures add a laptop-sized window and a refused service with local
 * pictures.
 */
#include "social/explore/ActionableExplorePage.h"

#include "api/answers/FailureText.h"
#include "api/lists/InternetAccess.h"
#include "api/records/community/ActionableExplore.h"
#include "api/records/community/BannerData.h"
#include "controls/banners/BannerCollection.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/ShopItemPromotingInPhotoCollectionDataModel.h"
#include "api/tests/client/ClientFixture.h"
#include "api/tests/support/FakeFeed.h"
#include "social/tests/explore/ExploreFakes.h"
#include "api/records/shop/ShopItemData.h"
#include "api/records/shop/ShopItem.h"
#include "api/records/shop/IShopPromotionSource.h"
#include "shell/pages/BasePage.h"
#include "platform/ui/PageRegistry.h"
#include "api/signin/ISignInGate.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "social/tests/feed/BellExpectations.h"
#include "social/tests/feed/SideAdExpectations.h"
#include "controls/banners/BannerCard.h"
#include "controls/banners/BannerControlWithAds.h"
#include "controls/navigation/NavigationTiles.h"
#include "controls/text/TagsControl.h"
#include "controls/lists/PullToRefresh.h"
#include "controls/tests/support/LoadingRowProbe.h"
#include "core/files/StorageFolders.h"
#include "core/pipes/Pipe.h"
#include "core/pipes/PipeBase.h"
#include "import/chooser/ChoosePicRecentItem.h"
#include "import/chooser/ObservableItems.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "shell/widgets/LoadingControl.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoStrip.h"
#include "social/browser/PhotoDataSource.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/PopupFrame.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"
#include "social/photos/HeaderRowModel.h"
#include "social/photos/PhotoTileList.h"
#include "texts/TextDirection.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace Quorbel {
namespace {

using namespace Testing;

// One call of the router, as the fixture's callback saw it. moreInfo may be null, and
// shopOpenSource is picked out of the analytics map, so it is empty when the map has no such key.
struct RoutedLink {
    QString action;
    std::shared_ptr<const ExploreDataItem> moreInfo;
    QString shopOpenSource;
};

// Where the header's buttons lead; stands for the search and people pages,
// and keeps what it was opened with.
class DestinationPage final : public BasePage {
public:
    // Keeps the whole state map, so that a test can compare it with the exact parameters the page
    // was opened with, after the navigation is over.
    void LoadState(LoadStateEventArgs& e) override { opened = GetStateDictionary(e); }
    QVariantMap opened;
};

// Promotes one package among the photos, as the program's shop does.
class OnePackagePromoted final : public IShopPromotionSource {
public:
    explicit OnePackagePromoted(std::shared_ptr<ShopItem> package) : package(std::move(package)) {}
    bool PromoteShopItemsInSocial() const override { return true; }
    std::shared_ptr<QStringList> ShuffledPromotingShopItems() override { return promoted; }
    // Finishes without suspending, so the package is there as soon as the page asks for it.
    QCoro::Task<std::optional<Items>> GetShopItems() override
    {
        std::optional<Items> items = Items{package};
        co_return items;
    }

private:
    std::shared_ptr<ShopItem> package;
    // Has to stay equal to the shop_item_uid that the test gives its package: this list names the
    // package by uid, while GetShopItems hands out the item itself.
    std::shared_ptr<QStringList> promoted =
        std::make_shared<QStringList>(QStringList{QStringLiteral("neon-pack")});
};

// The explore page in the real shell against the fake's explore sections
// and photos.
class ActionableExplorePageTest : public ClientFixture {
protected:
    // The routes come first because the page sends its requests as soon as it is opened. Client
    // and router are static on the page class, so they are set before a page exists and have to be
    // taken back in TearDown.
    void SetUp() override
    {
        ClientFixture::SetUp();
        ServeExplore(service);
        launched = std::make_unique<LaunchedApp>();
        client = NewClient();
        ActionableExplorePage::SetClient(client);
        ActionableExplorePage::RegisterPageType();
        // The callback captures the fixture and appends to links, which is why TearDown replaces
        // it before the fixture goes.
        ActionableExplorePage::SetRouter(
            [this](QWidget*, const QString& action, std::shared_ptr<const ExploreDataItem> item,
                   const QVariantMap& analytics) {
                links.push_back({action, std::move(item), analytics.value(QStringLiteral("shopOpenSource")).toString()});
            });
    }

    // The frame goes first, and the page with it, while the router, client and app it uses still
    // exist. Deleting a null frame does nothing, so a test that never opened one, or deleted its
    // own and set the pointer to null, ends here just as well.
    void TearDown() override
    {
        delete frame;
        ActionableExplorePage::SetRouter({});
        ActionableExplorePage::SetClient(nullptr);
        StopServingExplore();
        launched.reset();
        ClientFixture::TearDown();
    }

    // Returns null when the frame shows some other content, so callers assert the result. The
    // navigation is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    ActionableExplorePage* Open()
    {
        frame = new PopupFrame;
        frame->ShowOnRoot();
        EXPECT_TRUE(frame->Navigate(ActionableExplorePage::PageType));
        return qobject_cast<ActionableExplorePage*>(frame->Content());
    }

    // True once the refresh is over, however it ended: a refused or unreadable answer settles as
    // well as a good one. False means that four seconds went by. It says nothing about the photos,
    // which may still be loading.
    static bool Settled(const ActionableExplorePage& page)
    {
        return PumpShellUntil([&] { return !page.IsRefreshing(); }, 4000);
    }

    static QList<QWidget*> Rows(const ActionableExplorePage& page)
    {
        QList<QWidget*> rows;
        QLayout* layout = page.HeaderGrid->layout();
        // Layout items without a widget, such as spacers, are skipped, so an index into the result
        // counts rows and not layout positions.
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* row = layout->itemAt(i)->widget())
                rows << row;
        return rows;
    }

    void AnswerSections(nlohmann::json sections)
    {
        // The lambda keeps its own copy of the sections, since it answers requests long after this
        // method has returned. A route set again for the same path takes the place of the one
        // before it, which the tests use to change the answer midway.
        service.Route("GET", FakeFeed::CardsPath, [sections](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", sections}});
        });
    }

    void RefuseSections()
    {
        service.Route("GET", FakeFeed::CardsPath,
                      [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 503); });
    }

    // Analytics events are recorded within a session.
    void StartAnalyticsSession()
    {
        int ended = 0;
        // Connected before NewSession, so that a cycle which ends at once is counted too.
        const auto cycle = QObject::connect(&AnalyticsManager::Instance(), &AnalyticsManager::SendCycleEnded,
                                            [&ended] { ++ended; });
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([&ended] { return ended >= 1; }, 5000));
        QObject::disconnect(cycle);
    }

    QStringList CardEvents(qsizetype before) const
    {
        QStringList found;
        // before is the log's size noted ahead of the action under test; that many events are
        // skipped, so 0 searches the whole log.
        for (const QString& event : CrashlyticsManager::Instance().eventsList().mid(before))
            if (event.contains(QStringLiteral("\"card_action\"")))
                found << event;
        return found;
    }

    // The list's index of the photo section's entry at row.
    static QModelIndex PhotoTile(const ActionableExplorePage& page, int row)
    {
        const QAbstractItemModel* model = page.ActioableListView->model();
        // When the list has a header above its photos, its model's rows are not the photos' rows,
        // and HeaderRowModel translates. Without one, the photo's row is the model's row.
        if (const auto* headed = qobject_cast<const HeaderRowModel*>(model))
            return headed->PhotoIndex(row);
        // A list without a model gives an invalid index instead of a crash.
        return model ? model->index(row, 0) : QModelIndex();
    }

    QStringList Messages() const
    {
        QStringList texts;
        // findChildren also finds hidden popups, so a text stays in the result for as long as its
        // popup object exists under the window.
        for (MessagePopup* message : launched->app->Window()->findChildren<MessagePopup*>())
            texts << message->Text();
        return texts;
    }

    std::unique_ptr<LaunchedApp> launched;
    std::shared_ptr<Merovant> client;
    // Owned by the fixture through this plain pointer and deleted in TearDown. A test that deletes
    // it earlier must set it to null, or it would be deleted twice.
    PopupFrame* frame = nullptr;
    std::vector<RoutedLink> links;
};

TEST_F(ActionableExplorePageTest, TheSectionsBecomeRowsInAnswerOrder)
{
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    ASSERT_TRUE(page->ExploreData());
    EXPECT_EQ(page->ExploreData()->size(), 4);
    EXPECT_TRUE(page->ActionableExploreGrid->isVisible());
    EXPECT_FALSE(page->NoNetworkStateGrid->isVisible());

    const QList<QWidget*> rows = Rows(*page);
    // Four sections give four rows here because the photo section has a title to show; its photos
    // are not in this grid but in the list below.
    ASSERT_EQ(rows.size(), 4);
    auto* carousel = qobject_cast<BannerControlWithAds*>(rows[0]);
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->contentsMargins(), QMargins(0, 0, 0, 18));
    ASSERT_TRUE(carousel->Banners());
    // The carousel repeats its banners to turn round; each of the section's
    // is among them.
    QStringList titles;
    for (const auto& banner : carousel->Banners()->Items())
        titles << banner->orig_title;
    for (int n = 0; n < FakeFeed::BannerCount; ++n)
        EXPECT_TRUE(titles.contains(QStringLiteral("Banner %1").arg(n))) << titles.join(u'|').toStdString();
    auto* chips = qobject_cast<TagsControl*>(rows[1]);
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->findChildren<QAbstractButton*>().size(), FakeFeed::TagCount);
    auto* navigation = qobject_cast<SquareNavigationCard*>(rows[2]);
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->NavigationCardColumnCount, 4);
    EXPECT_EQ(navigation->contentsMargins(), QMargins(8, 12, 0, 0));
    EXPECT_EQ(navigation->MainButtonsDataModel().size(), FakeFeed::NavigationCount);
    QStringList texts;
    // The title row's widget type is of no interest, so the texts of its labels are gathered and
    // searched.
    for (const QLabel* label : rows[3]->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Trending now"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("What the community edits today")));

    // The location goes with the sections request, and the photo section
    // lists its content address.
    const QList<FakeRequest> cards = service.RequestsTo(FakeFeed::CardsPath);
    // One request, already with the coordinates: the sections are asked for after the location has
    // answered, not once without it and again with it.
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].QueryValue("type"), "actionable_explore");
    EXPECT_EQ(cards[0].QueryValue("latitude"), FakeFeed::Latitude);
    EXPECT_EQ(cards[0].QueryValue("longitude"), FakeFeed::Longitude);
    ASSERT_TRUE(page->DataModel());
    // The photos come by a request of their own, so they may arrive after the sections have
    // settled.
    EXPECT_TRUE(PumpShellUntil([&] { return page->DataModel()->rowCount() > 0; }, 4000));
    EXPECT_FALSE(service.RequestsTo(FakeFeed::ExplorePhotosPath).isEmpty());
}

TEST_F(ActionableExplorePageTest, UnknownKindsAndAHeaderlessPhotoSectionAddNoRow)
{
    const nlohmann::json sections = FakeFeed::ExploreSections(service.BaseUrl());
    nlohmann::json photos = sections[3];
    photos["subtitle"] = "";
    // Four sections go in and one row comes out: the unknown type and the type "none" add nothing,
    // the banner section gives its carousel, and the photo section, its subtitle emptied, gets no
    // title row but still feeds the photo list.
    AnswerSections(nlohmann::json::array({{{"id", "x"}, {"type", "mystery_card"}}, sections[0], photos,
                                          {{"id", "y"}, {"type", "none"}}}));
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    const QList<QWidget*> rows = Rows(*page);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(qobject_cast<BannerControlWithAds*>(rows[0]));
    ASSERT_TRUE(page->DataModel()) << "the photo section lists its photos without a header";
    ASSERT_TRUE(page->PhotosData());
    EXPECT_EQ(page->PhotosData()->id, "explore-photos");
}

TEST_F(ActionableExplorePageTest, TheBellCarriesTheSameBadgeAsTheFeeds)
{
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    page->SetNotifications(7, 0);
    EXPECT_EQ(BadgeTexts(*page->NotificationButton), QStringList{"7"});
    // A count of zero takes the badge away; it does not show a "0".
    page->SetNotifications(0, 0);
    EXPECT_TRUE(BadgeTexts(*page->NotificationButton).isEmpty());
    EXPECT_TRUE(page->NotificationButton->text().isEmpty()) << "the count is a badge, not the button's text";
    ExpectTheBell(*page->NotificationButton);
}

TEST_F(ActionableExplorePageTest, TheSideAdsShowOnAWidePageOnly)
{
    ActionableExplorePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    ExpectSideAdsFollowTheWidth(*frame, *page, page->SideAds);
}

TEST_F(ActionableExplorePageTest, TheSearchFieldOpensTheSearchForExplore)
{
    // Registered before the click, because the page navigates by type name and the registry has to
    // know which page to create for it.
    Platform::PageRegistry::Register<DestinationPage>(ActionableExplorePage::SearchPageType);
    ActionableExplorePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    ASSERT_TRUE(page->SearchBorder->isVisible());
    QTest::mouseClick(page->SearchBorder, Qt::LeftButton);
    // dynamic_cast, since DestinationPage has no Q_OBJECT macro and qobject_cast needs one.
    ASSERT_TRUE(PumpShellUntil([&] { return dynamic_cast<DestinationPage*>(frame->Content()) != nullptr; }, 2000));
    // The whole map is compared, so an additional parameter would fail the test just as a missing
    // one would.
    EXPECT_EQ(dynamic_cast<DestinationPage*>(frame->Content())->opened,
              (QVariantMap{{QStringLiteral("FromExplore"), true}}));
}

TEST_F(ActionableExplorePageTest, DiscoverArtistsOpensThePeoplePageOnlyForASignedInUser)
{
    Platform::PageRegistry::Register<DestinationPage>(ActionableExplorePage::FindFriendsPageType);
    const auto gate = std::make_shared<FakeSignInGate>();
    // The gate's answer is set before the page opens and changed between the two taps, so the same
    // button is tried with a user who declines and then with one who signs in.
    gate->Answer = false;
    ISignInGate::SetCurrent(gate);
    ActionableExplorePage* const page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    ASSERT_TRUE(page->DiscoverArtistsBtn->isVisible());
    // Declined: the page stays.
    QTest::mouseClick(page->DiscoverArtistsBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return gate->Asked == 1; }, 2000));
    // The gate has been asked by now; the extra time lets a navigation that should not happen show
    // itself before the content is checked.
    PumpShell(200);
    EXPECT_EQ(frame->Content(), page);

    gate->Answer = true;
    QTest::mouseClick(page->DiscoverArtistsBtn, Qt::LeftButton);
    EXPECT_TRUE(PumpShellUntil([&] { return dynamic_cast<DestinationPage*>(frame->Content()) != nullptr; }, 2000));
    // Asked once for each tap: the earlier refusal is not remembered.
    EXPECT_EQ(gate->Asked, 2);
    // The gate is held statically and the fixture's TearDown does not reset it, so the test does.
    ISignInGate::SetCurrent(nullptr);
}

TEST_F(ActionableExplorePageTest, APromotedPackageIsDrawnAmongThePhotosAndOpensInTheShop)
{
    // Without a running session no event would be recorded, and the check at the end that no card
    // event was logged would prove nothing.
    StartAnalyticsSession();
    auto package = std::make_shared<ShopItem>();
    package->data()->shop_item_uid = QStringLiteral("neon-pack");
    package->data()->name = QStringLiteral("Neon pack");
    package->data()->set_banner_url(service.Url(FakeFeed::ImagePrefix + QStringLiteral("77.png")).toString());
    // Set before the page opens, so that the first load of photos already finds the package.
    IShopPromotionSource::SetCurrent(std::make_shared<OnePackagePromoted>(package));
    ActionableExplorePage* const page = Open();
    ASSERT_TRUE(page);
    frame->resize(1280, 2400);
    std::vector<std::shared_ptr<ShopItem>> opened;
    IHomeSectionPage::Handlers handlers;
    handlers.ShopItemClicked = [&opened](std::shared_ptr<ShopItem> item) { opened.push_back(item); };
    page->SetHomeHandlers(handlers);
    ASSERT_TRUE(Settled(*page));
    // Row 9 is the tenth, so at least ten rows must be there before At(9) is asked for.
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel() && page->DataModel()->rowCount() >= 10; }, 4000));
    // The package goes before the tenth photo.
    const QModelIndex tile = PhotoTile(*page, 9);
    ASSERT_EQ(page->DataModel()->At(9)->ShopItem, package);
    const std::optional<PhotoTileList::OtherTile> look = page->ActioableListView->OtherTileAt(tile);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->Title, "Neon pack");
    EXPECT_EQ(look->Button, AppResources::shop_get_now());
    // The tile is scrolled into view first, because the picture is grabbed from the viewport and
    // the click is sent to it; neither reaches a tile that lies outside.
    page->ActioableListView->scrollTo(tile);
    PumpShell(300);
    const QRect rect = page->ActioableListView->visualRect(tile);
    // Drawn: its Get button's blue is in the tile, which a grey blank lacks.
    const QImage drawn = page->ActioableListView->viewport()->grab(rect).toImage();
    // Set at the first pixel of exactly this colour, which also ends both loops.
    bool button = false;
    for (int y = 0; y < drawn.height() && !button; ++y)
        for (int x = 0; x < drawn.width() && !button; ++x)
            button = drawn.pixelColor(x, y) == QColor(0x1E, 0x90, 0xFF);
    EXPECT_TRUE(button);
    ASSERT_TRUE(page->ActioableListView->viewport()->rect().contains(rect.center()));
    const qsizetype before = CrashlyticsManager::Instance().eventsList().size();
    QTest::mouseClick(page->ActioableListView->viewport(), Qt::LeftButton, {}, rect.center());
    // Read right after the click with no pumping between, so the handler has to be called within
    // the click itself. The same object must come back, not a copy of it.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], package);
    PumpShell(200);
    EXPECT_TRUE(CardEvents(before).isEmpty()) << "a package is no photo to open";
    // The promotion source is static as well, and the package would otherwise appear among the
    // photos of later tests.
    IShopPromotionSource::SetCurrent(nullptr);
}

TEST_F(ActionableExplorePageTest, APageClosedWhileItsSectionsFailIsLeftAlone)
{
    bool asked = false;
    service.Route("GET", FakeFeed::CardsPath, [&asked](const FakeRequest&) {
        asked = true;
        return FakeAnswer::Drop();
    });
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    // Turns null by itself when the page is destroyed, which shows that deleting the frame really
    // took the page along.
    const QPointer<ActionableExplorePage> watched(page);
    // Waits until the service has received the request, so that the page is deleted with its load
    // under way and not before it began.
    ASSERT_TRUE(PumpShellUntil([&] { return asked; }, 4000));
    delete frame;
    // Keeps TearDown from deleting the frame a second time.
    frame = nullptr;
    EXPECT_FALSE(watched) << "the page went with its frame";
    PumpShell(500); // the dropped answer arrives for a page that is gone
}

TEST_F(ActionableExplorePageTest, TwoQuickRefreshesSendOnePairOfRequests)
{
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    // Opening the page has already started a load, so these two calls make three triggers in all,
    // and they must end in one location request and one sections request.
    page->Refresh();
    page->Refresh();
    ASSERT_TRUE(Settled(*page));
    // Lets a second pair of requests that was merely put off still arrive and be counted.
    PumpShell(200);
    EXPECT_EQ(service.RequestsTo(FakeFeed::LocationPath).size(), 1);
    EXPECT_EQ(service.RequestsTo(FakeFeed::CardsPath).size(), 1);

    // Once done, a refresh reloads and rebuilds the rows.
    page->Refresh();
    // Waiting for the request shows that the reload began; Settled alone would also be true of a
    // refresh that never started.
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestsTo(FakeFeed::CardsPath).size() == 2; }, 4000));
    ASSERT_TRUE(Settled(*page));
    // Four and not eight: the old rows are replaced, not added to.
    EXPECT_EQ(Rows(*page).size(), 4);
}

TEST_F(ActionableExplorePageTest, ATapLogsItsCardAndHandsItsLinkToTheRouter)
{
    StartAnalyticsSession();
    // The banner second, so that its position is not the default.
    const nlohmann::json sections = FakeFeed::ExploreSections(service.BaseUrl());
    // Chips, banner, navigation: the logged card_position counts from 1 in this order, so the
    // cases expect 1, 2 and 3.
    AnswerSections(nlohmann::json::array({sections[1], sections[0], sections[2]}));
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    const QList<QWidget*> rows = Rows(*page);
    ASSERT_EQ(rows.size(), 3);
    struct Case {
        const char* name;
        QWidget* tapped;
        QString link;
        QString source;
        // The third entry must be the card's title, since the wait after the click recognises the
        // event by eventParts[2].
        QString eventParts[4];
        bool openFromExplore;
    } const cases[] = {
        {"chip", rows[0]->findChildren<QAbstractButton*>().value(0), "quorbel://photos?tag=sunset", "explore_navig",
         {"\"card_position\":1", "\"card_type\":\"tag_card\"", "\"title_text\":\"#sunset\"", "\"source\":\"explore\""},
         true},
        {"banner", rows[1]->findChildren<BannerCard*>().value(0), "quorbel://photos?tag=banner0", "explore_banner",
         {"\"card_position\":2", "\"card_type\":\"banner_card\"", "\"title_text\":\"Banner 0\"",
          "\"source\":\"explore\""},
         false},
        {"navigation button", rows[2]->findChildren<QAbstractButton*>().value(0), "quorbel://search?q=Stickers",
         "explore_navig",
         {"\"card_position\":3", "\"card_type\":\"navigation_card\"", "\"title_text\":\"Stickers (all)\"",
          "\"render_type\":\"grid\""},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.tapped);
        // A row is shown once the list has laid it out, which a loaded
        // machine may not have done yet.
        ASSERT_TRUE(PumpShellUntil([&] { return c.tapped->isVisible() && !c.tapped->rect().isEmpty(); }, 5000));
        // Each case expects exactly one link, so those of the case before are dropped.
        links.clear();
        // The log keeps only its last ten events, so the tap's own event is
        // known as the newest card event, with this card's title (each case's
        // card has another).
        const auto newest = [this] {
            const QStringList events = CardEvents(0);
            return events.isEmpty() ? QString() : events.last();
        };
        QTest::mouseClick(c.tapped, Qt::LeftButton, {}, c.tapped->rect().center());
        // The link is handed on within the click, so it is checked at once; the event may be
        // logged later and is waited for below.
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].action, c.link);
        EXPECT_EQ(links[0].shopOpenSource, c.source);
        // A link without more info counts as one not opened from explore, so the case must then
        // expect false.
        if (links[0].moreInfo)
            EXPECT_EQ(links[0].moreInfo->OpenFromExplore, c.openFromExplore);
        else
            EXPECT_FALSE(c.openFromExplore);
        ASSERT_TRUE(PumpShellUntil([&] { return newest().contains(c.eventParts[2]); }, 3000))
            << newest().toStdString();
        const QString event = newest();
        for (const QString& part : c.eventParts)
            EXPECT_TRUE(event.contains(part)) << part.toStdString() << " in " << event.toStdString();
        EXPECT_TRUE(event.contains(QStringLiteral("body_button_click"))) << event.toStdString();
    }
}

TEST_F(ActionableExplorePageTest, WithoutALocationTheSectionsAreAskedForAnywhere)
{
    // Three ways to end up without a usable location: an answer that has none, a failed request,
    // and a location with a single coordinate, which is treated like none at all.
    struct Case {
        const char* name;
        FakeAnswer answer;
    } const cases[] = {
        {"no resolved location", FakeAnswer::Json({{"status", "success"}, {"response", {{"resolved_location", nullptr}}}})},
        {"refused", FakeAnswer::Json({{"status", "error"}}, 500)},
        {"one coordinate", FakeAnswer::Json({{"status", "success"},
                                             {"response", {{"resolved_location", {{"coordinates", {"1.5"}}}}}}})},
    };
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of sections requests so far, the opening load's included. mid(seen) then
        // leaves those of this refresh: in the first case one has been sent, so the second is the
        // one looked at.
        const qsizetype seen = service.RequestsTo(FakeFeed::CardsPath).size();
        service.Route("GET", FakeFeed::LocationPath, [answer = c.answer](const FakeRequest&) { return answer; });
        page->Refresh();
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestsTo(FakeFeed::CardsPath).size() > seen; }, 4000));
        ASSERT_TRUE(Settled(*page));
        const QList<FakeRequest> cards = service.RequestsTo(FakeFeed::CardsPath).mid(seen);
        ASSERT_EQ(cards.size(), 1);
        // Both parameters are still sent, but empty. Their presence is checked apart from the
        // value, because an empty string alone would not tell an empty parameter from an absent
        // one.
        EXPECT_TRUE(cards[0].Query.hasQueryItem(QStringLiteral("latitude"))) << cards[0].Query.toString().toStdString();
        EXPECT_TRUE(cards[0].Query.hasQueryItem(QStringLiteral("longitude")));
        EXPECT_EQ(cards[0].QueryValue("longitude"), QString());
        EXPECT_EQ(Rows(*page).size(), 4) << "the sections show all the same";
    }
}

// The location is a help, not a gate: one that never answers holds the
// sections only for its short wait, far below the transfer time-out, and a
// stalled service then says so at the sections' own time-out, in the
// failure mapping's words.
TEST_F(ActionableExplorePageTest, AStalledLocationDoesNotHoldTheSectionsForItsTimeOut)
{
    RequestSettings request = RequestSettings::Current();
    // Set to a minute so that the transfer time-out does not end the stalled location request
    // first; what releases the sections is the page's own shorter wait.
    request.TransferTimeoutMs = 60000;
    RequestSettings::SetCurrent(request);
    service.Route("GET", FakeFeed::LocationPath, [](const FakeRequest&) { return FakeAnswer::Stall(); });
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpShellUntil([&] { return !service.RequestsTo(FakeFeed::CardsPath).isEmpty(); },
                               4 * ActionableExplorePage::LocationWaitMs))
        << "the sections were asked for while the location still stalled";
    ASSERT_TRUE(Settled(*page));
    EXPECT_EQ(service.RequestsTo(FakeFeed::CardsPath).first().QueryValue("latitude"), QString());
    EXPECT_EQ(Rows(*page).size(), 4);

    // The second half turns it round: now the sections stall, and a time-out of half a second
    // makes them fail while the test is waiting.
    request.TransferTimeoutMs = 500;
    RequestSettings::SetCurrent(request);
    // The probe reports a working connection, so the failure is put down to the service's silence
    // and the text is the one for a time-out.
    Network::DataModel::InternetAccess::SetProbe([] { return true; });
    // A guard for the end of the scope: shared_ptr calls its deleter even for a null pointer, so
    // the probe is removed also when an ASSERT below leaves the test early.
    const std::shared_ptr<void> probe(nullptr, [](void*) { Network::DataModel::InternetAccess::SetProbe({}); });
    service.Route("GET", FakeFeed::CardsPath, [](const FakeRequest&) { return FakeAnswer::Stall(); });
    page->Refresh();
    ASSERT_TRUE(PumpShellUntil([&] { return page->NoNetworkStateGrid->isVisibleTo(page); },
                               4 * ActionableExplorePage::LocationWaitMs));
    EXPECT_EQ(page->OfflineText->text(), FailureText::TimedOut());
}

TEST_F(ActionableExplorePageTest, APhotoOfTheSectionOpensTheBrowserAndLogsItsPlace)
{
    StartAnalyticsSession();
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    frame->resize(1000, 1400);
    ASSERT_TRUE(Settled(*page));
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel()->rowCount() > 2; }, 4000));
    PumpShell(200);
    // A vertical grid: at 1000 px four items of 245.
    EXPECT_GT(page->ItemSize(), 0);
    const qsizetype before = CrashlyticsManager::Instance().eventsList().size();
    PhotoTileList* const list = page->ActioableListView;
    // The third photo of the fourth section. Logged positions count from 1, so row 2 becomes
    // photo_position 3, and the section's place becomes card_position 4.
    const QRect rect = list->visualRect(PhotoTile(*page, 2));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_TRUE(PumpShellUntil([&] { return CardEvents(before).size() == 1; }, 3000));
    const QString event = CardEvents(before).first();
    for (const char* part : {"\"photo_open\"", "\"photo_position\":3", "\"card_position\":4",
                             "\"card_type\":\"photo_card\"", "\"render_type\":\"vertical_grid\""})
        EXPECT_TRUE(event.contains(QLatin1String(part))) << part << " in " << event.toStdString();
}

// What the page draws reaches a screen reader: the quick starts and every
// section's controls through the list's header, each with its name, and
// every photo as an item of the list with a name of its own.
TEST_F(ActionableExplorePageTest, TheHeaderAndEveryPhotoAreInTheAccessibilityTree)
{
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Settled(*page));
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel()->rowCount() > 2; }, 4000));
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(page->ActioableListView);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    QStringList names;
    QList<QAccessibleInterface*> items;
    // A std::function, because the lambda has to call itself to go down the tree. names takes in
    // the nodes of every depth, the header's controls among them.
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* const child = node->child(i);
            ASSERT_TRUE(child) << i << " of " << node->childCount();
            names << child->text(QAccessible::Name);
            // Just the list's own children count as photos; a list item deeper down, inside the
            // header, would otherwise upset the count below.
            if (node == list && child->role() == QAccessible::ListItem)
                items << child;
            visit(child);
        }
    };
    visit(list);
    const QList<QAbstractButton*> drawn = page->ActioableListView->Header()->findChildren<QAbstractButton*>();
    // Three quick starts, then one button for each chip and each navigation entry. It is a lower
    // bound, as the header may hold further buttons.
    ASSERT_GE(drawn.size(), 3 + FakeFeed::TagCount + FakeFeed::NavigationCount);
    for (const QAbstractButton* button : drawn) {
        if (button->isVisible()) {
            // The ampersand in a Qt button text marks its shortcut letter and is not part of the
            // accessible name: a text "&Edit" is looked up as "Edit".
            EXPECT_TRUE(names.contains(QString(button->text()).remove(u'&'))) << button->text().toStdString();
        }
    }
    for (const QString& quick : {QStringLiteral("Edit"), QStringLiteral("Collage"), QStringLiteral("Draw")})
        EXPECT_TRUE(names.contains(quick)) << quick.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Banner 0"))) << names.join(u'|').toStdString();
    // One named item per photo; none for the header's row.
    EXPECT_EQ(items.size(), page->DataModel()->rowCount());
    for (QAccessibleInterface* const item : items) {
        EXPECT_FALSE(item->text(QAccessible::Name).trimmed().isEmpty());
        // Parent and child have to agree in both directions, since a reader walks the tree up as
        // well as down.
        EXPECT_EQ(item->parent(), list);
        EXPECT_GE(list->indexOfChild(item), 0);
    }
}

// A photo tile the keys reach, or a screen reader's item for it, opens the
// browser on its photo as a click does: Tab brings the keys to the first
// tile, the arrows move them on, Enter or Space opens; a reader presses the
// tile's item.
TEST_F(ActionableExplorePageTest, KeysAndAReadersPressOpenATileAsAClickDoes)
{
    ActionableExplorePage* page = Open();
    ASSERT_TRUE(page);
    frame->resize(1000, 1400);
    ASSERT_TRUE(Settled(*page));
    // The cases go as far as row 3, so more than four photos are plenty; the time pumped after it
    // lets the list lay them out.
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel()->rowCount() > 4; }, 4000));
    PumpShell(200);
    PhotoTileList* const list = page->ActioableListView;
    const auto browser = [] {
        // Searches the widgets for a browser that is visible, so one that has been hidden but not
        // yet destroyed counts as closed.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* const shown = qobject_cast<PhotoBrowserPopup*>(widget); shown && shown->isVisible())
                return shown;
        return static_cast<PhotoBrowserPopup*>(nullptr);
    };
    // Returns false where the window does not become active or the list does not take the focus;
    // the caller then fails with the case's name.
    const auto keys = [page, list](std::initializer_list<Qt::Key> pressed) {
        list->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(list->window()))
            return false;
        // The focus comes from the control before the list.
        page->SearchBorder->setFocus(Qt::OtherFocusReason);
        // Setting the focus on a widget that already has it sends no focus event, hence the detour
        // over the search field. The Tab reason makes it look like a Tab press to the list.
        list->setFocus(Qt::TabFocusReason);
        if (!list->hasFocus())
            return false;
        for (const Qt::Key key : pressed)
            QTest::keyClick(list, key);
        return true;
    };
    const struct {
        const char* how;
        int row;
        std::function<bool()> press;
    } cases[] = {
        // Tabbed into, the list starts at its first tile.
        {"Tab, then Enter", 0, [&] { return keys({Qt::Key_Return}); }},
        {"Tab, Right twice, then Space", 2, [&] { return keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}); }},
        {"a reader's press", 3,
         [&] {
             // childAt takes screen coordinates, so the tile's centre is mapped from the viewport
             // first. Every link of the chain is checked, and a missing item or press action is
             // reported as false.
             QAccessibleInterface* const tiles = QAccessible::queryAccessibleInterface(list);
             const QRect rect = list->visualRect(PhotoTile(*page, 3));
             QAccessibleInterface* const item =
                 tiles ? tiles->childAt(list->viewport()->mapToGlobal(rect.center()).x(),
                                        list->viewport()->mapToGlobal(rect.center()).y())
                       : nullptr;
             if (!item || !item->actionInterface()
                 || !item->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
                 return false;
             item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             return true;
         }},
    };
    for (const auto& one : cases) {
        // Taken before the press, while the list is still as it was, and compared by id with what
        // the browser shows.
        const std::shared_ptr<Photo> photo = list->PhotoAt(PhotoTile(*page, one.row));
        ASSERT_TRUE(photo) << one.how;
        // Forgets the tile the case before ended on; the arrows would otherwise move on from there
        // and not from the first tile.
        list->setCurrentIndex({});
        ASSERT_TRUE(one.press()) << one.how;
        ASSERT_TRUE(PumpShellUntil([&] { return browser() != nullptr; }, 3000)) << one.how;
        ASSERT_TRUE(browser()->CurrentPhoto()) << one.how;
        EXPECT_EQ(browser()->CurrentPhoto()->id(), photo->id()) << one.how;
        browser()->Close();
        // The popup takes PopupCloseMs to close. Going on earlier, the next case would find this
        // browser and take it for its own.
        ASSERT_TRUE(PumpShellUntil([&] { return browser() == nullptr; }, PopupCloseMs + 2000)) << one.how;
    }
}

// The header (banners, chips, navigation, the photos' title) is part of
// what scrolls: at a laptop's 1280 x 800 it takes most of the first screen,
// and it has to go up with the photos for more than a row of them to show.
class ActionableExploreScrollTest : public ActionableExplorePageTest {
protected:
    // Where the top of w is in the list's viewport (above it: less than 0).
    static int TopInViewport(const QWidget& w, const PhotoTileList& list)
    {
        // Both tops are taken in screen coordinates, so it does not matter how many parents lie
        // between the widget and the list.
        return w.mapToGlobal(QPoint()).y() - list.viewport()->mapToGlobal(QPoint()).y();
    }

    // The distinct tops of the photo tiles that show, top to bottom.
    static QList<int> ShownRows(const ActionableExplorePage& page)
    {
        QList<int> tops;
        const PhotoTileList& list = *page.ActioableListView;
        for (int row = 0; row < page.DataModel()->rowCount(); ++row) {
            const QRect tile = list.visualRect(PhotoTile(page, row));
            // Tiles of one row share a top, so four tiles at 10 and four at 255 give the two
            // entries 10 and 255. A tile that shows in part counts too. Going through the rows in
            // order keeps the tops in order.
            if (tile.intersects(list.viewport()->rect()) && !tops.contains(tile.top()))
                tops << tile.top();
        }
        return tops;
    }

    // One notch of the mouse wheel down over the widget at point of the
    // viewport (the header's banner, say), passed from that widget up to
    // its parents until one takes it, as the window passes a real wheel.
    static void WheelDown(PhotoTileList& list, QPoint point)
    {
        QWidget* under = list.viewport()->childAt(point);
        // childAt gives null where no child lies under the point; the viewport itself is then the
        // first to get the event.
        for (QWidget* w = under ? under : list.viewport(); w; w = w->parentWidget()) {
            const QPointF local = w->mapFrom(list.viewport(), point);
            // An angle of 120 is one notch of an ordinary wheel, and the minus sign turns it down.
            // The local position is worked out anew for each widget on the way up.
            QWheelEvent wheel(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            if (wheel.isAccepted() || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
                return;
        }
    }

    // Null when any step fails, so callers assert the result. Thirty photos are asked for so that
    // the content is well longer than the window and can scroll.
    ActionableExplorePage* OpenAtLaptopSize()
    {
        ActionableExplorePage* page = Open();
        if (!page)
            return nullptr;
        frame->resize(1280, 800);
        if (!Settled(*page) || !PumpShellUntil([&] { return page->DataModel() && page->DataModel()->rowCount() >= 30; },
                                               4000))
            return nullptr;
        // The banners' pictures and the list's deferred layout.
        PumpShell(400);
        return page;
    }
};

TEST_F(ActionableExploreScrollTest, TheHeaderScrollsAwayWithThePhotos)
{
    ActionableExplorePage* page = OpenAtLaptopSize();
    ASSERT_TRUE(page);
    PhotoTileList& list = *page->ActioableListView;
    const QWidget& sections = *page->HeaderGrid;
    ASSERT_GT(sections.height(), 300) << "the four sections' rows";

    // Kept to be compared at the end: going back to the top must put the sections exactly where
    // they were.
    const int top = TopInViewport(sections, list);
    EXPECT_GE(top, 0) << "the sections are the top of the list's content";
    EXPECT_LT(top, 100);
    const QRect first = list.visualRect(PhotoTile(*page, 0));
    EXPECT_GE(first.top(), top + sections.height()) << "the first photos start under the sections";

    // The wheel over the header's banner scrolls the list, header and all.
    const QPoint overBanner(list.viewport()->width() / 2, top + 40);
    // Turns the wheel until the bottom of the sections is at or above the viewport's top: with a
    // top of -420 and a height of 400 it is at -20, and the loop ends. Sixty notches are the
    // limit, so a list that does not scroll fails the check below instead of looping for ever.
    for (int notch = 0; notch < 60 && TopInViewport(sections, list) + sections.height() > 0; ++notch) {
        WheelDown(list, overBanner);
        PumpShell(10);
    }
    EXPECT_LE(TopInViewport(sections, list) + sections.height(), 0) << "the header went up out of sight";
    EXPECT_GE(ShownRows(*page).size(), 2) << "more than one row of photos shows once it has";
    EXPECT_FALSE(page->IsScrollOnTop());

    // Back at the top, as the go-to-top button and a second tap on the tab
    // bring it.
    page->ScrollToTop();
    PumpShell(50);
    EXPECT_EQ(TopInViewport(sections, list), top);
    EXPECT_TRUE(page->IsScrollOnTop());
}

TEST_F(ActionableExploreScrollTest, PagingAndThePullToRefreshKeepWorkingUnderTheHeader)
{
    ActionableExplorePage* page = OpenAtLaptopSize();
    ASSERT_TRUE(page);
    PhotoTileList& list = *page->ActioableListView;
    const int firstPage = page->DataModel()->rowCount();
    // If the first page already held all the photos, there would be no next page to ask for and
    // the test could not show anything.
    ASSERT_LT(firstPage, FakeFeed::ShownPhotos);

    // The end of the list asks the photos' next page.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel()->rowCount() > firstPage; }, 4000));
    const QList<FakeRequest> pages = service.RequestsTo(FakeFeed::ExplorePhotosPath);
    ASSERT_GE(pages.size(), 2);
    // The next page starts where the loaded photos end: with 30 rows loaded the offset is 30.
    EXPECT_EQ(pages.last().QueryValue("offset"), QString::number(firstPage));
    EXPECT_EQ(page->DataModel()->rowCount(), FakeFeed::ShownPhotos);

    // A touch pull from the top, starting on the header's banner, reloads
    // the sections.
    page->ScrollToTop();
    PumpShell(50);
    const qsizetype asked = service.RequestsTo(FakeFeed::CardsPath).size();
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    const int x = list.width() / 2;
    // The finger goes down at 30 and moves in ten steps of 20 to 230, a pull of 200 pixels. A few
    // frames pass after each step, so the pull is followed as it would be for a real finger and
    // not seen as one jump.
    QTest::touchEvent(&list, screen.get()).press(0, {x, 30}, &list);
    for (int y = 50; y <= 230; y += 20) {
        QTest::touchEvent(&list, screen.get()).move(0, {x, y}, &list);
        QTest::qWait(3 * PullToRefresh::FrameMs);
    }
    QTest::touchEvent(&list, screen.get()).release(0, {x, 230}, &list);
    EXPECT_TRUE(PumpShellUntil([&] { return service.RequestsTo(FakeFeed::CardsPath).size() > asked; }, 4000));
    ASSERT_TRUE(Settled(*page));
    EXPECT_EQ(Rows(*page).size(), 4);
}

// Opened on the first page's photos, the browser pages on through the
// page's own list: near their end the next page is asked for, and its photos
// reach both the browser and the grid.
TEST_F(ActionableExploreScrollTest, ThePhotoBrowserPagesOnThroughTheSectionsList)
{
    ActionableExplorePage* page = OpenAtLaptopSize();
    ASSERT_TRUE(page);
    PhotoTileList& list = *page->ActioableListView;
    const int firstPage = page->DataModel()->rowCount();
    ASSERT_LT(firstPage, FakeFeed::ShownPhotos);
    const QRect rect = list.visualRect(PhotoTile(*page, 0));
    ASSERT_TRUE(list.viewport()->rect().contains(rect.center()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    QWidget* const window = launched->app->Window();
    PhotoBrowserPopup* browser = nullptr;
    // The lambda also stores the popup it finds, so browser is set once the wait succeeds.
    ASSERT_TRUE(PumpShellUntil([&] { return (browser = window->findChild<PhotoBrowserPopup*>()) != nullptr; }, 3000));
    const QPointer<PhotoBrowserPopup> alive(browser);
    EXPECT_EQ(browser->Strip().Source()->Count(), firstPage);

    // At most firstPage + 5 presses from the first photo: enough to pass the end of the first
    // page. The loop stops earlier at the last photo, or when the browser has gone.
    for (int i = 0; i < firstPage + 5 && alive && browser->CurrentIndex() < FakeFeed::ShownPhotos - 1; ++i) {
        const int at = browser->CurrentIndex();
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(window, &right);
        // Each press waits until the photo has changed, the animation has ended and the strip is
        // idle, so the next key meets a browser at rest. The wait also ends if the browser is
        // destroyed, which is asserted after the loop before it is used again.
        ASSERT_TRUE(PumpShellUntil([&] { return !alive || (browser->CurrentIndex() > at && !browser->IsAnimationRunning()
                                                           && !browser->Strip().IsBusy()); }, 4000))
            << "stuck at photo " << at + 1;
    }
    ASSERT_TRUE(alive);
    EXPECT_GE(browser->CurrentIndex(), firstPage) << "the browser went past the first page";
    EXPECT_EQ(browser->Strip().Source()->Count(), FakeFeed::ShownPhotos);
    EXPECT_EQ(page->DataModel()->rowCount(), FakeFeed::ShownPhotos) << "the grid grew with the browser";
    const QList<FakeRequest> pages = service.RequestsTo(FakeFeed::ExplorePhotosPath);
    // Two requests for both views together: the browser and the grid share one list, so the next
    // page is fetched once.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.last().QueryValue("offset"), QString::number(firstPage));
    browser->Close();
}

TEST_F(ActionableExploreScrollTest, ALoadingRowShowsUnderThePhotosWhileTheirNextPageLoads)
{
    // Set before the page opens. The first page comes without the delay; the later ones take long
    // enough for the loading row to be seen.
    service.DelayLaterPages(FakeFeed::ExplorePhotosPath, 800);
    ActionableExplorePage* page = OpenAtLaptopSize();
    ASSERT_TRUE(page);
    PhotoTileList& list = *page->ActioableListView;
    EXPECT_EQ(ShownLoadingRow(list), nullptr);
    const int firstPage = page->DataModel()->rowCount();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    QString why;
    ASSERT_TRUE(PumpShellUntil([&] { return ShownLoadingRow(list, &why) != nullptr; }, 2000)) << why.toStdString();
    // The loading row is not a row of the photo model, so the count stays as it was until the page
    // arrives.
    EXPECT_EQ(page->DataModel()->rowCount(), firstPage) << "the row stands for the page on its way";
    ASSERT_TRUE(PumpShellUntil([&] { return page->DataModel()->rowCount() > firstPage; }, 4000));
    EXPECT_TRUE(PumpShellUntil([&] { return !ShownLoadingRow(list); }, 1000));
}

TEST_F(ActionableExplorePageTest, OfflineWithoutRecentPicturesTheMessageAndItsRetryStandAlone)
{
    RefuseSections();
    ActionableExplorePage* const page = Open();
    ASSERT_TRUE(page);
    frame->resize(1280, 800);
    ASSERT_TRUE(Settled(*page));
    // The source exists although it holds nothing, so the empty strip is hidden for its lack of
    // pictures and not for lack of a source.
    ASSERT_TRUE(page->RecentImageSources());
    // The picture library of the test's own home is empty; its listing ends
    // with nothing.
    PumpShell(500);
    ASSERT_EQ(page->RecentImageSources()->Count(), 0);
    ASSERT_TRUE(page->NoNetworkStateGrid->isVisible());
    EXPECT_FALSE(page->RecentImageView->isVisible()) << "no empty strip where pictures would be";
    EXPECT_TRUE(page->UpdateView->isVisible());
    EXPECT_TRUE(page->RefreshNetworkErrorBtn->isVisible());
    EXPECT_FALSE(page->CloseNetworkErrorBtn->isVisible()) << "closing the message would leave a blank page";
    EXPECT_FALSE(page->OfflineText->text().contains(QStringLiteral("recent"))) << page->OfflineText->text().toStdString();
    EXPECT_FALSE(page->OfflineText->text().isEmpty());
    // The message and its retry in the middle of the page, not a bar over an
    // empty area.
    const QRect state = page->NoNetworkStateGrid->rect();
    const QRect bar = page->UpdateView->geometry();
    EXPECT_NEAR(bar.center().y(), state.center().y(), state.height() / 10);
    // The message and its button are centred as one group, from the text's left edge to the
    // button's right edge. In a page 1000 wide, a group from 300 to 700 has its middle at 500
    // against the page's 499, well within the 50 allowed.
    const int textLeft = page->OfflineText->mapTo(page->NoNetworkStateGrid, QPoint()).x();
    const int retryRight = page->RefreshNetworkErrorBtn->mapTo(page->NoNetworkStateGrid, QPoint()).x()
                           + page->RefreshNetworkErrorBtn->width();
    EXPECT_NEAR((textLeft + retryRight) / 2, state.center().x(), state.width() / 20);

    // Once the service answers again, the retry shows the sections.
    FakeFeed::AddExploreRoutes(service);
    QTest::mouseClick(page->RefreshNetworkErrorBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ExploreData().has_value(); }, 4000));
    ASSERT_TRUE(Settled(*page));
    EXPECT_FALSE(page->NoNetworkStateGrid->isVisible());
    EXPECT_TRUE(page->ActionableExploreGrid->isVisible());
}

// Sections that cannot be had from what came (null, JSON too deep, a picture
// where JSON belongs) are no empty page: the page says the answer could not
// be read, with its Retry, which asks again and meets the next of them.
TEST_F(ActionableExplorePageTest, AnAnswerWithoutSectionsSaysItCouldNotBeRead)
{
    // Changes what the next sections request gets. kind has to be a name that FailureOf knows, as
    // its result is dereferenced without a check.
    const auto answerWith = [this](const QString& kind) {
        service.Route("GET", FakeFeed::CardsPath,
                      [kind](const FakeRequest&) { return *FakeCommunityService::FailureOf(kind); });
    };
    answerWith(QStringLiteral("null"));
    ActionableExplorePage* const page = Open();
    ASSERT_TRUE(page);
    frame->resize(1280, 800);
    for (const QString kind : {"null", "deep-arrays", "deep-objects", "corrupt-picture", "huge-picture"}) {
        SCOPED_TRACE(kind.toStdString());
        answerWith(kind);
        // The first kind is met by the load that opening the page starts; the others are each
        // fetched by a click on Retry. The request count is noted before the click, so that the
        // old message, still showing, is not taken for the new answer's.
        if (kind != QLatin1String("null")) {
            const int asked = service.RequestCount(FakeFeed::CardsPath);
            QTest::mouseClick(page->RefreshNetworkErrorBtn, Qt::LeftButton);
            ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(FakeFeed::CardsPath) > asked; }, 4000));
        }
        ASSERT_TRUE(Settled(*page));
        EXPECT_TRUE(page->NoNetworkStateGrid->isVisible());
        EXPECT_FALSE(page->ActionableExploreGrid->isVisible());
        EXPECT_EQ(page->OfflineText->text(), AppResources::error_answer_unreadable());
        EXPECT_TRUE(page->RefreshNetworkErrorBtn->isVisible());
    }
}

// The offline state: the service refuses the sections; the user's picture
// library holds two pictures.
class ActionableExploreOfflineTest : public ActionableExplorePageTest {
protected:
    // The base serves good sections first, and the refusal then replaces them, before a page is
    // opened.
    void SetUp() override
    {
        ActionableExplorePageTest::SetUp();
        RefuseSections();
        const QString folder = IO::StorageFolders::PicturesLibrary().Path();
        QDir().mkpath(folder);
        for (const char* name : {"kept.png", "gone.png"}) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(QDir(folder).filePath(QLatin1String(name))));
            // The order matters to the tests: pictures[0] is the file that stays, and pictures[1]
            // the one that is deleted under the page.
            pictures << QDir(folder).filePath(QLatin1String(name));
        }
    }

    ActionableExplorePage* OpenOffline()
    {
        ActionableExplorePage* page = Open();
        if (!page || !Settled(*page))
            return nullptr;
        // The pictures are listed after the failure has shown, so the refresh being over does not
        // yet mean that they are in the view.
        if (!PumpShellUntil([&] { return page->RecentImageView->count() == 2; }, 4000))
            return nullptr;
        return page;
    }

    // The strip has an order of its own, not that of pictures, so the row is found by its path. -1
    // means that the picture is not listed.
    int RowOf(const ActionableExplorePage& page, const QString& path) const
    {
        for (int i = 0; i < page.RecentImageSources()->Count(); ++i)
            if (page.RecentImageSources()->At(i).FilePath == path)
                return i;
        return -1;
    }

    static void ClickRecent(ActionableExplorePage& page, int row)
    {
        QListWidget* view = page.RecentImageView;
        // Scrolled to first, since the click goes to a point of the viewport and an item outside
        // it would not be hit.
        view->scrollToItem(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(row)).center());
    }

    QStringList pictures;
};

TEST_F(ActionableExploreOfflineTest, TheRecentPicturesShowOnceAndALaterGoodAnswerHidesThem)
{
    ActionableExplorePage* page = OpenOffline();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->NoNetworkStateGrid->isVisible());
    EXPECT_TRUE(page->UpdateView->isVisible());
    EXPECT_FALSE(page->ActionableExploreGrid->isVisible());
    EXPECT_FALSE(page->LoadControl->isVisible()) << "no picture is opening";
    EXPECT_TRUE(page->RecentImageView->isVisible());
    EXPECT_TRUE(page->CloseNetworkErrorBtn->isVisible());
    // Kept to compare identity: after a failed retry the page must still have this same source
    // object, not a new one with equal contents.
    const auto* recents = page->RecentImageSources().get();

    // A retry that fails again keeps the pictures it has.
    QTest::mouseClick(page->RefreshNetworkErrorBtn, Qt::LeftButton);
    // The opening load was the first request, so the second is the retry's.
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestsTo(FakeFeed::CardsPath).size() == 2; }, 4000));
    ASSERT_TRUE(Settled(*page));
    PumpShell(300);
    EXPECT_EQ(page->RecentImageSources().get(), recents);
    EXPECT_EQ(page->RecentImageView->count(), 2);
    EXPECT_TRUE(page->NoNetworkStateGrid->isVisible());

    FakeFeed::AddExploreRoutes(service);
    page->Refresh();
    ASSERT_TRUE(PumpShellUntil([&] { return page->ExploreData().has_value(); }, 4000));
    ASSERT_TRUE(Settled(*page));
    EXPECT_FALSE(page->NoNetworkStateGrid->isVisible());
    EXPECT_TRUE(page->ActionableExploreGrid->isVisible());
    EXPECT_EQ(Rows(*page).size(), 4);
}

TEST_F(ActionableExploreOfflineTest, ARecentPictureGoesIntoTheEditorPipeAndADeletedOneIsCorrupted)
{
    int fired = 0;
    ActionableExplorePage* page = OpenOffline();
    ASSERT_TRUE(page);
    IHomeSectionPage::Handlers handlers;
    handlers.CheckOpenEditorPipe = [&fired] { ++fired; };
    page->SetHomeHandlers(handlers);
    // Opened by the same name as the page uses, so it reads what the page has written.
    const IO::Pipe<IO::WFile> pipe(ActionableExplorePage::OpenEditorPipe);

    ClickRecent(*page, RowOf(*page, pictures[0]));
    ASSERT_TRUE(PumpShellUntil([&] { return fired == 1; }, 4000));
    ASSERT_TRUE(pipe.Any());
    // Reading takes the picture out, so the check further down that the pipe is empty shows that
    // the deleted picture put nothing in.
    const std::optional<IO::WFile> sent = pipe.Read();
    // A private copy of the picture, never the user's own file.
    EXPECT_NE(sent->FileFullPath(), pictures[0]);
    // The copy is decoded, and its size compared with the 64 by 48 picture that SetUp saved.
    EXPECT_EQ(QImage(sent->FileFullPath()).size(), QSize(64, 48));
    EXPECT_TRUE(page->RecentImageView->isEnabled());

    // Deleted after the strip was filled, so the entry is still there to click while its file is
    // gone.
    ASSERT_TRUE(QFile::remove(pictures[1]));
    ClickRecent(*page, RowOf(*page, pictures[1]));
    ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(QStringLiteral("Corrupted file")); }, 4000))
        << Messages().join(u'|').toStdString();
    EXPECT_EQ(fired, 1) << "the editor does not open";
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_TRUE(page->RecentImageView->isEnabled());
    // The control's own IsVisible and the widget's isVisible are two different questions; after a
    // failed opening both must say no.
    EXPECT_FALSE(page->LoadControl->IsVisible());
    EXPECT_FALSE(page->LoadControl->isVisible());
}

} // namespace
} // namespace Quorbel
