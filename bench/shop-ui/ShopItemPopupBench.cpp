// Opening the item popup of a package that is already in the package cache,
// as the shop's openers do (create, item, size, show on the root grid), until
// the popup shows the package as installed: the first layout, the cache test
// and the state applied. The previews' pictures are asked of a closed local
// port, so no round leaves the machine. Everything lies in a temporary
// QUORBEL_HOME that is removed at the end.
//
//   shop_ui_bench [Google Benchmark flags]
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shop/packages/ShopDownloader.h"
#include "shop/ui/ShopItemPopup.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace Quorbel;
using namespace Quorbel::Shop;

const QString Address = QStringLiteral("https://static.example/shop/package_v1/bench");

// Turns the event loop until done holds; false after five seconds.
bool PumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

std::shared_ptr<ShopItem> CachedItem()
{
    auto item = std::make_shared<ShopItem>();
    item->data()->shop_item_uid = QStringLiteral("bench");
    item->data()->name = QStringLiteral("Bench stickers");
    item->data()->name_prefix = QStringLiteral("bench");
    item->data()->preview_type = QStringLiteral("icons");
    item->data()->preview_size = QStringLiteral("medium");
    item->data()->set_preview_count(9);
    item->set_DownloadUrl(Address);
    item->set_IsInstalled(true);
    return item;
}

QCoro::Task<void> Store(QBuffer* bytes, bool* stored)
{
    auto copying = ShopDownloader::Instance().chain().disk()->CopyToCacheAsync(Address, *bytes, CancellationToken::None());
    co_await copying;
    *stored = true;
}

void BM_OpenCachedItemPopup(benchmark::State& state)
{
    const std::shared_ptr<ShopItem> item = CachedItem();
    for (auto _ : state) {
        QPointer<ShopItemPopup> popup = new ShopItemPopup;
        popup->SetItem(item);
        popup->SetPopupSize({420, 670});
        popup->Show({});
        if (!PumpUntil([&] { return popup->ItemState() == ShopItemState::StateInstalled; })) {
            state.SkipWithError("the popup showed no installed state");
            break;
        }
        state.PauseTiming();
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpUntil([&] { return popup.isNull(); });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCachedItemPopup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
    qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    const QTemporaryDir home(QDir::tempPath() + "/quorbel-bench-XXXXXX");
    if (!home.isValid())
        return 1;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ShopItem::SetStaticImageBase(QStringLiteral("http://127.0.0.1:9/shop/"));

    App application;
    application.OnLaunched({ActivationKind::Launch, {}});
    PumpUntil([] { return AppModel::IsInitialized() && AppModel::CurrentModel().RootFrame(); });
    // The package, put into the package cache as an install would.
    QBuffer bytes;
    bytes.setData("-1\r\n");
    bytes.open(QIODevice::ReadOnly);
    bool stored = false;
    auto storing = Store(&bytes, &stored);
    if (!PumpUntil([&] { return stored; }))
        return 1;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
