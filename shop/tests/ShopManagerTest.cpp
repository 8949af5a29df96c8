/*
 * Runs the shop's package listings and package reads against a stored catalogue and package files
 * on the disk, and checks both the answers and what is left behind: install flags, cached files,
 * damage marks and the saved catalogue. The base fixture loads a catalogue; the derived one adds
 * packages, and its tests go from an installed package through its descriptor to single entries.
 * Operations are settled before their outcome is looked at. The manager, the controller and the
 * downloader are shared by the whole process, so the fixture cleans up the controller after each
 * test.
 */
#include "resources/EditionsDetailsManager.h"
#include "core/files/IOException.h"
#include "shop/catalogue/ShopController.h"
#include "shop/packages/DamagedPackages.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/PackageFileLayer.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/ShopItemDownloads.h"
#include "shop/packages/ShopManager.h"
#include "shop/packages/ShopResourceFiles.h"
#include "shop/tests/PictureFixtures.h"
#include "shop/tests/ShopTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <random>

namespace Quorbel::Shop {
namespace {

using namespace Testing;

// Keeps the order of the answer, so a comparison checks the sorting as well as the members.
QStringList Uids(const QList<std::shared_ptr<ShopItem>>& items)
{
    QStringList uids;
    for (const auto& item : items)
        uids << item->data()->shop_item_uid;
    return uids;
}

// For answers in which every item has to come with its file. A pair without one is recorded as a
// failure under its uid, but the uid still goes into the result, so the comparison that follows
// shows the whole answer.
QStringList Uids(const ShopManager::Packages& packages)
{
    QStringList uids;
    for (const auto& [item, file] : packages) {
        EXPECT_TRUE(file.has_value()) << item->data()->shop_item_uid.toStdString();
        uids << item->data()->shop_item_uid;
    }
    return uids;
}

// The identifiers of a list of (item, file) pairs, files present or not.
template <typename Pairs>
QStringList UidsOfPairs(const Pairs& pairs)
{
    QStringList uids;
    for (const auto& pair : pairs)
        uids << pair.first->data()->shop_item_uid;
    return uids;
}

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing with
// bytes that are not empty therefore checks that the file is there too.
QByteArray ReadFile(const QString& path)
{
    QFile stream(path);
    return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray();
}

QByteArray Bytes(const std::optional<IO::WFile>& file) { return file ? ReadFile(file->FileFullPath()) : QByteArray(); }

class ShopManagerTest : public testing::Test, public ShopServiceFixture {
protected:
    // The body of a destructor runs before the bases are destroyed, so the controller is cleaned
    // up while the service fixture still exists.
    ~ShopManagerTest() override { ShopController::CleanUp(); }

    // A catalogue from an earlier run; the refresh from the service fails
    // (no route), so the stored list and its flags are what the shop holds.
    void Catalogue(const nlohmann::json& items)
    {
        // The list has to be stored before the wait: once the refresh has failed, the stored list
        // is the one the shop is left with.
        StoreCatalogue(items);
        auto waiting = ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
        Succeeded(Settle(waiting));
    }

    ShopManager& m_manager = ShopManager::Instance();
};

// Fifteen items, three kinds in five states, show how flag and file together decide the list an
// item lands in. The uid is the kind plus the state, such as "mask_noflag_file".
TEST_F(ShopManagerTest, ListsPackagesByKindFlagAndFilePresence)
{
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [kind, props] : {std::pair{"clip", R"({"has_clipart":true})"},
                                      std::pair{"bg", R"({"has_collage_bg":true})"},
                                      std::pair{"mask", R"({"has_mask":true})"}}) {
        // Uid suffix, install flag, package file present. Flagged with a file occurs twice, so
        // that the order among installed packages can be seen.
        for (const auto& [state, flag, file] : {std::tuple{"_flag_file", true, true}, std::tuple{"_flag_file2", true, true},
                                                std::tuple{"_flag_nofile", true, false},
                                                std::tuple{"_noflag_file", false, true},
                                                std::tuple{"_none", false, false}}) {
            const std::string uid = std::string(kind) + state;
            items.push_back(ItemJson(uid, props, flag));
            // One short body does for every package, because this test lists packages and reads no
            // entry.
            if (file)
                PutPackage(PackageUrl(QString::fromStdString(uid)), "-1\r\n");
        }
    }
    Catalogue(items);

    // Expected uids in the exact order of the answer. The two lists together need not cover a
    // kind: "bg_noflag_file" has a file but no flag and is in neither, while "clip_noflag_file"
    // counts as not installed.
    struct Case {
        ItemType kind;
        QStringList installed;
        QStringList notInstalled;
    };
    // Installed: flag and file, latest first. Not installed: by the flag for
    // the store's kinds, by the missing file for the others; an item whose
    // file has gone is never lost between the two.
    const QList<Case> cases = {
        {ItemType::Clipart, {"clip_flag_file2", "clip_flag_file"}, {"clip_flag_nofile", "clip_noflag_file", "clip_none"}},
        {ItemType::Background, {"bg_flag_file2", "bg_flag_file"}, {"bg_flag_nofile", "bg_none"}},
        {ItemType::Mask, {"mask_flag_file2", "mask_flag_file"}, {"mask_flag_nofile", "mask_none"}},
        {ItemType::CollageGrid, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto installed = m_manager.GetInstalledShopsItemsAsync(c.kind);
        EXPECT_EQ(Uids(Settle(installed).Value()), c.installed);
        // By now the flag of an item such as "clip_flag_nofile" has been cleared because its file
        // is gone. That is why a kind judged by its flag lists it here too.
        auto missing = m_manager.GetNotInstalledShopsItemsAsync(c.kind);
        EXPECT_EQ(Uids(Settle(missing).Value()), c.notInstalled);
    }
    // For clipart the user's listing goes by the file: "clip_noflag_file" belongs to it without a
    // flag. Its order is that of the catalogue, while the installed listing puts the latest first.
    auto user = m_manager.GetUserShopItemsAsync(ItemType::Clipart);
    const ShopManager::InstalledPackages userPackages = Settle(user).Value();
    QStringList present;
    for (const auto& entry : userPackages)
        present << entry.first->data()->shop_item_uid;
    EXPECT_EQ(present, (QStringList{"clip_flag_file", "clip_flag_file2", "clip_noflag_file"}));

    // The flag of a package that has gone was cleared for good.
    WaitForSaves();
    // Read back only after the pending saves are done; without that wait the store could still
    // hold the old flags.
    const auto stored = StoredAfterRestart();
    ASSERT_TRUE(stored);
    for (const auto& item : *stored) {
        // The suffix picks one item of each kind, so clipart, background and mask are all checked.
        if (item->data()->shop_item_uid.endsWith("_flag_nofile")) {
            EXPECT_FALSE(item->IsInstalled()) << item->data()->shop_item_uid.toStdString();
        }
    }
}

// Every kind against all six queries. Per kind with a flag: a (flagged,
// package present), b (flagged, package gone), c (not flagged, package
// present), d (neither); "mix" is both clipart and collage background, not
// flagged, no package. The flag of b is cleared by the first query that
// meets it, so b counts as not installed in every answer.
TEST_F(ShopManagerTest, EveryKindAnswersEachOfTheSixQueries)
{
    // Uid prefix and the catalogue property that gives an item its kind.
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"clip", "has_clipart"},        {"frame", "has_frame"}, {"bg", "has_collage_bg"},
        {"cframe", "has_collage_frame"}, {"mask", "has_mask"},
    };
    nlohmann::json items = nlohmann::json::array();
    // Items enter the catalogue in the order of these calls, and most expected lists below rely on
    // that order.
    const auto add = [&](const std::string& uid, const std::string& props, bool flag, bool file) {
        items.push_back(ItemJson(uid, props, flag));
        if (file)
            PutPackage(PackageUrl(QString::fromStdString(uid)), "-1\r\n");
    };
    for (const auto& [prefix, flag] : kinds) {
        const std::string props = "{\"" + flag + "\":true}";
        add(prefix + "_a", props, true, true);
        add(prefix + "_b", props, true, false);
        add(prefix + "_c", props, false, true);
        add(prefix + "_d", props, false, false);
    }
    // Text art counts only for the built-in text-art packages.
    const std::string textProps = R"({"has_textart":true})";
    // The same four states as a, b, c and d, in that order, so fonts[0] to fonts[3] below can be
    // read as those letters.
    add("package_comic_fonts", textProps, true, true);
    add("package_arcade_fonts", textProps, true, false);
    add("package_broadway_fonts", textProps, false, true);
    add("package_scribble_fonts", textProps, false, false);
    // With two kinds at once, this item appears in the listings of clipart and of background but
    // in neither answer of GetAllShopsItemsWithOneTypeAsync.
    add("mix", R"({"has_clipart":true,"has_collage_bg":true})", false, false);
    Catalogue(items);

    const QString a = "_a", b = "_b", c = "_c", d = "_d";
    // One column for each query, in the order in which run asks them.
    struct Row {
        ItemType kind;
        QString prefix;
        QStringList ofKind, oneType, all, installed, notInstalled, user;
    };
    // Joins prefix and suffixes to uids. "mix" is a whole uid and stays as it is: p("clip", {"_a",
    // "mix"}) gives "clip_a", "mix".
    const auto p = [](const QString& prefix, const QStringList& suffixes) {
        QStringList uids;
        for (const QString& suffix : suffixes)
            uids << (suffix == u"mix" ? suffix : prefix + suffix);
        return uids;
    };
    // In the all column the package that is present without a flag comes first and the rest keep
    // the catalogue order: clip_c, clip_a, clip_b, clip_d, mix. For background and mask, c is in
    // neither the installed nor the notInstalled column, since there a present file is enough to
    // keep an item out of the latter. The user column has c only for clipart and the two frame
    // kinds.
    const QList<Row> rows = {
        {ItemType::Clipart, "clip", {a, b, c, d, "mix"}, {a, b, c, d}, {c, a, b, d, "mix"}, {a}, {b, c, d, "mix"}, {a, c}},
        {ItemType::Frame, "frame", {a, b, c, d}, {a, b, c, d}, {c, a, b, d}, {a}, {b, c, d}, {a, c}},
        {ItemType::Background, "bg", {a, b, c, d, "mix"}, {a, b, c, d}, {c, a, b, d, "mix"}, {a}, {b, d, "mix"}, {a}},
        {ItemType::CollageFrame, "cframe", {a, b, c, d}, {a, b, c, d}, {c, a, b, d}, {a}, {b, c, d}, {a, c}},
        {ItemType::Mask, "mask", {a, b, c, d}, {a}, {c, a, b, d}, {a}, {b, d}, {a}},
    };
    const QStringList fonts{"package_comic_fonts", "package_arcade_fonts", "package_broadway_fonts",
                            "package_scribble_fonts"};
    const auto run = [&](ItemType kind, const QStringList& ofKind, const QStringList& oneType, const QStringList& all,
                         const QStringList& installed, const QStringList& notInstalled, const QStringList& user) {
        // Every kind passes through the same lines, so the trace is what tells which kind a
        // failure belongs to.
        SCOPED_TRACE(static_cast<int>(kind));
        auto listing = m_manager.GetUserItemsWithTypeAsync(kind);
        EXPECT_EQ(Uids(Settle(listing).Value()), ofKind);
        auto one = m_manager.GetAllShopsItemsWithOneTypeAsync(kind);
        const ShopManager::Packages oneOfKind = Settle(one).Value();
        // In this answer the file goes with the flag, not with the disk: clip_c is listed although
        // it is not flagged, and comes without a file even though its package is there.
        for (const auto& [item, file] : oneOfKind)
            EXPECT_EQ(file.has_value(), item->IsInstalled()) << item->data()->shop_item_uid.toStdString();
        EXPECT_EQ(UidsOfPairs(oneOfKind), oneType) << "GetAllShopsItemsWithOneTypeAsync";
        auto every = m_manager.GetAllShopsItemsAsync(kind);
        EXPECT_EQ(UidsOfPairs(Settle(every).Value()), all) << "GetAllShopsItemsAsync";
        auto present = m_manager.GetInstalledShopsItemsAsync(kind);
        EXPECT_EQ(Uids(Settle(present).Value()), installed) << "GetInstalledShopsItemsAsync";
        auto missing = m_manager.GetNotInstalledShopsItemsAsync(kind);
        EXPECT_EQ(Uids(Settle(missing).Value()), notInstalled) << "GetNotInstalledShopsItemsAsync";
        auto mine = m_manager.GetUserShopItemsAsync(kind);
        EXPECT_EQ(UidsOfPairs(Settle(mine).Value()), user) << "GetUserShopItemsAsync";
    };
    for (const Row& row : rows)
        run(row.kind, p(row.prefix, row.ofKind), p(row.prefix, row.oneType), p(row.prefix, row.all),
            p(row.prefix, row.installed), p(row.prefix, row.notInstalled), p(row.prefix, row.user));
    // Text art goes by the flag when asked for what is not installed, so fonts[2], present but not
    // flagged, is in that list. The user's listing leaves it out, unlike c of the clipart row.
    run(ItemType::TextArt, fonts, {fonts[0]}, {fonts[2], fonts[0], fonts[1], fonts[3]}, {fonts[0]},
        {fonts[1], fonts[2], fonts[3]}, {fonts[0]});
    // Kinds that no item of this catalogue has: each query answers with an empty list, not with a
    // failure.
    for (const ItemType kind : {ItemType::CollageGrid, ItemType::LensFlare, ItemType::DrawBackground,
                                ItemType::ShapeMask, ItemType::CommentsSticker})
        run(kind, {}, {}, {}, {}, {}, {});
}

// Adds three clipart items: "spring" with a complete package, "broken" with a package that lacks
// its descriptor, and "remote" with neither flag nor package. Their order in the catalogue
// matters, as tests look up stored items by index, 0 for "spring" and 1 for "broken".
class ShopPackageContentsTest : public ShopManagerTest {
protected:
    // The data members are initialised before this body runs, so the descriptor, pictures and font
    // are ready when the packages are written from them.
    ShopPackageContentsTest()
    {
        Catalogue(nlohmann::json::array({ItemJson("spring", R"({"has_clipart":true})", true),
                                          ItemJson("broken", R"({"has_clipart":true})", true),
                                          ItemJson("remote", R"({"has_clipart":true})")}));
        // The descriptor is the entry named after the package, here "spring.json".
        PutPackage(PackageUrl("spring"),
                   PackFileWriter::Write({{"spring.json", m_descriptor}, {"icons/cat.png", m_catIcon},
                                          {"icons/tulip.png", m_tulipIcon}, {"svg/tulip.svg", m_tulip},
                                          {"fonts/cursive.ttf", m_font}}));
        // A readable package with one picture. It counts as installed in the listing and fails
        // only once its descriptor is wanted.
        PutPackage(PackageUrl("broken"), PackFileWriter::Write({{"icons/cat.png", m_catIcon}}));
    }

    // Takes the item and its file from the installed listing, so the package must be flagged and
    // on the disk when this is called. If it is not listed, a failure is recorded and an empty
    // pair returned, as ADD_FAILURE does not end the test.
    ShopManager::Package Installed(const QString& uid)
    {
        auto listing = m_manager.GetInstalledShopsItemsAsync(ItemType::Clipart);
        const ShopManager::Packages packages = Settle(listing).Value();
        for (const auto& package : packages) {
            if (package.first->data()->shop_item_uid == uid)
                return package;
        }
        ADD_FAILURE() << "not installed: " << uid.toStdString();
        return {};
    }

    // The first clipart and the text name entries that the package has. The second clipart names
    // "icons/none.png", which it does not have, for the case of a missing entry.
    const QByteArray m_descriptor = R"({"category_icon": "icons/cat.png",
        "cliparts": [{"icon": "icons/tulip.png", "item": "svg/tulip.svg"}, {"icon": "icons/none.png"}],
        "texts": [{"text_font_type_path": "fonts/cursive.ttf"}]})";
    // The two icons differ in colour and so in bytes, which lets a mix-up of category icon and
    // detail icon show.
    const QByteArray m_catIcon = SmallPng(Qt::red);
    const QByteArray m_tulipIcon = SmallPng(Qt::yellow);
    const QByteArray m_tulip = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    // A real font, because font entries are checked when they are read: a later test has the text
    // "not a font" refused. The tests need this system font to be present.
    const QByteArray m_font = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
};

TEST_F(ShopPackageContentsTest, ReadsTheDescriptorAndEntriesOfAnInstalledPackage)
{
    auto reading = m_manager.getShopCategoriesAsync(Installed("spring"), CancellationToken::None());
    const std::shared_ptr<Resources::ShopCategory> category = Settle(reading).Value();
    // An assertion that ends the test, since the lines below dereference the category.
    ASSERT_TRUE(category);
    EXPECT_EQ(category->packageName, "spring");
    ASSERT_EQ(category->cliparts.size(), 2);

    // From here on the category stands for the package: the reads take the package name and the
    // entry paths from it.
    auto icon = m_manager.getShopCategoryIconAsync(category, CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(icon).Value()), m_catIcon);
    auto detailIcon = m_manager.getDetailIconAsync(category, category->cliparts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(detailIcon).Value()), m_tulipIcon);
    auto svg = m_manager.getSvgStreamAsync(category, category->cliparts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(svg).Value()), m_tulip);
    auto font = m_manager.getFontDetailAsync(category, category->texts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(font).Value()), m_font);
    // An entry the descriptor names but the package lacks is an empty answer. An entry that is
    // there but does not read is a failure instead, as later tests show.
    auto missing = m_manager.getDetailIconAsync(category, category->cliparts[1], CancellationToken::None());
    EXPECT_FALSE(Settle(missing).Value());
}

TEST_F(ShopPackageContentsTest, APackageWithoutDescriptorIsUninstalledAndReported)
{
    const ShopManager::Package broken = Installed("broken");
    auto reading = m_manager.getShopCategoriesAsync(broken, CancellationToken::None());
    try {
        // Value throws the failure of the operation, so the next line is reached only if the
        // descriptor was accepted.
        Settle(reading).Value();
        ADD_FAILURE() << "read";
    } catch (const InvalidShopPackageException& error) {
        // Compares pointers: the exception carries the very item of the listing.
        EXPECT_EQ(error.Shop, broken.first);
        EXPECT_EQ(error.Message(), "Please Install Name of broken package");
    }
    // Uninstalling has to show in three places: the cached file, the flag in memory and the flag
    // in the store. The stored "spring" keeps its flag, which shows that the other package was
    // left alone.
    auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("broken"));
    EXPECT_FALSE(Settle(present).Value());
    EXPECT_FALSE(broken.first->IsInstalled());
    WaitForSaves();
    const auto stored = StoredAfterRestart();
    EXPECT_FALSE(stored->at(1)->IsInstalled());
    EXPECT_TRUE(stored->at(0)->IsInstalled());
}

TEST_F(ShopPackageContentsTest, ACancelledReadDeletesNothing)
{
    CancellationTokenSource source;
    // Cancelled before the read begins, and tried on the package that would be uninstalled for its
    // missing descriptor. The file still being there shows that cancelling is not taken for a
    // fault of the package.
    source.Cancel();
    auto reading = m_manager.getShopCategoriesAsync(Installed("broken"), source.Token());
    EXPECT_TRUE(Settle(reading).IsCanceled());
    auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("broken"));
    EXPECT_TRUE(Settle(present).Value());
}

// A disk that fails every read of one file, as a busy or briefly unmounted
// disk does, and reads everything else.
class FailingReads final : public PackageFileLayer {
public:
    explicit FailingReads(QString path) : m_path(std::move(path)) {}

    std::unique_ptr<QFile> OpenForReading(const IO::WFile& file) const override
    {
        // The full path has to match exactly; other files go on to the real layer.
        if (file.FileFullPath() == m_path)
            throw IO::IOException(QStringLiteral("Input/output error"), m_path);
        return PackageFileLayer::OpenForReading(file);
    }

private:
    QString m_path;
};

TEST_F(ShopPackageContentsTest, AReadErrorDeletesNothingAndTheNextReadSucceeds)
{
    // "broken" has no descriptor: only the read error stands between it and
    // being uninstalled, so a read error taken for a format fault shows.
    for (const char* uid : {"spring", "broken"}) {
        SCOPED_TRACE(uid);
        const ShopManager::Package package = Installed(uid);
        // The layer is shared by the process. It goes in after the listing and comes out as soon
        // as the outcome is held, before an assertion can leave the test.
        PackageFileLayer::SetCurrent(std::make_shared<FailingReads>(package.second->FileFullPath()));
        auto reading = m_manager.getShopCategoriesAsync(package, CancellationToken::None());
        // The outcome is kept instead of its value, because Value would throw here and skip the
        // line that puts the real layer back.
        const auto outcome = Settle(reading);
        PackageFileLayer::SetCurrent(nullptr);
        // std::rethrow_exception must not be given a null pointer, so the test ends here if there
        // was no failure.
        ASSERT_TRUE(outcome.Exception()) << "read";
        EXPECT_THROW(std::rethrow_exception(outcome.Exception()), IO::IOException);
        auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl(uid));
        EXPECT_TRUE(Settle(present).Value());
        EXPECT_TRUE(package.first->IsInstalled());
    }
    // Only "spring" can show a successful read; "broken" has no descriptor and would fail on a
    // healthy disk as well.
    auto again = m_manager.getShopCategoriesAsync(Installed("spring"), CancellationToken::None());
    EXPECT_EQ(Settle(again).Value()->packageName, "spring");
}

// Entries nobody could read safely, each refused with the entry's name on the
// roads the editor takes: a sticker chosen in the chooser, its icon, a font.
TEST_F(ShopPackageContentsTest, EntriesTheLimitedReadersRefuseNeverReachTheEditor)
{
    const QByteArray overLimit = BlankPng(8200, 8200);  // 269 MB of pixels, a few hundred KB of file
    // Checks the setup: the case is about a small file that unpacks to a very large picture, so
    // the file itself has to stay small.
    ASSERT_LT(overLimit.size(), 2 * 1024 * 1024);
    const QByteArray descriptor = R"({"cliparts": [
        {"icon": "icons/huge.png", "item": "stickers/huge.png"},
        {"icon": "icons/cut.png", "item": "stickers/cut.png"},
        {"icon": "icons/ok.png", "item": "stickers/giant.svg"}],
        "texts": [{"text_font_type_path": "fonts/bad.ttf"}]})";
    // The bad entries are a picture with too many pixels, a PNG cut off after 30 bytes, an SVG
    // that declares a huge size and text in place of a font. "icons/ok.png" is good, so the third
    // sticker has an icon that draws and an item that is refused.
    const QByteArray hostile =
        PackFileWriter::Write({{"spring.json", descriptor}, {"icons/huge.png", overLimit},
                               {"stickers/huge.png", overLimit}, {"icons/cut.png", m_catIcon.left(30)},
                               {"stickers/cut.png", m_catIcon.left(30)}, {"icons/ok.png", m_catIcon},
                               {"stickers/giant.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)"},
                               {"fonts/bad.ttf", "not a font"}});
    // A refused entry discards its package as damaged: each road reads a
    // package put anew.
    const auto reinstall = [&] {
        // Both steps are needed, since discarding a package deletes its file and clears its flag.
        PutPackage(PackageUrl("spring"), hostile);
        ShopItemsManager::Instance()->GetItemByUid("spring")->set_IsInstalled(true);
    };
    reinstall();
    auto reading = m_manager.getShopCategoriesAsync(Installed("spring"), CancellationToken::None());
    const std::shared_ptr<Resources::ShopCategory> category = Settle(reading).Value();
    ASSERT_EQ(category->cliparts.size(), 3);

    // One object serves both interfaces. It is set for the whole process, so it has to be in place
    // before the stickers are asked for, and is taken out again at the end.
    const auto files = std::make_shared<ShopResourceFiles>();
    Resources::IShopResourceFiles::SetCurrent(files);
    Resources::IShopPackageIcons::SetCurrent(files);
    // Turns an outcome into text that can be searched and printed. A null pointer means there was
    // no failure and gives "not refused"; an exception of another type is marked as such, so that
    // it stands out in the report.
    const auto refusal = [](const std::exception_ptr& failure) -> std::string {
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const PackageFormatException& error) {
            return error.what();
        } catch (const std::exception& error) {
            return std::string("other failure: ") + error.what();
        }
        return "not refused";
    };
    // The icon has its own column because it is an entry of its own: in the last row the sticker
    // is refused while its icon draws.
    const struct {
        int sticker;
        const char* entry;
        bool iconRefused;
    } cases[] = {{0, "stickers/huge.png", true}, {1, "stickers/cut.png", true}, {2, "stickers/giant.svg", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::shared_ptr<Resources::Detail> sticker = category->cliparts[c.sticker];
        // Without this, a package discarded by the refusal before it would be gone, and a read
        // would answer with nothing instead of a refusal.
        reinstall();
        auto choosing = Resources::EditionsDetailsManager::Instance().DownloadDetail(
            category, sticker, ItemType::Clipart, false, CancellationTokenSource(), {}, {});
        const std::string message = refusal(Settle(choosing).Exception());
        // Searches for the quoted entry name followed by the word, such as "stickers/cut.png"
        // refused, so the refusal of a different entry does not count.
        EXPECT_NE(message.find(std::string("\"") + c.entry + "\" refused"), std::string::npos) << message;

        reinstall();
        auto drawing = sticker->UpdateIconImg(category);
        // A refused icon comes back as false with no picture set, not as an exception. A good one
        // gives true and a picture.
        EXPECT_EQ(Settle(drawing).Value(), !c.iconRefused);
        EXPECT_EQ(sticker->itemImg().isNull(), c.iconRefused);
    }
    reinstall();
    auto font = m_manager.getFontDetailAsync(category, category->texts[0], CancellationToken::None());
    EXPECT_NE(refusal(Settle(font).Exception()).find("\"fonts/bad.ttf\" refused"), std::string::npos);
    Resources::IShopResourceFiles::SetCurrent(nullptr);
    Resources::IShopPackageIcons::SetCurrent(nullptr);
}

// Seeded random bytes over the middle of a file on the disk, as a failing disk
// leaves it; its length stays.
void DamageMiddle(const QString& path, qint64 length)
{
    QFile file(path);
    // ReadWrite keeps the content and length of the file, whereas WriteOnly alone would empty it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The fixed seed gives the same noise in every run.
    std::mt19937 random(125);
    QByteArray noise(length, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    // Centres the noise: with a file of 10000 bytes and a length of 512 it covers offsets 4744 to
    // 5255.
    ASSERT_TRUE(file.seek((file.size() - length) / 2));
    ASSERT_EQ(file.write(noise), length);
}

// An installed package damaged on the disk: the sticker icon the damage
// lands in no longer reads, and the package is discarded (its file deleted,
// its flag cleared and saved, the address marked damaged), so that the
// shop item's own install downloads it anew and its entries read again.
TEST_F(ShopPackageContentsTest, ADamagedPackageIsDiscardedAndInstallsAnew)
{
    const QByteArray tulipIcon = NoisyPng(48, 7);  // most of the package: its middle
    // The fixture's font is left out here; its bytes could move the middle of the file away from
    // the icon that the damage has to hit.
    const QByteArray whole = PackFileWriter::Write({{"spring.json", m_descriptor}, {"icons/cat.png", m_catIcon},
                                                    {"icons/tulip.png", tulipIcon}, {"svg/tulip.svg", m_tulip}});
    PutPackage(PackageUrl("spring"), whole);
    // The service offers the same bytes, so the package installed later can be compared with the
    // one put here.
    ServePackage("spring", whole);
    const ShopManager::Package package = Installed("spring");
    // Read while the package is still whole, so that the failure below can come only from reading
    // the icon.
    auto reading = m_manager.getShopCategoriesAsync(package, CancellationToken::None());
    const std::shared_ptr<Resources::ShopCategory> category = Settle(reading).Value();
    ASSERT_TRUE(category);
    DamageMiddle(package.second->FileFullPath(), 512);

    auto icon = m_manager.getDetailIconAsync(category, category->cliparts[0], CancellationToken::None());
    const std::exception_ptr failure = Settle(icon).Exception();
    ASSERT_TRUE(failure) << "the damaged icon was handed on";
    EXPECT_THROW(std::rethrow_exception(failure), PackageFormatException);
    auto present = ShopDownloader::Instance().GetFromCacheAsync(PackageUrl("spring"));
    EXPECT_FALSE(Settle(present).Value()) << "the damaged file is still installed";
    // The mark belongs to the address, not to the file, so it outlasts the deletion. The
    // successful install below clears it.
    EXPECT_TRUE(DamagedPackages::IsMarked(PackageUrl("spring")));
    EXPECT_FALSE(package.first->IsInstalled());
    WaitForSaves();
    EXPECT_FALSE(StoredAfterRestart()->at(0)->IsInstalled());

    ShopItemDownloads downloads;
    auto installing = downloads.Download(package.first);
    const std::optional<IO::WFile> installed = Settle(installing).Value();
    EXPECT_EQ(Bytes(installed), whole);
    // The first copy was put on the disk without asking the service, so the single request is that
    // of the install.
    EXPECT_EQ(m_service.RequestCount(PackagePath("spring")), 1);
    EXPECT_TRUE(package.first->IsInstalled());
    EXPECT_FALSE(DamagedPackages::IsMarked(PackageUrl("spring")));
    // The category from before the damage still works, because it leads to the package now on the
    // disk.
    auto again = m_manager.getDetailIconAsync(category, category->cliparts[0], CancellationToken::None());
    EXPECT_EQ(Bytes(Settle(again).Value()), tulipIcon);
}

TEST_F(ShopPackageContentsTest, EntriesOfAPackageNotOnTheDeviceAreNothingAndDownloadNothing)
{
    // The service could deliver this package, so the empty answers and the count of 0 together
    // show that reading an entry does not start a download.
    ServePackage("remote", PackFileWriter::Write({{"icons/cat.png", "CATICON"}}));
    // Built by hand, since there is no package on the disk from which a descriptor could be read.
    auto category = std::make_shared<Resources::ShopCategory>();
    category->packageName = "remote";
    category->category_icon = "icons/cat.png";
    auto detail = std::make_shared<Resources::Detail>();
    detail->set_icon("icons/cat.png");
    detail->set_item("icons/cat.png");
    auto icon = m_manager.getShopCategoryIconAsync(category, CancellationToken::None());
    EXPECT_FALSE(Settle(icon).Value());
    auto detailIcon = m_manager.getDetailIconAsync(category, detail, CancellationToken::None());
    EXPECT_FALSE(Settle(detailIcon).Value());
    auto svg = m_manager.getSvgStreamAsync(category, detail, CancellationToken::None());
    EXPECT_FALSE(Settle(svg).Value());
    EXPECT_EQ(m_service.RequestCount(PackagePath("remote")), 0);
}

} // namespace
} // namespace Quorbel::Shop
