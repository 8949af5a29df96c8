#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel::Analytics {

// The typed record of an analytics event's attributes: one member per key an
// event can carry, under the key as its JSON name ("3d_is_changed" is
// D_is_changee). A new record has every text, list and optional empty and
// every plain number 0. JSON members come in the ordinal order of their names;
// a member without a value is written as null.
struct Data {
    std::optional<bool> D_is_changee;
    QString action;
    QString alignment;
    std::optional<bool> apply_during_try;
    QString blending_mode;
    std::optional<qint32> card_position;
    QString card_type;
    QString category;
    QString commenter_id;
    std::optional<qint32> comments_count;
    QString contest_name;
    QString contest_type;
    QString destination;
    QString discover_source;
    QString editor_session_id;
    QString editor_sid;
    QString effect_name;
    std::optional<bool> explicit_apply;
    QString format;
    std::optional<bool> gradient_angle_changed;
    std::optional<bool> gradient_color1_changed;
    std::optional<bool> gradient_color2_changed;
    std::optional<qint32> hardness_value;
    std::optional<bool> has_password;
    std::optional<bool> has_username;
    std::optional<bool> hashtag_submission;
    double height = 0;
    QString id;
    std::optional<bool> is_custom_sticker;
    std::optional<bool> is_free;
    std::optional<bool> is_hardness_changed;
    std::optional<bool> is_private;
    std::optional<bool> is_remix;
    std::optional<bool> is_selection_changed;
    std::optional<bool> is_settings_changed;
    std::optional<bool> is_touch_available;
    QString item;
    std::optional<qint32> likes_count;
    QString location;
    std::optional<bool> magic_online;
    std::optional<bool> mature;
    QString method;
    QString my_stickers_privacy_type;
    std::optional<bool> onboarding_flow;
    std::optional<bool> opacity_changed;
    QString origin;
    QString overlay_session_id;
    std::optional<QStringList> package_category;
    QString package_currency;
    QString package_id;
    QString package_name;
    std::optional<double> package_price;
    QString param_name;
    QString parent_photo_id;
    QString pc_sid;
    qint64 photo_id = 0;
    QString photo_liker_id;
    QString photo_owner_id;
    std::optional<qint32> photo_position;
    std::optional<qint32> position;
    double processing_time = 0;
    QString provider;
    std::optional<bool> public_private;
    std::optional<bool> public_private_checked;
    std::optional<bool> quorbel_project;
    QString render_type;
    QString reposter_id;
    std::optional<bool> reworkable;
    QString session_id;
    std::optional<bool> shadow_blur_changed;
    std::optional<bool> shadow_color_changed;
    std::optional<bool> shadow_opacity_changed;
    std::optional<bool> shadow_position_changed;
    QString shop_package_id;
    QString shop_sid;
    QString source;
    QString source_app_package;
    QString source_tab;
    std::optional<bool> sticker_enabled;
    QString sticker_type;
    QString subtitle_text;
    QString tab_name;
    QString tag_name;
    std::optional<bool> text_wrapped;
    QString title;
    QString title_text;
    std::optional<qint64> total_editor_time;
    QString uid;
    qint64 user_id = 0;
    QString user_stickers_source;
    std::optional<bool> watermark;
    double width = 0;

    // An empty stored text reads as missing.
    QString get_tags() const { return photoTag.isEmpty() ? QString() : photoTag; }
    void set_tags(const QString& value) { photoTag = value; }

    QString photoTag;
};

void to_json(nlohmann::json& json, const Data& data);
void from_json(const nlohmann::json& json, Data& data);

} // namespace Quorbel::Analytics
