// Writing a catalogue of 1,000 shop items into the local table in one
// transaction (the table emptied before each round, outside the timing), and
// selecting all of them back as items. The database lies in a temporary
// QUORBEL_HOME that is removed at the end.
//
//   shop_table_bench [Google Benchmark flags]
#include "api/records/shop/ShopItem.h"
#include "shop/table/ShopDAO.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <exception>

namespace {

using namespace Quorbel;

constexpr int ItemCount = 1000;

ShopDAO::ItemList Catalogue()
{
    ShopDAO::ItemList items;
    for (int i = 0; i < ItemCount; ++i) {
        auto item = std::make_shared<ShopItem>();
        item->package_id = QStringLiteral("package-%1").arg(i);
        item->type = QStringLiteral("clipart");
        item->tags = QStringList{QStringLiteral("tag%1").arg(i % 20), QStringLiteral("all")};
        item->data()->shop_item_uid = QStringLiteral("uid-%1").arg(i);
        item->data()->name = QStringLiteral("Package number %1").arg(i);
        item->data()->base_url = QStringLiteral("https://static.example/shop/%1/").arg(i);
        item->data()->props_json = QStringLiteral(R"({"has_clipart": true, "has_large_res": true})");
        item->data()->keywords = QStringList{QStringLiteral("word%1").arg(i % 7)};
        items << item;
    }
    return items;
}

QCoro::Task<void> Keep(QCoro::Task<void> task, std::exception_ptr& error, bool& done)
{
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

// Runs the event loop until the task has ended; its failure is raised.
void Wait(QCoro::Task<void> task)
{
    bool done = false;
    std::exception_ptr error;
    auto waiting = Keep(std::move(task), error, done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error)
        std::rethrow_exception(error);
}

void BM_AddShopItems1000(benchmark::State& state)
{
    const ShopDAO::ItemList items = Catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        ShopDAO::Instance().DeleteItemsDB();
        state.ResumeTiming();
        Wait(ShopDAO::Instance().AddShopItems(items));
    }
}
BENCHMARK(BM_AddShopItems1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectAll1000(benchmark::State& state)
{
    ShopDAO::Instance().DeleteItemsDB();
    Wait(ShopDAO::Instance().AddShopItems(Catalogue()));
    const auto all = ShopPackageQuery::Instance();
    for (auto _ : state) {
        const auto items = ShopDAO::Instance().GetShopItemsList(*all);
        if (!items || items->size() != ItemCount)
            state.SkipWithError("the table lost items");
    }
}
BENCHMARK(BM_SelectAll1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QTemporaryDir home(QDir::tempPath() + "/quorbel-bench-XXXXXX");
    if (!home.isValid())
        return 1;
    qputenv("QUORBEL_HOME", home.path().toLocal8Bit());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
