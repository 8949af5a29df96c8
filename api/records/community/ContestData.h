#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/ContestType.h"
#include "api/records/common/RecordJson.h"

#include <QString>

#include <optional>

namespace Quorbel {

class Photo;

// One contest, as the contest list and pages show it.
//
// JSON: the inherited members, then closed, cover, created, desc, desc_url,
// display_name, ended, min_desc, name, photos, photos_count, started, thumb,
// till_close, till_end, type, version.
class ContestData : public Responce {
public:
    ContestData();
    ContestData(const ContestData&) = default;
    ContestData& operator=(const ContestData&) = default;
    ~ContestData() override;

    QString closed;
    QString cover;
    QString created;
    QString desc;
    QString desc_url;
    QString display_name;
    QString ended;
    QString min_desc;
    QString name;
    Records::SharedList<Photo> photos;
    int photos_count = 0;
    QString started;
    QString thumb;
    int till_close = 0; // seconds until submissions close
    int till_end = 0;   // seconds until the contest ends
    QString type;       // "remix" for a contest entered by remixing
    QString version;

    // Set by whoever sorts the contests into their groups.
    Quorbel::ContestType ContestType = Quorbel::ContestType::None;
    bool IsCanSubmit = false;
    int CurrentPhotoIndex = 0;

    QString coverR240x240() const { return Suffixed(cover, "?r240x240"); }
    QString coverR640x640() const { return Suffixed(cover, "?r640x640"); }
    QString thumbR240x240() const { return Suffixed(thumb, "?r240x240"); }
    QString thumbR640x640() const { return Suffixed(thumb, "?r640x640"); }
    QString DisplayName() const { return display_name.isEmpty() ? name : display_name; }
    QString subButtonText() const;
    // The phase text ("5 hours left to vote", "Ended on March 05, 2024"),
    // worked out on first read and kept; none for a contest without a phase.
    QString timeLeft() const;
    // The short time left of a voting or accepting contest, kept the same way.
    QString timeLeftShot() const;

private:
    static QString Suffixed(const QString& address, const char* suffix)
    {
        return address.isNull() ? QString() : address + QLatin1String(suffix);
    }

    mutable QString timeLeft1;
    mutable QString timeLeftShot1;
};

void to_json(nlohmann::json& json, const ContestData& value);
void from_json(const nlohmann::json& json, ContestData& value);

} // namespace Quorbel
