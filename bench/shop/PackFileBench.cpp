// Reading a 64 MB shop package of 2,000 entries: parsing its head, cutting a
// 32 KB entry out of it into the entry cache (a new entry each round,
// so nothing is cached), and asking again for an entry already cut out.
// Everything lies in a temporary QUORBEL_HOME that is removed at the end.
//
//   shop_package_bench [Google Benchmark flags]
#include "shop/packages/PackFileHeaderParser.h"
#include "shop/packages/PackFileParser.h"
#include "shop/packages/PackFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace {

using namespace Quorbel;
using namespace Quorbel::Shop;

constexpr int EntryCount = 2000;
const QString Address = QStringLiteral("https://static.example/shop/package_v1/bench");

template<typename T>
QCoro::Task<void> Keep(QCoro::Task<T>& task, std::optional<T>& value, std::exception_ptr& error, bool& done)
{
    try {
        value.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

// Runs the event loop until the task has ended; its failure is raised.
template<typename T>
T Wait(QCoro::Task<T> task)
{
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    auto waiting = Keep(task, value, error, done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

// The package cache as the reader sees it: the one file written by main.
class OnePackage final : public IO::IKeyReadable<QString, std::optional<IO::WFile>> {
public:
    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString, CancellationToken) override
    {
        co_return std::optional<IO::WFile>(File);
    }
    IO::WFile File;
};

std::shared_ptr<OnePackage>& Package()
{
    static auto package = std::make_shared<OnePackage>();
    return package;
}

IO::WFile WritePackage(const QString& name)
{
    QList<PackFileWriter::Entry> entries;
    for (int i = 0; i < EntryCount; ++i)
        entries.append({QStringLiteral("stickers/sticker_%1.svg").arg(i), QByteArray(32 * 1024, char('a' + i % 26))});
    const IO::WFile file(QStringLiteral("bench/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).path());
    PackFileWriter::WriteFile(file.FileFullPath(), entries);
    return file;
}

void BM_ParseHead2000Entries(benchmark::State& state)
{
    for (auto _ : state) {
        const auto header = Wait(PackFileHeaderParser::ParseMetaItemsAsync(Package()->File, {}));
        if (!header || header->metaItems.size() != EntryCount)
            state.SkipWithError("the head lost entries");
    }
}
BENCHMARK(BM_ParseHead2000Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CutOutEntry(benchmark::State& state)
{
    PackFileParser parser(Package());
    int i = 0;
    for (auto _ : state) {
        // A new entry each round, so each is a first cut.
        const auto entry = Wait(parser.getFileStreamAsync(Package()->File, Address,
                                                          QStringLiteral("stickers/sticker_%1.svg").arg(i++ % EntryCount), {}));
        if (!entry)
            state.SkipWithError("entry missing");
    }
    state.SetBytesProcessed(state.iterations() * 32 * 1024);
}
BENCHMARK(BM_CutOutEntry)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(150);

void BM_CachedEntry(benchmark::State& state)
{
    PackFileParser parser(Package());
    const QString name = QStringLiteral("stickers/sticker_7.svg");
    Wait(parser.getFileStreamAsync(Package()->File, Address, name, {}));
    for (auto _ : state) {
        const auto entry = Wait(parser.getFileStreamAsync(Package()->File, Address, name, {}));
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_CachedEntry)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QTemporaryDir home(QDir::tempPath() + "/quorbel-bench-XXXXXX");
    if (!home.isValid())
        return 1;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());
    Package()->File = WritePackage(QStringLiteral("stickers"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
