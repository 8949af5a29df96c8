#include "social/details/CommentListModel.h"

#include "api/records/community/CommentItem.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

std::shared_ptr<CommentItem> Comment(const QString& id, const QString& created)
{
    auto comment = std::make_shared<CommentItem>();
    comment->id = id;
    comment->created = created;
    return comment;
}

QStringList Ids(const CommentListModel& model)
{
    QStringList ids;
    for (const auto& comment : model.Items())
        ids << comment->id;
    return ids;
}

TEST(CommentListModelTest, OrdersByTimeAndKeepsTheGivenOrderOfEqualTimes)
{
    CommentListModel model;
    model.SetLoaded({Comment("c", "2026-03-01T09:02:00Z"), Comment("b2", "2026-03-01T09:01:00Z"),
                     Comment("a", "2026-03-01T09:00:00Z"), Comment("b1", "2026-03-01T09:01:00Z")});
    EXPECT_EQ(Ids(model), (QStringList{"a", "b2", "b1", "c"}));
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(CommentListModelTest, SentCommentsStayAndDeletedOnesStayAwayAcrossLoads)
{
    CommentListModel model;
    const auto first = Comment("c1", "2026-03-01T09:01:00Z");
    model.SetLoaded({first});
    const auto sent = Comment("s", "2026-03-01T10:00:00Z");
    model.AddSent(sent);
    model.Remove(first);
    EXPECT_EQ(Ids(model), QStringList{"s"});

    // The next page brings the deleted comment again (it was read before the
    // delete) and, later, the sent one as the service stored it.
    model.SetLoaded({first, Comment("c0", "2026-03-01T09:00:00Z")});
    EXPECT_EQ(Ids(model), (QStringList{"c0", "s"}));
    const auto stored = Comment("s", "2026-03-01T10:00:00Z");
    model.SetLoaded({first, Comment("c0", "2026-03-01T09:00:00Z"), stored});
    EXPECT_EQ(Ids(model), (QStringList{"c0", "s"}));
    EXPECT_EQ(model.At(1), stored);

    model.Clear();
    model.SetLoaded({first});
    EXPECT_EQ(Ids(model), QStringList{"c1"});
}

// A further page puts its comments in place as rows inserted, the rows
// shown before untouched, in the order that showing the whole list at once
// gives: older ones above, equal times after the loaded ones and before the
// ones sent from here, a comment two pages bring shown once, a deleted one
// kept away, and the stored copy of a sent comment in its place.
TEST(CommentListModelTest, AFurtherPageInsertsItsCommentsWhereTheWholeListPutsThem)
{
    const auto at = [](int minute) { return QStringLiteral("2026-03-01T09:%1:00Z").arg(minute, 2, 10, QLatin1Char('0')); };
    const QList<CommentListModel::Comment> first{Comment("c30", at(30)), Comment("c31", at(31)), Comment("c32", at(32))};
    const auto sent = Comment("s", at(40));
    const auto stored = Comment("s", at(40));
    const auto gone = Comment("g", at(20));
    const struct {
        const char* name;
        QList<CommentListModel::Comment> page;
        QStringList shown;
    } cases[] = {
        {"older", {Comment("c10", at(10)), Comment("c11", at(11))}, {"c10", "c11", "c30", "c31", "c32", "s"}},
        {"between and equal times",
         {Comment("c31b", at(31)), Comment("c29", at(29)), Comment("c31c", at(31))},
         {"c29", "c30", "c31", "c31b", "c31c", "c32", "s"}},
        {"as new as the sent one", {Comment("c40", at(40))}, {"c30", "c31", "c32", "c40", "s"}},
        {"one of the first page again", {Comment("c30", at(30)), Comment("c05", at(5))},
         {"c05", "c30", "c31", "c32", "s"}},
        {"the deleted one", {gone, Comment("c19", at(19))}, {"c19", "c30", "c31", "c32", "s"}},
        {"the sent one as stored", {stored, Comment("c01", at(1))}, {"c01", "c30", "c31", "c32", "s"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        CommentListModel model;
        model.SetLoaded(first);
        model.AddSent(sent);
        model.Remove(gone);
        const QPersistentModelIndex kept = model.index(1);
        const auto keptComment = model.At(1);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.SetLoaded(first + entry.page);
        EXPECT_EQ(Ids(model), entry.shown);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_GE(inserted.count(), 1);
        ASSERT_TRUE(kept.isValid());
        EXPECT_EQ(model.At(kept.row()), keptComment) << "a row shown before keeps its comment";
        EXPECT_EQ(model.Items().contains(stored), entry.page.contains(stored));
    }

    // A list that does not go on from the one shown (a reload) is shown anew.
    CommentListModel model;
    model.SetLoaded(first);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.SetLoaded({Comment("n1", at(50)), first.at(0)});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Ids(model), (QStringList{"c30", "n1"}));
}

} // namespace
} // namespace Quorbel
