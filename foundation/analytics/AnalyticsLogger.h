#pragma once

#include "foundation/analytics/AnalyticsAttributes.h"
#include "foundation/analytics/AnalyticsEnums.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

class AnalyticsManager;

// The catalogue of analytics events: one operation per event, each fixing
// the event's name and its attributes in order. Values go in as passed (a
// missing text or flag is left out of the event). The session-opening events
// and AppOpenWith can be awaited; every other operation hands the event over
// and returns at once.
class AnalyticsLogger {
public:
    explicit AnalyticsLogger(AnalyticsManager& manager) : m_manager(manager) {}

    static AnalyticsLogger& Instance();

    // the program
    QCoro::Task<void> AppOpen(const QString& source);
    QCoro::Task<void> AppInstall(const QString& source);
    QCoro::Task<void> AppUpdate();
    QCoro::Task<void> AppOpenWith();
    void AppClose();
    void AppBacklog();
    void AppResume();
    void Login(const QString& source, const QString& provider);
    void SignUp(const QString& source, const QString& provider);

    // the editor and its tools
    void EditorOpen(const QString& source);
    void EditorDone(qint64 editor_session_length, const QString& exit_action);
    // Nothing is recorded when both session identifiers are empty.
    void EditorItemOpen(const QString& source, const QString& item, const QString& editor_sid,
                        const QString& overlay_session_id);
    void ToolCutOutOpen(const QString& source);
    void CutOutApply(bool selection_changed, const QString& editor_session_id, qint32 hardness_value,
                     bool is_hardness_changed);
    void CutOutClose(const QString& editor_session_id);
    void CutOutSelectionApply(const QString& editor_session_id);
    void CutOutSelectionClose(const QString& editor_session_id);
    void EffectTry(const QString& effectName, double height, double width, double processingTime);
    void EffectApply(const QString& effectName, double height, double width, double processingTime,
                     bool defaultSettings, bool explicitApply, bool applyDuringTry);
    void MagicEffectTry(const QString& editor_session_id, const QString& effectName, const QString& uid,
                        bool magic_online);
    void MagicEffectApply(const QString& editor_session_id, const QString& effectName, const QString& uid,
                          bool magic_online);
    void OpenAutoEdit(const QString& source);
    void AutoEditApply();
    void CollageItemClick(const QString& item);
    void EditStickerTry(const std::optional<StickerAnayticsInfo>& info);
    void EditStickerApply(const std::optional<StickerAnayticsInfo>& info);
    void EditStickerCategoryChanged(const QString& category, const QString& shop_package_id,
                                    const QString& user_stickers_source);
    void TextToolTry(const QString& action, const QString& session_id, const QString& uid);
    void EditTextApply(const QString& editor_sid, const QString& overlay_session_id, const QString& uid,
                       const QString& category, const QString& shop_package_id, const QString& alignment,
                       std::optional<bool> opacity_changed, std::optional<bool> shadow_position_changed,
                       std::optional<bool> shadow_opacity_changed, std::optional<bool> shadow_blur_changed,
                       std::optional<bool> shadow_color_changed, std::optional<bool> gradient_angle_changed,
                       std::optional<bool> gradient_color1_changed, std::optional<bool> gradient_color2_changed,
                       std::optional<bool> text_wrapped);

    // the shop
    void ShopOpen(const QString& source, const QString& shop_sid);
    void ShopTabChange(const QString& shop_sid, const QString& tab_name, const QString& method);
    void ShopPackageOpen(const QString& source, const QString& shop_sid,
                         const std::optional<QStringList>& package_category, double package_price,
                         const QString& package_id, const QString& package_name, const QString& package_currency);
    void ShopPackageInstall(const QString& shop_sid, double package_price, const QString& package_id,
                            const QString& package_currency, bool is_free);

    // the community
    void TagFavorite(const QString& tag, bool IsFavorite);
    void HashtagAction(const QString& action, const QString& tag);
    void HashtagPageOpen(const QString& source, const QString& tag);
    void ContestOpen(const QString& method);
    void ContestRulesRead(const QString& contestName);
    void ContestSubmit(const QString& contestName, bool hashtag_submission);
    void ContestVote(const QString& contestName, const QString& contest_type, const QString& photoId,
                     const QString& userId);
    void UserFollow(const QString& source);
    void UserUnfollow(const QString& source);
    void BannerClick(const QString& source, const QString& location);
    void CardAction(const QString& action, std::optional<qint32> card_position, const QString& card_type,
                    std::optional<qint32> photo_position, const QString& render_type, const QString& source,
                    const QString& id, const QString& title_text, const QString& subtitle_text);
    void PhotoOpen(qint32 position, const QString& source);
    void PhotoDelete(bool public_private, qint32 likes_count, qint32 comments_count);
    void UploadPhoto(const QString& source, qint64 photo_id, bool reworkable, const QString& format, bool is_private,
                     bool is_custom_sticker);
    // title and height are taken and not recorded.
    void PhotoShare(const QString& source, const QString& origin, const QString& destination, bool reworkable,
                    const QString& photo_id, const QString& parent_photo_id, bool is_remix,
                    bool public_private_checked, const QString& title, bool watermark, qint64 total_editor_time,
                    const QString& format, const QString& height, const QString& width, bool sticker_enabled,
                    bool onboarding_flow, const QString& source_app_package);
    void AddToStashery(const QString& source);
    void QuorbelSharePageOpen(bool onboarding_flow);

    // the photo chooser, the create menu and the tab bar
    void PhotoChooserOpen();
    void ChoosePhoto(ChoosePicOrigin source);
    void ChoosePicPhotoClick(const QString& sessionID, bool quorbel_project, qint32 index, PhotoClickSource source);
    void CreateItemClick(const QString& item);
    void FABItemClick(const QString& item);
    void TabbarClick(const QString& tabName);

    // "a, b, c"; a list whose only element is missing gives a missing text.
    static QString TagsAsString(const QStringList& tags);

private:
    void Log(const QString& eventName, std::optional<AnalyticsAttributes> data);
    QCoro::Task<void> LogAndWait(QString eventName, std::optional<AnalyticsAttributes> data);

    AnalyticsManager& m_manager;
};

} // namespace Quorbel
