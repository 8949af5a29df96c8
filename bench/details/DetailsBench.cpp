// The cost of the details popup's "Load more" as the comments grow: a list
// already showing N comments takes the next page of 30, lays itself out and
// paints, as the popup's list does between two frames. A page should cost
// about the same at 3,000 comments as at 30.

#include "api/records/community/CommentItem.h"
#include "api/users/SimpleUser.h"
#include "bench/support/OffscreenBenchMain.h"
#include "social/details/CommentListModel.h"
#include "social/details/DetailsRowDelegate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QListView>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace Quorbel;

constexpr int PageSize = 30;

// Comment i of a busy photo, a minute apart, newest first as the service pages them.
QList<CommentListModel::Comment> Comments(int count)
{
    static const QString words[] = {QStringLiteral("What a lovely light on the water"),
                                    QStringLiteral("#sunset at its best, @bea look at this"),
                                    QStringLiteral("The colours of this one are something else entirely, and the "
                                                   "crop makes the whole scene read from left to right")};
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    QList<CommentListModel::Comment> comments;
    for (int i = count - 1; i >= 0; --i) {
        auto comment = std::make_shared<CommentItem>();
        comment->id = QStringLiteral("c%1").arg(i);
        comment->text = words[i % 3];
        comment->created = start.addSecs(60LL * i).toString(Qt::ISODate);
        comment->user = std::make_shared<SimpleUser>();
        comment->user->set_username(QStringLiteral("user%1").arg(i % 7));
        comments.append(comment);
    }
    return comments;
}

void BM_LoadMoreAtComments(benchmark::State& state)
{
    const int shown = static_cast<int>(state.range(0));
    const QList<CommentListModel::Comment> all = Comments(shown + PageSize);
    QListView view;
    auto* const rows = new DetailsRowDelegate(&view);
    rows->SetKind(DetailsRowDelegate::Kind::Comment);
    view.setItemDelegate(rows);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setWordWrap(true);
    view.resize(480, 700);
    view.show();
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        CommentListModel model;
        view.setModel(&model);
        model.SetLoaded(all.mid(0, shown));
        view.doItemsLayout();
        state.ResumeTiming();
        model.SetLoaded(all);
        view.doItemsLayout();
        QPainter painter(&canvas);
        view.render(&painter);
        painter.end();
        state.PauseTiming();
        view.setModel(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMoreAtComments)->Arg(30)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Quorbel::Bench::RunOffscreenBenchmarks(argc, argv, QUORBEL_SOURCE_ASSETS);
}
