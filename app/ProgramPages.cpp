#include "ProgramPages.h"

#include "ScreenNameTable.h"

#include "api/client/Merovant.h"
#include "api/oauth/AuthorizerFor.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/outside/FbSessionManager.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/IKeyring.h"
#include "api/records/shop/IShopItemDownloads.h"
#include "api/records/shop/IShopItemsManager.h"
#include "api/records/shop/IShopPromotionSource.h"
#include "controls/categories/CategoryChooserControl.h"
#include "controls/network/PageNetworkErrorBar.h"
#include "composition/choosers/BackgroundChooser.h"
#include "composition/collage/CollageEditor.h"
#include "composition/collage/GridCollageChooser.h"
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/LensFlareChooser.h"
#include "composition/draw/DrawPage.h"
#include "composition/text/FontsListView.h"
#include "composition/text/TextInputControl.h"
#include "composition/text/TextSprite.h"
#include "controls/panels/IPatternSource.h"
#include "editor/autoedit/AutoEditPage.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorComponent.h"
#include "editor/core/HandedOverPicture.h"
#include "editor/sprites/ITextItem.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/SpriteRegistry.h"
#include "editor/popups/CameraPopupHook.h"
#include "editor/popups/EditorPopups.h"
#include "editor/toolpages/AddPage.h"
#include "editor/toolpages/BorderTool.h"
#include "editor/toolpages/ClipartCropPage.h"
#include "editor/toolpages/CropPage.h"
#include "editor/toolpages/EnhanceFilter.h"
#include "editor/toolpages/FlipRotate.h"
#include "editor/toolpages/LensFlarePage.h"
#include "effects/lensflare/LensFlareManager.h"
#include "effects/magic/MagicEffects.h"
#include "effects/point-retouch/BlemishFixPage.h"
#include "effects/point-retouch/ColorEye_Page.h"
#include "effects/point-retouch/RedEye_Page.h"
#include "editor/toolpages/Frame.h"
#include "editor/toolpages/FreeCrop.h"
#include "editor/toolpages/Perspective.h"
#include "editor/toolpages/ShapeBorder.h"
#include "editor/toolpages/ShapeCrop.h"
#include "editor/toolpages/SquareFit.h"
#include "editor/toolpages/TiltShift.h"
#include "editor/toolpages/TinyPlanet.h"
#include "editor/toolpages/TintoraPage.h"
#include "editor/toolpages/adjust/AdjustPage.h"
#include "editor/toolpages/curves/CurvePage.h"
#include "editor/toolpages/motion/Driftel.h"
#include "effects/page/Effect.h"
#include "camera/CameraPage.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/draw/DrawOnImagePage.h"
#include "retouch/mask/MaskPage.h"
#include "retouch/shape-mask/ShapeMask.h"
#include "export/ExportControl.h"
#include "export/FacebookExportPage.h"
#include "export/GoogleExportPage.h"
#include "export/InstallExport.h"
#include "export/ShareFromPBPopup.h"
#include "import/network/CloudAccounts.h"
#include "retouch/clone/ClonePage.h"
#include "retouch/face-tool/FaceTool.h"
#include "retouch/cutout/CutOutPage.h"
#include "shop/catalogue/ShopController.h"
#include "social/outside/DesktopAuthorizationBroker.h"
#include "social/browser/ImageGraphPage.h"
#include "social/details/PhotoDetailsPopup.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/feed/MyNetworkPage.h"
#include "social/photos/PhotoListPage.h"
#include "social/photos/PhotoPage.h"
#include "social/hashtags/HashtagPage.h"
#include "social/hashtags/TagPage.h"
#include "social/search/SearchResultsPage.h"
#include "social/search/StickerPage.h"
#include "social/outside/FacebookLoginPage.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "social/share/PhotoPublishPopups.h"
#include "social/feed/FeedCardOpeners.h"
#include "social/collections/AddEditStasheryEditor.h"
#include "social/signin/LoginPage.h"
#include "social/signin/LoginPopup.h"
#include "social/signin/RegisterPage.h"
#include "social/collections/UserStasheryPage.h"
#include "social/people/ArtistPage.h"
#include "social/people/FacebookFriendsPage.h"
#include "social/people/FindFriendsPage.h"
#include "social/people/FollowersFollowingPage.h"
#include "social/people/WhoToFollowPage.h"
#include "social/profile/ProfilePageNew.h"
#include "social/profile/ProfileSettingsPageNew.h"
#include "social/profile/UserPhotoPage.h"
#include "social/notifications/NotificationsBadgeManager.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsPage.h"
#include "social/contests/ContestDetailPage.h"
#include "social/contests/ContestVotePage.h"
#include "social/contests/ContestsPage.h"
#include "social/notifications/PushNotificationListener.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/catalogue/ShopPromotionSource.h"
#include "shop/packages/ShopItemDownloads.h"
#include "shop/packages/ShopPatternSource.h"
#include "shop/packages/ShopResourceFiles.h"
#include "shop/ui/ShopBundlePage.h"
#include "shop/ui/ShopCategoryPage.h"
#include "shop/ui/ShopHotItemsPage.h"
#include "shop/ui/ShopPage.h"
#include "shop/ui/ShopSearchPage.h"
#include "shop/ui/ShopThemePage.h"
#include "shop/ui/ShopClient.h"
#include "shop/ui/ShopItemPopup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/window/SingleInstance.h"
#include "home/page/HomeSetup.h"
#include "settingsarea/DebugSettingsPage.h"
#include "settingsarea/SettingsPage.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/reports/ShellReporting.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "platform/ui/ApplicationLook.h"
#include "platform/ui/ButtonAccessibility.h"
#include "platform/ui/ScreenNames.h"
#include "platform/ui/ScrollAreaAccessibility.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/UnhandledFailure.h"
#include "ShopCategoryIcons.h"
#include "core/async/FireAndForget.h"
#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "core/imaging/ImageDecoder.h"
#include "core/imaging/PictureReadAhead.h"

namespace Quorbel {

namespace {

// The shop: its catalogue, downloads and pages, and what records and choosers reach of it.
void InstallShop(const std::shared_ptr<Merovant>& client)
{
    // The shop's catalogue and package downloads, which records and choosers
    // reach through their interfaces; a sign-in change refreshes the
    // catalogue.
    Quorbel::IShopItemsManager::SetCurrent(Quorbel::Shop::ShopItemsManager::Instance());
    // The explore list's promoted shop packages and the option panels' pattern list.
    Quorbel::IShopPromotionSource::SetCurrent(std::make_shared<Quorbel::Shop::ShopPromotionSource>(
        client, Quorbel::Shop::ShopItemsManager::Instance(),
        [] { return Quorbel::Shop::ShopController::Instance()->GetItemsAsync(); }));
    Quorbel::Controls::IPatternSource::SetCurrent(std::make_shared<Quorbel::Shop::ShopPatternSource>());
    Quorbel::IShopItemDownloads::SetCurrent(std::make_shared<Quorbel::Shop::ShopItemDownloads>());
    Quorbel::Shop::ShopController::AttachToSignIn(*client);
    // QUORBEL_STATIC_BASE points a development run's packages and shop
    // pictures at another host, as QUORBEL_API_BASE does the service: https,
    // or http to this machine.
    if (const QString base = qEnvironmentVariable("QUORBEL_STATIC_BASE");
        !base.isEmpty() && Quorbel::Merovant::IsAcceptableBaseAddress(base)) {
        const QString folder = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        Quorbel::ShopItem::SetDefaultStaticContentBase(folder);
        Quorbel::ShopItem::SetStaticImageBase(folder + QStringLiteral("shop/"));
    }
    // Every opener of a shop item (the home page, its links, the choosers)
    // gets the shop's item popup; the bundle page opens by its type name.
    Quorbel::Shop::ShopClient::Set(client);
    Quorbel::IShopItemPopup::SetFactory([]() -> Quorbel::IShopItemPopup* { return new Quorbel::Shop::ShopItemPopup; });
    Quorbel::Shop::ShopBundlePage::RegisterPageType();
    Quorbel::Shop::ShopPage::RegisterPageType();
    Quorbel::Shop::ShopCategoryPage::RegisterPageType();
    Quorbel::Shop::ShopHotItemsPage::RegisterPageType();
    Quorbel::Shop::ShopSearchPage::RegisterPageType();
    Quorbel::Shop::ShopThemePage::RegisterPageType();
    // The resource records reach installed packages, their icons and the
    // package downloader through one adapter over the shop.
    const auto shopFiles = std::make_shared<Quorbel::Shop::ShopResourceFiles>();
    Quorbel::Resources::IShopPackageIcons::SetCurrent(shopFiles);
    Quorbel::Resources::IShopResourceFiles::SetCurrent(shopFiles);
    Quorbel::Controls::CategoryChooserControl::SetShopCategoryIcons(std::make_shared<Quorbel::ShopCategoryIcons>());
}

// The community's pages of photos, tags and search.
void InstallCommunityPages()
{
    Quorbel::ImageGraphPage::RegisterPageType();
    Quorbel::HashtagPage::RegisterPageType();
    Quorbel::TagPage::RegisterPageType();
    Quorbel::StickerPage::RegisterPageType();
    Quorbel::SearchResultsPage::RegisterPageType();
    Quorbel::PhotoDetailsPopup::InstallRichTextOpener();
    Quorbel::MyNetworkPage::RegisterPageType();
    Quorbel::ActionableExplorePage::RegisterPageType();
    Quorbel::PhotoPage::RegisterPageType();
    Quorbel::PhotoListPage::RegisterPageType();
}

// The photo chooser, the editor with its tools, the text tool, the face tool, lens flares, the
// resource choosers and the collage editor.
void InstallEditing()
{
    // The photo-source popup hosts the device's photo chooser.
    Quorbel::Controls::InstallPhotoChooser();
    // The editor and its tools, opened by their page type names.
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Editor>("Editor");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::FlipRotate>("FlipRotate");
    // Reached only by navigating to it with a destination pipe.
    Quorbel::Platform::PageRegistry::Register<Quorbel::PhotoChooser::CameraPage>("CameraPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Frame>("Frame");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Mask::MaskPage>("MaskPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::ShapeMasks::ShapeMask>("ShapeMask");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::ClipartCropPage>("ClipartCropPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::CropPage>("CropPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Perspective>("Perspective");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::AdjustPage>("AdjustPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::CurvePage>("CurvePage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::TiltShift>("TiltShift");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::SquareFit>("SquareFit");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Driftel>("Driftel");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::TintoraPage>("TintoraPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::TinyPlanet>("TinyPlanet");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::EnhanceFilter>("EnhanceFilter");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::BorderTool>("BorderTool");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::FreeCrop>("FreeCrop");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::ShapeCrop>("ShapeCrop");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::ShapeBorder>("ShapeBorder");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::ClonePage>("ClonePage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::CutOutPage>("CutOutPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::AddPage>("AddPage");
    // No editor button opens it: the editor places flares through the add page.
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::LensFlarePage>("LensFlarePage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::AutoEditPage>("AutoEditPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Effects::MagicEffects>("MagicEffects");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Draw::DrawPage>("DrawPage");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Import::DrawOnImagePage>("DrawOnImagePage");
    // Add photo opens the photo-source popup; Text waits for an installed text input.
    Quorbel::Editor::EditorPopups::Install();
    // The photo chooser's camera tile opens the camera popup.
    Quorbel::Editor::CameraPopupHook::Install();
    // The text tool: its entry over the picture and its items on the add page.
    Quorbel::Text::TextInputControl::Install();
    Quorbel::Editor::TextItemFactories::SetTextItem([](std::shared_ptr<LumetraC::DrawingContext> context) {
        return std::unique_ptr<Quorbel::Editor::SpriteBase>(std::make_unique<Quorbel::Text::TextSprite>(std::move(context)));
    });
    Quorbel::Editor::TextItemFactories::SetFontList(
        [](QWidget* parent) -> Quorbel::Editor::IFontList* { return new Quorbel::Text::FontsListView(parent); });
    // Opened from the face tool only; the editor has no button for them.
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Effects::RedEye_Page>("RedEye_Page");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Effects::ColorEye_Page>("ColorEye_Page");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Effects::BlemishFixPage>("BlemishFixPage");
    Quorbel::Editor::Effects::RegisterEffectPage();
    Quorbel::Editor::FaceTool::RegisterFaceTool();
    // The perspective items, made by name only.
    Quorbel::Editor::SpriteRegistry::RegisterPerspectiveSprites();
    // Lens flares: their item for the add page, and the effects reading them.
    Quorbel::Editor::SpriteRegistry::Register<Quorbel::Editor::LensFlareSprite>("LensFlareSprite");
    Quorbel::Editor::ILensFlareSource::SetCurrent(&Quorbel::Editor::Effects::LensFlareManager::Instance());
    // The resource choosers: stickers, frames and collage frames; lens
    // flares; backgrounds.
    Quorbel::Platform::PageRegistry::Register<Quorbel::Choosers::EditionDetailsChooser>("EditionDetailsChooser");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Choosers::LensFlareChooser>("LensFlareChooser");
    Quorbel::Platform::PageRegistry::Register<Quorbel::Choosers::BackgroundChooser>("BackgroundChooser");
    // The collage editor, opened from the home page's Collage routes.
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Collage::CollageEditor>("CollageEditor");
    // The grid layouts of a new collage, answered into "ReturnValuePipe".
    Quorbel::Platform::PageRegistry::Register<Quorbel::Editor::Collage::GridCollageChooser>("GridCollageChooser");
}

// Sending a finished picture out: the export popup and its pages, publishing, the popups on a
// published photo.
void InstallSharing(const std::shared_ptr<Merovant>& client)
{
    Quorbel::FacebookExportPage::RegisterPageType();
    // Reached by its type name only: no export destination opens it.
    Quorbel::GoogleExportPage::RegisterPageType();
    // The editor's share button opens the export popup (save, share,
    // wallpaper), or for a signed-in user the publish popup, which goes on to
    // the export popup; the export popup's community button opens the
    // publish popup alone. The publish popup sizes itself.
    Quorbel::Social::ForcedShareToQuorbelPopup::ShowExport =
        [](const Quorbel::IO::WFile& picture, bool showAdOnClose, std::function<void()> done) {
            Quorbel::ExportControl::Show(picture, Quorbel::Platform::Visibility::Collapsed, showAdOnClose,
                                         std::move(done));
        };
    Quorbel::InstallExport(
        [](const Quorbel::IO::WFile& picture, bool isSticker, std::function<void()> done) {
            Quorbel::Social::ForcedShareToQuorbelPopup::ShowForPicture(picture, isSticker, std::move(done), true);
        },
        [](const Quorbel::IO::WFile& picture, QSize) {
            Quorbel::Social::ForcedShareToQuorbelPopup::ShowForPicture(picture, picture.IsSticker, {}, false);
        });
    Quorbel::Social::ShareBase::DefaultTags = [client] {
        const auto settings = client->SettingsItem();
        return settings ? settings->TagsArray() : QStringList();
    };
    // The photo browser's and the feed's popups on a published photo, and the
    // editor of collections on the profile and collection pages. The feed's
    // openers read the publishing popups, so they are installed after them.
    Quorbel::IPhotoPublishPopups::SetCurrent(std::make_shared<Quorbel::Social::PhotoPublishPopups>(
        [](const std::shared_ptr<Quorbel::Photo>& photo) { Quorbel::ShareFromPBPopup::Show(photo); }));
    Quorbel::FeedCardOpeners::Install();
    Quorbel::IStasheryEditor::SetCurrent(std::make_shared<Quorbel::AddEditStasheryEditor>());
}

// Sign-in and the pages of people and profiles.
void InstallAccountPages()
{
    Quorbel::Social::FacebookLoginPage::RegisterPageType();
    // The sign-in page (also the home page's profile section while nobody is
    // signed in) and the gate every action that needs an account passes.
    Quorbel::Social::LoginPage::RegisterPageType();
    Quorbel::Social::RegisterPage::RegisterPageType();
    // The home page's profile tab and every user's profile.
    Quorbel::ProfilePageNew::RegisterPageType();
    Quorbel::ProfileSettingsPageNew::RegisterPageType();
    Quorbel::UserPhotoPage::RegisterPageType();
    Quorbel::FollowersFollowingPage::RegisterPageType();
    Quorbel::UserStasheryPage::RegisterPageType();
    Quorbel::ArtistPage::RegisterPageType();
    // Finding people to follow: suggestions (after the interests popup when
    // the account has too few), the Facebook friends who are here, and the
    // plain suggestion list.
    Quorbel::FindFriendsPage::RegisterPageType();
    Quorbel::FacebookFriendsPage::RegisterPageType();
    Quorbel::WhoToFollowPage::RegisterPageType();
    Quorbel::ISignInGate::SetCurrent(Quorbel::Social::LoginPopup::Gate());
}

// The notifications pane and its badge, and the contests tab.
void InstallNoticesAndContests(const std::shared_ptr<Merovant>& client)
{
    // The notifications pane of the home page, its badge poll, and the push
    // channel of this desktop (the poll with desktop notices).
    Quorbel::Platform::PageRegistry::Register<Quorbel::NotificationsPage>("NotificationsPage");
    Quorbel::NotificationsPage::SetClient(client);
    Quorbel::INotificationsBadgeManager::SetCurrent(Quorbel::NotificationsBadgeManager::get_Instance());
    // The home's contests tab.
    Quorbel::ContestsPage::RegisterPageType();
    Quorbel::ContestDetailPage::RegisterPageType();
    Quorbel::ContestVotePage::RegisterPageType();
    Quorbel::ContestsPage::SetClient(client);
}

} // namespace

void InstallProgramPages(const std::shared_ptr<Merovant>& client)
{
    // Screen readers name every page and popup in the user's words.
    Quorbel::Platform::ScreenNames::Set(&ScreenNameTable::Of);
    InstallShop(client);
    InstallCommunityPages();
    InstallEditing();
    InstallSharing(client);
    InstallAccountPages();
    InstallNoticesAndContests(client);
}

} // namespace Quorbel
