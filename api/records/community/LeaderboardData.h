#pragma once

#include "api/answers/Responce.h"

#include <QString>

namespace Quorbel {

// One row of a contest leaderboard.
//
// JSON: the inherited members, then challenge_rank, id, photo, points,
// username (all texts).
class LeaderboardData : public Responce {
public:
    QString challenge_rank; // "0" or empty while not ranked
    QString id;
    QString photo;
    QString points;
    QString username;

    QString index; // the row's place on the page; not in the JSON

    QString photoR240x240() const { return photo.isNull() ? QString() : photo + QLatin1String("?r240x240"); }
    // "12 points"; "0 points" without points.
    QString pointsCount() const;
    // "Your Rank: 12", or "Your Rank: Not Ranked".
    QString rankText() const;
};

void to_json(nlohmann::json& json, const LeaderboardData& value);
void from_json(const nlohmann::json& json, LeaderboardData& value);

} // namespace Quorbel
