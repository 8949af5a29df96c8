// From a click on the editor's Stickers button to the first stickers the
// chooser shows: the page built, its packaged, recent and shop categories
// read, and the discover list's first page answered by the local stand-in of
// the community service (127.0.0.1) and laid out as tiles. Each round goes
// back to the editor first. Everything lies in a temporary QUORBEL_HOME.
//
//   chooser_bench [Google Benchmark flags]
#include "api/client/Merovant.h"
#include "api/lists/InternetAccess.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "composition/choosers/BackgroundChooser.h"
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/LensFlareChooser.h"
#include "editor/core/Editor.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/pages/CorePage.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace Quorbel;

bool PumpUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

class StandIn final : public CorePage {};

nlohmann::json DiscoverAnswer()
{
    nlohmann::json stickers = nlohmann::json::array();
    for (int i = 0; i < 60; ++i)
        stickers.push_back({{"id", std::to_string(i)}, {"url", "http://127.0.0.1:1/" + std::to_string(i) + ".png"}});
    return {{"status", "success"},
            {"response", nlohmann::json::array({{{"type", "stickers"}, {"title", "Trending"}, {"infinite", true},
                                                 {"data", stickers}}})}};
}

void BM_StickersButtonToFirstStickers(benchmark::State& state)
{
    Testing::FakeCommunityService service;
    service.Route("GET", "/search/cards.json",
                  [](const Testing::FakeRequest&) { return Testing::FakeAnswer::Json(DiscoverAnswer()); });
    // The community client installs its own request session when it is first
    // made (the editor asks for it); the stand-in's goes in after it.
    Merovant::Instance();
    auto session = std::make_shared<Testing::FakeRequestSession>();
    session->BaseAddress = service.BaseUrl();
    const auto installed = Testing::FakeRequestSession::Install(session);

    App app;
    app.OnLaunched({ActivationKind::Launch, {}});
    Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();
    IO::WFile picture(QStringLiteral("Temp/bench.png"));
    QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath());
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    image.save(picture.FileFullPath(), "PNG");
    IO::Pipe<IO::WFile>(QStringLiteral("bench editor pipe")).Write(picture);
    frame.Navigate(QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("bench editor pipe")},
                                                         {"EditorOpenTime", QDateTime::currentDateTime()}});
    if (!PumpUntil([&] { return qobject_cast<Editor::Editor*>(frame.Content()) != nullptr; })) {
        state.SkipWithError("the editor did not open");
        return;
    }
    for (auto _ : state) {
        auto* editor = qobject_cast<Editor::Editor*>(frame.Content());
        editor->findChild<QPushButton*>(QStringLiteral("ClipartButton"))->click();
        const bool shown = PumpUntil([&] {
            auto* chooser = qobject_cast<Choosers::EditionDetailsChooser*>(frame.Content());
            return chooser && chooser->StickersListview->count() > 0;
        });
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError(QStringLiteral("no stickers were shown (%1 requests, page %2)").arg(service.Requests().size()).arg(frame.CurrentSourcePageType()).toStdString().c_str());
            return;
        }
        frame.GoBack();
        PumpUntil([&] { return qobject_cast<Editor::Editor*>(frame.Content()) != nullptr; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StickersButtonToFirstStickers)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir home;
    qputenv("QUORBEL_HOME", home.path().toUtf8());
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The stand-in service is on this machine, whatever the system says of the network.
    Network::DataModel::InternetAccess::SetProbe([] { return true; });
    Platform::PageRegistry::Register<Editor::Editor>("Editor");
    Platform::PageRegistry::Register<StandIn>("AddPage");
    Platform::PageRegistry::Register<StandIn>("Frame");
    Platform::PageRegistry::Register<Choosers::EditionDetailsChooser>("EditionDetailsChooser");
    Platform::PageRegistry::Register<Choosers::LensFlareChooser>("LensFlareChooser");
    Platform::PageRegistry::Register<Choosers::BackgroundChooser>("BackgroundChooser");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
