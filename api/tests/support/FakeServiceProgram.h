#pragma once

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeContests.h"
#include "api/tests/support/FakeNotifications.h"
#include "api/tests/support/FakePeople.h"
#include "api/tests/support/FakePhotoDetails.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorbel::Testing {

// How the runnable fake is started (the options of scripts/fake-service.sh).
struct FakeServiceOptions {
    // The settings ask every start to sign in first.
    bool RequireSignIn = false;
    // The feeds' and explore's pages after the first come this late (ms).
    int SlowPagesMs = 0;
    // The program's settings come this late (ms): the start runs without them.
    int SlowSettingsMs = 0;
    // The feeds and explore's photo section hold this many cards; the areas'
    // own counts when unset.
    std::optional<int> Cards;
    // The port to listen on; a free one when 0. A fake stopped and started
    // again on the same port is a service that comes back. The program hands
    // it to the service in the environment variable PortVariable, which
    // FakeCommunityService's constructor reads (the header of that class is
    // included by most tests, so it stays as it is).
    quint16 Port = 0;
    static constexpr const char* PortVariable = "QUORBEL_FAKE_SERVICE_PORT";
    // Every request that comes is written to the standard error, one line of
    // its arrival time, method and path, so that a run can count what the
    // program sent. Handed to the service as LogVariable, as the port is.
    bool LogRequests = false;
    static constexpr const char* LogVariable = "QUORBEL_FAKE_SERVICE_LOG";
    // Paths answered with a failure kind (FakeCommunityService::FailureOf),
    // every time or only the first time.
    struct Failure {
        QString Path;
        QString Kind;
        bool Once = false;
        QString After; // --fail-after's path: the failure holds once a request to it came
    };
    QList<Failure> Failing;
    // Every change (FakeCommunityService::FailChanges) answered with a
    // failure kind, every time or only the first time on each path; none
    // when empty.
    QString FailingChanges;
    bool FailingChangesOnce = false;
    // Paths whose answer leaves this late (ms) after the route has done its
    // work: a change the service holds whose answer is long on its way.
    struct Late {
        QString Path;
        int DelayMs = 0;
    };
    QList<Late> Lateness;
    // A folder of photos (the project's tests/photos) that the feeds,
    // profiles, explore, contests, the shop and the sign-in's pairs show in
    // place of drawn pictures; drawn pictures when empty.
    QString PhotoFolder;

    // The options of a command line (without the program's name); nothing,
    // with what is wrong in error, when one cannot be read.
    static std::optional<FakeServiceOptions> Parse(const QStringList& arguments, QString& error);
};

// The community fake as the program against which the real client is run: the
// routes of every area on one service, as the service answers the client, so
// that every request the client makes has its answer. The areas that keep
// state live as long as this object, which must outlive the service's use.
class FakeServiceProgram {
public:
    // Where the stand-ins of the outside services (OneDrive, Dropbox) answer:
    // a run's QUORBEL_OUTSIDE_BASE is the fake's base with this path.
    static inline const QString OutsidePrefix = QStringLiteral("/outside/");

    FakeServiceProgram(FakeCommunityService& service, const FakeServiceOptions& options);

private:
    FakeNotifications m_notifications;
    std::optional<FakePhotoDetails> m_details;
    FakeContests m_contests;
    std::optional<FakePeople> m_people;
};

} // namespace Quorbel::Testing
