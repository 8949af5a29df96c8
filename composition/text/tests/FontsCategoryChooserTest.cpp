#include "composition/text/FontsCategoryChooser.h"
#include "shell/widgets/ThemeIcon.h"

#include "api/records/shop/ShopItem.h"
#include "composition/choosers/IChooserShop.h"
#include "resources/Category.h"
#include "resources/ShopCategory.h"
#include "controls/popups/IShopItemPopup.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace Quorbel::Text {
namespace {

using Testing::PumpShell;
using Testing::PumpShellUntil;

// The shop's font packages as a test lays them out.
class PackagesShop final : public Choosers::IChooserShop {
public:
    QCoro::Task<QList<Package>> GetInstalledShopsItemsAsync(ItemType) override { co_return installed; }
    QCoro::Task<QList<std::shared_ptr<ShopItem>>> GetNotInstalledShopsItemsAsync(ItemType) override
    {
        co_return notInstalled;
    }
    QCoro::Task<std::shared_ptr<Resources::ShopCategory>> getShopCategoriesAsync(Package package,
                                                                                CancellationToken) override
    {
        // Sets just the name. Whatever else the tests read from a package, such as Item or
        // fonts_real_name, is not filled in here.
        auto category = std::make_shared<Resources::ShopCategory>();
        category->category_name = QStringLiteral("Package ") + package.first->data()->name;
        co_return category;
    }
    QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString) override { co_return cached; }
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem>) override { co_return cached; }

    // The uid is derived from the name ("serif" gives "uid-serif"), so two items made with one
    // name also share a uid. The name decides whether a package is listed: it must match a
    // packaged group.
    static std::shared_ptr<ShopItem> Item(const QString& name)
    {
        auto item = std::make_shared<ShopItem>();
        item->data()->shop_item_uid = QStringLiteral("uid-") + name;
        item->data()->name = name;
        return item;
    }

    QList<Package> installed;
    QList<std::shared_ptr<ShopItem>> notInstalled;
    // Answers both the cache lookup and the download. It stays empty, meaning no file, until a
    // test assigns it, and the install test does so before it reports the change.
    std::optional<IO::WFile> cached;
};

// The shop's item popup: a popup of the root grid like the shop's own, that
// records what it was told.
class ShopPopupStandIn final : public PopupControl, public IShopItemPopup {
public:
    // The popups now open, not a history: Make appends and the close handler set up in Show
    // removes. Being static, it is shared by the tests, so a popup left open by one would be
    // counted by the next.
    static inline QList<ShopPopupStandIn*> made;
    static IShopItemPopup* Make()
    {
        made << new ShopPopupStandIn;
        return made.last();
    }
    ShopPopupStandIn() { closeWithoutAnimation = true; }
    void SetItem(std::shared_ptr<ShopItem> value) override { item = std::move(value); }
    void SetShopItemUId(const QString&) override {}
    void SetShopItemOpenSource(const QString&) override {}
    std::shared_ptr<ShopItem> SelectedSimilarItem() const override { return nullptr; }
    void SetPopupSize(QSize) override {}
    void SetItemInstalledStateChange(std::function<void()> value) override { changed = std::move(value); }
    void Show(std::function<void()> closedThen) override
    {
        // Leaves the list before calling closedThen, so code run from there already sees this
        // popup as gone. The handler is connected here, so a popup that was made but never shown
        // stays in the list.
        connect(this, &PopupControlAppModel::OnClose, this, [this, closedThen](OnCloseEventArgs&) {
            made.removeOne(this);
            closedThen();
        });
        ShowOnRoot();
    }

    std::shared_ptr<ShopItem> item;
    std::function<void()> changed;
};

// Keeps every thread of the shared pool waiting, so that work handed to the
// pool (the reading of the desktop's fonts) stays pending until Release.
class HeldThreadPool {
public:
    // Returns once the pool is fully occupied. The tasks wait on the gate, so with 8 threads the
    // eighth permit of started can come only when eight of them run at once. Without that wait, a
    // test could go on while a thread was still free to do the work meant to stay pending.
    HeldThreadPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([this] {
                started.release();
                gate.acquire();
            });
        started.acquire(pool->maxThreadCount());
    }
    ~HeldThreadPool() { Release(); }
    void Release()
    {
        // Hands out just the permits not yet given, so calling it again is harmless. With 8
        // threads the first call releases 8 - 0 and the destructor's later call releases 8 - 8 =
        // 0.
        gate.release(QThreadPool::globalInstance()->maxThreadCount() - released);
        released = QThreadPool::globalInstance()->maxThreadCount();
    }

private:
    QSemaphore started;
    QSemaphore gate;
    int released = 0;
};

// Gives each test its own shop, an empty delivery list and a launched shell. GoogleTest builds a
// new fixture object per test, so a test may rewrite the shop's lists freely, but it must do so
// before Shown, which waits for the packages to be merged.
class FontsCategoryChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        // Installed "serif", then "display" still to install; "unknown" is
        // a package the packaged list does not name.
        shop->installed = {{PackagesShop::Item("serif"), IO::WFile(QStringLiteral("ms-appx:///Assets/jsons/font.json"))},
                           {PackagesShop::Item("unknown"), std::nullopt}};
        shop->notInstalled = {PackagesShop::Item("display"), PackagesShop::Item("unknown-too")};
        Choosers::IChooserShop::SetCurrent(shop);
        IShopItemPopup::SetFactory(&ShopPopupStandIn::Make);
    }
    // The factory, the current shop and the environment variable are process-wide and would
    // outlast the fixture, so they are reset here for the tests that follow.
    void TearDown() override
    {
        IShopItemPopup::SetFactory({});
        Choosers::IChooserShop::SetCurrent(nullptr);
        qunsetenv("QUORBEL_ASSETS");
    }

    // A chooser on the root grid once its shop packages have been merged.
    FontsCategoryChooser* Shown()
    {
        auto* chooser = new FontsCategoryChooser();
        chooser->closeWithoutAnimation = true;
        chooser->ShowOnRoot();
        // The chooser is also the context object, so the connection ends with it. The lambda
        // writes into the fixture, which therefore has to outlive the chooser.
        QObject::connect(chooser, &FontsCategoryChooser::CollectionChange, chooser,
                [this](const FontCollection& fonts) { delivered.push_back(fonts); });
        // Packages follow the local groups, so a shop entry at the back shows that merging has
        // happened; the count check then waits for the list widget to catch up with the model. A
        // shop with no package the packaged list names would let this time out. EXPECT is used
        // because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(PumpShellUntil([chooser] {
            return !chooser->Categories().isEmpty() && chooser->Categories().back()->IsFromShop() &&
                   chooser->CategoryListView->count() == chooser->Categories().size();
        }));
        return chooser;
    }
    // The first match wins. Local groups come before packages, so "serif" gives row 1, the
    // packaged group, and not the package of that name at row 6; use PackageRow for that one.
    // Gives -1 when nothing matches.
    static int RowOf(FontsCategoryChooser& chooser, const QString& category)
    {
        for (int i = 0; i < chooser.Categories().size(); ++i)
            if (chooser.Categories()[i]->category == category)
                return i;
        return -1;
    }
    static int PackageRow(FontsCategoryChooser& chooser, const QString& name)
    {
        for (int i = 0; i < chooser.Categories().size(); ++i)
            if (const auto package = std::dynamic_pointer_cast<Resources::ShopCategory>(chooser.Categories()[i]))
                if (package->Item && package->Item->data()->name == name)
                    return i;
        return -1;
    }
    static void Tap(FontsCategoryChooser& chooser, int row)
    {
        QListWidget* list = chooser.CategoryListView;
        // Scrolls first because visualItemRect is in viewport coordinates, and a tile outside the
        // visible part would put the click outside the viewport. The row must exist: a -1 from the
        // lookups has no item.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    std::shared_ptr<PackagesShop> shop = std::make_shared<PackagesShop>();
    std::vector<FontCollection> delivered;
    // Declared last, so it is destroyed first: the shop and the delivered vector still exist while
    // the shell is being taken down.
    Testing::LaunchedApp app;
};

TEST(FontsCategoryChooserSizing, TilesAreTwoARowFrom600AndFlatterFrom450Wide)
{
    const struct {
        // From 600 on, a tile is half the grid less 7 (600 / 2 - 7 = 293); below that it is the
        // grid less 8 (599 - 8 = 591). The height is 0.3 of the width under 450 and 0.2 from 450
        // on, hence 449 gives 134.7 while 450 gives 90.
        double grid, width, height;
    } cases[] = {{600, 293, 87.9}, {599, 591, 118.2}, {457, 449, 134.7}, {458, 450, 90}, {1000, 493, 98.6}};
    for (const auto& c : cases) {
        const QSizeF size = FontsCategoryChooser::ItemSize(c.grid);
        EXPECT_NEAR(size.width(), c.width, 1e-9) << c.grid;
        EXPECT_NEAR(size.height(), c.height, 1e-9) << c.grid;
    }
}

TEST_F(FontsCategoryChooserTest, LocalGroupsComeFirstThenInstalledThenUninstalledPackagesTheListNames)
{
    FontsCategoryChooser* chooser = Shown();
    QStringList shown;
    for (const auto& category : chooser->Categories()) {
        const auto package = std::dynamic_pointer_cast<Resources::ShopCategory>(category);
        shown << (package ? package->Item->data()->name + (package->IsInstalled() ? "+" : "-") : category->category);
    }
    // Six local groups, then the installed "serif" and the uninstalled "display". The two unknown
    // packages are missing, which makes eight tiles.
    EXPECT_EQ(shown, (QStringList{"sans", "serif", "display", "handwriting", "monospace", "my_fonts", "serif+",
                                  "display-"}));
    // A package takes the family names of the packaged entry of its name.
    EXPECT_EQ(chooser->Categories()[6]->fonts_real_name, chooser->Categories()[1]->fonts_real_name);
    EXPECT_EQ(chooser->Categories()[6]->get_name(), "Package serif");
    EXPECT_EQ(chooser->CategoryListView->count(), 8);
}

TEST_F(FontsCategoryChooserTest, ThePopupIsAsTallAsItsTilesAndScrollsOnlyWhenTheyDoNotFit)
{
    const auto allTilesShown = [](const QListWidget& list) {
        for (int row = 0; row < list.count(); ++row)
            if (!list.viewport()->rect().contains(list.visualItemRect(list.item(row))))
                return false;
        return true;
    };
    FontsCategoryChooser* chooser = Shown();
    PumpShell(50);
    QListWidget& list = *chooser->CategoryListView;
    EXPECT_TRUE(allTilesShown(list));
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    // No strip under the last row taller than a row.
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    EXPECT_LT(list.viewport()->height() - last.bottom(), last.height());
    chooser->Close({});

    // Every packaged group also as an installed package: eleven tiles are
    // more than the window holds.
    const QStringList groups{"sans", "serif", "display", "handwriting", "monospace"};
    shop->installed.clear();
    shop->notInstalled.clear();
    for (const QString& group : groups) {
        shop->installed.push_back({PackagesShop::Item(group), IO::WFile(QStringLiteral("ms-appx:///Assets/jsons/font.json"))});
    }
    chooser = Shown();
    PumpShell(50);
    QListWidget& crowded = *chooser->CategoryListView;
    // More than the default shop's eight tiles, which shows that the second chooser asked the shop
    // again.
    ASSERT_GT(crowded.count(), 8);
    EXPECT_EQ(crowded.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(allTilesShown(crowded));
}

TEST_F(FontsCategoryChooserTest, ATappedPackagedGroupIsDeliveredInItsOrderAndTheChooserCloses)
{
    QPointer<FontsCategoryChooser> chooser = Shown();
    // Holds its own reference to the group, because the chooser may be gone by the time the fonts
    // are compared.
    const auto serif = chooser->Categories()[RowOf(*chooser, "serif")];
    Tap(*chooser, RowOf(*chooser, "serif"));
    ASSERT_TRUE(PumpShellUntil([&] { return !delivered.empty(); }));
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_EQ(delivered[0].FontList.size(), static_cast<std::size_t>(serif->fonts_real_name.size()));
    for (std::size_t i = 0; i < delivered[0].FontList.size(); ++i) {
        // An entry is a file and a family joined by '#'. An entry "a.ttf#Family A" is delivered as
        // the family "Family A" with a location ending in "ttf/a.ttf#"; the trailing '#' is part
        // of the expected value.
        const QStringList parts = serif->fonts_real_name[static_cast<qsizetype>(i)].split(u'#');
        EXPECT_EQ(delivered[0].FontList[i].first, parts[1]);
        EXPECT_EQ(delivered[0].FontList[i].second, "ms-appx:///Assets/resources/ttf/" + parts[0] + "#");
    }
    EXPECT_TRUE(PumpShellUntil([&] { return chooser.isNull(); })) << "the chooser goes once it has delivered";
}

TEST_F(FontsCategoryChooserTest, CancellingTheDesktopFontsLoadLetsTheNextTapLoadThemAnew)
{
    QPointer<FontsCategoryChooser> chooser = Shown();
    const int system = RowOf(*chooser, "my_fonts");
    {
        // The scope matters: while it lasts the font reading cannot run, so the load is sure to be
        // pending when the click arrives. Leaving it frees the threads.
        HeldThreadPool held;
        Tap(*chooser, system);
        ASSERT_TRUE(chooser->IsLoading());
        // It shows what a press does: it stops.
        EXPECT_TRUE(chooser->LoadingControl->property(ThemeIcon::DressedProperty).toBool());
        // Tapped while the families are still being read.
        QTest::mouseClick(chooser->LoadingControl, Qt::LeftButton);
    }
    // Gives the freed font reading time to finish, so that a late result of the cancelled load
    // would show up in delivered.
    PumpShell(300);
    ASSERT_FALSE(chooser.isNull());
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(chooser->IsLoading());

    Tap(*chooser, system);
    ASSERT_TRUE(PumpShellUntil([&] { return !delivered.empty(); }));
    ASSERT_FALSE(delivered[0].FontList.empty());
    for (const auto& [family, location] : delivered[0].FontList) {
        EXPECT_FALSE(family.isEmpty());
        EXPECT_TRUE(location.isEmpty()) << "desktop fonts are known by their family only";
    }
}

TEST_F(FontsCategoryChooserTest, CloseDuringALoadCancelsItAndKeepsTheChooser)
{
    QPointer<FontsCategoryChooser> chooser = Shown();
    {
        HeldThreadPool held;
        Tap(*chooser, RowOf(*chooser, "my_fonts"));
        ASSERT_TRUE(chooser->IsLoading());
        // The same call does two things: during a load it cancels and leaves the chooser open, and
        // once idle it closes the chooser, as the second call below shows.
        chooser->Close();
    }
    PumpShell(300);
    ASSERT_FALSE(chooser.isNull());
    EXPECT_TRUE(delivered.empty());
    chooser->Close();
    EXPECT_TRUE(PumpShellUntil([&] { return chooser.isNull(); })) << "at rest Close closes";
}

TEST_F(FontsCategoryChooserTest, AnUninstalledPackageOpensTheShopPopupWhichCloseClosesAloneAndAnInstallReplacesTheTile)
{
    QPointer<FontsCategoryChooser> chooser = Shown();
    const int display = PackageRow(*chooser, "display");
    ASSERT_EQ(display, 7);
    const auto placeholder = std::dynamic_pointer_cast<Resources::ShopCategory>(chooser->Categories()[display]);
    ASSERT_FALSE(placeholder->IsInstalled());

    Tap(*chooser, display);
    ASSERT_EQ(ShopPopupStandIn::made.size(), 1);
    EXPECT_EQ(ShopPopupStandIn::made[0]->item, placeholder->Item);
    EXPECT_TRUE(chooser->HasShopPopup());
    // QTest sends the click straight to the list's viewport, so it gets there even with the popup
    // on top. The chooser itself has to ignore it.
    Tap(*chooser, display);
    EXPECT_EQ(ShopPopupStandIn::made.size(), 1) << "one shop popup at a time";
    EXPECT_TRUE(delivered.empty());

    // The popup installed the package: the tile becomes the installed package, in place.
    shop->cached = IO::WFile(QStringLiteral("ms-appx:///Assets/jsons/font.json"));
    ShopPopupStandIn::made[0]->changed();
    ASSERT_TRUE(PumpShellUntil([&] {
        // Reads the row anew at each poll, since placeholder keeps pointing at the entry from
        // before the install. That old entry is still needed below to compare the family names.
        const auto tile = std::dynamic_pointer_cast<Resources::ShopCategory>(chooser->Categories()[display]);
        return tile && tile->IsInstalled();
    }));
    EXPECT_EQ(chooser->Categories().size(), 8);
    EXPECT_EQ(chooser->Categories()[display]->get_name(), "Package display");
    EXPECT_EQ(chooser->Categories()[display]->fonts_real_name, placeholder->fonts_real_name);

    // With the shop popup open, the first Close takes down just that popup; a second one is needed
    // for the chooser.
    chooser->Close();
    PumpShell(200);
    EXPECT_TRUE(ShopPopupStandIn::made.isEmpty()) << "the shop popup closed";
    ASSERT_FALSE(chooser.isNull()) << "the chooser stays";
    EXPECT_FALSE(chooser->HasShopPopup());
    chooser->Close();
    EXPECT_TRUE(PumpShellUntil([&] { return chooser.isNull(); }));
}

} // namespace
} // namespace Quorbel::Text
