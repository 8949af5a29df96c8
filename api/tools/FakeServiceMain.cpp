// The community fake as a program of its own, for driving the real program
// against it (scripts/fake-service.sh): every area's routes of
// FakeServiceProgram on 127.0.0.1 at a free port. Prints its base address and
// runs until it is stopped. Never installed; ctest runs it only through the
// test of scripts/fake-service.sh.
//
// --require-sign-in   the settings ask every start to sign in first, so the
//                     program opens its sign-in gate at once.
// --slow-pages MS     the feeds' and explore's pages after the first come MS
//                     late, to look at the lists while their next page loads.
// --slow-settings MS the program's settings come MS late, so the program
//                     starts and opens its pages without them.
// --cards N           the feeds and explore's photo section hold N cards.
// --fail /PATH=KIND   every request to /PATH (to every path under it when it
//                     ends in "/") is answered with KIND: an HTTP status such
//                     as 401 or 500, "garbage" (an HTML page), "drop" (the
//                     connection closed), "lost" (the request acted on, then
//                     the connection closed), "stored" (the request acted on,
//                     then no answer), "stall" (no answer), "null"
//                     (the body null), "deep-arrays" or "deep-objects" (JSON
//                     nested 200,000 arrays or 100,000 objects deep),
//                     "corrupt-picture" (a PNG with broken pixel data) or
//                     "huge-picture" (a PNG of 30000 x 30000). Repeatable;
//                     /=KIND answers every request so.
// --fail-once /PATH=KIND  the same for the next request only.
// --fail-after /AFTER /PATH=KIND  as --fail, once a request to /AFTER (or
//                     under it, when it ends in "/") has come.
// --fail-changes KIND every request that changes something (any method but
//                     GET and HEAD, the sign-in aside) is answered with KIND.
// --fail-changes-once KIND  the same for the first such request to each path.
// --late /PATH=MS     the answers to /PATH leave MS milliseconds late, after
//                     the route has done its work (a post is stored at once).
//                     Repeatable.
// --port N            listens on port N (a free port by default), so that a
//                     fake stopped and started again is the same address.
// --photos DIR        the photos the pictures are made of (the project's
//                     tests/photos by default).
// --log-requests      writes every request's arrival time, method and path to
//                     the standard error.
#include "api/tests/support/FakeServiceProgram.h"
#include "api/tools/FakeShopPackages.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    QString error;
    std::optional<Quorbel::Testing::FakeServiceOptions> options
        = Quorbel::Testing::FakeServiceOptions::Parse(QCoreApplication::arguments().mid(1), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 2;
    }
    if (options->PhotoFolder.isEmpty())
        options->PhotoFolder = QStringLiteral(QUORBEL_TEST_PHOTOS);
    if (options->Port)
        qputenv(Quorbel::Testing::FakeServiceOptions::PortVariable, QByteArray::number(options->Port));
    if (options->LogRequests)
        qputenv(Quorbel::Testing::FakeServiceOptions::LogVariable, "1");
    Quorbel::Testing::FakeCommunityService service;
    const Quorbel::Testing::FakeServiceProgram program(service, *options);
    // Packages the program can install, written by the shop's own package writer.
    Quorbel::Testing::FakeShopPackages::AddRoutes(service);
    std::printf("%s\n", service.BaseUrl().toString().toUtf8().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
