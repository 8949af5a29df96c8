// The memory a followers list holds as the user scrolls it from top to
// bottom: ROWS people, each with an avatar of its own at the fake service,
// drawn by the people rows' delegate in a list of the page's size. The
// counters are the resident memory before, once every row has been shown
// and its avatar has come, and after the list is gone (then once more after
// the allocator gave back what it could); a list's avatars are bounded, so
// the second stays near the first at any length. The fake service runs in
// the same process and keeps a record of every request.

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeFeed.h"
#include "api/users/SimpleUser.h"
#include "bench/support/OffscreenBenchMain.h"
#include "bench/support/PumpUntil.h"
#include "social/people/PeopleRowDelegate.h"

#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

using namespace Quorbel;

double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void BM_ScrollAListOfPeople(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Testing::FakeCommunityService service;
    Testing::FakeFeed::AddRoutes(service);
    const auto avatar = [&](int n) { return Testing::FakeFeed::ImagePrefix + QString::number(n) + QStringLiteral(".png"); };
    for (auto _ : state) {
        const double before = ResidentMb();
        {
            QStandardItemModel model;
            for (int n = 0; n < rows; ++n) {
                auto user = std::make_shared<SimpleUser>();
                user->set_id(QStringLiteral("u-%1").arg(n));
                user->set_username(QStringLiteral("person%1").arg(n));
                user->set_photo(service.Url(avatar(n)).toString());
                auto* const item = new QStandardItem;
                item->setData(QVariant::fromValue(user), PeopleRowDelegate::ItemRole);
                model.appendRow(item);
            }
            QListView view;
            view.setItemDelegate(new PeopleRowDelegate(&view));
            view.setModel(&model);
            view.resize(420, 700);
            view.show();
            QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
            const int page = view.height() / PeopleRowDelegate::RowHeight;
            for (int top = 0; top < rows; top += page) {
                view.scrollTo(model.index(top, 0), QAbstractItemView::PositionAtTop);
                QPainter painter(&canvas);
                view.render(&painter);
                painter.end();
                const int last = std::min(rows, top + page) - 1;
                Bench::PumpUntil([&] { return service.RequestCount(avatar(last)) > 0; });
            }
            // The last avatars decode after their download.
            Bench::PumpUntil([] { return false; }, 500);
            state.counters["shown_rss_mb"] = ResidentMb();
        }
        Bench::PumpUntil([] { return false; }, 200);
        state.counters["before_rss_mb"] = before;
        state.counters["after_rss_mb"] = ResidentMb();
        // What the allocator keeps of the freed rows apart from what is held.
        malloc_trim(0);
        state.counters["trimmed_rss_mb"] = ResidentMb();
    }
}
BENCHMARK(BM_ScrollAListOfPeople)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
