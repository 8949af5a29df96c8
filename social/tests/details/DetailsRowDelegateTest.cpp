#include "social/details/DetailsRowDelegate.h"

#include "api/records/community/CommentItem.h"
#include "api/users/SimpleUser.h"
#include "controls/text/RichText.h"
#include "texts/tests/support/InkColumns.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel {
namespace {

constexpr int ItemRole = Qt::UserRole + 1;
constexpr int RowWidth = 320;
const QColor FollowColor(0, 160, 230);

// A likes row painted offscreen, in a list of the row's width.
class DetailsRowDelegateTest : public testing::Test {
protected:
    DetailsRowDelegateTest()
    {
        view.setModel(&model);
        view.resize(RowWidth, 200);
        delegate = new DetailsRowDelegate(&view);
        delegate->SetKind(DetailsRowDelegate::Kind::User);
    }

    QImage Paint(const QString& name, Qt::LayoutDirection direction)
    {
        auto user = std::make_shared<SimpleUser>();
        user->set_id(QStringLiteral("u7"));
        user->set_username(QStringLiteral("ivy"));
        user->set_name(name);
        user->set_Is_follow(false);
        auto* const item = new QStandardItem;
        item->setData(QVariant::fromValue(user), ItemRole);
        model.clear();
        model.appendRow(item);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = Row();
        option.direction = direction;
        option.font = view.font();
        QImage image(Row().size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        delegate->paint(&painter, option, model.index(0, 0));
        return image;
    }

    static QRect Row() { return {0, 0, RowWidth, DetailsRowDelegate::AvatarSize + 2 * DetailsRowDelegate::Margin}; }

    // The columns of the box where dark text was drawn, or an empty range.
    static std::pair<int, int> InkColumns(const QImage& image, const QRect& box)
    {
        return Testing::InkColumns(image, box, [](int grey) { return grey < 110; });
    }

    QStandardItemModel model;
    QListView view;
    DetailsRowDelegate* delegate = nullptr;
};

// Mirrored whole: the avatar at the row's start, the name beside it from
// that side, the Follow button at the row's end.
TEST_F(DetailsRowDelegateTest, RowIsLaidOutFromItsStartInEitherDirection)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        const bool rtl = direction == Qt::RightToLeft;
        const QImage image = Paint(QStringLiteral("Ivy"), direction);
        const QRect avatar = DetailsRowDelegate::AvatarRect(Row(), direction);
        const QRect name = DetailsRowDelegate::NameRect(Row(), direction);
        const QRect follow = DetailsRowDelegate::FollowRect(Row(), direction);

        const QRect leftToRight = DetailsRowDelegate::FollowRect(Row(), Qt::LeftToRight);
        EXPECT_EQ(rtl ? Row().right() - avatar.right() : avatar.left(), DetailsRowDelegate::Margin);
        EXPECT_NE(image.pixelColor(avatar.center()), QColor(Qt::white)) << "the avatar is drawn where it lies";
        const QRect otherSide = DetailsRowDelegate::AvatarRect(Row(), rtl ? Qt::LeftToRight : Qt::RightToLeft);
        EXPECT_EQ(image.pixelColor(otherSide.center()), FollowColor) << "the row's end holds the button";

        EXPECT_EQ(rtl ? follow.left() - Row().left() : Row().right() - follow.right(),
                  Row().right() - leftToRight.right());
        EXPECT_EQ(follow.size(), leftToRight.size());
        const QPoint inButton(rtl ? follow.left() + 12 : follow.right() - 12, follow.center().y());
        EXPECT_EQ(image.pixelColor(inButton), FollowColor) << "the Follow button is drawn where a tap finds it";

        ASSERT_TRUE(rtl ? name.right() < avatar.left() && name.left() > follow.right()
                        : name.left() > avatar.right() && name.right() < follow.left());
        const QRect nameLine(name.left(), name.top(), name.width(), name.height());
        const auto [first, last] = InkColumns(image, nameLine);
        ASSERT_GE(first, 0) << "the name is drawn in its rectangle";
        // "Ivy" starts beside the avatar and ends far from the button.
        if (rtl) {
            EXPECT_GE(last, name.right() - 3);
            EXPECT_GT(first, name.center().x());
        } else {
            EXPECT_LE(first, name.left() + 3);
            EXPECT_LT(last, name.center().x());
        }
    }
}

// A left-to-right name shortened in a right-to-left row ends in its
// ellipsis at its own end, "Vintage Iv…", and starts beside the avatar.
TEST_F(DetailsRowDelegateTest, ShortenedLeftToRightNameKeepsItsEllipsisAtItsEnd)
{
    const QString name = QStringLiteral("Vintage Ivy Lane Photography Studio");
    const QImage painted = Paint(name, Qt::RightToLeft);
    const QRect line = DetailsRowDelegate::NameRect(Row(), Qt::RightToLeft);

    QFont bold = view.font();
    bold.setBold(true);
    const QString shortened = QFontMetrics(bold).elidedText(name, Qt::ElideRight, line.width());
    ASSERT_TRUE(shortened.endsWith(QChar(0x2026)) && shortened.size() < name.size());
    QImage expected(Row().size(), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(bold);
        painter.setPen(QColor(40, 40, 44));
        painter.drawText(line, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                         shortened);
    }
    EXPECT_EQ(painted.copy(line), expected.copy(line));
}

// A list lays every row out again when rows come in: a comment's height is
// laid out once for its words at the width, and again only when either
// changes, so a page of comments costs its own rows.
TEST_F(DetailsRowDelegateTest, ACommentsTextIsLaidOutOnceForItsWordsAndWidth)
{
    delegate->SetKind(DetailsRowDelegate::Kind::Comment);
    view.show(); // so that a resize reaches the viewport, whose width the text takes
    const auto comment = [](const char* id, const QString& text) {
        auto made = std::make_shared<CommentItem>();
        made->id = QString::fromLatin1(id);
        made->text = text;
        return made;
    };
    const QString longWords = QStringLiteral("a comment long enough to wrap over a few lines of the row ").repeated(4);
    const auto first = comment("c1", longWords);
    const auto second = comment("c2", QStringLiteral("short"));
    for (const auto& entry : {first, second}) {
        auto* const item = new QStandardItem;
        item->setData(QVariant::fromValue(entry), ItemRole);
        model.appendRow(item);
    }
    const RichText* const laidOut = view.viewport()->findChild<RichText*>(QStringLiteral("commentText"));
    ASSERT_TRUE(laidOut);
    const QStyleOptionViewItem option;
    const int tall = delegate->sizeHint(option, model.index(0, 0)).height();
    const int low = delegate->sizeHint(option, model.index(1, 0)).height();
    EXPECT_GT(tall, low);
    EXPECT_EQ(delegate->sizeHint(option, model.index(0, 0)).height(), tall);
    EXPECT_EQ(laidOut->Text(), second->text) << "the first comment's height was laid out again";

    // Other words under the same id, or another width, are laid out anew.
    first->text = QStringLiteral("now short");
    EXPECT_LT(delegate->sizeHint(option, model.index(0, 0)).height(), tall);
    EXPECT_EQ(laidOut->Text(), first->text);
    first->text = longWords;
    view.resize(RowWidth * 2, 200);
    EXPECT_LT(delegate->sizeHint(option, model.index(0, 0)).height(), tall) << "wider, it takes fewer lines";
}

} // namespace
} // namespace Quorbel
