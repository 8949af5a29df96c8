// The community fake as a program of its own, for driving the real program
// against it (scripts/fake-service.sh): the settings, the accounts of
// FakeSignIn, on 127.0.0.1 at a free port. Prints its base address and runs
// until it is stopped. Never installed, never run by ctest.
//
// --require-sign-in: the settings ask every start to sign in first, so the
// program opens its sign-in gate at once.
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/tests/support/FakePublishing.h"
#include "api/tests/support/FakeSignIn.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    Quorbel::Testing::FakeCommunityService service;
    Quorbel::Testing::FakeSignIn::AddRoutes(service);
    Quorbel::Testing::FakePublishing::AddRoutes(service);
    Quorbel::Testing::FakeProfiles::AddRoutes(service);
    if (QCoreApplication::arguments().contains(QStringLiteral("--require-sign-in"))) {
        service.Route("GET", Quorbel::Testing::FakeCommunityService::SettingsPath,
                      [&service](const Quorbel::Testing::FakeRequest&) {
                          nlohmann::json settings = service.SettingsAnswer();
                          settings["use_feature_required_signup"] = true;
                          return Quorbel::Testing::FakeAnswer::Json(settings);
                      });
    }
    std::printf("%s\n", service.BaseUrl().toString().toUtf8().constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
