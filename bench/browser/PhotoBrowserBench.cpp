// The photo browser's speed: opening on photo 50 of 100 to its settled strip;
// one frame of a finger swipe (the strip follows and repaints), with the
// slowest frame beside the mean; and, after a page turn, the time until the
// picture of the newly made layer shows when that picture is already cached.

#include "api/records/community/Photo.h"
#include "bench/support/AppOnFakeService.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/PumpUntil.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/net/ImageDownloader.h"
#include "platform/ui/ToolCanvas.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoStrip.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace Quorbel;

constexpr int Count = 100;
Testing::FakeCommunityService* service = nullptr;

bool PumpUntil(const std::function<bool()>& done) { return Bench::PumpUntil(done, 5000); }

// Steps the hue by 37 degrees a picture. As 37 and 360 share no factor, the 100 pictures all get
// different hues: picture 9 gets 333, picture 10 gets 370 % 360 = 10.
QByteArray Png(int i)
{
    QImage image(1280, 853, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 37 % 360, 150, 210));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds the list from the global service, so it may run only after main has set that pointer. The
// addresses must match the routes main registers, one for each index below Count.
std::shared_ptr<PhotoDataSource> Photos()
{
    QList<std::shared_ptr<Photo>> photos;
    for (int i = 0; i < Count; ++i) {
        auto photo = std::make_shared<Photo>();
        photo->set_mainId(QStringLiteral("p%1").arg(i));
        photo->set_url(service->Url(QStringLiteral("/pictures/%1.png").arg(i)));
        photos.append(photo);
    }
    return std::make_shared<PhotoListSource>(photos);
}

// A popup that has been deleted counts as not settled. Pictures are not looked at: a benchmark
// that needs one on screen asks LayerShowsPicture as well.
bool Settled(const QPointer<PhotoBrowserPopup>& popup)
{
    return popup && popup->isVisible() && !popup->Strip().IsBusy() && !popup->IsAnimationRunning();
}

// The popup must still exist on entry. The wait runs until the QPointer turns null, that is until
// the popup is deleted and not merely hidden, so the next round starts without it.
void CloseNow(QPointer<PhotoBrowserPopup> popup)
{
    popup->closeWithoutAnimation = true;
    popup->Close();
    PumpUntil([&] { return popup.isNull(); });
}

void BM_OpenOnHundredPhotos(benchmark::State& state)
{
    const std::shared_ptr<PhotoDataSource> photos = Photos();
    for (auto _ : state) {
        const QPointer<PhotoBrowserPopup> popup = PhotoBrowserPopup::Show(photos, 50);
        if (!PumpUntil([&] { return Settled(popup); })) {
            state.SkipWithError("the browser did not settle");
            break;
        }
        state.PauseTiming();
        CloseNow(popup);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenOnHundredPhotos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// The buttons argument is the state after the event: none for a release, the left one for a press
// or a move, which makes the move a drag. sendEvent returns only after the handler has run, so its
// work falls inside the caller's timing.
void Mouse(QWidget* target, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_SwipeFrame(benchmark::State& state)
{
    const QPointer<PhotoBrowserPopup> popup = PhotoBrowserPopup::Show(Photos(), 50);
    // Layer 2 must have its picture first, or its arrival could fall into a measured frame.
    PumpUntil([&] { return Settled(popup) && popup->LayerShowsPicture(2); });
    QWidget* const strip = popup->canvas->viewport();
    const QPointF start(strip->width() * 0.8, strip->height() / 2.0);
    Mouse(strip, QEvent::MouseButtonPress, start);
    double slowest = 0;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer frame;
        frame.start();
        // Back and forth within a fifth of the width, so it never pages.
        const double x = start.x() - (step++ % 40 < 20 ? step % 20 : 20 - step % 20) * 10.0;
        // The offset stays between 0 and 200 pixels to the left of the start, beginning with 10.
        Mouse(strip, QEvent::MouseMove, QPointF(x, start.y()));
        // repaint paints at once, where update would only queue the work past the end of this
        // frame's clock.
        strip->repaint();
        slowest = std::max(slowest, frame.nsecsElapsed() / 1e6);
    }
    // Let go where the press was, so the drag ends with no net movement.
    Mouse(strip, QEvent::MouseButtonRelease, start);
    state.counters["slowest_ms"] = slowest;
    CloseNow(popup);
}
BENCHMARK(BM_SwipeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_CachedPhotoAfterPageTurn(benchmark::State& state)
{
    const QPointer<PhotoBrowserPopup> popup = PhotoBrowserPopup::Show(Photos(), 0);
    PumpUntil([&] { return Settled(popup); });
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!popup->Strip().CanGoNext())
            break;
        popup->GoNext();
        // The turn and its animation run with the timer paused; only the wait for the picture is
        // measured.
        PumpUntil([&] { return !popup->IsAnimationRunning(); });
        state.ResumeTiming();
        QElapsedTimer shown;
        shown.start();
        // After a turn forward the new layer is taken to be the last one.
        const int last = static_cast<int>(popup->Strip().Layers().size()) - 1;
        if (!PumpUntil([&] { return popup->LayerShowsPicture(last); })) {
            state.SkipWithError("the new layer showed no picture");
            break;
        }
        slowest = std::max(slowest, shown.nsecsElapsed() / 1e6);
    }
    state.counters["slowest_ms"] = slowest;
    CloseNow(popup);
}
BENCHMARK(BM_CachedPhotoAfterPageTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// Fetches one picture at a time and counts each when it is through. The counter belongs to the
// caller and must outlive the coroutine.
QCoro::Task<void> Prefetch(int count, int* done)
{
    for (int i = 0; i < count; ++i) {
        co_await ImageCache::ImageDownloader::PrefetchImageAsync(service->Url(QStringLiteral("/pictures/%1.png").arg(i)));
        ++*done;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Static, so both callbacks can reach it without a capture.
    static std::unique_ptr<Bench::AppOnFakeSession> program;
    return Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS, [] {
        program = std::make_unique<Bench::AppOnFakeSession>();
        service = &program->Service();
        for (int i = 0; i < Count; ++i) {
            // Encoded once here and held by the route, so no request pays for making a PNG.
            const QByteArray picture = Png(i);
            service->Route("GET", QStringLiteral("/pictures/%1.png").arg(i), [picture](const Testing::FakeRequest&) {
                return Testing::FakeAnswer::Raw(picture, 200, "image/png");
            });
        }
        if (!program->Launch(std::make_shared<Testing::FakeRequestSession>()))
            return false;
        // The pictures sit in the disk cache, as after an earlier visit.
        int prefetched = 0;
        // Pictures 0 to 44 cover the 40 page turns from photo 0, with a few to spare for layers
        // ahead of the current photo. Photo 50, where the other two benchmarks open, is not among
        // them.
        auto prefetching = Prefetch(45, &prefetched);
        return PumpUntil([&] { return prefetched == 45; });
    }, [] { program->Close(); });
}
