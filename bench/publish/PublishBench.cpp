// Publishing a 12-megapixel picture with the publish popup's upload: the
// scaled copy under the pixel budget, the multipart form, the answer of the
// local stand-in of the community service on 127.0.0.1 and what follows it.
// Each round is one publish, as after a tap on Share by a signed-in user.
//
//   publish_bench [Google Benchmark flags]
#include "api/client/ClientDefaults.h"
#include "api/client/Merovant.h"
#include "api/requests/RequestSettings.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakePublishing.h"
#include "bench/support/AppOnFakeService.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/PumpUntil.h"
#include "bench/support/RunToEnd.h"
#include "bench/support/TwelveMegapixelPhoto.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "foundation/settings/LocalStorageManager.h"
#include "social/share/ForcedShareToQuorbelPopup.h"
#include "social/share/ShareToQuorbelPopup.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Quorbel;
using Quorbel::Testing::FakeCommunityService;

std::unique_ptr<FakeCommunityService> service;
std::shared_ptr<Merovant> client;
std::unique_ptr<App> application;

// One publish per round through the popup that open makes, shown and prepared.
template <typename Popup, typename Open>
void PublishRounds(benchmark::State& state, Open open)
{
    const IO::WFile& photo = Bench::TwelveMegapixelPhoto(QUORBEL_BENCH_PHOTO);
    int published = 0;
    const int before = service->RequestCount(Testing::FakePublishing::PhotoUploadPath);
    for (auto _ : state) {
        state.PauseTiming();
        // Every round a first publish on the device, so no ad is asked for.
        LocalStorageManager::Container().RemoveValue(Social::ShareBase::SharesCounterKey);
        const QPointer<Popup> popup = open(photo);
        Bench::PumpUntil([&] { return popup->isVisible() && !popup->ProgRing()->IsVisible(); }, 5000);
        popup->Desc()->setPlainText(QStringLiteral("Bench #sky"));
        state.ResumeTiming();
        published += Bench::RunToEnd(popup->Upload(false, false)) ? 1 : 0;
        state.PauseTiming();
        Bench::PumpUntil([&] { return popup.isNull() || !popup->IsOpen(); }, 5000);
        state.ResumeTiming();
    }
    if (published != state.iterations())
        state.SkipWithError("a publish failed");
    state.counters["uploads"] = service->RequestCount(Testing::FakePublishing::PhotoUploadPath) - before;
}

// The export popup's compact publish popup.
void BM_PublishTwelveMegapixels(benchmark::State& state)
{
    PublishRounds<Social::ShareToQuorbelPopup>(
        state, [](const IO::WFile& photo) { return Social::ShareToQuorbelPopup::Show(photo, true); });
}
BENCHMARK(BM_PublishTwelveMegapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The full publish popup the editor's Share opens.
void BM_PublishTwelveMegapixelsFromTheEditor(benchmark::State& state)
{
    PublishRounds<Social::ForcedShareToQuorbelPopup>(state, [](const IO::WFile& photo) {
        return Social::ForcedShareToQuorbelPopup::ShowForPicture(photo, false, {}, false);
    });
}
BENCHMARK(BM_PublishTwelveMegapixelsFromTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS, [] {
        service = std::make_unique<FakeCommunityService>();
        Testing::FakePublishing::AddRoutes(*service);
        client = Bench::LaunchOnFakeService(application, *service);
        return client != nullptr;
    }, [] {
        application.reset();
        client.reset();
        service.reset();
    });
}
