#include "social/notifications/NotificationsController.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/records/community/NotificationItem.h"
#include "api/records/community/Photo.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelNotifications, "quorbel.social.notifications")

namespace Quorbel {

namespace {

const QString TypeKey = QStringLiteral("type");
const QString Down = QStringLiteral("down");
const QString Up = QStringLiteral("up");
const QString SinceId = QStringLiteral("since_id");

std::shared_ptr<NotificationsController>& Singleton()
{
    static std::shared_ptr<NotificationsController> instance;
    return instance;
}

QString StoredId(const QString& key)
{
    QString id;
    try {
        LocalStorageManager::TryGetValue(key, id);
    } catch (const std::exception& error) {
        // A value of another type is no id: the stream starts at its newest page.
        qCWarning(QuorbelNotifications) << "unreadable" << key << error.what();
    }
    return id;
}

// QCoro moves from a non-const lvalue handed to co_return; the unread list
// must stay with the controller, so the caller gets a copy.
std::optional<NotificationsController::Rows> Copy(const std::optional<NotificationsController::Rows>& rows)
{
    return rows;
}

bool IsGroupable(NotificationAction kind)
{
    return kind == NotificationAction::LikeAdded || kind == NotificationAction::PhotoAdded
        || kind == NotificationAction::PhotoReposted || kind == NotificationAction::FollowerAdded;
}

// The home page reads whichever singleton lives at the time of its poll, so
// that a sign-out's CleanUp does not leave it on a discarded one.
class HomeNotificationsSource : public INotificationsController {
public:
    QCoro::Task<Groups> UpdateOwnNotifications() override
    {
        auto update = NotificationsController::get_Instance()->UpdateOwnNotifications();
        co_return (co_await update).value_or(Groups());
    }
    QCoro::Task<Groups> UpdateFollowingNotifications() override
    {
        auto update = NotificationsController::get_Instance()->UpdateFollowingNotifications();
        co_return (co_await update).value_or(Groups());
    }
};

} // namespace

NotificationsController::NotificationsController()
{
    InitStream(ownStream, NotificationType::Me, ownFirstItemSIDKey, &UnreadMyNotifications);
    InitStream(followingStream, NotificationType::Following, followingFirstItemSIDKey, &UnreadFollowingNotifications);
}

void NotificationsController::InitStream(Stream& stream, NotificationType type, const QString& key,
                                         std::optional<Rows>* unread)
{
    stream.type = type;
    stream.key = key;
    stream.unread = unread;
    stream.request = std::make_shared<NotificationsPagingController>(&QuorbelRequestUrlConstructor::GetNotificationUrl,
                                                                     BaseRequestController::Type::Get);
    stream.request->SetGetParam(RequestParameters{
        {TypeKey, type == NotificationType::Me ? QStringLiteral("me") : QStringLiteral("following")}});
    stream.request->PageSizeKey = Down;
    stream.request->OffestKey = SinceId;
}

const std::shared_ptr<NotificationsController>& NotificationsController::get_Instance()
{
    auto& instance = Singleton();
    if (!instance)
        instance = std::make_shared<NotificationsController>();
    return instance;
}

void NotificationsController::CleanUp()
{
    LocalStorageManager::RemoveValue(ownFirstItemSIDKey);
    LocalStorageManager::RemoveValue(followingFirstItemSIDKey);
    Singleton().reset();
}

void NotificationsController::InstallForHome()
{
    INotificationsController::SetCurrent(std::make_shared<HomeNotificationsSource>());
}

// --- positions -----------------------------------------------------------------

void NotificationsController::UpperPage(Stream& stream)
{
    if (stream.firstItemSID.isEmpty())
        stream.firstItemSID = StoredId(stream.key);
    if (stream.firstItemSID.isEmpty())
        return;
    stream.request->Parameters().Remove(Down);
    stream.request->Offset = stream.firstItemSID;
    stream.request->PageSizeKey = Up;
    stream.request->SetPageSize(NotificationsPagingController::NotificationsPageSize);
}

void NotificationsController::NextPage(Stream& stream)
{
    stream.request->Parameters().Remove(Up);
    stream.request->Offset = stream.lastItemSID;
    stream.request->PageSizeKey = Down;
    stream.request->SetPageSize(NotificationsPagingController::NotificationsPageSize);
}

void NotificationsController::Refresh(Stream& stream)
{
    stream.unread->reset();
    stream.request->Offset.clear();
    stream.request->Parameters().Remove(Up);
    stream.request->PageSizeKey = Down;
    stream.request->SetPageSize(NotificationsPagingController::NotificationsPageSize);
}

void NotificationsController::ReloadOwnNotifications()
{
    LocalStorageManager::RemoveValue(ownFirstItemSIDKey);
    RefreshMeNotifications();
}

void NotificationsController::ReloadFollowingNotifications()
{
    LocalStorageManager::RemoveValue(followingFirstItemSIDKey);
    RefreshFollowingNotifications();
}

void NotificationsController::StoreFirstId(Stream& stream, const QString& id)
{
    stream.firstItemSID = id;
    LocalStorageManager::SetValue(stream.key, id);
}

// --- requests ------------------------------------------------------------------

QCoro::Task<std::optional<NotificationsController::Rows>> NotificationsController::UpdateOwnNotifications(
    CancellationToken token)
{
    return Update(Me(), std::move(token));
}

QCoro::Task<std::optional<NotificationsController::Rows>> NotificationsController::UpdateFollowingNotifications(
    CancellationToken token)
{
    return Update(Following(), std::move(token));
}

QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> NotificationsController::GetNewOwnNotifications(
    CancellationToken token)
{
    return GetNew(Me(), std::move(token));
}

QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> NotificationsController::GetNewFollowingNotifications(
    CancellationToken token)
{
    return GetNew(Following(), std::move(token));
}

QCoro::Task<std::optional<NotificationsController::Rows>> NotificationsController::Update(Stream& stream,
                                                                                        CancellationToken token)
{
    const auto self = shared_from_this();
    UpperPage(stream);
    std::shared_ptr<NotificationsHandlerArray> result;
    try {
        auto request = DoRequestAsync(*stream.request, stream.type, false, std::move(token));
        result = co_await request;
    } catch (const std::exception& error) {
        // No connection or a cancelled poll: the unread rows wait as they are.
        qCInfo(QuorbelNotifications) << "no update of the notifications:" << error.what();
        co_return Copy(*stream.unread);
    }
    if (result->Failure)
        co_return Copy(*stream.unread);
    std::optional<Rows>& unread = *stream.unread;
    if (!unread) {
        unread = result->Rows;
    } else if (result->Rows) {
        for (qsizetype i = result->Rows->size() - 1; i >= 0; --i)
            unread->insert(0, result->Rows->at(i));
    }
    co_return Copy(unread);
}

QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> NotificationsController::GetNew(Stream& stream,
                                                                                      CancellationToken token)
{
    const auto self = shared_from_this();
    if (const RequestParameters* parameters = stream.request->GetParam(); parameters && parameters->Contains(Up))
        NextPage(stream);
    auto request = DoRequestAsync(*stream.request, stream.type, true, std::move(token));
    co_return co_await request;
}

QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> NotificationsController::DoRequestAsync(
    NotificationsPagingController& controller, NotificationType type, bool isDown, CancellationToken token)
{
    // The request object lives as long as this controller, which a sign-out's
    // CleanUp may drop meanwhile.
    const auto self = shared_from_this();
    auto result = std::make_shared<NotificationsHandlerArray>();
    // Notifications are the signed-in user's: signed out there is nobody to
    // ask for (the service would refuse a request without a key), so the
    // lists and the polls get no rows and nothing is sent.
    if (const IUserSession* const session = IUserSession::Current(); !session || !session->IsRegistered())
        co_return result;
    auto send = controller.DoRequestAsync(std::move(token));
    const HttpAnswer answer = co_await send;
    const ResponceHandlerArray<NotificationItem> handler(answer);
    if (handler.Error()) {
        result->Failure = handler.Error();
        co_return result;
    }
    if (!handler.Result())
        co_return result;
    const Items kept = Filter(handler.Response());
    CheckSIDs(type, isDown, kept);
    result->Rows = GroupNotifications(kept, type);
    co_return result;
}

NotificationsController::Items NotificationsController::Filter(const Items& items)
{
    const IUserSession* const session = IUserSession::Current();
    const std::shared_ptr<User> me = session ? session->SignedInUser() : nullptr;
    // An answer that comes in after a sign-out belongs to nobody.
    if (!me)
        return {};
    Items kept;
    for (const auto& item : items) {
        if (!item || item->action.isEmpty() || item->id.isEmpty() || item->Action() == NotificationAction::BedAction)
            continue;
        if (!item->user || item->user->id() == me->id())
            continue;
        kept << item;
    }
    return kept;
}

void NotificationsController::CheckSIDs(NotificationType type, bool isDown, const Items& responceArray)
{
    if (responceArray.isEmpty())
        return;
    const QString first = responceArray.first()->id;
    const QString last = responceArray.last()->id;
    if (type == NotificationType::Me) {
        if (isDown) {
            if (ownStream.firstItemSID.isEmpty())
                StoreFirstId(ownStream, first);
            ownStream.lastItemSID = last;
        } else {
            if (ownStream.lastItemSID.isEmpty())
                ownStream.lastItemSID = last;
            StoreFirstId(ownStream, first);
        }
        return;
    }
    // The following stream's down rule looks at the last id: the newest page
    // of a fresh singleton replaces a first id read back from the settings.
    if (isDown) {
        if (followingStream.lastItemSID.isEmpty())
            StoreFirstId(followingStream, first);
        followingStream.lastItemSID = last;
    } else {
        if (followingStream.lastItemSID.isEmpty())
            followingStream.lastItemSID = last;
        StoreFirstId(followingStream, first);
    }
}

// --- grouping ------------------------------------------------------------------

NotificationsController::Rows NotificationsController::GroupNotifications(const Items& items, NotificationType type)
{
    Rows rows;
    for (const auto& item : items) {
        const NotificationAction kind = item->Action();
        if (kind == NotificationAction::BedAction)
            continue;
        if (IsGroupable(kind)) {
            if (const auto row = FindGroupInGroupsbyNotificationItem(rows, *item, type)) {
                row->Add(item);
                continue;
            }
        }
        auto row = std::make_shared<NotificationItemsCollection>();
        row->GroupType = static_cast<int>(type);
        row->Add(item);
        rows << row;
    }
    return rows;
}

std::shared_ptr<NotificationItemsCollection> NotificationsController::FindGroupInGroupsbyNotificationItem(
    const Rows& groups, const NotificationItem& item, NotificationType type)
{
    for (const auto& group : groups) {
        if (group->Items.isEmpty())
            continue;
        const NotificationItem& head = *group->Items.first();
        if (item.read != head.read || item.action != head.action)
            continue;
        const NotificationAction kind = head.Action();
        if (type == NotificationType::Me) {
            // An event without its photo cannot be compared, so it joins nothing.
            if ((kind == NotificationAction::LikeAdded || kind == NotificationAction::PhotoReposted) && item.photo
                && head.photo && item.photo->id() == head.photo->id())
                return group;
        } else if (type == NotificationType::Following) {
            if (IsGroupable(kind) && item.user && head.user && item.user->id() == head.user->id())
                return group;
        }
    }
    return nullptr;
}

} // namespace Quorbel
