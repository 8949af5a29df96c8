#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace Quorbel::Testing {

// The notification streams of the fake service, newest item first. Route:
//   GET /notifications/show/me.json  "type" "me" or "following"; "since_id"
//       the anchor id; "down=N": up to N items after the anchor (the newest N
//       without one), "up=N": the items before it, at most N, newest first
//   An unknown anchor gives no items. Failing makes every answer a 500.
class FakeNotifications {
public:
    static inline const QString Path = QStringLiteral("/notifications/show/me.json");

    // Routes the service's notifications to this object, which must outlive
    // them.
    void AddRoutes(FakeCommunityService& service);

    // One event: its id, kind, acting user and photo (none when empty). Its
    // pictures are the service's own, under PicturePrefix (the service's
    // picture route draws them), and are served at the service's address.
    static inline const QString PicturePrefix = QStringLiteral("/img/");
    static nlohmann::json Item(const QString& id, const QString& action, const QString& userId,
                               const QString& photoId = {}, bool read = false);

    // The streams, newest first; a test puts new events at the front.
    QList<nlohmann::json> Own;
    QList<nlohmann::json> Following;
    bool Failing = false;
    // Own events that come in with the first request for newer items (the
    // first poll), so a run can watch news arrive.
    QList<nlohmann::json> Arriving;

    // The item as the service answers it: its picture paths at base.
    static nlohmann::json Served(nlohmann::json item, const QUrl& base);

    // A few events of both streams from users other than FakeSignIn's.
    void AddSampleEvents();
    // Four arriving ones: three likes of one picture and a comment.
    void AddArrivingEvents();
};

} // namespace Quorbel::Testing
