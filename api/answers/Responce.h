#pragma once

#include "api/answers/IResponce.h"
#include "core/events/NotifyPropertyChanged.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <any>

namespace Quorbel {

// An answer of the community service: a status ("success" for a successful
// answer) with an optional reason and message. The base of the client's data
// classes, which add their own members after these.
//
// JSON: LastUpdateTime, message, reason, status. Unknown members are ignored
// and missing ones keep their defaults (null texts); a member of the wrong
// type raises. Reading an object stamps LastUpdateTime with the current local
// time first, so a member in the JSON wins.
//
// Each setter stores and notifies only when the value changes.
class Responce : public IResponce, public NotifyPropertyChanged {
public:
    Responce() = default;
    Responce(const Responce&) = default;
    Responce& operator=(const Responce&) = default;

    const QString& reason() const { return reason1; }
    void set_reason(const QString& value);       // "reason", "ErrorRisson"
    const QString& message() const { return message1; }
    void set_message(const QString& value);      // "message"
    const QString& status() const { return status1; }
    void set_status(const QString& value);       // "status", "IsSucsses"
    const std::any& Tag() const { return tag; }
    void set_Tag(std::any value);                // "Tag", always: an any has no equality
    const QDateTime& LastUpdateTime() const { return lastUpdateTime; }
    void set_LastUpdateTime(const QDateTime& value); // "LastUpdateTime"

    // The identity of the item; data classes override get_ID with their own.
    virtual QString get_ID() const { return id; }
    QString ID() const { return get_ID(); }
    void set_ID(const QString& value);           // "ID"

    bool get_IsSucsses() const override { return status1 == QLatin1String("success"); }
    QString get_ErrorRisson() const override { return reason1; }

    // Stamps LastUpdateTime with the current local time.
    void SetDefaultValues();

private:
    QString reason1;
    QString message1;
    QString status1;
    std::any tag;
    QString id;
    QDateTime lastUpdateTime;
};

// Data classes call these first from their own to_json/from_json.
void to_json(nlohmann::json& json, const Responce& value);
void from_json(const nlohmann::json& json, Responce& value);

} // namespace Quorbel
