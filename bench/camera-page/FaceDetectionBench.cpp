/*
 * Times one face search over a still camera-sized frame. The finder and the frame are made once,
 * ahead of the loop, so neither counts in the result. The faces counter shows whether the search
 * found anything.
 */
#include "camera/FaceFinder.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using Quorbel::PhotoChooser::FaceFinder;

// A 640 x 480 frame as the camera gives it, the portrait in its middle.
QImage Frame()
{
    const QImage portrait(QStringLiteral(QUORBEL_CAMERAPAGE_TEST_DATA "/astronaut.jpg"));
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(90, 90, 100));
    QPainter painter(&frame);
    // (640 - 480) / 2 = 80 centres the square, and the portrait is scaled to fill it.
    painter.drawImage(QRect(80, 0, 480, 480), portrait);
    return frame;
}

void BM_FindFacesIn640x480Frame(benchmark::State& state)
{
    FaceFinder finder;
    if (!finder.IsReady()) {
        state.SkipWithError("the frontal-face cascade of opencv-data is missing");
        return;
    }
    const QImage frame = Frame();
    qsizetype faces = 0;
    for (auto _ : state) {
        faces = finder.Find(frame).size();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_FindFacesIn640x480Frame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
