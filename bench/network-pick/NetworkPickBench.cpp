// A picked network picture from the moment its 12-megapixel download sits in
// the image cache to the opener's pipe holding the private copy: the copy
// out of the cache's folder, the origin list and the pipe write. Each round
// is one pick of a credited community photo, as after a tap in the chooser.
//
//   network_pick_bench [Google Benchmark flags]
#include "api/records/community/Photo.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/RunToEnd.h"
#include "bench/support/TwelveMegapixelPhoto.h"
#include "core/pipes/Pipe.h"
#include "import/network/NetworkPick.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

using namespace Quorbel;

// The download as the image cache keeps it.
IO::WFile CachedDownload()
{
    const IO::WFile& photo = Bench::TwelveMegapixelPhoto(QUORBEL_BENCH_PHOTO);
    IO::WFile cached(QStringLiteral("Cache/images/bench.chxx"));
    QDir().mkpath(QFileInfo(cached.FileFullPath()).absolutePath());
    QFile::remove(cached.FileFullPath());
    QFile::copy(photo.FileFullPath(), cached.FileFullPath());
    return cached;
}

void BM_PickTwelveMegapixelDownload(benchmark::State& state)
{
    const IO::WFile download = CachedDownload();
    Photo photo;
    photo.set_id(QStringLiteral("41"));
    photo.set_tags(QStringList{QStringLiteral("reworkable")});
    const IO::Pipe<IO::WFile> pipe{QStringLiteral("network pick bench pipe")};
    for (auto _ : state) {
        pipe.Write(Bench::RunToEnd(Import::NetworkPick::PrivateCopyAsync(download, photo)));
        state.PauseTiming();
        if (pipe.Read().OriginSources != QStringLiteral("41,"))
            state.SkipWithError("the copy lost its credit");
        state.ResumeTiming();
    }
    state.counters["MB"] = double(QFileInfo(download.FileFullPath()).size()) / (1024 * 1024);
}
BENCHMARK(BM_PickTwelveMegapixelDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv) { return Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS); }
