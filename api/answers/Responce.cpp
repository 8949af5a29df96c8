#include "api/answers/Responce.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

void Responce::set_reason(const QString& value)
{
    if (reason1 == value && reason1.isNull() == value.isNull())
        return;
    reason1 = value;
    OnPropertyChanged(QStringLiteral("reason"));
    OnPropertyChanged(QStringLiteral("ErrorRisson"));
}

void Responce::set_message(const QString& value)
{
    if (message1 == value && message1.isNull() == value.isNull())
        return;
    message1 = value;
    OnPropertyChanged(QStringLiteral("message"));
}

void Responce::set_status(const QString& value)
{
    if (status1 == value && status1.isNull() == value.isNull())
        return;
    status1 = value;
    OnPropertyChanged(QStringLiteral("status"));
    OnPropertyChanged(QStringLiteral("IsSucsses"));
}

void Responce::set_Tag(std::any value)
{
    tag = std::move(value);
    OnPropertyChanged(QStringLiteral("Tag"));
}

void Responce::set_LastUpdateTime(const QDateTime& value)
{
    if (lastUpdateTime == value && lastUpdateTime.isValid() == value.isValid())
        return;
    lastUpdateTime = value;
    OnPropertyChanged(QStringLiteral("LastUpdateTime"));
}

void Responce::set_ID(const QString& value)
{
    if (id == value && id.isNull() == value.isNull())
        return;
    id = value;
    OnPropertyChanged(QStringLiteral("ID"));
}

void Responce::SetDefaultValues()
{
    set_LastUpdateTime(QDateTime::currentDateTime());
}

void to_json(nlohmann::json& json, const Responce& value)
{
    json["LastUpdateTime"] = value.LastUpdateTime();
    json["message"] = value.message();
    json["reason"] = value.reason();
    json["status"] = value.status();
}

void from_json(const nlohmann::json& json, Responce& value)
{
    value.SetDefaultValues();
    QDateTime lastUpdate;
    Json::ReadMember(json, "LastUpdateTime", lastUpdate);
    if (lastUpdate.isValid())
        value.set_LastUpdateTime(lastUpdate);
    QString text;
    Json::ReadMember(json, "message", text);
    value.set_message(text);
    text = QString();
    Json::ReadMember(json, "reason", text);
    value.set_reason(text);
    text = QString();
    Json::ReadMember(json, "status", text);
    value.set_status(text);
}

} // namespace Quorbel
