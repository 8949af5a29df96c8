/*
 * Turns the type name of a page or popup into the words shown to the user for it. One constant
 * hash maps each type name to a function that yields its text, and the public lookup finds that
 * function and calls it on the spot. Since functions are stored and not strings, the wording is
 * asked for anew at each lookup and can follow whatever the resources return at that moment.
 * InstallProgramPages hands the lookup to ScreenNames before it installs the pages; a name without
 * an entry gives an empty string.
 */
#include "ScreenNameTable.h"

#include "texts/AppResources.h"

#include <QHash>

namespace Quorbel {

namespace {

using Text = QString (*)();

// The services' and the program's own names, which stand as they are in
// every language.
QString OneDrive() { return QStringLiteral("OneDrive"); }
// A fixed name is wrapped in a function because the table stores only pointers of the Text kind.
// That way a name that is never translated and a resource text sit side by side, and the lookup
// calls both alike without a special case.
QString Dropbox() { return QStringLiteral("Dropbox"); }
// Serves the "QuorbelImport" entry, so that import page is announced by the program's name and not
// by a resource text.
QString ProgramName() { return QStringLiteral("Quorbel"); }
// The effect catalogue names its effects in English in every language.
QString TinyPlanet() { return QStringLiteral("Tiny Planet"); }

// Keys are compared exactly, including case and underscores: "saveAsControl" starts with a small
// letter and "RedEye_Page" keeps its underscore. Renaming a type or the name it is registered
// under therefore needs the same change here, and a newly registered page gets no text until it
// has an entry. Several keys may share one text, as "ShopPage", "ShopBundlePage", "ShopThemePage"
// and "ShopItemPopup" do with gen_shop, so a text can't be traced back to a single type.
const QHash<QString, Text>& Table()
{
    // Built once, when the first lookup gets here, and not during program start. The language
    // makes this first construction safe when several threads arrive together, and the table is
    // const, so later lookups only read it. Filling it takes the addresses of the text functions
    // without calling them, so no wording is fetched or fixed at this point. Each key should
    // appear once: a hash built from a list keeps the last entry for a repeated key, and an
    // earlier one would be lost without any warning from the compiler.
    static const QHash<QString, Text> table{
        // The home page, its tabs and the community's pages.
        {QStringLiteral("HomePage"), &AppResources::gen_home},
        {QStringLiteral("MainPage1"), &AppResources::gen_home},
        {QStringLiteral("HomeChooserPanel"), &AppResources::gen_create},
        {QStringLiteral("ActionableExplorePage"), &AppResources::gen_explore},
        {QStringLiteral("MyNetworkPage"), &AppResources::social_my_network},
        {QStringLiteral("ContestsPage"), &AppResources::social_contests},
        {QStringLiteral("ContestDetailPage"), &AppResources::social_contests},
        {QStringLiteral("ContestVotePage"), &AppResources::challenges_vote},
        {QStringLiteral("LoginPage"), &AppResources::btn_signin},
        {QStringLiteral("RegisterPage"), &AppResources::btn_signup},
        {QStringLiteral("XamlRegisterPage"), &AppResources::btn_signup},
        {QStringLiteral("FacebookLoginPage"), &AppResources::gen_facebook},
        {QStringLiteral("ProfilePageNew"), &AppResources::gen_profile},
        {QStringLiteral("ProfileSettingsPageNew"), &AppResources::profile_title_account_settings},
        {QStringLiteral("FindFriendsPage"), &AppResources::social_find_friends},
        {QStringLiteral("FacebookFriendsPage"), &AppResources::find_artists_find_fb_friends},
        {QStringLiteral("WhoToFollowPage"), &AppResources::find_artists_find_people_to_follow},
        {QStringLiteral("ArtistPage"), &AppResources::find_artists_discover_artists},
        {QStringLiteral("FollowersFollowingPage"), &AppResources::social_followers},
        {QStringLiteral("UserStasheryPage"), &AppResources::gen_collections},
        {QStringLiteral("NotificationsPage"), &AppResources::gen_notification},
        {QStringLiteral("SearchResultsPage"), &AppResources::gen_search},
        {QStringLiteral("HashtagPage"), &AppResources::social_top_tags},
        {QStringLiteral("TagPage"), &AppResources::social_top_tags},
        {QStringLiteral("StickerPage"), &AppResources::gen_stickers},
        {QStringLiteral("PhotoPage"), &AppResources::gen_photo},
        {QStringLiteral("UserPhotoPage"), &AppResources::gen_photo},
        {QStringLiteral("PhotoListPage"), &AppResources::gen_photos},
        {QStringLiteral("ImageGraphPage"), &AppResources::gen_family},
        {QStringLiteral("SettingsPage"), &AppResources::button_settings},
        {QStringLiteral("DebugSettingsPage"), &AppResources::settings_developer},
        {QStringLiteral("ShareTargetActivationPage"), &AppResources::gen_share_to_quorbel},
        // The shop.
        {QStringLiteral("ShopPage"), &AppResources::gen_shop},
        {QStringLiteral("ShopBundlePage"), &AppResources::gen_shop},
        {QStringLiteral("ShopThemePage"), &AppResources::gen_shop},
        {QStringLiteral("ShopCategoryPage"), &AppResources::gen_categories},
        {QStringLiteral("ShopHotItemsPage"), &AppResources::gen_popular},
        {QStringLiteral("ShopSearchPage"), &AppResources::gen_search},
        {QStringLiteral("ShopItemPopup"), &AppResources::gen_shop},
        // Where photos come from and go to.
        {QStringLiteral("ChoosePicNew"), &AppResources::title_choose_photo},
        {QStringLiteral("ChoosePicFlow"), &AppResources::title_choose_photo},
        {QStringLiteral("CameraPage"), &AppResources::camera},
        {QStringLiteral("CameraPopup"), &AppResources::camera},
        {QStringLiteral("ImportFromFolder"), &AppResources::gen_gallery},
        {QStringLiteral("QuorbelImport"), &ProgramName},
        {QStringLiteral("ImportMyPhotosPage"), &AppResources::social_my_photos},
        {QStringLiteral("ImportReworkablePage"), &AppResources::gen_reworkable},
        {QStringLiteral("SkyDrivePage"), &OneDrive},
        {QStringLiteral("DropBoxImportPage"), &Dropbox},
        {QStringLiteral("FacebookExportPage"), &AppResources::gen_facebook},
        {QStringLiteral("GoogleExportPage"), &AppResources::gen_google},
        {QStringLiteral("ExportControl"), &AppResources::gen_export},
        {QStringLiteral("saveAsControl"), &AppResources::gen_save},
        {QStringLiteral("ShareFromPBPopup"), &AppResources::gen_share},
        {QStringLiteral("ShareToQuorbelPopup"), &AppResources::gen_share_to_quorbel},
        {QStringLiteral("ForcedShareToQuorbelPopup"), &AppResources::gen_share_to_quorbel},
        // Drawing, collages and the editor with its tools.
        {QStringLiteral("DrawOpenPopup"), &AppResources::gen_draw},
        {QStringLiteral("SizeControl"), &AppResources::gen_canvas_size},
        {QStringLiteral("CustomSizePopup"), &AppResources::gen_custom_size},
        {QStringLiteral("DrawPage"), &AppResources::draw},
        {QStringLiteral("DrawOnImagePage"), &AppResources::gen_draw_on_background},
        {QStringLiteral("CollageEditor"), &AppResources::gen_collage},
        {QStringLiteral("GridCollageChooser"), &AppResources::collage_grid_text},
        {QStringLiteral("BackgroundChooser"), &AppResources::draw_on_bg_text},
        {QStringLiteral("Editor"), &AppResources::editor},
        {QStringLiteral("Effect"), &AppResources::effects},
        {QStringLiteral("MagicEffects"), &AppResources::effect_magic},
        {QStringLiteral("AutoEditPage"), &AppResources::tool_auto_edit},
        {QStringLiteral("AdjustPage"), &AppResources::tool_colorAdjustment},
        {QStringLiteral("FaceTool"), &AppResources::tool_face},
        {QStringLiteral("CutOutPage"), &AppResources::tool_cutout},
        {QStringLiteral("EditionDetailsChooser"), &AppResources::gen_stickers},
        {QStringLiteral("LensFlareChooser"), &AppResources::gen_lensFlare},
        {QStringLiteral("LensFlarePage"), &AppResources::gen_lensFlare},
        {QStringLiteral("LensFlareSprite"), &AppResources::gen_lensFlare},
        {QStringLiteral("AddPage"), &AppResources::add_objects},
        {QStringLiteral("TextInputControl"), &AppResources::gen_text},
        {QStringLiteral("TextSelectedPopupControl"), &AppResources::gen_text},
        {QStringLiteral("TextAddButtonsPopup"), &AppResources::add_text},
        {QStringLiteral("FontsCategoryChooser"), &AppResources::add_text_font},
        {QStringLiteral("CropPage"), &AppResources::gen_crop},
        {QStringLiteral("FreeCrop"), &AppResources::gen_free_crop},
        {QStringLiteral("FreeCropSettingsControl"), &AppResources::gen_free_crop},
        {QStringLiteral("ShapeCrop"), &AppResources::tool_shape_crop},
        {QStringLiteral("ShapeBorder"), &AppResources::gen_border},
        {QStringLiteral("ClipartCropPage"), &AppResources::gen_clip_art},
        {QStringLiteral("FlipRotate"), &AppResources::tool_flip_rotate},
        {QStringLiteral("Perspective"), &AppResources::tool_perspective},
        {QStringLiteral("TiltShift"), &AppResources::tool_tilt_shift},
        {QStringLiteral("TinyPlanet"), &TinyPlanet},
        {QStringLiteral("CurvePage"), &AppResources::tool_curves},
        {QStringLiteral("EnhanceFilter"), &AppResources::tool_enhance},
        {QStringLiteral("ClonePage"), &AppResources::tool_clone},
        {QStringLiteral("Driftel"), &AppResources::tool_motion},
        {QStringLiteral("TintoraPage"), &AppResources::effect_color_splash},
        {QStringLiteral("ShapeMask"), &AppResources::tool_shape_mask},
        {QStringLiteral("MaskPage"), &AppResources::gen_mask},
        {QStringLiteral("SquareFit"), &AppResources::square_fit},
        {QStringLiteral("BorderTool"), &AppResources::gen_border},
        {QStringLiteral("Frame"), &AppResources::gen_frame},
        {QStringLiteral("ResizeControl"), &AppResources::tool_resize},
        {QStringLiteral("RedEye_Page"), &AppResources::effect_red_eye},
        {QStringLiteral("ColorEye_Page"), &AppResources::effect_color_eye},
        {QStringLiteral("BlemishFixPage"), &AppResources::effect_blemish_fix},
        {QStringLiteral("DiscardPopup"), &AppResources::gen_discard},
        // The community's popups.
        {QStringLiteral("PhotoBrowserPopup"), &AppResources::gen_photo},
        {QStringLiteral("UserPhotoWithDetailsPopup"), &AppResources::gen_photo},
        {QStringLiteral("PhotoDetailsPopup"), &AppResources::gen_comments},
        {QStringLiteral("ReportImagePopup"), &AppResources::preview_report_abuse},
        {QStringLiteral("ToStasheryControl"), &AppResources::image_add_to_collection},
        {QStringLiteral("AddEditStasheryPopup"), &AppResources::collection_edit},
        {QStringLiteral("InterestsPage"), &AppResources::find_artists_select_interests},
        {QStringLiteral("ProfileSettingsItemControl"), &AppResources::profile_title_account_settings},
        {QStringLiteral("ChangeUsernameDialog"), &AppResources::profile_txt_login},
        {QStringLiteral("ForgetPasswordPopup"), &AppResources::profile_title_reset_password},
        {QStringLiteral("AuthorizationPagePopup"), &AppResources::btn_signin},
        {QStringLiteral("ConformPasswordPopup"), &AppResources::gen_password},
        {QStringLiteral("WebViewControl"), &AppResources::about_website},
        // The program's own questions and notices.
        {QStringLiteral("ConfirmActionPopup"), &AppResources::gen_confirm_action},
        {QStringLiteral("ExitAppPopup"), &AppResources::gen_exit_app},
        {QStringLiteral("MessagePopup"), &AppResources::gen_info},
        {QStringLiteral("WhatsNewControl"), &AppResources::whats_new},
        {QStringLiteral("RateUsPopup"), &AppResources::win_rate_us},
    };
    // The reference stays valid after the return because the table is static, so callers look
    // things up in the shared table without copying it.
    return table;
}

} // namespace

// The key need not resemble the text. For "Driftel" the table yields the address of tool_motion,
// which is then called, and its result is returned. For "driftel" nothing matches, and the result
// is a null QString. A caller can thus recognise a type without a text by testing the result with
// isEmpty().
QString ScreenNameTable::Of(const QString& type)
{
    // For a missing key, value() returns a default-constructed Text, which for a function pointer
    // is null. It adds nothing to the table, so asking for unknown names, however often, leaves it
    // as it was.
    const Text text = Table().value(type);
    // The null test has to come before the call, since calling through a null function pointer is
    // undefined behaviour. An unknown name is an ordinary outcome here: it raises no exception and
    // doesn't fall back to the raw type name, so the caller decides what to do with the empty
    // string.
    return text ? text() : QString();
}

} // namespace Quorbel
