#pragma once

#include "core/async/CancellationToken.h"
#include "navigation/notifications/INotificationsController.h"
#include "social/notifications/NotificationType.h"
#include "social/notifications/NotificationsHandlerArray.h"
#include "social/notifications/NotificationsPagingController.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class NotificationItem;

// The one owner of the request state of both notification streams. Per
// stream it moves one request between the newest page, the page older than
// the oldest item received and everything newer than the newest item seen;
// it keeps those two ids (the anchors, the newest one also across runs in the
// local settings), collects the rows of new events not shown yet, and passes
// every page through the filter and the grouping.
//
// Everything runs on the UI thread.
class NotificationsController : public std::enable_shared_from_this<NotificationsController> {
public:
    using Rows = NotificationsHandlerArray::RowList;
    using Items = QList<std::shared_ptr<NotificationItem>>;

    static inline const QString ownFirstItemSIDKey = QStringLiteral("ownFirstItemSIDKey");
    static inline const QString followingFirstItemSIDKey = QStringLiteral("followingFirstItemSIDKey");

    NotificationsController();
    NotificationsController(const NotificationsController&) = delete;
    NotificationsController& operator=(const NotificationsController&) = delete;

    // The singleton, made on first use; CleanUp discards it.
    static const std::shared_ptr<NotificationsController>& get_Instance();
    // Forgets both stored first ids and the singleton (sign-out).
    static void CleanUp();
    // Installs the singleton, whichever it is at the time of each call, as
    // the home page's notifications source.
    static void InstallForHome();

    void UpperPageForMe() { UpperPage(Me()); }
    void UpperPageForFollower() { UpperPage(Following()); }
    void NextPageForMe() { NextPage(Me()); }
    void NextPageForFollower() { NextPage(Following()); }
    void RefreshMeNotifications() { Refresh(Me()); }
    void RefreshFollowingNotifications() { Refresh(Following()); }
    void ReloadOwnNotifications();
    void ReloadFollowingNotifications();
    void NewOwnNotificationsAreRead() { UnreadMyNotifications.reset(); }
    void NewFollowingNotificationsAreRead() { UnreadFollowingNotifications.reset(); }

    // Fetches what is newer than the newest item seen and puts its rows
    // above the unread ones; answers the whole unread list (none while
    // nothing was ever fetched). A failed answer leaves the list as it was.
    QCoro::Task<std::optional<Rows>> UpdateOwnNotifications(CancellationToken token = CancellationToken::None());
    QCoro::Task<std::optional<Rows>> UpdateFollowingNotifications(CancellationToken token = CancellationToken::None());
    // The next page of the stream's list, from wherever its request stands.
    QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> GetNewOwnNotifications(
        CancellationToken token = CancellationToken::None());
    QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> GetNewFollowingNotifications(
        CancellationToken token = CancellationToken::None());

    // One page's items as rows: groupable events of one photo (own stream) or
    // of one user (following stream) share a row, the rest make one each.
    static Rows GroupNotifications(const Items& items, NotificationType type);
    static std::shared_ptr<NotificationItemsCollection> FindGroupInGroupsbyNotificationItem(
        const Rows& groups, const NotificationItem& item, NotificationType type);

    NotificationsPagingController& ownNotificationsRequestController() { return *ownStream.request; }
    NotificationsPagingController& followingNotificationsRequestController() { return *followingStream.request; }
    const QString& ownFirstItemSID() const { return ownStream.firstItemSID; }
    const QString& ownLastItemSID() const { return ownStream.lastItemSID; }
    const QString& followingFirstItemSID() const { return followingStream.firstItemSID; }
    const QString& followingLastItemSID() const { return followingStream.lastItemSID; }

    std::optional<Rows> UnreadMyNotifications;
    std::optional<Rows> UnreadFollowingNotifications;

private:
    struct Stream {
        NotificationType type;
        QString key;
        std::shared_ptr<NotificationsPagingController> request;
        QString firstItemSID;
        QString lastItemSID;
        std::optional<Rows>* unread;
    };

    Stream& Me() { return ownStream; }
    Stream& Following() { return followingStream; }
    Stream& Of(NotificationType type) { return type == NotificationType::Me ? ownStream : followingStream; }
    void InitStream(Stream& stream, NotificationType type, const QString& key, std::optional<Rows>* unread);

    void UpperPage(Stream& stream);
    void NextPage(Stream& stream);
    void Refresh(Stream& stream);
    void StoreFirstId(Stream& stream, const QString& id);

    QCoro::Task<std::optional<Rows>> Update(Stream& stream, CancellationToken token);
    QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> GetNew(Stream& stream, CancellationToken token);
    QCoro::Task<std::shared_ptr<NotificationsHandlerArray>> DoRequestAsync(NotificationsPagingController& controller,
                                                                          NotificationType type, bool isDown,
                                                                          CancellationToken token);
    // Only items of a known kind with an id, an action and an acting user
    // other than the signed-in one; nothing while nobody is signed in.
    static Items Filter(const Items& items);
    void CheckSIDs(NotificationType type, bool isDown, const Items& responceArray);

    Stream ownStream;
    Stream followingStream;
};

} // namespace Quorbel
