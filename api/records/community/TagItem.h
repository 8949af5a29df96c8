#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "api/records/community/TagItemDependencies.h"
#include "api/records/community/TagStates.h"
#include "core/async/LifetimeToken.h"
#include "platform/ui/Visibility.h"

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Quorbel {

class CardItem;
class ICommand;
class Photo;

// One hashtag of a list or a tag card, with its follow and unfollow commands
// and the states its buttons bind to.
//
// JSON (after the inherited members): is_follow (Is_follow), photos (Photos),
// photos_count (PhotosCount), place, tag, total.
class TagItem : public Responce {
public:
    TagItem() { SetDefaultValues(); }

    // From a card item: tag, total, follow flag and the same photo list,
    // stored as they are (the setters' effects do not run).
    static std::shared_ptr<TagItem> From(const CardItem& item);

    const std::optional<bool>& Is_follow() const { return isFollow; }
    // Stores the flag, shows the follow button or the following mark, and
    // raises Is_follow.
    void set_Is_follow(std::optional<bool> value);
    const Records::SharedList<Photo>& Photos() const { return photos; }
    // Stores the list, marks each photo with this tag and republishes the
    // list; no notification of its own.
    void set_Photos(Records::SharedList<Photo> value);
    int PhotosCount() const { return photosCount; }
    // Raises photosCountShowXaml.
    void set_PhotosCount(int value);

    QString place;
    QString tag;
    int total = 0;

    QString tagShowXaml() const;
    // The count in the active language ("1 photo", "12 photos"), isolated.
    QString photosCountShowXaml() const;
    Platform::Visibility CountIsZeroVisibility() const
    {
        return Platform::ToVisibility(photos && !photos->isEmpty());
    }

    TagItemDependencies& Dependencies();
    void set_Dependencies(std::shared_ptr<TagItemDependencies> value) { dependencies = std::move(value); }
    TagStates& States();
    void set_States(std::shared_ptr<TagStates> value); // "States"

    bool CanRequest() const { return canRequest; }
    void set_CanRequest(bool value); // "CanRequest"

    // Without one set, a command over FollowTag (UnFollowTag) that can run
    // while CanRequest holds.
    std::shared_ptr<ICommand> FollowTagCommand();
    void set_FollowTagCommand(std::shared_ptr<ICommand> value); // "FollowTagCommand"
    std::shared_ptr<ICommand> UnFollowTagCommand();
    void set_UnFollowTagCommand(std::shared_ptr<ICommand> value); // "UnFollowTagCommand"

    // Start a follow or unfollow of the tag and return at once; the outcome
    // arrives through Is_follow. The parameter is not used.
    void FollowTag(const QVariant& parameter = {});
    void UnFollowTag(const QVariant& parameter = {});

private:
    QCoro::Task<> ChangeFollow(bool follow);

    std::optional<bool> isFollow;
    Records::SharedList<Photo> photos;
    int photosCount = 0;
    std::shared_ptr<TagItemDependencies> dependencies;
    std::shared_ptr<TagStates> states;
    bool canRequest = true;
    std::shared_ptr<ICommand> followTagCommand;
    std::shared_ptr<ICommand> unFollowTagCommand;
    LifetimeToken lifetime;
};

void to_json(nlohmann::json& json, const TagItem& value);
void from_json(const nlohmann::json& json, TagItem& value);

} // namespace Quorbel
