// A sticker package installed from the stickers chooser through the shop of
// the program (its catalogue, downloader, package cache and package reader),
// against the local stand-in of the community service, which also serves the
// package.
#include "composition/tests/ChooserFixture.h"

#include "api/records/shop/IShopItemDownloads.h"
#include "core/imaging/ImageEncoder.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "core/files/TempStream.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "shell/popups/MessagePopup.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/ShopDownloader.h"
#include "shop/packages/ShopItemDownloads.h"
#include "shop/packages/ShopResourceFiles.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace Quorbel::Choosers::Testing {
namespace {

const QString Uid = QStringLiteral("package_pins");
const QVariantMap StickerMode{{"ChooserType", 0}, {"ReturnStickersValuePipe", "test stickers"}};

QByteArray Png(QColor colour)
{
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(colour);
    return Imaging::ImageEncoder::EncodePng(picture);
}

class ChooserShopInstallTest : public ChooserFixture {
protected:
    void SetUp() override
    {
        ChooserFixture::SetUp();
        Shop::ShopController::CleanUp();
        ShopItem::SetDefaultStaticContentBase(service.BaseUrl().toString());
        IChooserShop::SetCurrent(nullptr); // the program's own
        Resources::IShopResourceFiles::SetCurrent(shopFiles);
        Resources::IShopPackageIcons::SetCurrent(shopFiles);
        IShopItemDownloads::SetCurrent(std::make_shared<Shop::ShopItemDownloads>());
        const nlohmann::json record{{"data",
                                     {{"shop_item_uid", Uid.toStdString()},
                                      {"name", "Pins"},
                                      {"props_json", R"({"has_clipart":true})"},
                                      {"preview_type", "icons"},
                                      {"preview_count", 1}}}};
        service.Route("GET", QStringLiteral("/shop/items.json"), [record](const FakeRequest&) {
            return FakeAnswer::Json({{"status", "success"}, {"response", {record}}});
        });
        const QByteArray package = Shop::PackFileWriter::Write(
            {{Uid + QStringLiteral(".json"),
              R"({"category_icon": "icons/cat.png", "category_name": "Pins",
                  "cliparts": [{"icon": "icons/pin.png", "item": "svg/pin.svg"}]})"},
             {QStringLiteral("icons/cat.png"), Png(QColor(255, 0, 0))},
             {QStringLiteral("icons/pin.png"), Png(QColor(0, 0, 255))},
             {QStringLiteral("svg/pin.svg"), R"(<svg width="9px" height="9px"><circle cx="4" cy="4" r="4"/></svg>)"}});
        service.Route("GET", QStringLiteral("/shop/package_v1/") + Uid, [package](const FakeRequest&) {
            return FakeAnswer::Raw(package, 200, "application/octet-stream");
        });
    }
    void TearDown() override
    {
        IShopItemDownloads::SetCurrent(nullptr);
        ShopItem::SetDefaultStaticContentBase(contentBase);
        Shop::ShopController::CleanUp();
        Shop::ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
        ChooserFixture::TearDown();
    }

    const QString contentBase = ShopItem::DefaultStaticContentBase();
    std::shared_ptr<Shop::ShopResourceFiles> shopFiles = std::make_shared<Shop::ShopResourceFiles>();
};

TEST_F(ChooserShopInstallTest, AnInstalledPackagesIconComesIntoTheStripWithoutARedraw)
{
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    ASSERT_NE(chooser, nullptr);
    const int placeholder = static_cast<int>(Keys(*chooser->Categories()).indexOf(QStringLiteral("shop:") + Uid + u'?'));
    ASSERT_GE(placeholder, 0) << Keys(*chooser->Categories()).join(u' ').toStdString();
    Click(chooser->CategoriesView, placeholder);
    chooser->InstallButton->click();
    int row = -1;
    ASSERT_TRUE(PumpShellUntil([&] {
        row = static_cast<int>(Keys(*chooser->Categories()).indexOf(QStringLiteral("shop:") + Uid));
        return row >= 0;
    }, 5000));
    EXPECT_EQ(chooser->ShownItems().size(), 1) << "the package's sticker is shown";

    // Nothing redraws the strip from here on: the tile takes the icon when
    // it has been read from the package.
    QListWidgetItem* tile = chooser->CategoriesView->item(row);
    ASSERT_TRUE(PumpShellUntil([&] { return !tile->icon().isNull(); }, 3000)) << "the icon never reached its tile";
    const QImage shown = tile->icon().pixmap(chooser->CategoriesView->iconSize()).toImage();
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(255, 0, 0));
}

TEST_F(ChooserShopInstallTest, ASlowInstallShowsItsProgressAndCancelLeavesThePlaceholderAndNoFile)
{
    // 20 KB at a byte a millisecond at most: still running whatever the machine.
    service.Route("GET", QStringLiteral("/shop/package_v1/") + Uid,
                  [](const FakeRequest&) { return FakeAnswer::Trickle(1, 20 * 1024); });
    const QString temp = QDir::cleanPath(IO::WFile(IO::TempStream::TempStreamFileDirectory + "/x").FileFullPath() + "/..");
    const auto tempFiles = [&temp] { return QDir(temp).entryList(QDir::Files | QDir::Hidden); };
    const QStringList tempBefore = tempFiles();
    EditionDetailsChooser* chooser = OpenChooser(StickerMode);
    ASSERT_NE(chooser, nullptr);
    const QString placeholderKey = QStringLiteral("shop:") + Uid + u'?';
    Click(chooser->CategoriesView, static_cast<int>(Keys(*chooser->Categories()).indexOf(placeholderKey)));
    chooser->InstallButton->click();
    EXPECT_FALSE(chooser->InstallButton->isVisibleTo(chooser));
    EXPECT_TRUE(chooser->CancelInstallButton->isVisibleTo(chooser));
    ASSERT_TRUE(PumpShellUntil([&] {
        const QString text = chooser->InstallProgressBlock->text();
        return text.contains(QStringLiteral(" KB of 20 KB \u00b7 ")) && text.endsWith(u'%') && !text.startsWith(u'0');
    }, 5000)) << chooser->InstallProgressBlock->text().toStdString();

    chooser->CancelInstallButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->InstallButton->isVisibleTo(chooser); }, 3000));
    EXPECT_FALSE(chooser->CancelInstallButton->isVisibleTo(chooser));
    EXPECT_FALSE(chooser->InstallProgressBlock->isVisibleTo(chooser));
    EXPECT_TRUE(Keys(*chooser->Categories()).contains(placeholderKey)) << "nothing was installed";
    PumpShell(100);
    const QString url = service.Url(QStringLiteral("/shop/package_v1/") + Uid).toString();
    EXPECT_FALSE(Shop::ShopDownloader::Instance().DownloadProgress(url)) << "the download stopped";
    EXPECT_FALSE(Quorbel::Testing::Settle(Shop::ShopDownloader::Instance().GetFromCacheAsync(url)).Value());
    EXPECT_EQ(tempFiles(), tempBefore) << "nothing left in the temporary folder";
    EXPECT_TRUE(app->app->Window()->findChildren<MessagePopup*>().isEmpty()) << "a cancel is no failure";
}

} // namespace
} // namespace Quorbel::Choosers::Testing
