/*
 * Supplies the button and countdown texts of a contest and converts its record to and from JSON.
 * The countdown texts depend on ContestType, which the JSON functions here neither read nor write,
 * so it has to be set separately before the texts are first asked for. Each text is kept once it
 * is not empty and does not count down by itself.
 */
#include "api/records/community/ContestData.h"

#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/ServerTime.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"

#include <QLocale>

#include <chrono>

namespace Quorbel {
namespace {

// Widens whole seconds to milliseconds without loss: 90 becomes 90000.
std::chrono::milliseconds Seconds(int seconds) { return std::chrono::seconds(seconds); }

} // namespace

ContestData::ContestData() = default;
ContestData::~ContestData() = default;

QString ContestData::subButtonText() const
{
    // Only "remix" has its own label; every other type, an empty one included, gets the entry
    // label.
    if (type == QLatin1String("remix"))
        return LocalizedText("challenges_remix_me", "Remix Me");
    return LocalizedText("challenges_enter", "Enter");
}

QString ContestData::timeLeft() const
{
    // The first text that is not empty is final for this object: a later change of till_end,
    // till_close or ContestType does not alter it.
    if (!timeLeft1.isEmpty())
        return timeLeft1;
    // Inside the class the member ContestType hides the enum of the same name, so the labels need
    // the namespace in front. Voting counts to till_end, accepting to till_close; swapping them
    // would show the wrong deadline.
    switch (ContestType) {
    case Quorbel::ContestType::voting:
        timeLeft1 = LocalizedText("challenges_hours_left_vote", "%s hours left to vote",
                                  Ext::ToReadableString(Seconds(till_end)));
        break;
    case Quorbel::ContestType::accepting:
        timeLeft1 = LocalizedText("challenges_hours_left_submit", "%s hours left to submit",
                                  Ext::ToReadableString(Seconds(till_close)));
        break;
    case Quorbel::ContestType::ended: {
        // A missing or unreadable end time leaves the date out rather than
        // failing the whole list.
        const auto end = ServerTime::Parse(ended);
        // The month name follows the default locale and the day has two digits, so a day of 5 is
        // written 05. Text that does not parse is passed on as it came.
        const QString date = end ? QLocale().toString(end->date(), QStringLiteral("MMMM dd, yyyy")) : ended;
        timeLeft1 = LocalizedText("challenges_ended_on", "Ended on %s", date);
        break;
    }
    // The text stays empty, so the next call tries again and picks up a ContestType set in the
    // meantime.
    case Quorbel::ContestType::None:
        break;
    }
    return timeLeft1;
}

QString ContestData::timeLeftShot() const
{
    if (!timeLeftShot1.isEmpty())
        return timeLeftShot1;
    // Kept apart from the long text, with the same choice of deadline. An ended contest has no
    // short form: the result stays empty.
    if (ContestType == Quorbel::ContestType::accepting)
        timeLeftShot1 = Ext::ToReadableShortString(Seconds(till_close));
    else if (ContestType == Quorbel::ContestType::voting)
        timeLeftShot1 = Ext::ToReadableShortString(Seconds(till_end));
    return timeLeftShot1;
}

void to_json(nlohmann::json& json, const ContestData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["closed"] = value.closed;
    json["cover"] = value.cover;
    json["created"] = value.created;
    json["desc"] = value.desc;
    json["desc_url"] = value.desc_url;
    json["display_name"] = value.display_name;
    json["ended"] = value.ended;
    json["min_desc"] = value.min_desc;
    json["name"] = value.name;
    json["photos"] = Records::WriteList(value.photos);
    json["photos_count"] = value.photos_count;
    json["started"] = value.started;
    json["thumb"] = value.thumb;
    json["till_close"] = value.till_close;
    json["till_end"] = value.till_end;
    json["type"] = value.type;
    json["version"] = value.version;
}

// Only the raw members are filled; countdown texts already kept are not cleared by this.
void from_json(const nlohmann::json& json, ContestData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "closed", value.closed);
    Json::ReadMember(json, "cover", value.cover);
    Json::ReadMember(json, "created", value.created);
    Json::ReadMember(json, "desc", value.desc);
    Json::ReadMember(json, "desc_url", value.desc_url);
    Json::ReadMember(json, "display_name", value.display_name);
    Json::ReadMember(json, "ended", value.ended);
    Json::ReadMember(json, "min_desc", value.min_desc);
    Json::ReadMember(json, "name", value.name);
    Records::ReadList(json, "photos", value.photos);
    Json::ReadMember(json, "photos_count", value.photos_count);
    Json::ReadMember(json, "started", value.started);
    Json::ReadMember(json, "thumb", value.thumb);
    Json::ReadMember(json, "till_close", value.till_close);
    Json::ReadMember(json, "till_end", value.till_end);
    Json::ReadMember(json, "type", value.type);
    Json::ReadMember(json, "version", value.version);
}

} // namespace Quorbel
