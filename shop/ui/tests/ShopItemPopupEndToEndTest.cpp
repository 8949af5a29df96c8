// The popup as the program opens it: the home page follows a shop link, the
// popup loads the item from the local stand-in of the community service and
// installs its package from the stand-in's static content.
#include "shop/ui/ShopItemPopup.h"

#include "core/files/TempStream.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "navigation/links/HookManager.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/MessagePopup.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/DamagedPackages.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/ShopDownloader.h"
#include "shop/packages/ShopManager.h"
#include "shop/ui/IShopPackageCache.h"
#include "tests/support/MarkupShown.h"
#include "texts/AppResources.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace Quorbel::Shop {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::PumpUntil;
using Quorbel::Testing::Settle;

// Shared by the records, the routes, the links and the package's descriptor, which must all name
// the same package.
const QString Uid = QStringLiteral("package_pins");

// The three previews of medium size decide what the popup is later expected to lay out. The value
// of props_json is itself JSON held as a string, so it stays quoted text in the answer.
nlohmann::json ItemRecord(const QString& uid)
{
    return {{"data",
             {{"shop_item_uid", uid.toStdString()},
              {"name", "Pins"},
              {"name_prefix", "pins"},
              {"props_json", R"({"has_clipart":true})"},
              {"preview_type", "icons"},
              {"preview_size", "medium"},
              {"preview_count", 3}}},
            {"tags", {"stickers", "fun"}}};
}

// Joins the home page, the real popup and the shop's stores to the local service. The stores and
// the content addresses are shared by the whole process, so TearDown has to put back what SetUp
// and the tests change.
class ShopItemPopupEndToEndTest : public Quorbel::Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        // Events are recorded once an analytics session has begun.
        if (!AnalyticsManager::Instance().SessionStart) {
            AnalyticsManager::Instance().NewSession();
            // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still
            // runs TearDown.
            ASSERT_TRUE(PumpUntil([] { return AnalyticsManager::Instance().SessionStart; }));
        }
        // The home page hands out its popup as an IShopItemPopup; with this factory the tests can
        // cast that back to ShopItemPopup and reach its buttons.
        IShopItemPopup::SetFactory([]() -> IShopItemPopup* { return new ShopItemPopup; });
        ShopController::CleanUp();
        // The stand-in is also the static content host of packages and pictures.
        ShopItem::SetDefaultStaticContentBase(service.BaseUrl().toString());
        ShopItem::SetStaticImageBase(service.BaseUrl().toString() + QStringLiteral("shop/"));
        // The catalogue answers with a list of one record, the item's own address below with the
        // bare record. The two shapes matter: a list given for a single item is refused, as a
        // later test checks.
        service.Route("GET", QStringLiteral("/shop/items.json"), [](const auto&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", {ItemRecord(Uid)}}});
        });
        service.Route("GET", QStringLiteral("/shop/items/") + Uid + QStringLiteral(".json"), [](const auto&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", ItemRecord(Uid)}});
        });
        // Enough for the test that installs and uninstalls. Tests that need a real package or a
        // slow one set this same path again before they install.
        service.Route("GET", QStringLiteral("/shop/package_v1/") + Uid,
                      [](const auto&) { return FakeAnswer::Raw("-1\r\n", 200, "application/octet-stream"); });
    }

    void TearDown() override
    {
        // Both addresses go back to the values noted when the fixture was built, before the base
        // class ends its own part.
        ShopItem::SetDefaultStaticContentBase(contentBase);
        ShopItem::SetStaticImageBase(imageBase);
        ShopController::CleanUp();
        // Drops the items held in memory, so the next test does not start from this one's
        // catalogue.
        ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
        HomePageFixture::TearDown();
    }

    // Waits for the navigation to end, not for the item to load. Callers find the popup open
    // straight after this, but must still wait for its state or for the request.
    static void Link(const QString& link)
    {
        auto following = HookManager::Instance().NavigateAsync(Root(), link, nullptr, {}, nullptr, {});
        Settle(following);
    }

    // Asks the manager for the installed packages rather than the popup or the item's flag, so it
    // is an independent witness of an install.
    static QStringList InstalledCliparts()
    {
        auto listing = ShopManager::Instance().GetInstalledShopsItemsAsync(ItemType::Clipart);
        const ShopManager::Packages installed = Settle(listing).Value();
        QStringList uids;
        for (const auto& [item, file] : installed)
            uids << item->data()->shop_item_uid;
        return uids;
    }

    // The flag a new run reads from the store.
    static bool StoredAfterRestart()
    {
        // Saves run in the background; without this wait the new manager could read the store
        // before the flag is written.
        auto waiting = ShopItemsManager::Instance()->WaitForSavesAsync();
        Settle(waiting);
        // A manager of its own has nothing in memory yet, so the answer has to come from the
        // store. The shared instance could answer from the object the popup has just changed.
        ShopItemsManager restarted;
        auto loading = restarted.GetItemByUidAsync(Uid);
        const auto item = Settle(loading).Value();
        // An item missing from the store also counts as not installed.
        return item && item->IsInstalled();
    }

    // Callers that check for a change compare two counts, because events from earlier in the run
    // may still be in the list.
    static int OpenEvents(const QString& source)
    {
        int count = 0;
        for (const QString& event : CrashlyticsManager::Instance().eventsList()) {
            // The events are matched as JSON text without spaces, and one event must hold all
            // three parts: its name, its source and this package's uid.
            count += event.contains(QStringLiteral("\"shop_package_open\"")) &&
                             event.contains(QStringLiteral("\"source\":\"%1\"").arg(source)) &&
                             event.contains(QStringLiteral("\"package_id\":\"%1\"").arg(Uid))
                         ? 1
                         : 0;
        }
        return count;
    }

    // Read while the fixture is built, which is before SetUp points both addresses at the local
    // service. Reading them any later would make TearDown restore the wrong ones.
    const QString contentBase = ShopItem::DefaultStaticContentBase();
    const QString imageBase = ShopItem::StaticImageBase();
};

TEST_F(ShopItemPopupEndToEndTest, ALinkOpensThePopupThatInstallsAndUninstallsThePackage)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // The catalogue is held already, as after a visit to the shop: the popup
    // must install the store's own item, not a copy of its own.
    auto cataloguing = ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
    // The catalogue must be in before the link is followed, or there would be no held item to
    // compare the popup's with.
    Settle(cataloguing);
    const std::shared_ptr<ShopItem> held = ShopItemsManager::Instance()->GetItemByUid(Uid);
    ASSERT_TRUE(held);
    const int opensBefore = OpenEvents(QStringLiteral("banner"));
    Link(QStringLiteral("quorbel://shop?id=") + Uid);
    auto* const popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstall; }));
    // Compares the two shared pointers, not their contents: an equal copy would fail. Installing a
    // copy would leave the shop's own item with its old flag.
    EXPECT_TRUE(popup->Item() == held) << "the store's own object";
    // The popup asks for the item by its uid even though the catalogue already holds it, and does
    // so once.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/shop/items/") + Uid + QStringLiteral(".json")), 1);
    EXPECT_EQ(OpenEvents(QStringLiteral("banner")), opensBefore + 1);
    EXPECT_EQ(popup->ShopItemNameTBlock->text(), QStringLiteral("Pins"));
    EXPECT_EQ(popup->ShopData().size(), 3);
    // Sized once the item has come: three "medium" columns over the popup's width.
    EXPECT_DOUBLE_EQ(popup->ItemSize(), (popup->PopupSize().width() - 6.5 - 12) / 3);
    // Before the install the popup offers Install and hides More, whose menu is used below to
    // uninstall.
    EXPECT_TRUE(popup->InstallBtn->isVisibleTo(popup) && !popup->MoreBtn->isVisibleTo(popup));

    popup->InstallBtn->click();
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstalled; }));
    EXPECT_EQ(service.RequestCount(QStringLiteral("/shop/package_v1/") + Uid), 1);
    EXPECT_EQ(InstalledCliparts(), QStringList{Uid});
    // The install has to show in three places: the popup's state, the manager's list and the store
    // a new run reads.
    EXPECT_TRUE(StoredAfterRestart());

    popup->MoreBtn->click();
    ASSERT_TRUE(popup->MoreMenu());
    // The menu is there once More has been clicked. Its first entry is the uninstall, so the state
    // goes back to StateInstall.
    popup->MoreMenu()->actions().first()->trigger();
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstall; }));
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(popup->Item()->DownloadUrl());
    // Uninstalling also removes the file from the package cache; a file left there could be found
    // again by its address.
    EXPECT_FALSE(Settle(finding).Value());
    EXPECT_TRUE(InstalledCliparts().isEmpty());
    EXPECT_FALSE(StoredAfterRestart());

    popup->CloseButton->click();
    ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
}

// A package of stickers as the shop serves one: its descriptor and two
// pictures of seeded noise, which fill the package's middle.
QByteArray StickerPackage()
{
    // The seed is taken by value and carried from pixel to pixel, so the same seed gives the same
    // picture on each run. Noise compresses poorly, which keeps the pictures large enough for the
    // damage to fall on their bytes.
    const auto noise = [](quint32 seed) {
        QImage image(40, 40, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Unsigned arithmetic wraps at 32 bits, which is well defined. The top byte of the
                // pixel is the alpha, so it is forced to opaque.
                seed = seed * 1664525u + 1013904223u;
                image.setPixel(x, y, seed | 0xff000000u);
            }
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    };
    // The descriptor is named after the uid and refers to a.png and b.png, so the two entries
    // after it must keep those names.
    return PackFileWriter::Write({{Uid + QStringLiteral(".json"), R"({"cliparts": [{"icon": "a.png", "item": "b.png"}]})"},
                                  {QStringLiteral("a.png"), noise(1)},
                                  {QStringLiteral("b.png"), noise(2)}});
}

// An installed package damaged on the disk (bytes over its middle) is said
// when its popup opens: the popup no longer calls it installed, the flag is
// cleared for the next run too, and its button installs it again, which
// downloads a whole package in place of the damaged one.
TEST_F(ShopItemPopupEndToEndTest, ADamagedPackageIsSaidAndInstallsAgain)
{
    // Kept for the end of the test, where the file in the cache must match it byte for byte.
    const QByteArray whole = StickerPackage();
    service.Route("GET", QStringLiteral("/shop/package_v1/") + Uid,
                  [whole](const auto&) { return FakeAnswer::Raw(whole, 200, "application/octet-stream"); });
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    Link(QStringLiteral("quorbel://shop?id=") + Uid);
    auto* popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstall; }));
    popup->InstallBtn->click();
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstalled; }));
    // The cache is looked up by this address, before the damage and after it.
    const QString url = popup->Item()->DownloadUrl();
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(url);
    const std::optional<IO::WFile> installed = Settle(finding).Value();
    ASSERT_TRUE(installed);
    // Closed before the damage, so that the next link opens a new popup, which has to look at the
    // file afresh.
    popup->CloseButton->click();
    ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
    {
        // The inner block closes the file, and so writes out its bytes, before the popup opens
        // again.
        QFile file(installed->FileFullPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The 400 bytes are centred on the middle: in a file of 10000 they cover 4800 to 5199. The
        // size stays the same, so the length alone cannot give the damage away.
        ASSERT_TRUE(file.seek(file.size() / 2 - 200));
        QByteArray noise(400, '\0');
        // A fixed pattern, 17, 148, 28 and so on, so each run damages the file in the same way.
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = static_cast<char>((i * 131 + 17) % 251);
        ASSERT_EQ(file.write(noise), noise.size());
    }

    Link(QStringLiteral("quorbel://shop?id=") + Uid);
    popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
    ASSERT_TRUE(popup);
    // Waits for any state at all rather than for StateDamaged. A popup that wrongly says installed
    // then fails the next line with its message instead of running into the time limit.
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() != ShopItemState::NoState; }));
    ASSERT_EQ(popup->ItemState(), ShopItemState::StateDamaged) << "the damaged package is called installed";
    EXPECT_EQ(popup->InstallBtn->accessibleName(), AppResources::shop_package_damaged_install());
    EXPECT_TRUE(popup->InstallBtn->isVisibleTo(popup) && popup->InstallBtn->isEnabled());
    EXPECT_FALSE(popup->MoreBtn->isVisibleTo(popup));
    // The flag is cleared in memory here and in the store on the next line; a flag left in the
    // store would call the package installed again after a restart.
    EXPECT_FALSE(popup->Item()->IsInstalled());
    EXPECT_FALSE(StoredAfterRestart());
    auto gone = ShopDownloader::Instance().GetFromCacheAsync(url);
    // The damaged file is no longer handed out by the cache, so the install below has to download.
    EXPECT_FALSE(Settle(gone).Value());

    popup->InstallBtn->click();
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstalled; }));
    // One request for the first install and one for the second.
    EXPECT_EQ(service.RequestCount(QStringLiteral("/shop/package_v1/") + Uid), 2);
    auto replaced = ShopDownloader::Instance().GetFromCacheAsync(url);
    const std::optional<IO::WFile> again = Settle(replaced).Value();
    ASSERT_TRUE(again);
    QFile file(again->FileFullPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), whole);
    // The mark belongs to the address, which the new file shares, so it has to go once a whole
    // package is in place.
    EXPECT_FALSE(DamagedPackages::IsMarked(url));
    EXPECT_TRUE(StoredAfterRestart());
    popup->CloseButton->click();
    ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
}

// A link names a package by its uid: another package's record, a list of
// packages or one without its uid is refused, and the popup stays empty
// rather than offering to install something else.
TEST_F(ShopItemPopupEndToEndTest, AnAnswerForAnotherPackageIsRefused)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    nlohmann::json nameless = ItemRecord(Uid);
    // The uid is removed altogether, not left empty.
    nameless["data"].erase("shop_item_uid");
    const struct {
        const char* name;
        nlohmann::json response;
    } cases[] = {
        {"another package", ItemRecord(QStringLiteral("package_other"))},
        {"a list of packages", {ItemRecord(Uid), ItemRecord(QStringLiteral("package_other"))}},
        {"a package without its uid", nameless},
    };
    const QString path = QStringLiteral("/shop/items/") + Uid + QStringLiteral(".json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json response = c.response;
        // Setting the path again replaces the answer of the pass before. The handler keeps its own
        // copy of the response.
        service.Route("GET", path, [response](const auto&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", response}});
        });
        // The count runs on through the passes, so each pass compares with its own start.
        const int asked = service.RequestCount(path);
        Link(QStringLiteral("quorbel://shop?id=") + Uid);
        auto* const popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
        ASSERT_TRUE(popup);
        // A refusal leaves the popup's state as it was, so there is no state to wait for. The test
        // waits for the request instead, then gives the answer a fixed time in which a wrongly
        // accepted item would show.
        ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(path) == asked + 1; }));
        Quorbel::Testing::PumpShell(150);
        EXPECT_FALSE(popup->Item());
        EXPECT_TRUE(popup->ShopItemNameTBlock->text().isEmpty()) << popup->ShopItemNameTBlock->text().toStdString();
        EXPECT_FALSE(popup->InstallBtn->isVisibleTo(popup));
        popup->CloseButton->click();
        ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
    }
}

// The catalogue's name and description of a package are text: markup in
// them shows as the characters it is.
TEST_F(ShopItemPopupEndToEndTest, ThePackagesNameAndDescriptionShowAsText)
{
    nlohmann::json record = ItemRecord(Uid);
    record["data"]["name"] = "<b>Pins</b>";
    record["data"]["description"] = "<i>Shiny</i> <font color=red>pins</font> <script>alert(1)</script>";
    // Replaces the item's own address; the catalogue route still says plain "Pins".
    service.Route("GET", QStringLiteral("/shop/items/") + Uid + QStringLiteral(".json"), [record](const auto&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", record}});
    });
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    Link(QStringLiteral("quorbel://shop?id=") + Uid);
    auto* const popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstall; }));
    // A label returns its text unchanged whether or not it renders markup, so this alone proves
    // nothing about what is seen. The next line looks for labels that would render it.
    EXPECT_EQ(popup->ShopItemNameTBlock->text(), QStringLiteral("<b>Pins</b>"));
    EXPECT_EQ(Quorbel::Testing::LabelsRenderingMarkup(*popup), QStringList());
    popup->CloseButton->click();
    ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
}

TEST_F(ShopItemPopupEndToEndTest, ASlowDownloadShowsItsProgressAndCancelLeavesNoFile)
{
    // 20 KB at a byte a millisecond at most: still running whatever the machine.
    service.Route("GET", QStringLiteral("/shop/package_v1/") + Uid,
                  [](const auto&) { return FakeAnswer::Trickle(1, 20 * 1024); });
    // The "/x" is a made-up file name that lets WFile give the full path, and "/.." takes it off
    // again. cleanPath works on the text alone, so no such file has to exist.
    const QString temp = QDir::cleanPath(IO::WFile(IO::TempStream::TempStreamFileDirectory + "/x").FileFullPath() + "/..");
    // A new QDir on each call reads the folder afresh, and hidden files are counted too.
    const auto tempFiles = [&temp] { return QDir(temp).entryList(QDir::Files | QDir::Hidden); };
    const QStringList tempBefore = tempFiles();
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    Link(QStringLiteral("quorbel://shop?id=") + Uid);
    auto* const popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstall; }));
    EXPECT_FALSE(popup->DownloadProgressBlock->isVisibleTo(popup));
    EXPECT_FALSE(popup->CancelDownloadBtn->isVisibleTo(popup));

    popup->InstallBtn->click();
    // Checked with no pumping in between: the click itself must change the state, so the cancel
    // button is there at once.
    ASSERT_EQ(popup->ItemState(), ShopItemState::StateDownloading);
    EXPECT_TRUE(popup->CancelDownloadBtn->isVisibleTo(popup));
    EXPECT_EQ(popup->CancelDownloadBtn->text(), "Cancel");
    // Bytes have come and the share of the 20 KB shows, and it grows.
    const auto percent = [popup] {
        const QString text = popup->DownloadProgressBlock->text();
        if (!text.contains(QStringLiteral(" KB of 20 KB \u00b7 ")) || !text.endsWith(u'%'))
            return -1;
        return text.section(QStringLiteral("\u00b7 "), 1).chopped(1).toInt();
    };
    ASSERT_TRUE(PumpUntil([&] { return percent() > 0; }, std::chrono::seconds(5))) << popup->DownloadProgressBlock->text().toStdString();
    EXPECT_TRUE(popup->DownloadProgressBlock->isVisibleTo(popup));
    const int first = percent();
    // A second, higher value shows that the figure follows the download and is not set once.
    ASSERT_TRUE(PumpUntil([&] { return percent() > first; }, std::chrono::seconds(5)));

    const QString url = popup->Item()->DownloadUrl();
    popup->CancelDownloadBtn->click();
    // The whole download would take about 20 seconds, so coming back to StateInstall within 3 is
    // the cancel's doing and not the download's end.
    ASSERT_TRUE(PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstall; }, std::chrono::seconds(3)));
    EXPECT_FALSE(popup->Item()->IsInstalled());
    EXPECT_FALSE(popup->DownloadProgressBlock->isVisibleTo(popup));
    EXPECT_FALSE(popup->CancelDownloadBtn->isVisibleTo(popup));
    EXPECT_FALSE(IShopPackageCache::Current()->DownloadProgress(url)) << "the download stopped";
    EXPECT_FALSE(IShopPackageCache::Current()->IsDownloading(url));
    // Gives late work of the stopped download a chance to run before the cache and the folder are
    // looked at.
    Testing::PumpShortly();
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(url);
    EXPECT_FALSE(Settle(finding).Value()) << "nothing in the package cache";
    EXPECT_EQ(tempFiles(), tempBefore) << "nothing left in the temporary folder";
    EXPECT_TRUE(home->window()->findChildren<MessagePopup*>().isEmpty()) << "a cancel is no failure";

    popup->CloseButton->click();
    ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
}

TEST_F(ShopItemPopupEndToEndTest, AFailedItemRequestLeavesAnEmptyPopupThatOnlyCloses)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // Set before the link is followed, so the popup's one request meets the 404.
    service.Route("GET", QStringLiteral("/shop/items/") + Uid + QStringLiteral(".json"),
                  [](const auto&) { return FakeAnswer::Json({{"status", "error"}, {"reason", "not_found"}}, 404); });
    const int opensBefore = OpenEvents(QStringLiteral("banner"));
    Link(QStringLiteral("quorbel://shop?id=") + Uid);
    auto* const popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(QStringLiteral("/shop/items/") + Uid + ".json") == 1; }));
    // The request is counted when the service gets it; the popup still needs a moment to handle
    // the answer.
    Testing::PumpShortly();
    // A size change before an item has arrived computes nothing.
    popup->SetPopupSize({300, 500});
    Testing::PumpShortly();
    EXPECT_EQ(popup->Item(), nullptr);
    EXPECT_EQ(popup->ItemState(), ShopItemState::NoState);
    EXPECT_EQ(popup->ItemSize(), 0.0);
    EXPECT_TRUE(popup->ShopData().isEmpty());
    EXPECT_FALSE(popup->InstallBtn->isVisibleTo(popup));
    EXPECT_FALSE(popup->MoreBtn->isVisibleTo(popup));
    // An open is recorded for an item that was shown, so a failed request adds no event.
    EXPECT_EQ(OpenEvents(QStringLiteral("banner")), opensBefore);
    popup->CloseButton->click();
    ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
}

// The uid comes from a link and ends up in an address. Its slashes, question marks and hashes must
// be encoded, or they would change which address is asked for.
TEST_F(ShopItemPopupEndToEndTest, ALinkedIdentifierIsOneSegmentOfTheItemsAddress)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // ".." cannot stand in a path at all: nothing is asked for, and the popup stays empty.
    const struct {
        const char* uid;
        bool sent;
    } cases[] = {{"../../settings", true}, {"a/b", true}, {"a?b=c", true}, {"a#b", true}, {"..", false}};
    for (const auto& c : cases) {
        const QString uid = QString::fromLatin1(c.uid);
        SCOPED_TRACE(c.uid);
        // Marks the place in the service's log from which this pass reads.
        const qsizetype before = service.Requests().size();
        // What the popup asked for; the home page asks for things of its own meanwhile.
        const auto asked = [&] {
            QList<Quorbel::Testing::FakeRequest> items;
            for (qsizetype i = before; i < service.Requests().size(); ++i) {
                const auto& request = service.Requests().at(i);
                // Where "/shop/items/../../settings.json" would lead if the dots were followed.
                // Each request since the link is checked, not just those for items.
                EXPECT_NE(request.Path, QStringLiteral("/settings.json"));
                // RawTarget is compared as it was sent, still encoded; Path, used further down, is
                // the decoded form.
                if (request.RawTarget.startsWith("/shop/items"))
                    items << request;
            }
            return items;
        };
        // Encoded so that the link's own parsing gives back the same uid: "a?b=c" travels as
        // "a%3Fb%3Dc" and does not add a second parameter to the link.
        Link(QStringLiteral("quorbel://shop?id=") + QString::fromLatin1(QUrl::toPercentEncoding(uid)));
        auto* const popup = dynamic_cast<ShopItemPopup*>(home->OpenShopItemPopup());
        ASSERT_TRUE(popup);
        // The result is not checked because ".." sends nothing; that case simply waits out the
        // half second.
        PumpUntil([&] { return !asked().isEmpty(); }, std::chrono::milliseconds(500));
        Testing::PumpShortly();
        const auto requests = asked();
        ASSERT_EQ(requests.size(), c.sent ? 1 : 0);
        if (c.sent) {
            const auto& request = requests.first();
            EXPECT_EQ(request.Path, QStringLiteral("/shop/items/") + uid + QStringLiteral(".json"));
            // The three slashes are those of "/shop/items/". The one in "a/b" must be sent as %2F;
            // left as it is, it would make a fourth.
            EXPECT_EQ(request.RawTarget.count('/'), 3) << request.RawTarget.toStdString();
        }
        // No route is set for these uids, so no item can come, whether or not a request was sent.
        EXPECT_EQ(popup->Item(), nullptr);
        popup->CloseButton->click();
        ASSERT_TRUE(PumpUntil([&] { return !home->OpenShopItemPopup(); }));
    }
}

} // namespace
} // namespace Quorbel::Shop
