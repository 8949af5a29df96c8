/*
 * Works out what one row of grouped notifications displays. The first item supplies the kind, the
 * leading user and the time; GroupType selects the own or the followed stream, and the number of
 * items selects single or group forms. Pictures and lists are computed on first demand and kept in
 * mutable fields once they have content. Fill Items and set GroupType before reading them, because
 * later changes do not clear what is kept.
 */
#include "api/records/community/NotificationItemsCollection.h"

#include "api/records/community/Photo.h"
#include "api/users/User.h"
#include "foundation/helpers/Ext.h"
#include "texts/AppResources.h"
#include "texts/TextPlaceholders.h"

#include <QRegularExpression>

#include <stdexcept>

namespace Quorbel {
namespace {

// The English text is the fallback for a key that has no resource.
QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

// Gives the marker no value, because Message() shows the user's name as a separate run beside the
// sentence.
QString Without(const QString& text, QStringView marker)
{
    return TextPlaceholders::Fill(text, {{marker, std::nullopt}});
}

// The sentence of a row of the user's own activity.
std::optional<QString> OwnSentence(NotificationAction action, qsizetype count)
{
    // Only likes and reposts have a group form here. Three likes take notification_me_group_liked,
    // one like takes notification_me_single_liked; several comments still take the single
    // sentence.
    const auto oneOrMany = [count](const char* many, const char* manyText, const char* one, const char* oneText) {
        return count > 1 ? Text(many, manyText) : Text(one, oneText);
    };
    switch (action) {
    case NotificationAction::LikeAdded:
        return Without(oneOrMany("notification_me_group_liked", "%1$s and others liked your image",
                                 "notification_me_single_liked", "%1$s liked your image"),
                       u"%1$s");
    case NotificationAction::CommentAdded:
        return Without(Text("notification_me_single_commented", "%1$s commented on your image"), u"%1$s");
    case NotificationAction::MentionAdded:
        return Without(Text("notification_me_single_mentioned", "%1$s mentioned you in a comment"), u"%1$s");
    case NotificationAction::UserTagAdded:
        return Without(Text("notification_me_single_tagged", "%1$s tagged you in an image"), u"%1$s");
    case NotificationAction::PhotoReposted:
        return Without(oneOrMany("notification_me_group_reposted", "%1$s and others reposted your image",
                                 "notification_me_single_reposted", "%1$s reposted your image"),
                       u"%1$s");
    case NotificationAction::FollowerAdded:
        return Without(Text("notification_me_single_followed", "%1$s started following you"), u"%1$s");
    case NotificationAction::RWKUsed:
        // This text uses the plain marker %s, unlike its neighbours with %1$s, so the marker
        // passed must match it.
        return Without(Text("remixes_single_image_share", "%s has remixed your Reworkable"), u"%s");
    // Kinds without a sentence, such as PhotoAdded in the own stream, give none, and Message()
    // then adds no sentence run.
    default:
        return std::nullopt;
    }
}

// The sentence of a row of the followed users' activity.
std::optional<QString> FollowedSentence(NotificationAction action, qsizetype count)
{
    const QString number = QString::number(count);
    // The user's name is left out as in Without(), but the item count goes in: five likes put 5 in
    // the place of %2$s.
    const auto grouped = [&number](const char* key, const char* english) {
        return TextPlaceholders::Fill(Text(key, english), {{u"%1$s", std::nullopt}, {u"%2$s", number}});
    };
    const bool many = count > 1;
    switch (action) {
    case NotificationAction::LikeAdded:
        return many ? grouped("notification_following_group_liked", "%1$s liked %2$s images")
                    : Without(Text("notification_following_single_liked", "%1$s liked an image"), u"%1$s");
    case NotificationAction::PhotoReposted:
        return many ? grouped("notification_following_group_reposted", "%1$s reposted %2$s images")
                    : Without(Text("notification_following_single_reposted", "%1$s reposted an image"), u"%1$s");
    case NotificationAction::PhotoAdded:
        return many ? grouped("notification_following_group_posted", "%1$s posted %2$s images")
                    : Without(Text("notification_following_single_posted", "%1$s posted an image"), u"%1$s");
    case NotificationAction::FollowerAdded:
        // The group form says "several artists" and has no place for a number, so it skips
        // grouped().
        if (many)
            return Without(Text("notification_following_group_followed", "%1$s started following several artists"),
                           u"%1$s");
        // Both names are left out of the text: Message() puts the first user before this sentence
        // and the followed user after it.
        return TextPlaceholders::Fill(Text("notification_following_single_followed", "%1$s started following %2$s"),
                                      {{u"%1$s", std::nullopt}, {u"%2$s", std::nullopt}});
    default:
        return std::nullopt;
    }
}

QUrl PictureOf(const std::shared_ptr<User>& user)
{
    // A missing user gives an empty URL, which the callers treat as no picture.
    return user ? user->PhotoUrl() : QUrl();
}

QUrl PictureOf(const std::shared_ptr<Photo>& photo)
{
    return photo ? photo->url() : QUrl();
}

} // namespace

const std::shared_ptr<NotificationItem>& NotificationItemsCollection::operator[](qsizetype index) const
{
    // QList checks its index only by an assertion, which release builds drop, so the range is
    // tested here.
    if (index < 0 || index >= Items.size())
        throw std::out_of_range("No notification at this position of the row");
    return Items[index];
}

std::shared_ptr<NotificationItem>& NotificationItemsCollection::operator[](qsizetype index)
{
    if (index < 0 || index >= Items.size())
        throw std::out_of_range("No notification at this position of the row");
    return Items[index];
}

NotificationAction NotificationItemsCollection::Action() const
{
    // A null first item is treated like an empty row. Other methods rely on this: any kind other
    // than BedAction means the first item exists.
    if (Items.isEmpty() || !Items.front())
        return NotificationAction::BedAction;
    return Items.front()->Action();
}

QList<NotificationMessageComponent> NotificationItemsCollection::Message() const
{
    QList<NotificationMessageComponent> runs;
    if (Items.isEmpty() || !Items.front())
        return runs;
    // The whole row speaks through its first item; the others matter here only through their
    // count.
    const NotificationItem& first = *Items.front();
    const qsizetype count = Items.size();
    // A missing user just drops this run; the sentence and the time still follow.
    if (first.user)
        runs.append({first.user->usernameShowXAml(), QFont::Bold, first.user});
    const NotificationAction action = Action();
    if (IsOwn()) {
        if (const auto sentence = OwnSentence(action, count))
            runs.append(NotificationMessageComponent(*sentence));
    } else if (const auto sentence = FollowedSentence(action, count)) {
        runs.append(NotificationMessageComponent(*sentence));
        // Matches the single follow sentence, the one that ends where the second name belongs.
        // With two or more items the group sentence is complete without it.
        if (action == NotificationAction::FollowerAdded && count == 1 && first.user1)
            runs.append({first.user1->usernameShowXAml(), QFont::Thin, first.user1});
    }
    // Always the last run. Created() raises an exception for text that is not a time, and then no
    // runs are returned at all.
    runs.append({Ext::TimeAgo(first.Created().toUTC()), QFont::Light, nullptr});
    return runs;
}

QUrl NotificationItemsCollection::LeftImageUri() const
{
    return Items.isEmpty() || !Items.front() ? QUrl() : PictureOf(Items.front()->user);
}

std::shared_ptr<User> NotificationItemsCollection::FollowingUser() const
{
    return Items.isEmpty() || !Items.front() ? nullptr : Items.front()->user;
}

Platform::Visibility NotificationItemsCollection::FollowingUserVisibility() const
{
    return Platform::ToVisibility(IsOwn() && Action() == NotificationAction::FollowerAdded);
}

QUrl NotificationItemsCollection::RightImageUrl() const
{
    // Only a non-empty URL counts as kept; an empty result is worked out again on the next call.
    if (!rightImageUrl.isEmpty() || Items.isEmpty() || !Items.front())
        return rightImageUrl;
    const NotificationItem& first = *Items.front();
    const bool follow = Action() == NotificationAction::FollowerAdded;
    // An own follow row has no right picture. A followed row has one only for a single item: the
    // followed user for a follow, else the photo. With several items it stays empty, and the user
    // or photo list takes over for the kinds that have one.
    if (IsOwn())
        rightImageUrl = follow ? QUrl() : PictureOf(first.photo);
    else if (Items.size() == 1)
        rightImageUrl = follow ? PictureOf(first.user1) : PictureOf(first.photo);
    return rightImageUrl;
}

QString NotificationItemsCollection::CommentText() const
{
    const NotificationAction action = Action();
    if (!IsOwn() || (action != NotificationAction::CommentAdded && action != NotificationAction::MentionAdded))
        return {};
    // The kind test above has already excluded an empty row and a null first item, so front() can
    // be read here.
    return Items.front()->data;
}

Platform::Visibility NotificationItemsCollection::CommentTextVisibility() const
{
    // Text and picture exclude each other: once the comment yields a picture URL, the text is
    // hidden.
    return Platform::ToVisibility(!CommentText().isEmpty() && CommentPhotoImgUri().isEmpty());
}

QUrl NotificationItemsCollection::CommentPhotoImgUri() const
{
    if (!commentPhotoImgUri.isEmpty())
        return commentPhotoImgUri;
    const QString text = CommentText();
    // The whole comment must be the marked picture; markers inside other text leave it a plain
    // comment.
    if (!text.startsWith(QLatin1String("[img]")) || !text.endsWith(QLatin1String("[/img]")))
        return {};
    // Captures what stands between the markers, so "[img]x[/img]" gives x and the URL becomes
    // "x?r240x240". The expression is static to compile it once.
    static const QRegularExpression picture(QStringLiteral("\\[img\\](.*)\\[/img\\]"));
    const QString address = picture.match(text).captured(1);
    if (!address.isEmpty())
        commentPhotoImgUri = QUrl(address + QStringLiteral("?r240x240"));
    return commentPhotoImgUri;
}

Records::SharedList<User> NotificationItemsCollection::UsersList() const
{
    // Callers receive the kept list itself, not a copy, so changes they make to it show in later
    // reads.
    if (usersList && !usersList->isEmpty())
        return usersList;
    // With one item there are no further users to list.
    if (Items.size() <= 1)
        return nullptr;
    // Stored before the kind is checked. For a kind that is not grouped it remains empty, and the
    // test at the top does not take an empty list as a result.
    usersList = std::make_shared<QList<std::shared_ptr<User>>>();
    const NotificationAction action = Action();
    const bool grouped = IsOwn() ? action == NotificationAction::LikeAdded || action == NotificationAction::PhotoReposted
                                 : action == NotificationAction::FollowerAdded;
    if (!grouped)
        return nullptr;
    // Starts at 1 because the first user already appears in the sentence and as the left picture.
    // An own row of three likes lists two users. Null items add null entries, so readers must
    // expect them.
    for (qsizetype i = 1; i < Items.size(); ++i)
        usersList->append(Items[i] ? Items[i]->user : nullptr);
    return usersList;
}

Platform::Visibility NotificationItemsCollection::UsersListSectionVisibility() const
{
    const auto users = UsersList();
    return Platform::ToVisibility(users && !users->isEmpty());
}

Records::SharedList<Photo> NotificationItemsCollection::PhotoList() const
{
    if (photoList && !photoList->isEmpty())
        return photoList;
    if (Items.isEmpty())
        return nullptr;
    photoList = std::make_shared<QList<std::shared_ptr<Photo>>>();
    // Only followed rows of several items show a photo list; a single photo is the right picture
    // instead.
    if (GroupType != FollowedActivity || Items.size() == 1)
        return nullptr;
    const NotificationAction action = Action();
    if (action != NotificationAction::LikeAdded && action != NotificationAction::PhotoAdded
        && action != NotificationAction::PhotoReposted)
        return nullptr;
    // Unlike UsersList(), this starts with the first item, since no other part of a group row
    // shows its photo. Three posted photos give three entries, null where an item is missing.
    for (const auto& item : Items)
        photoList->append(item ? item->photo : nullptr);
    return photoList;
}

Platform::Visibility NotificationItemsCollection::PhotoListSectionVisibility() const
{
    const auto photos = PhotoList();
    return Platform::ToVisibility(photos && !photos->isEmpty());
}

} // namespace Quorbel
