#include "api/signin/NetworkData.h"

#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

using Json::ReadMember;

namespace {

nlohmann::json AnyMember(const nlohmann::json& json, const char* name)
{
    return json.is_object() && json.contains(name) ? json.at(name) : nlohmann::json();
}

} // namespace

void from_json(const nlohmann::json& json, FacebookUser& value)
{
    ReadMember(json, "email", value.email);
    ReadMember(json, "first_name", value.first_name);
    ReadMember(json, "gender", value.gender);
    ReadMember(json, "id", value.id);
    ReadMember(json, "last_name", value.last_name);
    ReadMember(json, "link", value.link);
    ReadMember(json, "name", value.name);
    const nlohmann::json data = AnyMember(AnyMember(json, "picture"), "data");
    if (data.is_object()) {
        QString url;
        ReadMember(data, "url", url);
        value.pictureUrl = url;
    }
}

void from_json(const nlohmann::json& json, GoogleInfo& value)
{
    ReadMember(json, "email", value.email);
    ReadMember(json, "family_name", value.family_name);
    ReadMember(json, "gender", value.gender);
    ReadMember(json, "given_name", value.given_name);
    ReadMember(json, "id", value.id);
    ReadMember(json, "link", value.link);
    ReadMember(json, "locale", value.locale);
    ReadMember(json, "name", value.name);
    ReadMember(json, "picture", value.picture);
    ReadMember(json, "verified_email", value.verified_email);
}

void from_json(const nlohmann::json& json, LiveUser& value)
{
    const nlohmann::json emails = AnyMember(json, "emails");
    if (emails.is_object()) {
        LiveUser::Emails read;
        ReadMember(emails, "account", read.account);
        read.business = AnyMember(emails, "business");
        read.personal = AnyMember(emails, "personal");
        ReadMember(emails, "preferred", read.preferred);
        value.emails = read;
    }
    ReadMember(json, "first_name", value.first_name);
    value.gender = AnyMember(json, "gender");
    ReadMember(json, "id", value.id);
    ReadMember(json, "last_name", value.last_name);
    ReadMember(json, "link", value.link);
    ReadMember(json, "locale", value.locale);
    ReadMember(json, "name", value.name);
    ReadMember(json, "updated_time", value.updated_time);
}

QString LiveUser::PictureUrl(const QString& liveApiBase) const
{
    QString base = liveApiBase;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/v5.0/") + id + QStringLiteral("/picture");
}

} // namespace Quorbel
