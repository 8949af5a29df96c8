#pragma once

#include "api/answers/Responce.h"

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace Quorbel {

struct ActivityParamsData {
    QString name;
    QString type;
    QString value;
};

// The button of a what's-new entry.
struct WhatsNewButtonData {
    static inline const QString ShopLinkPrefix = QStringLiteral("quorbel://shop?id=");

    QString action;
    QString action_url;
    QString activity_name;
    std::optional<ActivityParamsData> activity_params;
    QString title;

    // The button leads to a shop item.
    bool OpensShopItem() const { return action_url.startsWith(ShopLinkPrefix); }
};

// The content of a what's-new entry.
class WhatsNewDataItem : public Responce {
public:
    WhatsNewDataItem() { SetDefaultValues(); }

    std::optional<WhatsNewButtonData> button;
    QUrl photo;
    QString popup;
    double popup_nums = 0;
    QString text;
    QString title;
    QString type;
    QString url;
};

// One entry of the what's-new list.
class WhatsNewData : public Responce {
public:
    WhatsNewData() { SetDefaultValues(); }

    QString created;
    std::shared_ptr<WhatsNewDataItem> data;
    QString id;
    bool is_new = false;
    QString type;
};

void to_json(nlohmann::json& json, const ActivityParamsData& value);
void from_json(const nlohmann::json& json, ActivityParamsData& value);
void to_json(nlohmann::json& json, const WhatsNewButtonData& value);
void from_json(const nlohmann::json& json, WhatsNewButtonData& value);
void to_json(nlohmann::json& json, const WhatsNewDataItem& value);
void from_json(const nlohmann::json& json, WhatsNewDataItem& value);
void to_json(nlohmann::json& json, const WhatsNewData& value);
void from_json(const nlohmann::json& json, WhatsNewData& value);

} // namespace Quorbel
