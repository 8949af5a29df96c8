// Opening another user's profile, as a tap on a user name does: from the
// navigation to the page showing the user's header and first posts, against
// the local stand-in of the community service on 127.0.0.1. The goal is
// 300 ms; the counter "worst_ms" prints the slowest round.
//
//   profile_bench [Google Benchmark flags]
#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/records/community/ProfilePhotoDataModel.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeProfiles.h"
#include "api/tests/support/FakeSignIn.h"
#include "bench/support/AppOnFakeService.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/PumpUntil.h"
#include "bench/support/RunToEnd.h"
#include "platform/ui/Frame.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/window/CoreFrame.h"
#include "social/profile/ProfilePageNew.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Quorbel;
using Quorbel::Testing::FakeCommunityService;

// Filled by the set-up callback in main and emptied by its tear-down, so the benchmark can rely on
// a signed-in client while it runs.
std::unique_ptr<FakeCommunityService> service;
std::shared_ptr<Merovant> client;
std::unique_ptr<App> application;

// Each round navigates, runs the event loop until the page has a name and at least one post, then
// goes back with the timer paused.
void BM_OpenAnotherProfile(benchmark::State& state)
{
    Platform::Frame* const root = AppModel::CurrentModel().RootFrame();
    double worstMs = 0;
    int shown = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        root->Navigate(QString::fromLatin1(ProfilePageNew::PageType), QVariantMap{{"UserId", "u-bob"}});
        // The cast gives null if some other page is showing, and the round then counts as not
        // shown without waiting. The guarded pointer also turns null when the page is deleted,
        // which the wait after GoBack relies on.
        const QPointer<ProfilePageNew> page = qobject_cast<ProfilePageNew*>(root->Content());
        const bool ready = page && Bench::PumpUntil(
                                       [&] {
                                           return !page->txtName->text().isEmpty() && page->PhotoModel() &&
                                                  page->PhotoModel()->rowCount() > 0;
                                       },
                                       5000);
        // A round that runs out of time is included too, so one failure pushes this to about 5000
        // ms.
        worstMs = std::max(worstMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        shown += ready ? 1 : 0;
        state.PauseTiming();
        root->GoBack();
        // Waiting for the page's deletion keeps that work out of the next round's time.
        Bench::PumpUntil([&] { return page.isNull(); }, 5000);
        state.ResumeTiming();
    }
    // One missed round is enough to fail the run: 19 shown out of 20 reports the error.
    if (shown != state.iterations())
        state.SkipWithError("a profile did not show");
    state.counters["worst_ms"] = worstMs;
}
// Wall time is used because a round is partly spent waiting for the service's answers, which CPU
// time would not count.
BENCHMARK(BM_OpenAnotherProfile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS, [] {
        service = std::make_unique<FakeCommunityService>();
        Testing::FakeSignIn::AddRoutes(*service);
        Testing::FakeProfiles::AddRoutes(*service);
        ProfilePageNew::RegisterPageType();
        // The routes and the page type are registered before this launch, so they are in place for
        // the sign-in and the first Navigate.
        client = Bench::LaunchOnFakeService(application, *service);
        if (!client)
            return false;
        Bench::RunToEnd(client->SignInAsync(NetworkType::Site, Testing::FakeSignIn::UserName,
                                            Testing::FakeSignIn::Password));
        // The sign-in's own result is dropped; the client's state afterwards decides whether
        // set-up succeeded.
        return client->IsRegistered();
    }, [] {
        // The application goes first and the service last, the reverse of the order they depend on
        // each other.
        application.reset();
        client.reset();
        service.reset();
    });
}
