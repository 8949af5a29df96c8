// A small program for the single-instance tests: many copies start at once
// and race for the primary's place exactly as the program's entry does.
//
//   quorbel_single_instance_probe START_AT_MS PICTURE
//
// Waits until the given time (milliseconds since the epoch), so that all
// copies reach the race together, then tries to become the primary. The
// primary logs each request it takes, as the program does when asked
// ("quorbel.instance" at info level), and runs until it is ended; any other
// copy hands its picture over and exits 0 when the primary took it, 1 when
// not.
#include "shell/window/ActivationRequest.h"
#include "shell/window/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QThread>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("quorbel.instance.info=true"));
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: quorbel_single_instance_probe START_AT_MS PICTURE\n", stderr);
        return 2;
    }
    const qint64 startAt = arguments[1].toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::usleep(200);

    const Quorbel::ActivationRequest request{Quorbel::ActivationKind::File, arguments[2]};
    Quorbel::SingleInstance instance;
    if (instance.TryBecomePrimary() != Quorbel::SingleInstance::Claim::Primary)
        return Quorbel::SingleInstance::SendToPrimary(request) ? EXIT_SUCCESS : EXIT_FAILURE;
    return app.exec();
}
