// The notifications pane's speed: one full page of 250 events (likes of a
// few photos, comments, follows, as a busy account gets them) grouped into
// rows, put into the list model and painted by the pane's row delegate in a
// list of the pane's size.

#include "api/records/community/NotificationItem.h"
#include "api/tests/support/FakeNotifications.h"
#include "bench/support/OffscreenBenchMain.h"
#include "controls/lists/RefreshableListView.h"
#include "social/notifications/NotificationRowDelegate.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/NotificationsDataModel.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace Quorbel;

// Kept apart from the loop in BusyPage so that the ids, which count down from it, end at n1.
constexpr int PageSize = 250;

// The moduli 7, 40 and 12 make kinds, users and photos repeat out of step, so the same photo gets
// events of several kinds from several users. For example, i = 85 gives id n165, kind like_added
// (85 % 7 = 1), user u-5 and photo p1.
NotificationsController::Items BusyPage()
{
    static const char* const kinds[] = {"like_added", "like_added", "comment_added", "follow_added",
                                        "photo_reposted", "mention_added", "like_added"};
    NotificationsController::Items items;
    for (int i = 0; i < PageSize; ++i) {
        nlohmann::json json = Testing::FakeNotifications::Item(
            QStringLiteral("n%1").arg(PageSize - i), QString::fromLatin1(kinds[i % 7]),
            QStringLiteral("u-%1").arg(i % 40), QStringLiteral("p%1").arg(i % 12), i > 200);
        // Set on every event, whatever its kind, so likes and follows carry this text too.
        json["data"] = "What a lovely light on the water";
        items << std::make_shared<NotificationItem>(json.get<NotificationItem>());
    }
    return items;
}

void BM_GroupAndShowAPageOf250(benchmark::State& state)
{
    const NotificationsController::Items page = BusyPage();
    RefreshableListView view;
    // A view does not own its delegate; the parent given here is what frees it.
    view.setItemDelegate(new NotificationRowDelegate(&view));
    view.resize(400, 700);
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    qsizetype rows = 0;
    for (auto _ : state) {
        NotificationsDataModel model(NotificationType::Me);
        const NotificationsController::Rows grouped = NotificationsController::GroupNotifications(page, NotificationType::Me);
        // Walking backwards while inserting at 0 leaves the model in the order of grouped: rows A,
        // B, C go in as C, B, A. An empty result skips the loop.
        for (qsizetype i = grouped.size() - 1; i >= 0; --i)
            model.InsertRow(0, grouped.at(i));
        view.setModel(&model);
        QPainter painter(&canvas);
        view.render(&painter);
        painter.end();
        // The model dies at the end of the round while the view lives on, so it is detached first.
        view.setModel(nullptr);
        rows = grouped.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GroupAndShowAPageOf250)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
