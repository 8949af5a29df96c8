#pragma once

#include "composition/choosers/BackgroundChooser.h"
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/IChooserShop.h"
#include "composition/choosers/LensFlareChooser.h"

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "resources/IShopPackageIcons.h"
#include "resources/IShopResourceFiles.h"
#include "controls/popups/IShopItemPopup.h"
#include "core/async/Delay.h"
#include "core/async/OperationCanceledException.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QListWidget>
#include <QMap>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace Quorbel::Choosers::Testing {

using namespace std::chrono_literals;
using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::FakeRequestSession;
using Quorbel::Testing::PumpShell;
using Quorbel::Testing::PumpShellUntil;

// Item files: package files by their address; a held download waits until it
// is cancelled or let go.
class FakeShopFiles final : public Resources::IShopResourceFiles {
public:
    QCoro::Task<std::optional<IO::WFile>> getSvgStreamAsync(std::shared_ptr<const Resources::ShopCategory>,
                                                            std::shared_ptr<const Resources::Detail>,
                                                            CancellationToken) override
    {
        co_return IO::WFile(QStringLiteral("ms-appx:///Assets/stickers/hearts/heart_red.svg"));
    }
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString address, CancellationToken token) override
    {
        ++fetches;
        while (hold) {
            auto delay = Delay(10ms, token);
            co_await delay;
        }
        if (address.startsWith(QLatin1String("ms-appx:///")))
            co_return IO::WFile(address);
        co_return std::nullopt;
    }
    QCoro::Task<QList<Package>> GetAllShopsItemsWithOneTypeAsync(ItemType) override { co_return backgrounds; }
    QCoro::Task<std::shared_ptr<Resources::ShopCategory>> getShopCategoriesAsync(Package package,
                                                                                CancellationToken) override
    {
        co_return categories.value(package.first->data()->shop_item_uid);
    }

    bool hold = false;
    int fetches = 0;
    QList<Package> backgrounds;
    QMap<QString, std::shared_ptr<Resources::ShopCategory>> categories;
};

// The shop's packages as a test lays them out.
class FakeChooserShop final : public IChooserShop {
public:
    QCoro::Task<QList<Package>> GetInstalledShopsItemsAsync(ItemType) override
    {
        if (failListing)
            throw std::runtime_error("the catalogue cannot be read");
        co_return installed;
    }
    QCoro::Task<QList<std::shared_ptr<ShopItem>>> GetNotInstalledShopsItemsAsync(ItemType) override
    {
        if (failListing)
            throw std::runtime_error("the catalogue cannot be read");
        co_return notInstalled;
    }
    QCoro::Task<std::shared_ptr<Resources::ShopCategory>> getShopCategoriesAsync(Package package,
                                                                                CancellationToken) override
    {
        const QString uid = package.first->data()->shop_item_uid;
        if (unreadable.contains(uid))
            throw std::runtime_error("the package cannot be read");
        co_return Package(uid);
    }
    QCoro::Task<std::optional<IO::WFile>> GetFromCacheAsync(QString) override { co_return downloadedFile; }
    QCoro::Task<std::optional<IO::WFile>> Download(std::shared_ptr<ShopItem> item) override
    {
        downloads << item->data()->shop_item_uid;
        co_return downloadedFile;
    }

    // A package's category with two stickers (and two backgrounds).
    static std::shared_ptr<Resources::ShopCategory> Package(const QString& uid)
    {
        auto category = std::make_shared<Resources::ShopCategory>();
        category->category_name = QStringLiteral("Package ") + uid;
        category->category = uid;
        QList<std::shared_ptr<Resources::Detail>> stickers;
        for (int i = 0; i < 2; ++i) {
            auto sticker = std::make_shared<Resources::Detail>();
            sticker->name = QStringLiteral("%1 sticker %2").arg(uid).arg(i);
            stickers << sticker;
        }
        category->set_cliparts(stickers);
        category->frames = stickers;
        category->collage_backgrounds = stickers;
        return category;
    }
    static std::shared_ptr<ShopItem> Item(const QString& uid, int previews = 0)
    {
        auto item = std::make_shared<ShopItem>();
        item->data()->shop_item_uid = uid;
        item->data()->name = QStringLiteral("Name of ") + uid;
        item->data()->set_preview_count(previews);
        return item;
    }

    QList<IChooserShop::Package> installed;
    QList<std::shared_ptr<ShopItem>> notInstalled;
    QStringList unreadable;
    QStringList downloads;
    std::optional<IO::WFile> downloadedFile;
    bool failListing = false;
};

class NoIcons final : public Resources::IShopPackageIcons {
public:
    QCoro::Task<std::optional<IO::WFile>> getDetailIconAsync(std::shared_ptr<const Resources::ShopCategory>,
                                                             std::shared_ptr<const Resources::Detail>,
                                                             CancellationToken) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<IO::WFile>> getShopCategoryIconAsync(std::shared_ptr<const Resources::Category>,
                                                                   CancellationToken) override
    {
        co_return std::nullopt;
    }
};

class Users final : public IUserSession {
public:
    bool IsRegistered() const override { return static_cast<bool>(user); }
    std::shared_ptr<User> SignedInUser() const override { return user; }
    QString DefaultAvatarUrl() const override { return {}; }
    void StartSaveUserData(std::shared_ptr<User>) override {}
    void SignIn()
    {
        user = std::make_shared<User>();
        user->set_id(QStringLiteral("u-1"));
        user->key = QStringLiteral("key-1");
    }
    std::shared_ptr<User> user;
};

// A page that only records that it was opened.
class StandInPage final : public CorePage {
public:
    StandInPage() = default;
};

// A shop item popup that records what it was told.
class RecordingShopPopup final : public IShopItemPopup {
public:
    static inline QList<RecordingShopPopup*> made;
    static IShopItemPopup* Make()
    {
        made << new RecordingShopPopup;
        return made.last();
    }
    void SetItem(std::shared_ptr<ShopItem> value) override { item = std::move(value); }
    void SetShopItemUId(const QString&) override {}
    void SetShopItemOpenSource(const QString&) override {}
    std::shared_ptr<ShopItem> SelectedSimilarItem() const override { return nullptr; }
    void SetPopupSize(QSize value) override { size = value; }
    void SetItemInstalledStateChange(std::function<void()> value) override { changed = std::move(value); }
    void Show(std::function<void()> value) override { closed = std::move(value); }

    std::shared_ptr<ShopItem> item;
    QSize size;
    std::function<void()> changed;
    std::function<void()> closed;
};

// The program with the choosers registered, their shop and files faked, and
// the community service on 127.0.0.1.
class ChooserFixture : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        Platform::PageRegistry::Register<EditionDetailsChooser>("EditionDetailsChooser");
        Platform::PageRegistry::Register<LensFlareChooser>("LensFlareChooser");
        Platform::PageRegistry::Register<BackgroundChooser>("BackgroundChooser");
        session->BaseAddress = service.BaseUrl();
        installed = FakeRequestSession::Install(session);
        Resources::IShopResourceFiles::SetCurrent(files);
        Resources::IShopPackageIcons::SetCurrent(std::make_shared<NoIcons>());
        IChooserShop::SetCurrent(shop);
        IUserSession::SetCurrent(&users);
        IShopItemPopup::SetFactory(&RecordingShopPopup::Make);
        service.Route("GET", "/search/cards.json", [](const FakeRequest&) { return FakeAnswer::Json(DiscoverAnswer()); });
        app = std::make_unique<Quorbel::Testing::LaunchedApp>();
    }
    void TearDown() override
    {
        app.reset();
        qDeleteAll(RecordingShopPopup::made);
        RecordingShopPopup::made.clear();
        IShopItemPopup::SetFactory({});
        IUserSession::SetCurrent(nullptr);
        IChooserShop::SetCurrent(nullptr);
        Resources::IShopPackageIcons::SetCurrent(nullptr);
        Resources::IShopResourceFiles::SetCurrent(nullptr);
        qunsetenv("QUORBEL_ASSETS");
    }

    // One endless card of two stickers (the second premium), one header card
    // of a user's sticker, whose see-all address is on the service, and a
    // header card without stickers, which gets no row.
    static nlohmann::json DiscoverAnswer(const std::string& headerContent = "/cards/friends.json")
    {
        const auto sticker = [](const std::string& id, const std::string& license) {
            return nlohmann::json{{"id", id},
                                  {"url", "http://127.0.0.1:1/" + id + ".png"},
                                  {"license", license},
                                  {"package_uid", "pkg-" + id},
                                  {"user", {{"id", "user-7"}, {"username", "maker"}}}};
        };
        return {{"status", "success"},
                {"response",
                 nlohmann::json::array({{{"type", "stickers"}, {"title", "Friends"}, {"infinite", false},
                                         {"content_url", headerContent}, {"data", {sticker("f1", "")}}},
                                        {{"type", "stickers"}, {"title", "Empty"}, {"infinite", false},
                                         {"data", nlohmann::json::array()}},
                                        {{"type", "stickers"}, {"title", "Trending"}, {"infinite", true},
                                         {"data", {sticker("s1", ""), sticker("s2", "premium")}}}})}};
    }

    static Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    template <typename Page>
    Page* Open(const QString& type, const QVariantMap& parameters)
    {
        Frame().Navigate(type, parameters);
        Page* page = nullptr;
        EXPECT_TRUE(PumpShellUntil([&] {
            page = qobject_cast<Page*>(Frame().Content());
            return page != nullptr;
        }));
        return page;
    }

    EditionDetailsChooser* OpenChooser(const QVariantMap& parameters)
    {
        auto* chooser = Open<EditionDetailsChooser>(QStringLiteral("EditionDetailsChooser"), parameters);
        EXPECT_TRUE(chooser && PumpShellUntil([&] { return chooser->IsLoadFinished(); }, 5000));
        return chooser;
    }

    // The mouse events a window hands a widget, a right button's release
    // followed by its context-menu request as Qt sends them.
    static void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        if (type == QEvent::MouseButtonRelease && button == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &menu);
        }
    }
    static void ClickAt(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(target, QEvent::MouseButtonPress, at, button);
        Mouse(target, QEvent::MouseButtonRelease, at, button);
    }
    // A click on a tile of a list.
    static void Click(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_GE(row, 0);
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        ClickAt(list->viewport(), list->visualItemRect(list->item(row)).center(), button);
    }
    static int RowOf(const EditionDetailsChooser& chooser, const QString& key)
    {
        for (int row = 0; row < chooser.Categories()->size(); ++row)
            if (chooser.Categories()->at(row)->category == key)
                return row;
        return -1;
    }
    // The key of each category in strip order.
    static QStringList Keys(const Resources::Categories& categories)
    {
        QStringList keys;
        for (const auto& category : categories) {
            const auto shop = std::dynamic_pointer_cast<Resources::ShopCategory>(category);
            keys << (shop && shop->Item ? QStringLiteral("shop:") + shop->Item->data()->shop_item_uid
                                               + (shop->IsInstalled() ? QString() : QStringLiteral("?"))
                                        : category->category);
        }
        return keys;
    }

    FakeCommunityService service;
    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> installed;
    std::shared_ptr<FakeShopFiles> files = std::make_shared<FakeShopFiles>();
    std::shared_ptr<FakeChooserShop> shop = std::make_shared<FakeChooserShop>();
    Users users;
    std::unique_ptr<Quorbel::Testing::LaunchedApp> app;
};

} // namespace Quorbel::Choosers::Testing
