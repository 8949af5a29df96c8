#pragma once

#include "api/answers/IResponce.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

// A user record of an outside service (Facebook, Google, Microsoft account),
// with the raw answer text it was read from.
class NetworkData : public IResponce {
public:
    // The raw text of the answer; the reader fills it.
    QString Json;
    // A slot for an access token.
    QString AccessToken;

    // A display name made from the record's members.
    virtual QString Username() const { return {}; }

    bool get_IsSucsses() const override { return true; }
    QString get_ErrorRisson() const override { return QStringLiteral("Unknown Error at NetworkData"); }
};

// The Facebook user record.
//
// JSON: email, first_name, gender, id, last_name, link, name, picture
// ({data: {url}}).
class FacebookUser : public NetworkData {
public:
    QString email;
    QString first_name;
    QString gender;
    QString id;
    QString last_name;
    QString link;
    QString name;
    std::optional<QString> pictureUrl; // picture.data.url

    // picture.data.url, or nothing when picture or data is missing.
    std::optional<QString> ProfilePictureUrl() const { return pictureUrl; }
    // first_name directly followed by last_name.
    QString Username() const override { return first_name + last_name; }
};

// The Google user record.
//
// JSON: email, family_name, gender, given_name, id, link, locale, name,
// picture, verified_email.
class GoogleInfo : public NetworkData {
public:
    QString email;
    QString family_name;
    QString gender;
    QString given_name;
    QString id;
    QString link;
    QString locale;
    QString name;
    QString picture;
    bool verified_email = false;

    QString Username() const override { return given_name + family_name; }
};

// The Microsoft account user record.
//
// JSON: emails ({account, business, personal, preferred}), first_name,
// gender, id, last_name, link, locale, name, updated_time.
class LiveUser : public NetworkData {
public:
    struct Emails {
        QString account;
        nlohmann::json business;
        nlohmann::json personal;
        QString preferred;
    };

    std::optional<Emails> emails;
    QString first_name;
    nlohmann::json gender;
    QString id;
    QString last_name;
    QString link;
    QString locale;
    QString name;
    QString updated_time;

    QString Username() const override { return first_name + last_name; }
    // The account REST API's picture of the user: the base address (a
    // setting) followed by "/v5.0/<id>/picture".
    QString PictureUrl(const QString& liveApiBase) const;
};

void from_json(const nlohmann::json& json, FacebookUser& value);
void from_json(const nlohmann::json& json, GoogleInfo& value);
void from_json(const nlohmann::json& json, LiveUser& value);

} // namespace Quorbel
