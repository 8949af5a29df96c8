#include "foundation/analytics/AnalyticsLogger.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/AnalyticsSessionIds.h"

#include "foundation/helpers/DateTimeUtils.h"
#include "core/async/FireAndForget.h"

namespace Quorbel {

namespace {

using Attributes = AnalyticsAttributes;

} // namespace

AnalyticsLogger& AnalyticsLogger::Instance()
{
    static AnalyticsLogger instance(AnalyticsManager::Instance());
    return instance;
}

void AnalyticsLogger::Log(const QString& eventName, std::optional<AnalyticsAttributes> data)
{
    // Handed over, not awaited: the recording goes on by itself.
    FireAndForget(m_manager.LogEvent(eventName, std::move(data)));
}

QCoro::Task<void> AnalyticsLogger::LogAndWait(QString eventName, std::optional<AnalyticsAttributes> data)
{
    auto log = m_manager.LogEvent(std::move(eventName), std::move(data));
    co_await log;
}

QCoro::Task<void> AnalyticsLogger::AppOpen(const QString& source)
{
    return LogAndWait(QStringLiteral("app_open"), Attributes().Add("source", source));
}

QCoro::Task<void> AnalyticsLogger::AppInstall(const QString& source)
{
    return LogAndWait(QStringLiteral("app_install"), Attributes().Add("source", source));
}

QCoro::Task<void> AnalyticsLogger::AppUpdate() { return LogAndWait(QStringLiteral("app_update"), std::nullopt); }

QCoro::Task<void> AnalyticsLogger::AppOpenWith() { return LogAndWait(QStringLiteral("win_open_with"), std::nullopt); }

void AnalyticsLogger::AppClose() { Log(QStringLiteral("app_close"), std::nullopt); }
void AnalyticsLogger::AppBacklog() { Log(QStringLiteral("app_backlog"), std::nullopt); }
void AnalyticsLogger::AppResume() { Log(QStringLiteral("app_resume"), std::nullopt); }

void AnalyticsLogger::Login(const QString& source, const QString& provider)
{
    Log(QStringLiteral("login"), Attributes().Add("source", source).Add("provider", provider));
}

void AnalyticsLogger::SignUp(const QString& source, const QString& provider)
{
    Log(QStringLiteral("sign_up"), Attributes().Add("source", source).Add("provider", provider));
}

void AnalyticsLogger::EditorOpen(const QString& source)
{
    AnalyticsSessionIds::editor_sid = DateTimeUtils::GetTimestamp();
    Log(QStringLiteral("editor_open"), Attributes().Add("source", source).Add("uid", AnalyticsSessionIds::editor_sid));
}

void AnalyticsLogger::EditorDone(qint64 editor_session_length, const QString& exit_action)
{
    Log(QStringLiteral("editor_done"),
        Attributes().Add("editor_session_length", editor_session_length).Add("exit_action", exit_action));
}

void AnalyticsLogger::EditorItemOpen(const QString& source, const QString& item, const QString& editor_sid,
                                     const QString& overlay_session_id)
{
    if (editor_sid == QLatin1String("") && overlay_session_id == QLatin1String("")
        && !editor_sid.isNull() && !overlay_session_id.isNull())
        return;
    Log(QStringLiteral("edit_item_open"), Attributes()
                                              .Add("source", source)
                                              .Add("item", item)
                                              .Add("editor_sid", editor_sid)
                                              .Add("overlay_session_id", overlay_session_id));
}

void AnalyticsLogger::ToolCutOutOpen(const QString& source)
{
    Log(QStringLiteral("tool_cutout_open"), Attributes().Add("source", source));
}

void AnalyticsLogger::CutOutApply(bool selection_changed, const QString& editor_session_id, qint32 hardness_value,
                                  bool is_hardness_changed)
{
    Log(QStringLiteral("tool_cutout_apply"), Attributes()
                                                 .Add("is_selection_changed", selection_changed)
                                                 .Add("editor_session_id", editor_session_id)
                                                 .Add("hardness_value", hardness_value)
                                                 .Add("is_hardness_changed", is_hardness_changed));
}

void AnalyticsLogger::CutOutClose(const QString& editor_session_id)
{
    Log(QStringLiteral("tool_cutout_close"), Attributes().Add("editor_session_id", editor_session_id));
}

void AnalyticsLogger::CutOutSelectionApply(const QString& editor_session_id)
{
    Log(QStringLiteral("tool_cutout_selection_apply"), Attributes().Add("editor_session_id", editor_session_id));
}

void AnalyticsLogger::CutOutSelectionClose(const QString& editor_session_id)
{
    Log(QStringLiteral("tool_cutout_selection_close"), Attributes().Add("editor_session_id", editor_session_id));
}

void AnalyticsLogger::EffectTry(const QString& effectName, double height, double width, double processingTime)
{
    Log(QStringLiteral("effect_try"), Attributes()
                                          .Add("effect_name", effectName)
                                          .Add("height", height)
                                          .Add("width", width)
                                          .Add("processing_time", processingTime));
}

void AnalyticsLogger::EffectApply(const QString& effectName, double height, double width, double processingTime,
                                  bool defaultSettings, bool explicitApply, bool applyDuringTry)
{
    Log(QStringLiteral("effect_apply"), Attributes()
                                            .Add("effect_name", effectName)
                                            .Add("height", height)
                                            .Add("width", width)
                                            .Add("processing_time", processingTime)
                                            .Add("is_settings_changed", defaultSettings)
                                            .Add("explicit_apply", explicitApply)
                                            .Add("apply_during_try", applyDuringTry));
}

void AnalyticsLogger::MagicEffectTry(const QString& editor_session_id, const QString& effectName, const QString& uid,
                                     bool magic_online)
{
    Log(QStringLiteral("edit_magic_try"), Attributes()
                                              .Add("editor_session_id", editor_session_id)
                                              .Add("effect_name", effectName)
                                              .Add("uid", uid)
                                              .Add("magic_online", magic_online));
}

void AnalyticsLogger::MagicEffectApply(const QString& editor_session_id, const QString& effectName,
                                       const QString& uid, bool magic_online)
{
    Log(QStringLiteral("edit_magic_apply"), Attributes()
                                                .Add("editor_session_id", editor_session_id)
                                                .Add("effect_name", effectName)
                                                .Add("uid", uid)
                                                .Add("magic_online", magic_online));
}

void AnalyticsLogger::OpenAutoEdit(const QString& source)
{
    Log(QStringLiteral("auto_edit_open"), Attributes().Add("source", source));
}

void AnalyticsLogger::AutoEditApply() { Log(QStringLiteral("auto_edit_apply"), Attributes()); }

void AnalyticsLogger::CollageItemClick(const QString& item)
{
    Log(QStringLiteral("create_collage_item_click"), Attributes().Add("item", item));
}

void AnalyticsLogger::EditStickerTry(const std::optional<StickerAnayticsInfo>& info)
{
    const StickerAnayticsInfo none;
    const StickerAnayticsInfo& i = info ? *info : none;
    Log(QStringLiteral("edit_sticker_try"), Attributes()
                                                .Add("category", i.Category)
                                                .Add("discover_source", i.Discover_source)
                                                .Add("editor_sid", i.Editor_sid)
                                                .Add("shop_package_id", i.Shop_package_id)
                                                .Add("sticker_type", i.Sticker_type)
                                                .Add("my_sticker_privacvy_type", i.My_sticker_privacvy_type));
}

void AnalyticsLogger::EditStickerApply(const std::optional<StickerAnayticsInfo>& info)
{
    const StickerAnayticsInfo none;
    const StickerAnayticsInfo& i = info ? *info : none;
    Log(QStringLiteral("edit_sticker_apply"),
        Attributes()
            .Add("category", i.Category)
            .Add("discover_source", i.Discover_source)
            .Add("editor_sid", i.Editor_sid)
            .Add("shop_package_id", i.Shop_package_id)
            .Add("sticker_type", i.Sticker_type)
            .Add("blending_mode", i.Blending_mode)
            .Add("my_sticker_privacvy_type", i.My_sticker_privacvy_type)
            .Add("3d_is_changed", info ? std::optional<bool>(info->D_is_changed) : std::nullopt));
}

void AnalyticsLogger::EditStickerCategoryChanged(const QString& category, const QString& shop_package_id,
                                                 const QString& user_stickers_source)
{
    Log(QStringLiteral("edit_sticker_category_open"), Attributes()
                                                          .Add("category", category)
                                                          .Add("shop_package_id", shop_package_id)
                                                          .Add("user_stickers_source", user_stickers_source));
}

void AnalyticsLogger::TextToolTry(const QString& action, const QString& session_id, const QString& uid)
{
    Log(QStringLiteral("tool_text_try"),
        Attributes().Add("action", action).Add("session_id", session_id).Add("uid", uid));
}

void AnalyticsLogger::EditTextApply(const QString& editor_sid, const QString& overlay_session_id, const QString& uid,
                                    const QString& category, const QString& shop_package_id,
                                    const QString& alignment, std::optional<bool> opacity_changed,
                                    std::optional<bool> shadow_position_changed,
                                    std::optional<bool> shadow_opacity_changed,
                                    std::optional<bool> shadow_blur_changed, std::optional<bool> shadow_color_changed,
                                    std::optional<bool> gradient_angle_changed,
                                    std::optional<bool> gradient_color1_changed,
                                    std::optional<bool> gradient_color2_changed, std::optional<bool> text_wrapped)
{
    Log(QStringLiteral("edit_text_apply"), Attributes()
                                               .Add("editor_sid", editor_sid)
                                               .Add("overlay_session_id", overlay_session_id)
                                               .Add("uid", uid)
                                               .Add("category", category)
                                               .Add("shop_package_id", shop_package_id)
                                               .Add("alignment", alignment)
                                               .Add("opacity_changed", opacity_changed)
                                               .Add("shadow_position_changed", shadow_position_changed)
                                               .Add("shadow_opacity_changed", shadow_opacity_changed)
                                               .Add("shadow_blur_changed", shadow_blur_changed)
                                               .Add("shadow_color_changed", shadow_color_changed)
                                               .Add("gradient_angle_changed", gradient_angle_changed)
                                               .Add("gradient_color1_changed", gradient_color1_changed)
                                               .Add("gradient_color2_changed", gradient_color2_changed)
                                               .Add("text_wrapped", text_wrapped));
}

void AnalyticsLogger::ShopOpen(const QString& source, const QString& shop_sid)
{
    Log(QStringLiteral("shop_open"), Attributes().Add("source", source).Add("shop_sid", shop_sid));
}

void AnalyticsLogger::ShopTabChange(const QString& shop_sid, const QString& tab_name, const QString& method)
{
    Log(QStringLiteral("shop_tab_change"),
        Attributes().Add("shop_sid", shop_sid).Add("tab_name", tab_name).Add("method", method));
}

void AnalyticsLogger::ShopPackageOpen(const QString& source, const QString& shop_sid,
                                      const std::optional<QStringList>& package_category, double package_price,
                                      const QString& package_id, const QString& package_name,
                                      const QString& package_currency)
{
    Log(QStringLiteral("shop_package_open"),
        Attributes()
            .Add("source", source)
            .Add("shop_sid", shop_sid)
            .Add("package_category", package_category ? package_category->join(QLatin1Char(',')) : QStringLiteral(""))
            .Add("package_price", package_price)
            .Add("package_id", package_id)
            .Add("package_name", package_name)
            .Add("package_currency", package_currency));
}

void AnalyticsLogger::ShopPackageInstall(const QString& shop_sid, double package_price, const QString& package_id,
                                         const QString& package_currency, bool is_free)
{
    Log(QStringLiteral("shop_package_install"), Attributes()
                                                    .Add("shop_sid", shop_sid)
                                                    .Add("package_price", package_price)
                                                    .Add("package_id", package_id)
                                                    .Add("is_free", is_free)
                                                    .Add("package_currency", package_currency));
}

void AnalyticsLogger::TagFavorite(const QString& tag, bool IsFavorite)
{
    Attributes attributes;
    attributes.Add("tag_name", tag);
    Log(IsFavorite ? QStringLiteral("tag_favorite") : QStringLiteral("tag_unfavorite"), attributes);
}

void AnalyticsLogger::HashtagAction(const QString& action, const QString& tag)
{
    Log(QStringLiteral("hashtag_action"), Attributes().Add("tag_name", tag).Add("action", action));
}

void AnalyticsLogger::HashtagPageOpen(const QString& source, const QString& tag)
{
    Log(QStringLiteral("hashtag_page_open"), Attributes().Add("source", source).Add("tag_name", tag));
}

void AnalyticsLogger::ContestOpen(const QString& method)
{
    Log(QStringLiteral("contests_open"), Attributes().Add("method", method));
}

void AnalyticsLogger::ContestRulesRead(const QString& contestName)
{
    Log(QStringLiteral("contest_rules_read"), Attributes().Add("contest_name", contestName));
}

void AnalyticsLogger::ContestSubmit(const QString& contestName, bool hashtag_submission)
{
    Log(QStringLiteral("contest_submit"),
        Attributes().Add("contest_name", contestName).Add("hashtag_submission", hashtag_submission));
}

void AnalyticsLogger::ContestVote(const QString& contestName, const QString& contest_type, const QString& photoId,
                                  const QString& userId)
{
    Log(QStringLiteral("contest_vote"), Attributes()
                                            .Add("contest_name", contestName)
                                            .Add("contest_type", contest_type)
                                            .Add("photo_id", photoId)
                                            .Add("user_id", userId));
}

void AnalyticsLogger::UserFollow(const QString& source)
{
    Log(QStringLiteral("follow"), Attributes().Add("source", source));
}

void AnalyticsLogger::UserUnfollow(const QString& source)
{
    Log(QStringLiteral("unfollow"), Attributes().Add("source", source));
}

void AnalyticsLogger::BannerClick(const QString& source, const QString& location)
{
    Log(QStringLiteral("banner_click"), Attributes().Add("source", source).Add("location", location));
}

void AnalyticsLogger::CardAction(const QString& action, std::optional<qint32> card_position, const QString& card_type,
                                 std::optional<qint32> photo_position, const QString& render_type,
                                 const QString& source, const QString& id, const QString& title_text,
                                 const QString& subtitle_text)
{
    Log(QStringLiteral("card_action"), Attributes()
                                           .Add("action", action)
                                           .Add("card_position", card_position)
                                           .Add("card_type", card_type)
                                           .Add("photo_position", photo_position)
                                           .Add("render_type", render_type)
                                           .Add("source", source)
                                           .Add("id", id)
                                           .Add("title_text", title_text)
                                           .Add("subtitle_text", subtitle_text));
}

void AnalyticsLogger::PhotoOpen(qint32 position, const QString& source)
{
    Log(QStringLiteral("photo_open"), Attributes().Add("position", position).Add("source", source));
}

void AnalyticsLogger::PhotoDelete(bool public_private, qint32 likes_count, qint32 comments_count)
{
    Log(QStringLiteral("photo_delete"), Attributes()
                                            .Add("public_private", public_private)
                                            .Add("likes_count", likes_count)
                                            .Add("comments_count", comments_count));
}

void AnalyticsLogger::UploadPhoto(const QString& source, qint64 photo_id, bool reworkable, const QString& format,
                                  bool is_private, bool is_custom_sticker)
{
    Log(QStringLiteral("quorbel_upload"), Attributes()
                                              .Add("source", source)
                                              .Add("photo_id", photo_id)
                                              .Add("reworkable", reworkable)
                                              .Add("format", format)
                                              .Add("is_private", is_private)
                                              .Add("is_custom_sticker", is_custom_sticker));
}

void AnalyticsLogger::PhotoShare(const QString& source, const QString& origin, const QString& destination,
                                 bool reworkable, const QString& photo_id, const QString& parent_photo_id,
                                 bool is_remix, bool public_private_checked, const QString& /*title*/, bool watermark,
                                 qint64 total_editor_time, const QString& format, const QString& /*height*/,
                                 const QString& width, bool sticker_enabled, bool onboarding_flow,
                                 const QString& source_app_package)
{
    Log(QStringLiteral("photo_upload"), Attributes()
                                            .Add("source", source)
                                            .Add("origin", origin)
                                            .Add("destination", destination)
                                            .Add("reworkable", reworkable)
                                            .Add("photo_id", photo_id)
                                            .Add("parent_photo_id", parent_photo_id)
                                            .Add("is_remix", is_remix)
                                            .Add("public_private_checked", public_private_checked)
                                            .Add("watermark", watermark)
                                            .Add("total_editor_time", total_editor_time)
                                            .Add("format", format)
                                            .Add("width", width)
                                            .Add("sticker_enabled", sticker_enabled)
                                            .Add("onboarding_flow", onboarding_flow)
                                            .Add("source_app_package", source_app_package));
}

void AnalyticsLogger::AddToStashery(const QString& source)
{
    Log(QStringLiteral("add_to_stashery"), Attributes().Add("source", source));
}

void AnalyticsLogger::QuorbelSharePageOpen(bool onboarding_flow)
{
    Log(QStringLiteral("quorbel_share_page_open"), Attributes()
                                                       .Add("onboarding_flow", onboarding_flow)
                                                       .Add("source_app_package", QStringLiteral("com.quorbel.studio")));
}

void AnalyticsLogger::PhotoChooserOpen() { Log(QStringLiteral("photo_chooser_open"), std::nullopt); }

void AnalyticsLogger::ChoosePhoto(ChoosePicOrigin source)
{
    Log(QStringLiteral("photo_choose"), Attributes().Add("source", MemberName(source)));
}

void AnalyticsLogger::ChoosePicPhotoClick(const QString& sessionID, bool quorbel_project, qint32 index,
                                          PhotoClickSource source)
{
    Log(QStringLiteral("photo_chooser_photo_click"), Attributes()
                                                         .Add("pc_sid", sessionID)
                                                         .Add("quorbel_project", quorbel_project)
                                                         .Add("position", index + 1)
                                                         .Add("source", MemberName(source)));
}

void AnalyticsLogger::CreateItemClick(const QString& item)
{
    Log(QStringLiteral("create_item_click"), Attributes().Add("item", item));
}

void AnalyticsLogger::FABItemClick(const QString& item) { CreateItemClick(item); }

void AnalyticsLogger::TabbarClick(const QString& tabName)
{
    Log(QStringLiteral("tabbar_click"), Attributes().Add("tab", tabName));
}

QString AnalyticsLogger::TagsAsString(const QStringList& tags)
{
    if (tags.isEmpty())
        return QStringLiteral("");
    QString result = tags.first();
    for (qsizetype i = 1; i < tags.size(); ++i)
        result += QStringLiteral(", ") + tags.at(i);
    return result;
}

} // namespace Quorbel
