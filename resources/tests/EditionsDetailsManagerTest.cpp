/*
 * Drives EditionsDetailsManager through its downloads, its Discover and Search categories, its
 * message dialog and its list of backgrounds. Fakes placed in process-wide slots stand for the
 * shop: they note what they were asked and answer from fields the test fills in beforehand.
 * Downloads run through one helper that waits for the task and hands back its outcome, so success,
 * cancellation and failure can be told apart. The background tests build on the same fixture and
 * add a packaged list on disk.
 */
#include "resources/EditionsDetailsManager.h"
#include "resources/tests/PackagedFile.h"

#include "resources/ColorCategory.h"
#include "resources/IShopPackageIcons.h"
#include "resources/IShopResourceFiles.h"
#include "resources/RecentSelectedResourceManager.h"
#include "resources/ShopCategory.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "core/json/QStringJson.h"
#include "foundation/storage/StorageManager.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

namespace Quorbel::Resources {
namespace {

using Manager = EditionsDetailsManager;
using Testing::Settle;

// Records whose icons were asked for.
class RecordingIcons final : public IShopPackageIcons {
public:
    // Answering without an icon is enough here, as what matters is which items were asked for and
    // in what order.
    QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const ShopCategory>,
                                                             std::shared_ptr<const Detail> detailItem,
                                                             CancellationToken) override
    {
        asked << detailItem.get();
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Category>,
                                                                   CancellationToken) override
    {
        co_return std::nullopt;
    }

    // Plain pointers, kept for comparing identity. They do not keep the items alive, so the
    // categories must outlive the comparison.
    QList<const Detail*> asked;
};

// The shop as the downloads see it: files by address, one package entry, and
// background packages by identifier.
class FakeShopFiles final : public IShopResourceFiles {
public:
    QCoro::Task<std::optional<IO::WFile>> getSvgStreamAsync(std::shared_ptr<const ShopCategory> category,
                                                            std::shared_ptr<const Detail>,
                                                            CancellationToken token) override
    {
        // Checked before anything is noted, so a request cancelled beforehand leaves no trace in
        // extractedFrom.
        token.ThrowIfCancellationRequested();
        extractedFrom << category;
        // Inside a coroutine the exception is stored in the task and reaches whoever awaits it. A
        // null entryFailure means no failure.
        if (entryFailure)
            throw std::runtime_error(entryFailure);
        // A copy: co_return would move the member out.
        std::optional<IO::WFile> copy = entry;
        co_return copy;
    }
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString address, CancellationToken token) override
    {
        token.ThrowIfCancellationRequested();
        fetched << address;
        // The hook runs after the address is noted and before the lookup, so a test can cancel or
        // break a download that is already under way.
        if (onFetch)
            onFetch();
        std::optional<IO::WFile> copy;
        // An unknown address gives an empty result and not an exception, which is how a missing
        // file differs from a broken connection.
        if (const auto found = files.find(address); found != files.end())
            copy = *found;
        co_return copy;
    }
    QCoro::Task<QList<Package>> GetAllShopsItemsWithOneTypeAsync(ItemType type) override
    {
        listedKinds << type;
        QList<Package> copy = packages;
        co_return copy;
    }
    QCoro::Task<std::shared_ptr<ShopCategory>> getShopCategoriesAsync(Package keyValue, CancellationToken) override
    {
        const QString uid = keyValue.first->data()->shop_item_uid;
        // Only the package named in unreadable fails; the ones before it in the list can still be
        // read.
        if (uid == unreadable)
            throw std::runtime_error("not a package");
        auto category = std::make_shared<ShopCategory>();
        category->category_name = QStringLiteral("Package ") + uid;
        category->Item = keyValue.first;
        // One item and one collage background, so a test can see that icons are prepared for both
        // lists.
        category->set_items({std::make_shared<Detail>()});
        category->collage_backgrounds = {std::make_shared<Detail>()};
        co_return category;
    }

    QHash<QString, IO::WFile> files;
    std::function<void()> onFetch;
    std::optional<IO::WFile> entry;
    const char* entryFailure = nullptr;
    QList<Package> packages;
    QString unreadable;
    QStringList fetched;
    QList<std::shared_ptr<const ShopCategory>> extractedFrom;
    QList<ItemType> listedKinds;
};

// The preview count sets how many preview addresses a package that is not installed can show.
std::shared_ptr<ShopItem> CatalogueItem(const QString& uid, int previews = 0)
{
    auto item = std::make_shared<ShopItem>();
    item->data()->shop_item_uid = uid;
    item->data()->base_url = QStringLiteral("https://static.example/");
    item->data()->set_preview_count(previews);
    return item;
}

std::shared_ptr<Category> PlainCategory(const QString& key)
{
    auto category = std::make_shared<Category>();
    category->category = key;
    return category;
}

// The address is what makes this a network item. The privacy type is set here for all of them, so
// a test can tell where it is passed on and where it is left out.
std::shared_ptr<Detail> NetworkItem(const QString& address, const QString& uid = QStringLiteral("uid-1"))
{
    auto detail = std::make_shared<Detail>();
    detail->resource_url = address;
    detail->DetailUid = uid;
    detail->MyStickersPrivacyType = QStringLiteral("public");
    return detail;
}

// A shop item: no download address, so it is read from its package.
std::shared_ptr<Detail> ShopDetail()
{
    return std::make_shared<Detail>();
}

class EditionsDetailsManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        IShopResourceFiles::SetCurrent(shop);
        AnalyticsSessionIds::editor_sid = QStringLiteral("ed-7");
        // Replaces the real message box by one that notes its text and finishes at once, so no
        // test waits for a click.
        Manager::Instance().ShowMessageDialog = [this](QString text) -> QCoro::Task<void> {
            dialogs << text;
            co_return;
        };
        shop->files.insert(QStringLiteral("https://cdn.example/a.png"), IO::WFile(QStringLiteral("Cache/a.png")));
        shop->files.insert(QStringLiteral("https://cdn.example/flare.lns"),
                           IO::WFile(QStringLiteral("Cache/flare.lns")));
    }
    void TearDown() override
    {
        // The shop slot and the session id are shared by the whole process and would otherwise
        // carry over into later tests.
        IShopResourceFiles::SetCurrent(nullptr);
        AnalyticsSessionIds::editor_sid = QString();
    }

    // Orders the arguments for the tests, with the rarely needed cancellation source last;
    // DownloadDetail takes it before the two names. The default is a new source that nobody
    // cancels.
    static TaskOutcome<DetailArgsPtr> Download(std::shared_ptr<Category> category, std::shared_ptr<Detail> detail,
                                               ItemType type, bool rwk = false, QString categoryName = {},
                                               QString discoverSource = {},
                                               CancellationTokenSource source = CancellationTokenSource())
    {
        auto downloading = Manager::Instance().DownloadDetail(std::move(category), std::move(detail), type, rwk,
                                                              std::move(source), std::move(categoryName),
                                                              std::move(discoverSource));
        return Settle(downloading);
    }

    std::shared_ptr<FakeShopFiles> shop = std::make_shared<FakeShopFiles>();
    QStringList dialogs;
};

TEST_F(EditionsDetailsManagerTest, ADownloadAnswersTheKindAndDescribesTheChoiceBySource)
{
    // The catalogue item gives the package its identifier, which has to come back as
    // Shop_package_id.
    auto package = std::make_shared<ShopCategory>();
    package->Item = CatalogueItem(QStringLiteral("pkg-1"));
    shop->entry = IO::WFile(QStringLiteral("Cache/entry.svg"));

    struct Expected {
        QString category;
        QString stickerType;
        QString shopPackage;
        QString discoverSource;
        QString privacy;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Category> category;
        std::shared_ptr<Detail> detail;
        ItemType type;
        bool rwk;
        QString categoryName;
        QString file;
        QString kind;
        // No value means the download carries no analytics at all, which differs from analytics
        // with empty fields. This is the row without a category.
        std::optional<Expected> analytics;
    } const cases[] = {
        {"lens flare from the network", PlainCategory("flares"), NetworkItem("https://cdn.example/flare.lns"),
         ItemType::LensFlare, false, {}, "Cache/flare.lns", "LNS",
         Expected{"default", "default", {}, {}, "public"}},
        {"sticker from the network", PlainCategory("hearts"), NetworkItem("https://cdn.example/a.png"),
         ItemType::Clipart, false, {}, "Cache/a.png", "IMG", Expected{"default", "default", {}, {}, "public"}},
        {"own sticker", PlainCategory("my_sticker"), NetworkItem("https://cdn.example/a.png"), ItemType::Clipart,
         false, {}, "Cache/a.png", "IMG", Expected{"my_stickers", "my_stickers", {}, {}, "public"}},
        {"no category", nullptr, NetworkItem("https://cdn.example/a.png"), ItemType::Clipart, false, {},
         "Cache/a.png", "IMG", std::nullopt},
        {"discover sticker", PlainCategory("Discover"), NetworkItem("https://cdn.example/a.png", "123"),
         ItemType::Clipart, true, {}, "Cache/a.png", "IMG", Expected{"discover", "rwk", {}, "search", {}}},
        {"named community sticker", PlainCategory("Discover"), NetworkItem("https://cdn.example/a.png", "123"),
         ItemType::Clipart, true, "Cats", "Cache/a.png", "IMG", Expected{"Cats", "rwk", {}, "search", {}}},
        {"shop collage frame", package, ShopDetail(), ItemType::CollageFrame, false, {}, "Cache/entry.svg", "IMG",
         Expected{"shop", "shop", "pkg-1", {}, {}}},
        {"other shop item", package, ShopDetail(), ItemType::Clipart, false, {}, "Cache/entry.svg", "",
         Expected{"shop", "shop", "pkg-1", {}, {}}},
        {"shop item of a category without package", PlainCategory("x"), ShopDetail(), ItemType::Frame, false, {},
         "Cache/entry.svg", "", Expected{"shop", "shop", {}, {}, {}}},
    };
    // The rows show what decides each answer. A lens flare is "LNS" and other network items here
    // are "IMG", while a shop item has a kind only as a collage frame. In the analytics a shop
    // item reads "shop" whatever its category is, and a given category name such as "Cats"
    // replaces "discover".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "search" is passed for every row although only the community stickers expect it, so the
        // empty fields show that it is dropped elsewhere.
        const auto outcome = Download(c.category, c.detail, c.type, c.rwk, c.categoryName, "search");
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        const DetailArgsPtr args = outcome.Value();
        ASSERT_TRUE(args);
        EXPECT_EQ(args->Type, c.kind);
        EXPECT_EQ(args->Item, c.detail);
        EXPECT_EQ(args->ParentCategory, c.category);
        ASSERT_TRUE(args->Result);
        EXPECT_EQ(args->Result->FilePath(), c.file);
        // A community sticker records its identifier followed by a comma, so uid "123" becomes
        // "123,"; other rows must leave the field empty.
        EXPECT_EQ(args->Result->OriginSources, c.rwk ? QStringLiteral("123,") : QString());
        // Has to stop the test on a mismatch, because the value is dereferenced below.
        ASSERT_EQ(args->AnayticsInfo.has_value(), c.analytics.has_value());
        if (!c.analytics)
            continue;
        const StickerAnayticsInfo& info = *args->AnayticsInfo;
        EXPECT_EQ(info.Category, c.analytics->category);
        EXPECT_EQ(info.Sticker_type, c.analytics->stickerType);
        EXPECT_EQ(info.Shop_package_id, c.analytics->shopPackage);
        EXPECT_EQ(info.Discover_source, c.analytics->discoverSource);
        EXPECT_EQ(info.My_sticker_privacvy_type, c.analytics->privacy);
        EXPECT_EQ(info.Editor_sid, "ed-7");
    }
    // The shop items were read from their packages, the category handed as
    // a package only when it is one.
    ASSERT_EQ(shop->extractedFrom.size(), 3);
    EXPECT_EQ(shop->extractedFrom[0], package);
    // The third shop row has a plain category, which is handed on as null.
    EXPECT_EQ(shop->extractedFrom[2], nullptr);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(EditionsDetailsManagerTest, ARecentItemComesFromTheRecentCachesWhateverItsSource)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    picture.save(&bytes, "PNG");
    ASSERT_TRUE(QDir().mkpath(IO::StorageFolders::LocalFolder().Path()));
    QFile file(IO::StorageFolders::LocalFolder().Path() + QStringLiteral("/used.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data());
    // Closing writes out what is still buffered, so AddToRecent finds the complete picture on
    // disk.
    file.close();
    auto& recents = RecentSelectedResourceManager::Instance();
    ASSERT_TRUE(Settle(recents.AddToRecent(IO::WFile(QStringLiteral("used.png")), std::nullopt, "sticker-9", "img",
                                           ItemType::Clipart))
                    .IsCompletedSuccessfully());
    const auto listed = Settle(recents.GetRecentDetails(ItemType::Clipart)).Value();
    // Asserted before first() is called; the list must hold exactly the entry just added.
    ASSERT_TRUE(listed && listed->size() == 1);
    const std::shared_ptr<Detail> recent = listed->first();

    const auto outcome = Download(PlainCategory("recent_category"), recent, ItemType::Clipart);
    const DetailArgsPtr args = outcome.Value();
    ASSERT_TRUE(args && args->Result);
    EXPECT_EQ(args->Type, "IMG");
    QFile kept(args->Result->FileFullPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compares content and not paths, as the recent caches may keep the picture under a name of
    // their own.
    EXPECT_EQ(kept.readAll(), bytes.data());
    // The shop was not asked for a file, so the picture came from the caches.
    EXPECT_TRUE(shop->fetched.isEmpty());

    // A recent entry that is gone: a shop item says so, any other is nothing.
    auto gone = std::make_shared<Detail>();
    gone->IsFromRecent = true;
    gone->DetailKey = QStringLiteral("01/01/2001 00:00:00");
    // The fake shop does have this address. Getting null below therefore shows that a recent item
    // does not fall back to downloading.
    gone->resource_url = QStringLiteral("https://cdn.example/a.png");
    EXPECT_EQ(Download(nullptr, gone, ItemType::Clipart).Value(), nullptr);
    EXPECT_TRUE(dialogs.isEmpty());
    // An explicit value outranks the recent mark, so the same missing entry now counts as a shop
    // item and is reported to the user.
    gone->set_IsFromShop(true);
    EXPECT_EQ(Download(nullptr, gone, ItemType::Clipart).Value(), nullptr);
    EXPECT_EQ(dialogs.size(), 1);
}

TEST_F(EditionsDetailsManagerTest, AMissingPackageEntryIsToldAndGivesNothing)
{
    auto package = std::make_shared<ShopCategory>();
    // No entry was set on the fake, so the package answers without a file. That leads to the
    // message and a null result, not to a fault.
    const auto outcome = Download(package, ShopDetail(), ItemType::Clipart);
    EXPECT_EQ(outcome.Value(), nullptr);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Can\u2019t load the item, please reinstall the package")});

    // Other failures of a shop item are passed on.
    shop->entryFailure = "package damaged";
    EXPECT_TRUE(Download(package, ShopDetail(), ItemType::Clipart).IsFaulted());
    // Still the one message from before: a failure that is passed on is not shown as a dialog too.
    EXPECT_EQ(dialogs.size(), 1);
}

TEST_F(EditionsDetailsManagerTest, AnItemWithoutFileGivesNothingYetTakesItsAddressAsIdentifier)
{
    const auto detail = NetworkItem("https://cdn.example/missing.png", QString());
    EXPECT_EQ(Download(PlainCategory("x"), detail, ItemType::Clipart).Value(), nullptr);
    // The address becomes the identifier even though the download brought nothing, so this must
    // not depend on success.
    EXPECT_EQ(detail->DetailUid, "https://cdn.example/missing.png");
    EXPECT_TRUE(dialogs.isEmpty());

    // resource_url_1024 stands in for a missing resource_url.
    auto large = std::make_shared<Detail>();
    large->resource_url_1024 = QStringLiteral("https://cdn.example/a.png");
    // Settles the source explicitly, so the item is downloaded and not looked up in a package,
    // whichever of its address fields is filled.
    large->set_IsFromShop(false);
    EXPECT_TRUE(Download(nullptr, large, ItemType::Background).Value());
    EXPECT_EQ(shop->fetched.last(), "https://cdn.example/a.png");
    EXPECT_EQ(large->DetailUid, "https://cdn.example/a.png");
}

TEST_F(EditionsDetailsManagerTest, CancellationIsPassedOnAndOtherFailuresGiveNothing)
{
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    const auto before = Download(nullptr, NetworkItem("https://cdn.example/a.png"), ItemType::Clipart, false, {},
                                 {}, cancelled);
    // Both kinds of source are tried with a token cancelled in advance. The files they ask for
    // exist, so without the cancellation both would succeed.
    EXPECT_TRUE(before.IsCanceled());
    auto package = std::make_shared<ShopCategory>();
    shop->entry = IO::WFile(QStringLiteral("Cache/entry.svg"));
    EXPECT_TRUE(Download(package, ShopDetail(), ItemType::Clipart, false, {}, {}, cancelled).IsCanceled());

    // A download that breaks off because it was cancelled meanwhile.
    CancellationTokenSource during;
    // The lambda holds a copy of the source, and copies share one state, so cancelling here
    // reaches the token of the running download. It is mutable because a captured copy is
    // otherwise const.
    shop->onFetch = [during]() mutable {
        during.Cancel();
        // The error thrown is an ordinary one and not a cancellation. The outcome must still be
        // cancelled, because the token was cancelled by the time the download failed.
        throw std::runtime_error("connection closed");
    };
    EXPECT_TRUE(
        Download(nullptr, NetworkItem("https://cdn.example/a.png"), ItemType::Clipart, false, {}, {}, during)
            .IsCanceled());

    // The same failure without a cancellation: nothing, quietly.
    shop->onFetch = [] { throw std::runtime_error("connection closed"); };
    const auto failed = Download(nullptr, NetworkItem("https://cdn.example/a.png"), ItemType::Clipart);
    // Without a cancellation a broken network download completes with null and shows no message,
    // whereas a damaged shop package ends in a fault.
    ASSERT_TRUE(failed.IsCompletedSuccessfully());
    EXPECT_EQ(failed.Value(), nullptr);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(EditionsDetailsManagerTest, EveryCallMakesANewEmptyDiscoverOrSearchCategory)
{
    const auto first = Manager::Instance().GetDiscoverCategory();
    const auto second = Manager::Instance().GetDiscoverCategory();
    ASSERT_TRUE(first && second);
    // Both results are still held while they are compared, so differing pointers really mean two
    // objects.
    EXPECT_NE(first, second);
    // Filling one category must not show up in the other, which a shared item list would let
    // happen.
    first->items.push_back(std::make_shared<Detail>());
    EXPECT_TRUE(second->items.isEmpty());
    EXPECT_EQ(second->name, "Discover");
    EXPECT_EQ(second->category, "Discover");
    EXPECT_EQ(second->category_icon, "ic_stickers_discover.png");
    EXPECT_EQ(second->category_icon_selected, "ic_stickers_discover_pink.png");
    // The icon names are turned into addresses by the category, and the files behind them have to
    // be among the packaged ones.
    Testing::ExpectPackagedFile(second->IconUri());
    Testing::ExpectPackagedFile(second->SelectedIconUri());

    const auto search = Manager::Instance().GetSearchCategory();
    EXPECT_NE(search, Manager::Instance().GetSearchCategory());
    EXPECT_EQ(search->name, "Search");
    EXPECT_EQ(search->category, "Search");
    EXPECT_TRUE(search->items.isEmpty());
}

TEST(EditionsDetailsManagerDialog, TheMessageDialogCompletesOnlyOnceTheUserClosedIt)
{
    auto showing = Manager::Instance().ShowMessageDialog(QStringLiteral("Can\u2019t load the item"));
    // A QPointer turns null if the box is deleted, so it cannot be left pointing at a widget that
    // is gone.
    QPointer<QMessageBox> box;
    // The task does not hand out its box, so it is looked for among the top-level windows while
    // events are processed. Waiting for it to be visible avoids taking one that is not yet shown.
    ASSERT_TRUE(Testing::PumpUntil([&box] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
                box = found;
        }
        return !box.isNull();
    }));
    EXPECT_EQ(box->text(), QStringLiteral("Can\u2019t load the item"));
    // With the box still open the task has to be pending; the click on Ok is what lets it finish.
    EXPECT_FALSE(showing.isReady());
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(Settle(showing).IsCompletedSuccessfully());
}

// Adds a packaged background list with one entry to the shop fixture, so the result has a known
// part that does not come from the shop.
class BackgroundsTest : public EditionsDetailsManagerTest {
protected:
    void SetUp() override
    {
        // The base set-up has to be called by hand, since overriding replaces it; without it there
        // would be no shop in place.
        EditionsDetailsManagerTest::SetUp();
        const QString folder = Testing::CurrentQuorbelHome() + QStringLiteral("/assets/Assets/jsons");
        // A failed assertion returns from here with the list unwritten; gtest then skips the test
        // body.
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile list(folder + QStringLiteral("/backgrounds.json"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(R"([{"name": "paper", "type": 2, "resource_url": "ms-appx:///Assets/bg/paper.png"}])");
    }

    // Turns each category into a short word, so that kind, name and order are compared in one
    // list. The derived types are tried first, and whatever is left is taken as packaged and named
    // after its first item, so such a category must not be empty.
    QStringList Names(const Categories& categories)
    {
        QStringList names;
        for (const auto& category : categories) {
            if (const auto colours = std::dynamic_pointer_cast<ColorCategory>(category))
                names << QStringLiteral("colours") + QString::number(colours->lstColors.size());
            else if (const auto package = std::dynamic_pointer_cast<ShopCategory>(category))
                names << (package->IsInstalled() ? package->get_name()
                                                 : QStringLiteral("placeholder ") + package->Item->data()->shop_item_uid);
            else
                names << QStringLiteral("packaged ") + category->items.first()->name;
        }
        return names;
    }
};

TEST_F(BackgroundsTest, ColoursPackagedListInstalledPackagesInReverseThenPlaceholders)
{
    const auto icons = std::make_shared<RecordingIcons>();
    IShopPackageIcons::SetCurrent(icons);
    // A package with a file counts as installed and one without becomes a placeholder. So "a" and
    // "c" are read, and "b" is shown by its two previews.
    shop->packages = {{CatalogueItem("a"), IO::WFile("Cache/a.pack")},
                      {CatalogueItem("b", 2), std::nullopt},
                      {CatalogueItem("c"), IO::WFile("Cache/c.pack")}};
    auto loading = Manager::Instance().GetBackgrounds(QStringLiteral("recentColors"), CancellationToken::None());
    const Categories categories = Settle(loading).Value();
    // The fixture's tear-down does not empty this slot, so it is done here, before any assertion
    // could end the test.
    IShopPackageIcons::SetCurrent(nullptr);
    // The installed packages come in reverse of the shop's order, "c" before "a", and the
    // placeholder follows although it was listed between them. "colours9" stands for a colour
    // category holding nine colours.
    EXPECT_EQ(Names(categories),
              (QStringList{"colours9", "packaged paper", "Package c", "Package a", "placeholder b"}));
    EXPECT_EQ(shop->listedKinds, QList<ItemType>{ItemType::Background});
    const auto installed = std::dynamic_pointer_cast<ShopCategory>(categories[2]);
    EXPECT_TRUE(installed->IsFromShop());
    EXPECT_TRUE(installed->Item->IsInstalled());
    // The icons of both installed packages' pictures were prepared.
    const auto first = std::dynamic_pointer_cast<ShopCategory>(categories[3]);
    // Icons are asked for in the shop's order, "a" before "c", although the result lists them the
    // other way round. Within a package the items come before the collage backgrounds.
    EXPECT_EQ(icons->asked, (QList<const Detail*>{first->items[0].get(), first->collage_backgrounds[0].get(),
                                                  installed->items[0].get(),
                                                  installed->collage_backgrounds[0].get()}));
    const auto placeholder = std::dynamic_pointer_cast<ShopCategory>(categories[4]);
    EXPECT_FALSE(placeholder->IsInstalled());
    // Previews are numbered from 1, so a count of 2 gives the addresses for 1 and 2.
    EXPECT_EQ(placeholder->previewItemsUrl,
              (QStringList{placeholder->Item->ShopItemIconUrl(1), placeholder->Item->ShopItemIconUrl(2)}));
}

TEST_F(BackgroundsTest, APackageThatCannotBeReadEndsTheShopStepWithWhatWasGathered)
{
    shop->packages = {{CatalogueItem("a"), IO::WFile("Cache/a.pack")},
                      {CatalogueItem("bad"), IO::WFile("Cache/bad.pack")},
                      {CatalogueItem("c"), IO::WFile("Cache/c.pack")}};
    // The damaged package sits in the middle, which separates what was read before it from what
    // would have come after.
    shop->unreadable = QStringLiteral("bad");
    auto loading = Manager::Instance().GetBackgrounds(QStringLiteral("recentColors"), CancellationToken::None());
    // "Package a" is kept, while "c" is missing because reading stops at the damaged one. The call
    // as a whole still completes.
    EXPECT_EQ(Names(Settle(loading).Value()), (QStringList{"colours9", "packaged paper", "Package a"}));

    // Without any shop access the colours and the packaged list still come.
    IShopResourceFiles::SetCurrent(nullptr);
    auto unwired = Manager::Instance().GetBackgrounds(QStringLiteral("recentColors"), CancellationToken::None());
    // An empty shop slot is not treated as an error: the task finishes and the parts that need no
    // shop keep their order.
    EXPECT_EQ(Names(Settle(unwired).Value()), (QStringList{"colours9", "packaged paper"}));
}

} // namespace
} // namespace Quorbel::Resources
