#include "social/details/CommentListModel.h"

#include "api/records/community/CommentItem.h"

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

} // namespace
} // namespace Quorbel
