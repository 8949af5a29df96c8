/*
 * Turns a leaderboard row's raw texts into localized captions and converts the row to and from
 * JSON. The numbers stay texts throughout, so the captions insert them without parsing.
 */
#include "api/records/community/LeaderboardData.h"

#include "api/records/common/LocalizedText.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

QString LeaderboardData::pointsCount() const
{
    return LocalizedText("challenges_points_number", "%s points", points.isNull() ? QStringLiteral("0") : points);
}

QString LeaderboardData::rankText() const
{
    // An empty rank and the text "0" both count as unranked; "12" is inserted as it stands.
    const bool ranked = !challenge_rank.isEmpty() && challenge_rank != QLatin1String("0");
    return LocalizedText("challenges_your_rank", "Your Rank: %s",
                         ranked ? challenge_rank : LocalizedText("challenges_not_ranked", "Not Ranked"));
}

void to_json(nlohmann::json& json, const LeaderboardData& value)
{
    // The cast picks the overload for the base; passing value itself would call this same function
    // again without end.
    to_json(json, static_cast<const Responce&>(value));
    json["challenge_rank"] = value.challenge_rank;
    json["id"] = value.id;
    json["photo"] = value.photo;
    json["points"] = value.points;
    json["username"] = value.username;
}

void from_json(const nlohmann::json& json, LeaderboardData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "challenge_rank", value.challenge_rank);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "photo", value.photo);
    Json::ReadMember(json, "points", value.points);
    Json::ReadMember(json, "username", value.username);
}

} // namespace Quorbel
