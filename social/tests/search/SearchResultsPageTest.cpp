/*
 * Tests the search page, its column arithmetic and the history of recent searches. The plain tests
 * call static functions on tables. The others open the page in a frame, type or click as a user
 * does, and look at the requests the fake service got, the history shown and the page navigated
 * to. The stored tab name decides which tab opens, so it is set before Open. Mark and Searches
 * work as a pair: the first remembers how many requests there were, the second returns those made
 * since. Two static pipes carry a picked picture and a tool to the editor and are emptied around
 * each test.
 */
#include "texts/AppResources.h"
#include "social/search/SearchHistory.h"
#include "social/search/SearchResultsPage.h"

#include "api/records/community/CardData.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/tests/support/FakeHashtags.h"
#include "api/tests/support/FakeSearch.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/popups/IShopItemPopup.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "controls/tests/support/FillingAdProvider.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/search/SearchCardList.h"
#include "social/tests/GoToTopExpectations.h"
#include "social/tests/PageFrameFixture.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/ads/AdControl.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QAccessible>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;
using Tab = SearchResultsPage::SearchPageTab;

// A photo address or id that is not given stays empty, which the history treats as unknown when it
// compares ids.
RecentSearchItem Entry(RecentItemType type, const char* query, const char* photo = "", const char* id = "")
{
    RecentSearchItem item;
    item.ItemType = type;
    item.SearchQuery = QString::fromLatin1(query);
    item.ItemPhoto = QUrl(QString::fromLatin1(photo));
    item.PhotoID = QString::fromLatin1(id);
    return item;
}

TEST(SearchResultsPage, ANarrowPageShowsOneColumnOfFiniteWidth)
{
    // Columns of at least 350 with a gap of 4 each, the page keeping 4.
    struct Case {
        // The count is the whole part of (width - 4) / 354, and at least one: 712 gives 708 / 354
        // = 2 while 711 stays at 1, and 1066 gives 1062 / 354 = 3.
        double width;
        int columns;
    } const cases[] = {{0, 1},    {120, 1},  {349, 1},  {350, 1},  {711, 1},
                       {712, 2},  {1065, 2}, {1066, 3}, {1280, 3}, {1366, 3},
                       {1420, 4}, {-5, 1},   {std::numeric_limits<double>::infinity(), 1}, {std::nan(""), 1}};
    // Negative, infinite and NaN widths are in the table because converting an infinite or NaN
    // quotient to int is undefined in C++; they have to be caught before that step and end in one
    // column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(SearchResultsPage::Columns(c.width), c.columns);
        EXPECT_TRUE(std::isfinite(SearchResultsPage::CardWidth(c.width)));
        EXPECT_GE(SearchResultsPage::CardWidth(c.width), 0);
    }
    // The columns share the whole width, so one column of a page narrower than 350 is as wide as
    // the page and does not stick out.
    EXPECT_DOUBLE_EQ(SearchResultsPage::CardWidth(120), 120);
    EXPECT_DOUBLE_EQ(SearchResultsPage::CardWidth(1280), 1280.0 / 3);
}

TEST(SearchResultsPage, AFewCardsShareAWideRow)
{
    // The width allows a number of columns and the number of cards limits it: 1920 has room for
    // five, three cards make it three. Zero cards means no limit, so an empty list keeps five. At
    // 1280 five cards do not raise the three that fit.
    struct Case {
        double width;
        int cards;
        int columns;
    } const cases[] = {{1920, 3, 3}, {1920, 0, 5}, {1920, 40, 5}, {2560, 3, 3}, {2560, 1, 1},
                       {1280, 5, 3}, {960, 3, 2},  {960, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " with " << c.cards);
        EXPECT_EQ(SearchResultsPage::Columns(c.width, c.cards), c.columns);
    }
}

TEST(SearchResultsPage, AToolIsNamedByItsActionInTheToolsSection)
{
    // In the Tools section the name comes from the "tool" value of the action: "Crop it" with
    // tool=crop gives "crop", and without that value the result is empty, not the shown name. In
    // another section the shown name is used even if the action has such a value.
    struct Case {
        const char* section;
        const char* action;
        const char* name;
        const char* expected;
    } const cases[] = {
        {"Effects", "quorbel://editor?tool=x", "Hue", "Hue"},
        {"Tools", "quorbel://editor?tool=crop", "Crop it", "crop"},
        {"Tools", "quorbel://editor", "Crop it", ""},
        {"Tools", "", "Crop it", ""},
    };
    for (const Case& c : cases) {
        ToolItem tool;
        tool.section = QString::fromLatin1(c.section);
        tool.action = QString::fromLatin1(c.action);
        tool.name = QString::fromLatin1(c.name);
        EXPECT_EQ(SearchResultsPage::ToolName(tool), QString::fromLatin1(c.expected)) << c.section << " " << c.action;
    }
}

TEST(SearchHistory, TheSameSearchIsOneEntryAndAnotherKindIsAnother)
{
    // Kind, text and picture all count, and letter case matters. The photo id counts only if both
    // entries have one, so "5" against none is the same entry and "5" against "6" is not.
    struct Case {
        const char* name;
        RecentSearchItem a;
        RecentSearchItem b;
        bool equal;
    } const cases[] = {
        {"same text", Entry(RecentItemType::Text, "sea"), Entry(RecentItemType::Text, "sea"), true},
        {"letter case", Entry(RecentItemType::Text, "sea"), Entry(RecentItemType::Text, "Sea"), false},
        {"another kind", Entry(RecentItemType::Text, "sea"), Entry(RecentItemType::Tag, "sea"), false},
        {"another picture", Entry(RecentItemType::Artist, "ann", "http://a/1.png"),
         Entry(RecentItemType::Artist, "ann", "http://a/2.png"), false},
        {"one photo id missing", Entry(RecentItemType::Image, "x", "", "5"), Entry(RecentItemType::Image, "x"), true},
        {"two photo ids", Entry(RecentItemType::Image, "x", "", "5"), Entry(RecentItemType::Image, "x", "", "6"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchHistory::IsEqualTo(c.a, c.b), c.equal) << c.name;
}

// The shop's item popup as the page sees it: what it was told, and whether
// it was shown.
class RecordingShopPopup final : public IShopItemPopup {
public:
    void SetItem(std::shared_ptr<ShopItem>) override {}
    void SetShopItemUId(const QString& uid) override { Uid = uid; }
    void SetShopItemOpenSource(const QString& source) override { Source = source; }
    std::shared_ptr<ShopItem> SelectedSimilarItem() const override { return nullptr; }
    void SetPopupSize(QSize size) override { Sizes << size; }
    void SetItemInstalledStateChange(std::function<void()>) override {}
    void Show(std::function<void()> closed) override
    {
        Shown = true;
        // Kept for the test to call, since this popup has no window that could close by itself.
        Closed = std::move(closed);
    }
    QString Uid;
    QString Source;
    // Keeps every size in order, because the page may tell the popup its size more than once;
    // tests look at the last.
    QList<QSize> Sizes;
    bool Shown = false;
    std::function<void()> Closed;
};

class SearchHistoryTest : public testing::Test {
protected:
    // Returns nothing because ASSERT_FALSE leaves the function with a bare return, which is valid
    // only in a void function.
    static void Run(QCoro::Task<void>&& task)
    {
        const TaskOutcome<void> outcome = Testing::Settle(task);
        ASSERT_FALSE(outcome.Exception());
    }
    static QStringList Queries(const SearchHistory& history)
    {
        QStringList queries;
        // Writes each entry as its text and the number of its kind, so that equal texts of
        // different kinds can be told apart in a failure message.
        for (const RecentSearchItem& item : history.Items())
            queries << item.SearchQuery + u':' + QString::number(static_cast<int>(item.ItemType));
        return queries;
    }
};

TEST_F(SearchHistoryTest, NewestFirstWithoutDuplicatesKeptOnTheDeviceUntilCleared)
{
    SearchHistory history;
    Run(history.Load());
    EXPECT_TRUE(history.Items().isEmpty());
    for (const RecentSearchItem& item : {Entry(RecentItemType::Text, "sea"), Entry(RecentItemType::Text, "sky"),
                                         Entry(RecentItemType::Tag, "sea"), Entry(RecentItemType::Text, "sea")})
        Run(history.Record(item));
    // Recorded were the text "sea", the text "sky", the tag "sea" and the text "sea" again. The
    // last one moves the first entry to the front instead of adding a fourth, which leaves the
    // text "sea", the tag "sea" and "sky". Text prints as 3 and a tag as 0.
    const QStringList expected{"sea:3", "sea:0", "sky:3"};
    EXPECT_EQ(Queries(history), expected);

    // As after a restart: a new history reads what the device kept.
    SearchHistory later;
    Run(later.Load());
    EXPECT_EQ(Queries(later), expected);

    // Many entries, no limit.
    for (int i = 0; i < 60; ++i)
        Run(later.Record(Entry(RecentItemType::Text, QByteArray::number(i).constData())));
    // The 60 numbers are new texts, so they add to the three entries from before.
    EXPECT_EQ(later.Items().size(), 63);

    // Checked through another history object, because an empty list in this one would not prove
    // that the device was cleared too.
    Run(later.Clear());
    SearchHistory cleared;
    Run(cleared.Load());
    EXPECT_TRUE(cleared.Items().isEmpty());
}

class SearchResultsPageTest : public Testing::PageFrameFixture {
protected:
    SearchResultsPageTest()
    {
        qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
        Testing::FakeSearch::AddRoutes(service);
        Testing::FakeHashtags::AddRoutes(service);
        SearchResultsPage::RegisterPageType();
        // The pipes are reached through static functions and do not belong to a page, so what an
        // earlier user of them left has to go before the first page opens.
        SearchResultsPage::DestinationImagePipe().Clear();
        SearchResultsPage::EditorComponentPipe().Clear();
        // The targets of navigation are registered as plain pages. The tests need only the name
        // and the parameters of the page that was opened, not its content.
        for (const char* type : {"HashtagPage", "ProfilePageNew", "StickerPage", "Editor"})
            Platform::PageRegistry::Register<Platform::Page>(QString::fromLatin1(type));
    }
    ~SearchResultsPageTest() override
    {
        SearchResultsPage::DestinationImagePipe().Clear();
        SearchResultsPage::EditorComponentPipe().Clear();
    }

    SearchResultsPage* Open(const QVariantMap& parameters = {})
    {
        // A test may open the page several times; the earlier frame is closed first so that just
        // one shell page takes part.
        if (frame)
            frame->Close();
        NewFrame(1000, 800);
        EXPECT_TRUE(frame->Navigate(SearchResultsPage::PageType, parameters));
        page = qobject_cast<SearchResultsPage*>(frame->Content());
        // Right after navigation the tab may still be None. Waiting for a chosen tab means the
        // stored setting or the parameters have been applied when a test goes on.
        EXPECT_TRUE(PumpShellUntil([this] { return page && page->SelectedTab() != Tab::None; }, Quorbel::Testing::BusyMachineMs));
        return page;
    }
    bool Listed() const
    {
        return PumpShellUntil([this] {
            // The cast gives null when there is no list yet or it is of another kind, and the wait
            // then goes on until the time is up. Rows alone do not suffice, since a list can have
            // some while it is still loading.
            auto* list = dynamic_cast<Network::DataModel::NetworkDataModelBase*>(page->ShownList());
            return list && list->rowCount() > 0 && !list->IsLoadRunning();
        }, Quorbel::Testing::BusyMachineMs);
    }
    void Search(const QString& text)
    {
        page->SearchTextBox->setFocus();
        // Typing replaces the selection, so a second search does not extend the text of the first.
        page->SearchTextBox->selectAll();
        QTest::keyClicks(page->SearchTextBox, text);
        QTest::keyClick(page->SearchTextBox, Qt::Key_Return);
    }
    // The search requests since the mark, without the pictures.
    QList<FakeRequest> Searches() const
    {
        QList<FakeRequest> found;
        // Takes the requests from the marked position on. Without the filter, pictures loading
        // late could stand first and be mistaken for the search.
        for (const FakeRequest& request : service.Requests().mid(since))
            if (!request.Path.startsWith(QStringLiteral("/img/")))
                found << request;
        return found;
    }
    // Call it before the action whose requests matter; requests that are still on their way are
    // counted as later ones.
    void Mark() { since = service.Requests().size(); }
    QStringList HistoryShown() const
    {
        QStringList texts;
        // The list wraps its texts in invisible direction marks, which are removed so that tests
        // can compare with plain words.
        for (int i = 0; i < page->RecentList->count(); ++i)
            texts << TextDirection::WithoutIsolates(page->RecentList->item(i)->text());
        return texts;
    }

    QModelIndex Row(int row) const { return page->ResultsView->model()->index(row, 0); }
    void Click(SearchCardList* cards, const QModelIndex& index, SearchCardList::Zone zone, int position = 0)
    {
        // Checked before the click, because the centre of an empty rectangle would lie somewhere
        // else and the click would hit another zone.
        const QRect part = cards->ZoneRect(index, zone, position);
        ASSERT_FALSE(part.isEmpty()) << "row " << index.row() << " zone " << static_cast<int>(zone);
        // Scrolling moves the row, so the rectangle is asked for again below and the one from
        // above is not used for the click.
        cards->scrollTo(index);
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->ZoneRect(index, zone, position).center());
    }
    // The fake paints picture n in a hue of its own.
    static int HueOf(int picture) { return (picture * 37) % 360; }

    QString PicturePath(const QString& name) const
    {
        // Saved as a real PNG under the test's home folder, so that the page gets a file that
        // exists.
        const QString path = QDir(Testing::CurrentQuorbelHome()).filePath(name);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    Testing::FakePhotoChooser::Installed chooser;
    QPointer<SearchResultsPage> page;
    // Position in the service's request list from which Searches starts; zero means from the
    // beginning.
    qsizetype since = 0;
};

TEST_F(SearchResultsPageTest, AToolOpensTheEditorOnThePicturePickedForIt)
{
    // The tab is stored by name and read when the page opens, so this has to come before Open.
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("ToolsTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    Search(QStringLiteral("sea"));
    ASSERT_TRUE(PumpShellUntil([this] { return page->ToolsList->count() > 0; }, Quorbel::Testing::BusyMachineMs));
    QStringList shown;
    for (int i = 0; i < page->ToolsList->count(); ++i)
        shown << page->ToolsList->item(i)->text();
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"Contrast", "Hue"})) << "only tools the editor knows";

    QTest::mouseClick(page->ToolsList->viewport(), Qt::LeftButton, {},
                      page->ToolsList->visualItemRect(page->ToolsList->item(1)).center());
    ASSERT_TRUE(PumpShellUntil([] { return Testing::FakePhotoChooser::Last != nullptr; }, Quorbel::Testing::BusyMachineMs));
    // The page tells the chooser where to put the picture. The pipes are compared by name, which
    // is what identifies them.
    EXPECT_EQ(Testing::FakePhotoChooser::Last->Destination->Name(), SearchResultsPage::DestinationImagePipe().Name());
    // Choosing is what sets the rest going: the page then navigates to the editor, which the next
    // line waits for.
    Testing::FakePhotoChooser::Last->Choose(IO::WFile(PicturePath(QStringLiteral("pick.png"))));
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("Editor"); }, Quorbel::Testing::BusyMachineMs));

    // The editor gets the name of the pipe and not the picture. The file and the tool have to be
    // in their two pipes when the editor opens.
    EXPECT_EQ(frame->CurrentParameter().toMap().value(QStringLiteral("DestinationImagePipe")).toString(),
              SearchResultsPage::DestinationImagePipe().Name());
    EXPECT_TRUE(SearchResultsPage::DestinationImagePipe().Read().FilePath().endsWith(QStringLiteral("pick.png")));
    EXPECT_EQ(SearchResultsPage::EditorComponentPipe().Read().name, QStringLiteral("Hue"));
}

TEST_F(SearchResultsPageTest, AShopStickerPackageOpensTheShopPopupSizedToThePage)
{
    // The popups are owned here while the page works with plain pointers. As each is allocated on
    // its own, those pointers stay valid when the vector grows.
    std::vector<std::unique_ptr<RecordingShopPopup>> popups;
    IShopItemPopup::SetFactory([&popups]() -> IShopItemPopup* {
        popups.push_back(std::make_unique<RecordingShopPopup>());
        return popups.back().get();
    });
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("StickersTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PumpShellUntil([this] { return page->ShopStickersList->count() == 2; }, Quorbel::Testing::BusyMachineMs));
    // The window is made lower than the 800 it opened with, so that the size given to the popup
    // must come from the page as it is now.
    frame->window()->resize(1000, 650);
    ASSERT_TRUE(PumpShellUntil([this] { return page->size() == QSize(1000, 650); }, Quorbel::Testing::BusyMachineMs))
        << page->width() << "x" << page->height();
    QTest::mouseClick(page->ShopStickersList->viewport(), Qt::LeftButton, {},
                      page->ShopStickersList->visualItemRect(page->ShopStickersList->item(1)).center());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->Uid, QStringLiteral("pkg.sun"));
    EXPECT_TRUE(popups[0]->Shown);
    ASSERT_FALSE(popups[0]->Sizes.isEmpty());
    // The height is the page's 650, while the width of 420 is smaller than the page's 1000.
    EXPECT_EQ(popups[0]->Sizes.last(), QSize(420, 650));

    // A second click while it is open opens no second popup; after it closed
    // one opens again.
    QTest::mouseClick(page->ShopStickersList->viewport(), Qt::LeftButton, {},
                      page->ShopStickersList->visualItemRect(page->ShopStickersList->item(0)).center());
    EXPECT_EQ(popups.size(), 1u);
    // Plays the closing of the popup: the page learns of it through this callback and only then
    // opens another.
    popups[0]->Closed();
    QTest::mouseClick(page->ShopStickersList->viewport(), Qt::LeftButton, {},
                      page->ShopStickersList->visualItemRect(page->ShopStickersList->item(0)).center());
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]->Uid, QStringLiteral("pkg.beach"));
    // The factory refers to the local vector above, so it is taken out before that vector goes.
    IShopItemPopup::SetFactory({});
}

TEST_F(SearchResultsPageTest, BackFromThePhotoCardsSeeAllGridStaysOnThePage)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    QTest::mouseClick(page->ImagesBtn, Qt::LeftButton);
    ASSERT_TRUE(Listed());
    // Placed after the tab has loaded, so that the first request found below is the one made by
    // the grid.
    Mark();
    Click(page->ResultsView, Row(0), SearchCardList::Zone::SeeAll);
    ASSERT_TRUE(PumpShellUntil([this] { return page->SeeAllShown(); }, Quorbel::Testing::BusyMachineMs));
    const QAbstractItemModel* const grid = page->InfinitePhotosGridView->model();
    ASSERT_TRUE(grid);
    // The card's own photos first, then the pages of its address.
    ASSERT_TRUE(PumpShellUntil([grid] { return grid->rowCount() > 3; }, Quorbel::Testing::BusyMachineMs));
    // The photo itself is stored under the first role after UserRole. Photo 1030 in front shows
    // that the card's own photos were kept and not replaced by the loaded ones.
    EXPECT_EQ(grid->index(0, 0).data(Qt::UserRole + 1).value<std::shared_ptr<Photo>>()->id(), QStringLiteral("1030"));
    const FakeRequest request = Searches().first();
    EXPECT_EQ(request.Path, QStringLiteral("/photos/card.json"));
    EXPECT_EQ(request.QueryValue("limit"), QStringLiteral("60"));
    EXPECT_EQ(request.QueryValue("offset"), QStringLiteral("0"));

    // The page handles Back itself while the grid is open, so the frame keeps the same page and
    // just the grid closes.
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_EQ(frame->Content(), page.data());
    EXPECT_FALSE(page->SeeAllShown());
    EXPECT_TRUE(page->ResultsView->isVisible());
}

TEST_F(SearchResultsPageTest, TheGoToTopButtonShowsWhileScrollingBackUpThroughTheResults)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    // A photo card's see-all grid, in a window too short for its photos.
    frame->resize(1000, 520);
    QTest::mouseClick(page->ImagesBtn, Qt::LeftButton);
    ASSERT_TRUE(Listed());
    Click(page->ResultsView, Row(0), SearchCardList::Zone::SeeAll);
    ASSERT_TRUE(PumpShellUntil([this] { return page->SeeAllShown(); }, Quorbel::Testing::BusyMachineMs));
    QScrollBar* const bar = page->InfinitePhotosGridView->verticalScrollBar();
    // The photos arrive after the grid is shown. The bar needs some range before it can be moved
    // down and up again, so the test waits for that.
    ASSERT_TRUE(PumpShellUntil([bar] { return bar->maximum() >= 6; }, Quorbel::Testing::BusyMachineMs))
        << bar->maximum();
    Testing::ExpectGoToTopFollowsTheList(*page->InfinitePhotosGridView, *page->BtnBorder,
                                         *page->BtnBorder->parentWidget());
    // Back closes the grid, and the button that would scroll it goes too.
    bar->setValue(bar->maximum());
    // The button appears on the way up, so the bar goes to the end first and then back to the
    // middle.
    bar->setValue(bar->maximum() / 2);
    ASSERT_TRUE(page->BtnBorder->isVisible());
    EXPECT_TRUE(Testing::SendBack());
    EXPECT_FALSE(page->SeeAllShown());
    EXPECT_FALSE(page->BtnBorder->isVisible());
}

TEST_F(SearchResultsPageTest, APictureLeftForAnotherVisitNeverOpensTheEditor)
{
    // Written after the fixture has emptied the pipes and before the page exists, as a picture
    // from an earlier visit would be.
    SearchResultsPage::DestinationImagePipe().Write(IO::WFile(PicturePath(QStringLiteral("stale.png"))));
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    // Gives the page time to react to the picture; without the wait the check could pass before
    // anything had happened.
    PumpShell(200);
    EXPECT_EQ(frame->CurrentSourcePageType(), SearchResultsPage::PageType);
    EXPECT_TRUE(SearchResultsPage::DestinationImagePipe().IsEmpty());
}

TEST_F(SearchResultsPageTest, EachTabAsksForItsSearchWithAndWithoutAQuery)
{
    // One row for each tab and search. With a query three different services answer; without one,
    // Users and Tags turn to the cards as well. A null type, key or limit means that the request
    // carries no such value, apart from the type, which is then not checked.
    struct Case {
        Tab tab;
        const char* query;
        const char* path;
        const char* type; // of the cards, or nothing for a paged search
        const char* key;  // where the query goes
        const char* limit;
    } const cases[] = {
        {Tab::AllTab, "sea", "/search/cards.json", "all", "q", nullptr},
        {Tab::StickersTab, "sea", "/search/cards.json", "stickers", "q", "60"},
        {Tab::ImagesTab, "sea", "/search/cards.json", "photos", "q", nullptr},
        {Tab::UsersTab, "sea", "/users/search.json", nullptr, "q", "30"},
        {Tab::TagsTab, "sea", "/tags/suggestions.json", nullptr, "tag", "60"},
        {Tab::ToolsTab, "sea", "/search/cards.json", "tools", "q", nullptr},
        {Tab::UsersTab, "", "/search/cards.json", "artists", nullptr, nullptr},
        {Tab::TagsTab, "", "/search/cards.json", "tags", nullptr, nullptr},
        {Tab::AllTab, "", "/search/cards.json", "all", "q", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SearchResultsPage::TabName(c.tab).toStdString() + " '" + c.query + "'");
        LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, SearchResultsPage::TabName(c.tab));
        // Without a query the tab asks when the page opens on it.
        Mark();
        ASSERT_TRUE(Open());
        ASSERT_EQ(page->SelectedTab(), c.tab);
        ASSERT_TRUE(Listed());
        // Opening the page has already made a search without text. The second mark hides it, so
        // that the first request found afterwards belongs to the typed query.
        if (*c.query) {
            Mark();
            Search(QString::fromLatin1(c.query));
        }
        ASSERT_TRUE(PumpShellUntil([this] { return !Searches().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
        ASSERT_TRUE(Listed());
        const FakeRequest request = Searches().first();
        EXPECT_EQ(request.Path, QString::fromLatin1(c.path));
        if (c.type) {
            EXPECT_EQ(request.QueryValue("type"), QString::fromLatin1(c.type));
        }
        if (c.key) {
            EXPECT_EQ(request.QueryValue(QString::fromLatin1(c.key)), QString::fromLatin1(c.query));
        } else {
            EXPECT_FALSE(request.Query.hasQueryItem("q"));
        }
        // A limit that was not sent reads as an empty text, which compares equal to a default
        // QString.
        EXPECT_EQ(request.QueryValue("limit"), c.limit ? QString::fromLatin1(c.limit) : QString());
        // Both sides are true or false: the language header has to be there for Tools and must not
        // be "en-US" for the other tabs.
        EXPECT_EQ(QString::fromUtf8(request.Header("Language-Code").value_or(QByteArray())) == "en-US",
                  c.tab == Tab::ToolsTab);
        if (c.tab == Tab::ToolsTab) {
            // Only the tools the editor knows are offered.
            const auto card = page->ShownList()->index(0, 0).data(Qt::UserRole + 1).value<std::shared_ptr<CardData>>();
            ASSERT_TRUE(card && card->data);
            QStringList names;
            for (const auto& tool : *card->data)
                names << tool->name;
            EXPECT_EQ(names, (QStringList{"Contrast", "Hue"}));
        }
    }
}

TEST_F(SearchResultsPageTest, TheOpenerChoosesTheTabOverTheOneKept)
{
    // The parameters win over the stored name. With neither, the page starts on Images. Not every
    // link leads to the tab it names: "stickers" opens Stickers, but "users" ends on All, as does
    // coming from Explore.
    struct Case {
        const char* name;
        QVariantMap parameters;
        const char* stored;
        Tab expected;
    } const cases[] = {
        {"first start", {}, "", Tab::ImagesTab},
        {"kept", {}, "TagsTab", Tab::TagsTab},
        {"kept images", {}, "ImagesTab", Tab::ImagesTab},
        {"deep link to stickers", {{"TabToSelect", "stickers"}}, "TagsTab", Tab::StickersTab},
        {"deep link to users", {{"TabToSelect", "users"}}, "TagsTab", Tab::AllTab},
        {"from explore", {{"FromExplore", true}}, "TagsTab", Tab::AllTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QString::fromLatin1(c.stored));
        Mark();
        ASSERT_TRUE(Open(c.parameters));
        EXPECT_EQ(page->SelectedTab(), c.expected);
        ASSERT_TRUE(Listed());
        if (c.expected == Tab::ImagesTab) {
            // Opening on Images searches the photo cards at once, with an empty query rather than
            // none.
            EXPECT_EQ(Searches().first().QueryValue("type"), "photos");
            EXPECT_EQ(Searches().first().QueryValue("q"), "");
        }
    }
}

TEST_F(SearchResultsPageTest, EnterWithTheSameQueryAsksForNothingAndBlankQueriesAreNotKept)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("UsersTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    Search(QStringLiteral("sea"));
    // The history is written after the search begins, so the test waits for the entry to be shown.
    ASSERT_TRUE(PumpShellUntil([this] { return HistoryShown() == QStringList{"sea"}; }, Quorbel::Testing::BusyMachineMs));
    ASSERT_TRUE(Listed());
    Mark();
    QTest::keyClick(page->SearchTextBox, Qt::Key_Return);
    // Proving that no request follows needs some time in which one could have come.
    PumpShell(200);
    EXPECT_TRUE(Searches().isEmpty());

    // Spaces only: a search like any other, for Users the paged one, kept
    // nowhere.
    Search(QStringLiteral("   "));
    ASSERT_TRUE(PumpShellUntil([this] { return !Searches().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Searches().first().Path, QStringLiteral("/users/search.json"));
    // The spaces are sent as typed. They are blank for the history but not removed from the
    // search.
    EXPECT_EQ(Searches().first().QueryValue("q"), QStringLiteral("   "));
    PumpShell(100);
    // The wait above gives the history time to change, so the unchanged list means the spaces were
    // really left out.
    EXPECT_EQ(HistoryShown(), QStringList{"sea"});

    // "b" is a search like any other, never a request to clear.
    Mark();
    Search(QStringLiteral("b"));
    ASSERT_TRUE(PumpShellUntil([this] { return !Searches().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Searches().first().QueryValue("q"), QStringLiteral("b"));
    ASSERT_TRUE(PumpShellUntil([this] { return HistoryShown() == (QStringList{"b", "sea"}); }, Quorbel::Testing::BusyMachineMs));
}

TEST_F(SearchResultsPageTest, TheHistorySurvivesARestartAndIsClearedOnlyOnConfirmedRequest)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("TagsTab"));
    ASSERT_TRUE(Open());
    // A tag opened before any search on this visit is not kept.
    Search(QStringLiteral(" "));
    ASSERT_TRUE(Listed());
    QTest::mouseClick(page->ResultsView->viewport(), Qt::LeftButton, {},
                      page->ResultsView->visualRect(page->ResultsView->model()->index(0, 0)).center());
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("HashtagPage"); }, Quorbel::Testing::BusyMachineMs));
    ASSERT_TRUE(frame->GoBack());
    // Going back may build the page anew, so the pointer is taken again from the frame and not
    // used as it was.
    page = qobject_cast<SearchResultsPage*>(frame->Content());
    ASSERT_TRUE(page);
    PumpShell(200);
    EXPECT_TRUE(HistoryShown().isEmpty());

    Search(QStringLiteral("sky"));
    ASSERT_TRUE(Listed());
    Search(QStringLiteral("sea"));
    ASSERT_TRUE(Listed());
    // Now a tag opened from the results is kept, newest first.
    QTest::mouseClick(page->ResultsView->viewport(), Qt::LeftButton, {},
                      page->ResultsView->visualRect(page->ResultsView->model()->index(1, 0)).center());
    // Waiting for the hashtag page and a little longer lets the new entry be saved before the page
    // is opened again below.
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("HashtagPage"); }, Quorbel::Testing::BusyMachineMs));
    PumpShell(100);

    ASSERT_TRUE(Open());
    ASSERT_TRUE(PumpShellUntil([this] { return HistoryShown().size() == 3; }, Quorbel::Testing::BusyMachineMs));
    // Newest first: the opened tag, then "sea", then "sky". The page was made anew by Open, so the
    // entries come from what was kept and not from the earlier page.
    EXPECT_EQ(HistoryShown(), (QStringList{"#sea1", "sea", "sky"}));
    ASSERT_TRUE(Listed());
    // Each entry shows the packaged mark of its kind, read back from the
    // address the history keeps: the hashtag's and the text's differ, and the
    // two texts share theirs.
    const auto mark = [this](int row) {
        const QIcon icon = page->RecentList->item(row)->icon();
        // Null until the icon has been loaded, which is why the wait below asks for all three
        // before they are compared.
        return icon.isNull() ? QImage() : icon.pixmap(page->RecentList->iconSize()).toImage();
    };
    ASSERT_TRUE(PumpShellUntil([&] { return !mark(0).isNull() && !mark(1).isNull() && !mark(2).isNull(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_NE(mark(0), mark(1));
    EXPECT_EQ(mark(1), mark(2));
    // Read straight from the package folder to make sure that the mark exists there as a picture
    // of 48 by 48.
    const QImage packaged(QDir(IO::StorageFolders::PackageFolder().Path()).filePath("Assets/recentSearch.png"));
    EXPECT_EQ(packaged.size(), QSize(48, 48));

    // The box's text was the last query too: clearing searches it anyway, so
    // that whatever the box holds starts the new history.
    Search(QStringLiteral("sky"));
    ASSERT_TRUE(Listed());
    // "sky" was already kept, so it moves to the front and the number of entries stays at three.
    ASSERT_TRUE(PumpShellUntil([this] { return HistoryShown() == (QStringList{"sky", "#sea1", "sea"}); }, Quorbel::Testing::BusyMachineMs));

    const auto question = [this]() -> ConfirmActionPopup* {
        const auto open = launched.app->Window()->findChildren<ConfirmActionPopup*>();
        // A popup that is closing can still be among the children while it fades. Asking IsOpen
        // makes it count as gone, so the next question is not confused with the last one.
        return open.isEmpty() || !open.last()->IsOpen() ? nullptr : open.last();
    };
    const auto askToClear = [&] {
        // Returns true once a question is open and visible, which the steps after it need before
        // they click its buttons.
        QTest::mouseClick(page->ClearHistoryBtn, Qt::LeftButton);
        return PumpShellUntil([&] { return question() && question()->isVisible(); }, Quorbel::Testing::BusyMachineMs);
    };
    // Clearing asks first; Cancel keeps every entry and searches nothing.
    Mark();
    ASSERT_TRUE(askToClear());
    EXPECT_EQ(question()->TitleText, AppResources::search_clear_history());
    EXPECT_EQ(question()->MessageText, AppResources::are_you_sure());
    EXPECT_EQ(question()->ConfirmText, AppResources::gen_ok());
    EXPECT_EQ(question()->CancelText, AppResources::gen_cancel());
    QTest::mouseClick(question()->btnCancel, Qt::LeftButton);
    ASSERT_TRUE(PumpShellUntil([&] { return !question(); }, Quorbel::Testing::BusyMachineMs));
    // Time for a wrong clearing or search to show up; both checks after it expect that nothing
    // changed.
    PumpShell(100);
    EXPECT_EQ(HistoryShown(), (QStringList{"sky", "#sea1", "sea"}));
    EXPECT_TRUE(Searches().isEmpty()) << "a declined clearing searches nothing";

    // OK empties the history and searches the box's text anew, which is
    // then its only entry.
    ASSERT_TRUE(askToClear());
    QTest::mouseClick(question()->btnConfirm, Qt::LeftButton);
    // The mark from before the first question still holds, as the declined one made no request.
    // The first search found is therefore the one made by confirming.
    ASSERT_TRUE(PumpShellUntil([this] { return !Searches().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Searches().first().Path, QStringLiteral("/tags/suggestions.json"));
    EXPECT_EQ(Searches().first().QueryValue("tag"), QStringLiteral("sky"));
    ASSERT_TRUE(Listed());
    ASSERT_TRUE(PumpShellUntil([this] { return HistoryShown() == QStringList{"sky"}; }, Quorbel::Testing::BusyMachineMs));
    // Opened once more to show that the shortened history was saved and not just shown.
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PumpShellUntil([this] { return page->History().Items().size() == 1; }, Quorbel::Testing::BusyMachineMs));
    PumpShell(100);
    EXPECT_EQ(HistoryShown(), QStringList{"sky"});
}

// A page made anew from its state (gone back to, or restored at the start
// after the system ended the run) searches again for the text it showed.
TEST_F(SearchResultsPageTest, APageMadeAnewFromItsStateSearchesItsTextAgain)
{
    ASSERT_TRUE(Open());
    Search(QStringLiteral("sky"));
    ASSERT_TRUE(Listed());
    // Leaves the search page in the back stack, so that GoBack has to bring it back with its
    // state.
    ASSERT_TRUE(frame->Navigate(QStringLiteral("HashtagPage"), QVariant()));
    PumpShell(100);
    Mark();
    ASSERT_TRUE(frame->GoBack());
    page = qobject_cast<SearchResultsPage*>(frame->Content());
    ASSERT_TRUE(page);
    // The text returns after the navigation has finished, so it is waited for and not read at
    // once.
    ASSERT_TRUE(PumpShellUntil([this] { return page->QueryText() == QLatin1String("sky"); }, 3000));
    EXPECT_EQ(page->SearchTextBox->text(), QStringLiteral("sky"));
    ASSERT_TRUE(Listed());
    // The restored page may send other requests too, such as one without text. It is enough that
    // one of them asks for "sky", whatever its position.
    bool askedForSky = false;
    for (const FakeRequest& request : Searches())
        askedForSky |= request.Query.queryItemValue(QStringLiteral("q")) == QLatin1String("sky");
    EXPECT_TRUE(askedForSky);
}

TEST_F(SearchResultsPageTest, TheServiceUnreachableShowsTheErrorBarAndKeepsTheHistory)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    Search(QStringLiteral("sea"));
    ASSERT_TRUE(Listed());
    // From here on the three search addresses give no answer at all, while the results of "sea"
    // have already been loaded.
    for (const char* path : {"/search/cards.json", "/users/search.json", "/tags/suggestions.json"})
        service.Route("GET", QString::fromLatin1(path), [](const FakeRequest&) { return FakeAnswer::Drop(); });
    Search(QStringLiteral("sky"));
    ASSERT_TRUE(PumpShellUntil([this] { return page->ResultsError->isVisible(); }, Quorbel::Testing::BusyMachineMs));
    // "sky" is kept although its search failed: the entry does not depend on an answer.
    EXPECT_EQ(HistoryShown(), (QStringList{"sky", "sea"}));
    EXPECT_TRUE(page->RecentList->isVisible());
}

TEST_F(SearchResultsPageTest, ThePageWidthDecidesHowManyCardsShareARow)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("UsersTab"));
    // The last row has as many columns as there are users, so with 1800 all four stand side by
    // side.
    struct Case {
        int width;
        int columns;
    } const cases[] = {{700, 1}, {800, 2}, {1280, 3}, {1344, 3}, {1800, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(Open());
        // The narrow rows lie below the window's smallest size, which is
        // lifted to reach them.
        frame->window()->setMinimumSize(0, 0);
        frame->window()->resize(c.width, 800);
        ASSERT_TRUE(PumpShellUntil([this, &c] { return page->width() == c.width; }, Quorbel::Testing::BusyMachineMs)) << page->width();
        Search(QStringLiteral("sea"));
        ASSERT_TRUE(Listed());
        // The comparisons below use row numbers up to the column count, so the number of users is
        // fixed first.
        ASSERT_EQ(page->ShownList()->rowCount(), 4);
        PumpShell(50);
        // The first row holds that many users side by side; the next one
        // starts a row of its own.
        const int top = page->ResultsView->visualRect(Row(0)).top();
        for (int i = 1; i < c.columns; ++i)
            EXPECT_EQ(page->ResultsView->visualRect(Row(i)).top(), top) << "user " << i;
        // With four columns there is no fifth user whose position could be compared.
        if (c.columns < 4) {
            EXPECT_GT(page->ResultsView->visualRect(Row(c.columns)).top(), top);
        }
        // The last user of the first row has to end inside the list, so the row is not wider than
        // what is visible.
        EXPECT_LE(page->ResultsView->visualRect(Row(c.columns - 1)).right(), page->ResultsView->viewport()->width());
    }
}

TEST_F(SearchResultsPageTest, APhotoCardShowsItsPicturesAndAPhotoOpensInTheBrowserAndIsKept)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("ImagesTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    Search(QStringLiteral("sea"));
    ASSERT_TRUE(Listed());
    SearchCardList* const cards = page->ResultsView;
    // The endless card's photos 30, 31 and 32, each its own picture in its
    // own square, fetched from the service.
    const auto hueAt = [cards](const QRect& square) {
        // Reads the colour from the screen contents and not from the model, so it proves that the
        // picture was painted in this place.
        return cards->viewport()->grab().toImage().pixelColor(square.center()).hsvHue();
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect square = cards->ZoneRect(Row(0), SearchCardList::Zone::Photo, i);
        ASSERT_FALSE(square.isEmpty());
        // Pictures load one after another, so each square is watched until its hue is right. The
        // expected hues are 30, 67 and 104, far enough apart that a tolerance of 6 cannot accept a
        // neighbour's picture.
        EXPECT_TRUE(PumpShellUntil([&] { return std::abs(hueAt(square) - HueOf(30 + i)) <= 6; }, Quorbel::Testing::BusyMachineMs))
            << hueAt(square) << " against " << HueOf(30 + i);
    }
    EXPECT_TRUE(cards->ZoneRect(Row(0), SearchCardList::Zone::Photo, 3).isEmpty()) << "the card has three";

    // Position 1 is the second photo, which has the id 1031 and is shown at index 1 of the
    // browser.
    Click(cards, Row(0), SearchCardList::Zone::Photo, 1);
    PhotoBrowserPopup* const browser = OpenedBrowser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->CurrentPhoto()->id(), QStringLiteral("1031"));
    EXPECT_EQ(browser->CurrentIndex(), 1);
    // The photo is kept in the history with the query it was found by.
    ASSERT_TRUE(PumpShellUntil([this] { return page->History().Items().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    // The typed search "sea" was the first entry and the opened photo is the second, so it stands
    // in front.
    const RecentSearchItem kept = page->History().Items().first();
    EXPECT_EQ(kept.ItemType, RecentItemType::Image);
    EXPECT_EQ(kept.PhotoID, QStringLiteral("1031"));
    EXPECT_EQ(kept.SearchQuery, QStringLiteral("sea"));
    EXPECT_EQ(kept.ItemPhoto.path(), QStringLiteral("/img/31.png")) << kept.ItemPhoto.toString().toStdString();
}

TEST_F(SearchResultsPageTest, APhotoKeptInTheHistoryOpensAsTheServiceHasItNow)
{
    {
        // Kept by an earlier visit: a photo the service has and one it no
        // longer returns.
        SearchHistory earlier;
        ASSERT_FALSE(Testing::Settle(earlier.Load()).Exception());
        // Recorded first, so that the missing photo ends up in row 1 and the one that still exists
        // in row 0.
        ASSERT_FALSE(Testing::Settle(earlier.Record(Entry(RecentItemType::Image, "gone", "", "999"))).Exception());
        ASSERT_FALSE(Testing::Settle(earlier.Record(Entry(RecentItemType::Image, "sea", "", "1033"))).Exception());
    }
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(PumpShellUntil([this] { return page->RecentList->count() == 2; }, Quorbel::Testing::BusyMachineMs));
    ASSERT_TRUE(Listed());

    Mark();
    QTest::mouseClick(page->RecentList->viewport(), Qt::LeftButton, {},
                      page->RecentList->visualItemRect(page->RecentList->item(1)).center());
    ASSERT_TRUE(PumpShellUntil([this] { return !Searches().isEmpty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Searches().first().Path, QStringLiteral("/photos/show/999.json"));
    // The missing photo must not open anything, which can be said only after its answer has had
    // time to be handled.
    PumpShell(300);
    EXPECT_TRUE(launched.app->Window()->findChildren<PhotoBrowserPopup*>().isEmpty());

    Mark();
    QTest::mouseClick(page->RecentList->viewport(), Qt::LeftButton, {},
                      page->RecentList->visualItemRect(page->RecentList->item(0)).center());
    PhotoBrowserPopup* const browser = OpenedBrowser();
    ASSERT_TRUE(browser);
    // The photo is asked for again by its id, so the browser shows the present record. The kept
    // entry held the query "sea", yet the title is the one from the service.
    EXPECT_EQ(Searches().first().Path, QStringLiteral("/photos/show/1033.json"));
    EXPECT_EQ(browser->CurrentPhoto()->id(), QStringLiteral("1033"));
    EXPECT_EQ(browser->CurrentPhoto()->mainTitle(), QStringLiteral("summer #33")) << "the service's record";
}

// Each card's "See All" is a button a screen reader finds under the list
// and the keyboard reaches, and its press opens what the click opens.
TEST_F(SearchResultsPageTest, EveryCardsSeeAllIsAButtonInTheAccessibilityTree)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    SearchCardList* const cards = page->ResultsView;
    PumpShell(100);
    // Counts the cards whose "See All" is at least partly in view, as these are the ones expected
    // in the tree.
    int withSeeAll = 0;
    for (int row = 0; row < cards->model()->rowCount(); ++row) {
        const QRect part = cards->ZoneRect(Row(row), SearchCardList::Zone::SeeAll);
        withSeeAll += !part.isEmpty() && part.intersects(cards->viewport()->rect()) ? 1 : 0;
    }
    ASSERT_GE(withSeeAll, 2);
    // The buttons a reader meets walking down from the list.
    QList<QAccessibleInterface*> found;
    // A std::function because the lambda calls itself, for which it needs a name that can be
    // captured. A null node, as a list without an interface would give, ends the walk at once.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; node && i < node->childCount(); ++i) {
            QAccessibleInterface* const child = node->child(i);
            if (!child)
                continue;
            if (child->role() == QAccessible::Button && child->text(QAccessible::Name) == AppResources::gen_see_all())
                found << child;
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(cards));
    // Equal numbers mean that no visible button is missing and that none is reported twice or for
    // a card out of view.
    ASSERT_EQ(found.size(), withSeeAll);
    for (QAccessibleInterface* button : found) {
        EXPECT_TRUE(button->state().focusable);
        EXPECT_FALSE(button->state().invisible);
    }
    // The sticker card's (the second row's) opens its stickers.
    QAccessibleInterface* second = nullptr;
    // Accessible rectangles are in screen coordinates, so the centre of the painted zone is
    // converted before it is compared with them.
    const QPoint stickers = cards->viewport()->mapToGlobal(cards->ZoneRect(Row(1), SearchCardList::Zone::SeeAll).center());
    for (QAccessibleInterface* button : found)
        if (button->rect().contains(stickers))
            second = button;
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->actionInterface());
    // A click where it lies, routed by the window as a user's is.
    QWidget* const window = cards->window();
    const QPoint at = window->mapFromGlobal(second->rect().center());
    // Sent to the native window and not to a widget, so Qt itself has to find what lies at this
    // point. A button covered by something else would not get the click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("StickerPage"); },
                               Quorbel::Testing::BusyMachineMs));
}

TEST_F(SearchResultsPageTest, ACardsUsersTagsAndSeeAllOpenWhatTheyShow)
{
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("UsersTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    // A suggested user's avatar opens that user.
    Click(page->ResultsView, Row(0), SearchCardList::Zone::User, 1);
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("ProfilePageNew"); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(frame->CurrentParameter().toMap().value(QStringLiteral("UserId")).toString(), QStringLiteral("81"));

    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("TagsTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    Click(page->ResultsView, Row(0), SearchCardList::Zone::Tag, 2);
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("HashtagPage"); }, Quorbel::Testing::BusyMachineMs));
    // The parameters hold a key and not the tag; Take fetches the item that was left under it.
    const auto tag = ExploreItemPipe::Take(frame->CurrentParameter().toMap().value(QStringLiteral("CurrentItem")));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->title, QStringLiteral("city"));

    // In All: the user card's see-all moves to the Users tab; the sticker
    // card's opens its stickers.
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    Click(page->ResultsView, Row(2), SearchCardList::Zone::SeeAll);
    // The switch happens within the click, so there is nothing to wait for.
    EXPECT_EQ(page->SelectedTab(), Tab::UsersTab);
    EXPECT_TRUE(page->UsersBtn->isChecked());
    // The user card has moved the page to the Users tab, so All is chosen again before its sticker
    // card can be clicked.
    QTest::mouseClick(page->AllBtn, Qt::LeftButton);
    ASSERT_TRUE(Listed());
    Click(page->ResultsView, Row(1), SearchCardList::Zone::SeeAll);
    ASSERT_TRUE(PumpShellUntil([this] { return frame->CurrentSourcePageType() == QLatin1String("StickerPage"); }, Quorbel::Testing::BusyMachineMs));
    const QVariantMap stickers = frame->CurrentParameter().toMap();
    EXPECT_TRUE(stickers.value(QStringLiteral("ContentUrl")).toString().endsWith(QStringLiteral("/stickers/card.json")));
    EXPECT_EQ(stickers.value(QStringLiteral("StickerPageTitle")).toString(), QStringLiteral("Stickers: "));
    EXPECT_TRUE(stickers.value(QStringLiteral("ShowWithUsername")).toBool());
}

TEST_F(SearchResultsPageTest, BannerRowsAndSideAdsFollowTheirAdsAndThePageWidth)
{
    // Set up before the page opens, since the ads of the page are requested from it.
    Testing::FillingAdProvider provider;
    LocalStorageManager::SetValue(SearchResultsPage::SelectedTabKey, QStringLiteral("AllTab"));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    // Looks at direct children only, so an ad nested deeper in a slot is not counted as one of its
    // own.
    const auto adsIn = [](QWidget* slot) {
        return slot->findChildren<Platform::AdControl*>(Qt::FindDirectChildrenOnly);
    };
    // Each banner row holds its own ad; only "no ad to show" hides a row.
    ASSERT_EQ(adsIn(page->BannersPanel1).size(), 1);
    ASSERT_EQ(adsIn(page->BannersPanel2).size(), 1);
    EXPECT_TRUE(page->BannersPanel1->isVisible());
    // A failed connection is reported first and must change nothing, so that the hiding below can
    // be put down to the missing ad alone. The second row has an ad of its own and stays.
    adsIn(page->BannersPanel1).first()->ReportError(Platform::AdErrorCode::NetworkConnectionFailure);
    EXPECT_TRUE(page->BannersPanel1->isVisible());
    adsIn(page->BannersPanel1).first()->ReportError(Platform::AdErrorCode::NoAdAvailable);
    EXPECT_FALSE(page->BannersPanel1->isVisible());
    EXPECT_TRUE(page->BannersPanel2->isVisible());

    // The side ads start at 1345 exactly. Going on to 1000 afterwards shows that they disappear
    // again when the page gets narrower.
    struct Case {
        int width;
        bool sides;
    } const cases[] = {{1344, false}, {1345, true}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        frame->window()->resize(c.width, 800);
        ASSERT_TRUE(PumpShellUntil([this, &c] { return page->width() == c.width; }, Quorbel::Testing::BusyMachineMs)) << page->width();
        EXPECT_EQ(page->adSectionLeft->isVisible(), c.sides);
        EXPECT_EQ(page->adSectionRight->isVisible(), c.sides);
    }
    // Filled once the page is active, and filled anew, not stacked, when it
    // becomes active again.
    for (QWidget* side : {page->adSectionLeft, page->adSectionRight})
        EXPECT_EQ(adsIn(side).size(), 1) << side->objectName().toStdString();
    // Opening a photo takes the activity away from the page and closing the browser gives it back,
    // which is the moment when the side ads are filled anew.
    Click(page->ResultsView, Row(0), SearchCardList::Zone::Photo, 0);
    PhotoBrowserPopup* const browser = OpenedBrowser();
    ASSERT_TRUE(browser);
    // Without the animation the popup closes at once and the wait below is just for the page.
    browser->closeWithoutAnimation = true;
    browser->Close();
    ASSERT_TRUE(PumpShellUntil([this] { return page->IsActivated(); }, Quorbel::Testing::BusyMachineMs));
    PumpShell(50);
    for (QWidget* side : {page->adSectionLeft, page->adSectionRight})
        EXPECT_EQ(adsIn(side).size(), 1) << side->objectName().toStdString();

    // Where no ad ever comes, neither banner row takes room.
    provider.BannersFill = false;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Listed());
    PumpShell(50);
    EXPECT_FALSE(page->BannersPanel1->isVisible());
    EXPECT_FALSE(page->BannersPanel2->isVisible());
}

} // namespace
} // namespace Quorbel
