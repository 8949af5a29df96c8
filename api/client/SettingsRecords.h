#pragma once

#include "core/events/NotifyPropertyChanged.h"
#include "platform/ui/Visibility.h"

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace Quorbel {

// The records the application settings hold; each is read and written under
// exactly its JSON member names.

// The addresses of the service. A member that is absent gives its built-in
// default (ClientDefaults) through the capitalised property.
struct Api {
    std::optional<QString> base_url;
    std::optional<QString> notification_url;
    std::optional<QString> retry_url;
    std::optional<QString> upload_url;

    // The base of every request.
    QUrl Base_url() const;
    QUrl Notification_url() const;
    QUrl Retry_url() const;
    QUrl Upload_url() const;
};

struct Tab {
    bool hide_after_submit = false;
    bool hide_before_voting = false;
    QString render_type;
    bool show_user_info = false;
    QString title;
    QString url;
};

struct Contest {
    std::vector<Tab> tabs;
    int version = 0;
};

// An online effect the settings list. Selected (not in the JSON) is set by
// the online-effects page, whose settings area follows the two visibilities;
// every set announces "SettingsCollapsed" and "SettingsVisiblity", also
// when the value stays.
struct MagicEffectData : NotifyPropertyChanged {
    QString icon;
    QString title;
    QString uid;

    bool Selected() const { return m_selected; }
    void SetSelected(bool value)
    {
        m_selected = value;
        OnPropertyChanged(QStringLiteral("SettingsCollapsed"));
        OnPropertyChanged(QStringLiteral("SettingsVisiblity"));
    }
    Platform::Visibility SettingsVisiblity() const { return Platform::ToVisibility(m_selected); }
    Platform::Visibility SettingsCollapsed() const { return Platform::ToVisibility(!m_selected); }

private:
    bool m_selected = false;
};

struct ExperementItem {
    QString name;
    QString variant;
};

struct AnalyticsLog {
    bool log_info = false;
    std::optional<int> session_timeout;

    int SessionTimeout() const { return session_timeout.value_or(10000); }
};

struct RateUsProps {
    int rate_us_position = 0;
    int rate_us_show_index = 0;
    bool rate_us_show_on_update = false;
};

struct Watermark {
    bool enabled = false;
    double scale = 0;
    double scale_landscape = 0;
    double scale_portrait = 0;
    QString text_color;
    double text_scale = 0;
    QString version;
    std::optional<QUrl> watermark_url;
    double x = 0;
    double y = 0;
};

struct AdsConfig {
    bool enabled = false;
    int interval = 0;
    QString name;
    QString type;
};

void to_json(nlohmann::json& json, const Api& value);
void from_json(const nlohmann::json& json, Api& value);
void to_json(nlohmann::json& json, const Tab& value);
void from_json(const nlohmann::json& json, Tab& value);
void to_json(nlohmann::json& json, const Contest& value);
void from_json(const nlohmann::json& json, Contest& value);
void to_json(nlohmann::json& json, const MagicEffectData& value);
void from_json(const nlohmann::json& json, MagicEffectData& value);
void to_json(nlohmann::json& json, const ExperementItem& value);
void from_json(const nlohmann::json& json, ExperementItem& value);
void to_json(nlohmann::json& json, const AnalyticsLog& value);
void from_json(const nlohmann::json& json, AnalyticsLog& value);
void to_json(nlohmann::json& json, const RateUsProps& value);
void from_json(const nlohmann::json& json, RateUsProps& value);
void to_json(nlohmann::json& json, const Watermark& value);
void from_json(const nlohmann::json& json, Watermark& value);
void to_json(nlohmann::json& json, const AdsConfig& value);
void from_json(const nlohmann::json& json, AdsConfig& value);

} // namespace Quorbel
