// Opening a 12-megapixel JPEG: from starting the program with the photo on
// its command line to the photo's pixels painted in the editor, a whole
// process each time (offscreen, a fresh home folder), as upright and as
// turned by its orientation tag. Beside it, each stage of the way in alone on
// the same photo, so that the whole can be told apart: the whole decode and
// the decode straight to the working size, the turn at both sizes, the
// smooth reduction, and the working copy's PNG written and read back.
//
// OPEN_PHOTO_BENCH_PROGRAM names another build of the program to start (an
// older one, say, for a before and after in one run).
#include <benchmark/benchmark.h>

#include "core/imaging/ImageDecoder.h"
#include "core/imaging/ImageEncoder.h"
#include "bench/support/OffscreenBenchMain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTransform>

#include <cstdio>
#include <random>

namespace {

using Quorbel::Imaging::ImageDecoder;
using Quorbel::Imaging::ImageEncoder;

// The working size of a 4000 x 3000 photo on a desktop (4,194,304 pixels).
constexpr QSize kWorking(2364, 1773);

// An EXIF block with one tag, the orientation: 6 turns the stored picture a
// quarter clockwise to show it upright.
QByteArray OrientationSegment(quint16 orientation)
{
    const char tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8,  // big-endian header, IFD0 at 8
                         0, 1,                         // one entry
                         0x01, 0x12, 0, 3, 0, 0, 0, 1, // orientation, SHORT, one value
                         char(orientation >> 8), char(orientation & 0xFF), 0, 0,
                         0, 0, 0, 0};                  // no next IFD
    QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    const int length = payload.size() + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The project's rocket photo enlarged to 4000 x 3000 with a fine grain, so
// that the JPEG holds as much detail as a camera's (about 4 MB at quality
// 92), stored as is (turned == false) or stored on its side with the tag that
// turns it upright.
const QByteArray& TwelveMegapixelJpeg(bool turned)
{
    static QByteArray cache[2];
    QByteArray& bytes = cache[turned ? 1 : 0];
    if (bytes.isEmpty()) {
        QImage picture = QImage(QStringLiteral(QUORBEL_BENCH_PHOTO))
                             .convertToFormat(QImage::Format_RGB32)
                             .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        std::mt19937 rng(12);
        std::uniform_int_distribution<int> grain(-10, 10);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int g = grain(rng);
                row[x] = qRgb(qBound(0, qRed(row[x]) + g, 255), qBound(0, qGreen(row[x]) + g, 255),
                              qBound(0, qBlue(row[x]) + g, 255));
            }
        }
        if (turned)
            picture = picture.transformed(QTransform().rotate(-90)); // stored 3000 x 4000
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 92);
        if (turned)
            bytes.insert(2, OrientationSegment(6));
    }
    return bytes;
}

QString WriteTemporary(const QTemporaryDir& folder, const QByteArray& bytes)
{
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// --- the whole wait ---

QString Program()
{
    const QString other = qEnvironmentVariable("OPEN_PHOTO_BENCH_PROGRAM");
    return other.isEmpty() ? QString::fromUtf8(QUORBEL_EXECUTABLE) : other;
}

void BM_OpenTwelveMegapixelJpeg(benchmark::State& state)
{
    const bool turned = state.range(0) != 0;
    const QTemporaryDir photoFolder;
    const QString photo = WriteTemporary(photoFolder, TwelveMegapixelJpeg(turned));
    double firstFrameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORBEL_HOME", home.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUORBEL_PRINT_FIRST_FRAME", "1");
        environment.insert("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        process.start(Program(), {photo});
        bool drawn = false;
        while (!drawn && process.waitForReadyRead(20000)) {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine();
                if (line.startsWith("quorbel: first frame"))
                    firstFrameMs += clock.nsecsElapsed() / 1e6;
                if (line.startsWith("quorbel: picture drawn"))
                    drawn = true;
            }
        }

        state.PauseTiming();
        process.terminate();
        process.waitForFinished(10000);
        if (!drawn) {
            state.SkipWithError("the program drew no picture");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = benchmark::Counter(firstFrameMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(turned ? "tagged to turn" : "upright");
}
BENCHMARK(BM_OpenTwelveMegapixelJpeg)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// --- the stages ---

QImage WholeDecode(const QByteArray& bytes) { return ImageDecoder::Decode(bytes); }

void BM_OpenStage_DecodeWhole(benchmark::State& state)
{
    const QByteArray& bytes = TwelveMegapixelJpeg(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(WholeDecode(bytes).constBits());
}
BENCHMARK(BM_OpenStage_DecodeWhole)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenStage_DecodeScaled(benchmark::State& state)
{
    const QByteArray& bytes = TwelveMegapixelJpeg(state.range(0) != 0);
    // Both photos show 4000 x 3000 upright, so both reduce to the same
    // working size; the tagged one is scaled as stored and turned after.
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageDecoder::DecodeScaled(bytes, kWorking).constBits());
}
BENCHMARK(BM_OpenStage_DecodeScaled)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A quarter turn of the whole picture (what an upright decode does for a
// tagged photo) and of the reduced one.
void BM_OpenStage_Turn(benchmark::State& state)
{
    const QImage whole = WholeDecode(TwelveMegapixelJpeg(false));
    const QImage picture = state.range(0) != 0 ? whole.scaled(kWorking) : whole;
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.transformed(QTransform().rotate(90)).constBits());
    state.SetLabel(state.range(0) != 0 ? "reduced" : "whole");
}
BENCHMARK(BM_OpenStage_Turn)->ArgName("reduced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenStage_SmoothReduction(benchmark::State& state)
{
    const QImage whole = WholeDecode(TwelveMegapixelJpeg(false));
    for (auto _ : state)
        benchmark::DoNotOptimize(whole.scaled(kWorking, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).constBits());
}
BENCHMARK(BM_OpenStage_SmoothReduction)->Unit(benchmark::kMillisecond);

void BM_OpenStage_EncodeWorkingCopy(benchmark::State& state)
{
    const QImage reduced = ImageDecoder::DecodeScaled(TwelveMegapixelJpeg(false), kWorking);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageEncoder::EncodePng(reduced).size());
}
BENCHMARK(BM_OpenStage_EncodeWorkingCopy)->Unit(benchmark::kMillisecond);

void BM_OpenStage_DecodeWorkingCopy(benchmark::State& state)
{
    const QByteArray png = ImageEncoder::EncodePng(ImageDecoder::DecodeScaled(TwelveMegapixelJpeg(false), kWorking));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        benchmark::DoNotOptimize(reader.read().constBits());
    }
}
BENCHMARK(BM_OpenStage_DecodeWorkingCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
