/*
 * Keeps one hashtag's follow flag, photos and count in step with the objects its bindings watch,
 * and runs the follow and unfollow requests. A command calls FollowTag or UnFollowTag, both start
 * ChangeFollow, and a successful answer comes back through set_Is_follow, which updates the button
 * states. JSON reading uses the same setters, so a parsed item has its states and photo marks in
 * place. The tag has to be known before the photos are set.
 */
#include "api/records/community/TagItem.h"

#include "api/records/community/CardItem.h"
#include "api/records/community/IHashtagHelper.h"
#include "api/records/community/Photo.h"
#include "core/async/FireAndForget.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "platform/ui/UnhandledFailure.h"
#include "foundation/helpers/RelayCommands.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"
#include "texts/TextPlaceholders.h"

#include <QDebug>

namespace Quorbel {

using Platform::Visibility;

// Since the setters are bypassed, the photos are not marked with the tag and the button states are
// not touched. The place and the photo count keep their defaults.
std::shared_ptr<TagItem> TagItem::From(const CardItem& item)
{
    auto made = std::make_shared<TagItem>();
    made->tag = item.tag;
    made->total = item.total;
    made->isFollow = item.is_follow;
    made->photos = item.photos;
    return made;
}

void TagItem::set_Is_follow(std::optional<bool> value)
{
    isFollow = value;
    // An unknown flag counts as not following: nullopt shows the follow button and collapses the
    // following mark, just as false does. The stored flag still keeps the difference.
    const bool following = value.value_or(false);
    States().set_FollowVisibility(following ? Visibility::Collapsed : Visibility::Visible);
    States().set_FollowingVisibility(following ? Visibility::Visible : Visibility::Collapsed);
    OnPropertyChanged(QStringLiteral("Is_follow"));
}

void TagItem::set_Photos(Records::SharedList<Photo> value)
{
    photos = std::move(value);
    // The mark is written into the shared Photo objects, so other holders of the same photos see
    // it too. Null entries are skipped, and a null list is still passed on, which clears the
    // published one.
    if (photos)
        for (const auto& photo : *photos)
            if (photo)
                photo->FeaturedTag = tag;
    Dependencies().set_PhotosDependency(photos);
}

void TagItem::set_PhotosCount(int value)
{
    photosCount = value;
    OnPropertyChanged(QStringLiteral("photosCountShowXaml"));
}

// Only exactly 1 takes the singular text. A count of 0 or 12 takes the plural one, where "%1$s" is
// replaced by the number.
QString TagItem::photosCountShowXaml() const
{
    if (photosCount == 1)
        return TextDirection::Isolated(AppResources::tag_photos_one());
    return TextDirection::Isolated(
        TextPlaceholders::Fill(AppResources::tag_photos_many(), {{u"%1$s", QString::number(photosCount)}}));
}

QString TagItem::tagShowXaml() const
{
    return TextDirection::Tag(tag);
}

// Created on first use, so the returned reference is valid even after a null pointer was set: the
// next call then makes a fresh object.
TagItemDependencies& TagItem::Dependencies()
{
    if (!dependencies)
        dependencies = std::make_shared<TagItemDependencies>();
    return *dependencies;
}

TagStates& TagItem::States()
{
    if (!states)
        states = std::make_shared<TagStates>();
    return *states;
}

void TagItem::set_States(std::shared_ptr<TagStates> value)
{
    states = std::move(value);
    OnPropertyChanged(QStringLiteral("States"));
}

void TagItem::set_CanRequest(bool value)
{
    canRequest = value;
    OnPropertyChanged(QStringLiteral("CanRequest"));
}

std::shared_ptr<ICommand> TagItem::FollowTagCommand()
{
    if (followTagCommand)
        return followTagCommand;
    // A default command is not stored, so each read makes a new one until a command is set. It
    // reads canRequest when it is asked whether it can run, so later changes of the flag count.
    return std::make_shared<RelayCommands>([this](const QVariant& parameter) { FollowTag(parameter); },
                                           [this](const QVariant&) { return canRequest; });
}

void TagItem::set_FollowTagCommand(std::shared_ptr<ICommand> value)
{
    followTagCommand = std::move(value);
    OnPropertyChanged(QStringLiteral("FollowTagCommand"));
}

std::shared_ptr<ICommand> TagItem::UnFollowTagCommand()
{
    if (unFollowTagCommand)
        return unFollowTagCommand;
    return std::make_shared<RelayCommands>([this](const QVariant& parameter) { UnFollowTag(parameter); },
                                           [this](const QVariant&) { return canRequest; });
}

void TagItem::set_UnFollowTagCommand(std::shared_ptr<ICommand> value)
{
    unFollowTagCommand = std::move(value);
    OnPropertyChanged(QStringLiteral("UnFollowTagCommand"));
}

void TagItem::FollowTag(const QVariant&)
{
    FireAndForget(ChangeFollow(true));
}

void TagItem::UnFollowTag(const QVariant&)
{
    FireAndForget(ChangeFollow(false));
}

QCoro::Task<> TagItem::ChangeFollow(bool follow)
{
    const auto helper = IHashtagHelper::Current();
    if (!helper) {
        qWarning() << "No hashtag helper to follow" << tag;
        co_return;
    }
    // The item may be destroyed while the request is awaited. The token is taken before the wait,
    // and its check afterwards guards the only member access that follows.
    const auto item = lifetime.Watch();
    try {
        bool done = false;
        if (follow)
            done = co_await helper->FollowTag(tag);
        else
            done = co_await helper->UnFollowTag(tag);
        // The flag changes only after the helper reports success; a false result leaves the flag
        // and the buttons as they were.
        if (done && !item.expired())
            set_Is_follow(follow);
    } catch (...) {
        // The exception is captured and thrown again inside RunGuarded, which hands it to the
        // common failure handling instead of letting it leave the coroutine.
        const auto failure = std::current_exception();
        Platform::UnhandledFailure::RunGuarded([failure] { std::rethrow_exception(failure); });
    }
}

void to_json(nlohmann::json& json, const TagItem& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["is_follow"] = value.Is_follow();
    json["photos"] = Records::WriteList(value.Photos());
    json["photos_count"] = value.PhotosCount();
    json["place"] = value.place;
    json["tag"] = value.tag;
    json["total"] = value.total;
}

void from_json(const nlohmann::json& json, TagItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    // The tag first, so that the photos are marked with it.
    Json::ReadMember(json, "tag", value.tag);
    Json::ReadMember(json, "place", value.place);
    Json::ReadMember(json, "total", value.total);
    // A missing key must not reach the setter: it would store nullopt over a known flag and show
    // the follow button. The photo count below is guarded in the same way.
    if (json.is_object() && json.contains("is_follow")) {
        std::optional<bool> follow;
        Json::ReadMember(json, "is_follow", follow);
        value.set_Is_follow(follow);
    }
    Records::SharedList<Photo> photos;
    Records::ReadList(json, "photos", photos);
    if (photos)
        value.set_Photos(std::move(photos));
    if (json.is_object() && json.contains("photos_count")) {
        int count = 0;
        Json::ReadMember(json, "photos_count", count);
        value.set_PhotosCount(count);
    }
}

} // namespace Quorbel
