/*
 * Measures, draws and hit-tests the rows of one list whose model can hold users, comments or
 * collections. The kind set by SetKind must fit the model in the view, because sizeHint and paint
 * choose by it which type to read from the row. The rectangle functions serve drawing as well as
 * taps, so a change to one moves both together. Comment text goes through a single hidden RichText
 * that measuring, drawing and link lookup share. Pictures come from a cache whose callback
 * repaints the viewport; while one is missing, the row shows a placeholder.
 */
#include "social/details/DetailsRowDelegate.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/community/CommentItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/users/SimpleUser.h"
#include "controls/lists/RowDirection.h"
#include "controls/text/RichText.h"
#include "texts/AppResources.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace Quorbel {

namespace {

// The models shown in the list must hand out the row's shared pointer under this role; the three
// At functions read nothing else.
constexpr int ItemRole = Qt::UserRole + 1;
constexpr int NameHeight = 20;
constexpr int FollowWidth = 96;
constexpr int FollowHeight = 28;

const QColor NameColor(40, 40, 44);
const QColor QuietColor(120, 120, 128);
const QColor FollowColor(0, 160, 230);

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

// The viewport is the parent of the RichText and so owns it. Without hide() the control would
// appear over the rows as soon as the viewport is shown. The callback given to pictures is not
// told which row a picture belongs to, so it repaints the whole viewport.
DetailsRowDelegate::DetailsRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view(view), commentText(new RichText(view->viewport())),
      pictures([view] { view->viewport()->update(); }, view)
{
    commentText->setObjectName(QStringLiteral("commentText"));
    commentText->hide();
}

DetailsRowDelegate::~DetailsRowDelegate() = default;

// Worked out as in a left-to-right row, then handed to Place with the wanted direction. The other
// three rectangles are made the same way.
QRect DetailsRowDelegate::AvatarRect(const QRect& row, Qt::LayoutDirection direction)
{
    return RowDirection(row, direction).Place({row.left() + Margin, row.top() + Margin, AvatarSize, AvatarSize});
}

// With a row 400 wide starting at 0, left is 56 and the width is 399 - 56 - 16 - 96 = 231. The
// name then ends at 287, 8 pixels short of the Follow button at 295. That room is left out even
// when no button is drawn; PaintComment adds it back.
QRect DetailsRowDelegate::NameRect(const QRect& row, Qt::LayoutDirection direction)
{
    const int left = row.left() + 2 * Margin + AvatarSize;
    return RowDirection(row, direction)
        .Place({left, row.top() + Margin / 2 + 2, row.right() - left - 2 * Margin - FollowWidth, NameHeight});
}

QRect DetailsRowDelegate::FollowRect(const QRect& row, Qt::LayoutDirection direction)
{
    return RowDirection(row, direction)
        .Place({row.right() - Margin - FollowWidth, row.top() + Margin + (AvatarSize - FollowHeight) / 2, FollowWidth,
                FollowHeight});
}

// The body starts 4 + 2 + 20 = 26 below the row's top, right under the name line. sizeHint adds up
// the same parts, so a change here has to be made there too, or the end of a comment no longer
// fits its row.
QRect DetailsRowDelegate::BodyRect(const QRect& row, Qt::LayoutDirection direction)
{
    const int left = row.left() + 2 * Margin + AvatarSize;
    const int top = row.top() + Margin / 2 + 2 + NameHeight;
    return RowDirection(row, direction).Place({left, top, row.right() - left - Margin, row.bottom() - top - Margin / 2});
}

bool DetailsRowDelegate::ShowsPicture(const CommentItem& comment)
{
    if (!comment.IsPictureComment())
        return false;
    const QString scheme = QUrl(comment.ImageUrl()).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Null for an invalid index or a row that holds another type, so callers have to test the result.
// CommentAt and CollectionAt behave alike.
std::shared_ptr<SimpleUser> DetailsRowDelegate::UserAt(const QModelIndex& index)
{
    return index.data(ItemRole).value<std::shared_ptr<SimpleUser>>();
}

std::shared_ptr<CommentItem> DetailsRowDelegate::CommentAt(const QModelIndex& index)
{
    return index.data(ItemRole).value<std::shared_ptr<CommentItem>>();
}

std::shared_ptr<StasheryItem> DetailsRowDelegate::CollectionAt(const QModelIndex& index)
{
    return index.data(ItemRole).value<std::shared_ptr<StasheryItem>>();
}

QPixmap DetailsRowDelegate::Picture(const QString& address, int size) const
{
    return pictures.Get(address, QSize(size, size));
}

// A viewport 400 wide gives 400 - 24 - 40 = 336. The floor of 80 takes over when the list is very
// narrow or has no size yet, where the sum could fall below zero.
int DetailsRowDelegate::TextWidth() const
{
    return std::max(80, view->viewport()->width() - 3 * Margin - AvatarSize);
}

// The reference is to the one shared control, so it stands for this comment only until the next
// call with a different one. Each property is set only where it differs, which spares the work
// when the same comment is measured, drawn and hit-tested in turn.
const RichText& DetailsRowDelegate::CommentText(const CommentItem& comment) const
{
    if (commentText->font() != view->font())
        commentText->setFont(view->font());
    // Every comment starts where the row reads from, whichever way it reads.
    const Qt::Alignment start = Qt::AlignAbsolute | (view->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    // AlignAbsolute keeps Qt from swapping left and right by the text's own direction, so the side
    // is decided by the view alone.
    if (commentText->Document().defaultTextOption().alignment() != start)
        commentText->set_Alignment(start);
    if (commentText->Text() != comment.text)
        commentText->set_Text(comment.text);
    const int width = TextWidth();
    if (commentText->width() != width)
        commentText->resize(width, commentText->heightForWidth(width));
    return *commentText;
}

// Lays the text out only when no fitting height is held. An entry counts only while its width and
// text still match, so a resized list or a changed text under the same id is measured anew.
int DetailsRowDelegate::CommentTextHeight(const CommentItem& comment) const
{
    // Font and direction are not stored with the entries; a change of either makes all of them
    // stale, so the whole cache is emptied.
    if (heightsFont != view->font() || heightsRightToLeft != view->isRightToLeft()) {
        heights.clear();
        heightsFont = view->font();
        heightsRightToLeft = view->isRightToLeft();
    }
    const int width = TextWidth();
    if (const TextHeight* held = comment.id.isEmpty() ? nullptr : heights.object(comment.id);
        held && held->Width == width && held->Text == comment.text)
        return held->Height;
    const int height = CommentText(comment).heightForWidth(width);
    // Comments without an id would all share one key, so they are measured each time. The cache
    // owns the inserted object and may drop it, hence the return of the local height.
    if (!comment.id.isEmpty())
        heights.insert(comment.id, new TextHeight{comment.text, width, height});
    return height;
}

QString DetailsRowDelegate::CommentLinkAt(const QModelIndex& index, const QRect& row, QPoint at) const
{
    const std::shared_ptr<CommentItem> comment = CommentAt(index);
    const QRect body = BodyRect(row, view->layoutDirection());
    if (!comment || comment->IsPictureComment() || !body.contains(at))
        return {};
    // Turns view coordinates into those of the text, the reverse of the translate in PaintComment.
    // Both rely on the same BodyRect; if they differed, links would answer beside their words.
    return CommentText(*comment).LinkAt(at - body.topLeft());
}

void DetailsRowDelegate::OpenLink(const QString& link) const { commentText->Link_ClickHastag(link); }

// No row is lower than 56, the avatar with a margin above and below. A collection takes 2 * 20 +
// 60 + 16 = 116 and a shown picture comment 26 + 120 + 8 = 154. A text 17 high comes to 51 and is
// raised to 56.
QSize DetailsRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = view->viewport()->width();
    const int plain = AvatarSize + 2 * Margin;
    switch (kind) {
    case Kind::User:
        return {width, plain};
    case Kind::Collection:
        return {width, std::max(plain, NameHeight * 2 + PictureSize / 2 + 2 * Margin)};
    case Kind::Comment:
        break;
    }
    const std::shared_ptr<CommentItem> comment = CommentAt(index);
    if (!comment)
        return {width, plain};
    int body = 0;
    if (comment->IsPictureComment()) {
        body = ShowsPicture(*comment) ? PictureSize : NameHeight;
    } else {
        body = CommentTextHeight(*comment);
    }
    return {width, std::max(plain, Margin / 2 + 2 + NameHeight + body + Margin)};
}

void DetailsRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The helpers leave their own pen, brush and font on the painter, which the view goes on using
    // for the next row, so everything is put back at the end. A row without its object keeps just
    // the white ground and the line.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(option.rect, Qt::white);
    painter->setPen(QColor(235, 235, 238));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setFont(option.font);
    const RowDirection row(option.rect, option.direction);
    switch (kind) {
    case Kind::User:
        if (const auto user = UserAt(index))
            PaintUser(painter, row, *user);
        break;
    case Kind::Comment:
        if (const auto comment = CommentAt(index))
            PaintComment(painter, row, *comment);
        break;
    case Kind::Collection:
        if (const auto collection = CollectionAt(index))
            PaintCollection(painter, row, *collection);
        break;
    }
    painter->restore();
}

// The grey circle is drawn first and stays as the ground in every case. A missing user stops
// there; a user whose picture is not there yet gets the first letter of the user name in capitals.
void DetailsRowDelegate::PaintAvatar(QPainter* painter, const RowDirection& row, const SimpleUser* user) const
{
    const QRect avatar = row.Place(AvatarRect(row.Row(), Qt::LeftToRight));
    QPainterPath circle;
    circle.addEllipse(avatar);
    painter->fillPath(circle, QColor(220, 220, 226));
    if (!user)
        return;
    const QPixmap picture =
        Picture(user->PhotoUrl().toString(), AvatarSize);
    if (!picture.isNull()) {
        // The clip to the circle has to end with the picture, or the name and the button drawn
        // next would be cut away.
        painter->save();
        painter->setClipPath(circle);
        painter->drawPixmap(avatar, picture);
        painter->restore();
        return;
    }
    painter->setPen(QuietColor);
    painter->drawText(avatar, Qt::AlignCenter, user->username().left(1).toUpper());
}

void DetailsRowDelegate::PaintUser(QPainter* painter, const RowDirection& row, const SimpleUser& user) const
{
    PaintAvatar(painter, row, &user);
    const QRect name = NameRect(row.Row(), Qt::LeftToRight);
    painter->setPen(NameColor);
    painter->setFont(Bold(painter->font()));
    const QString shownName = user.name().isEmpty() ? user.username() : user.name();
    row.DrawUserText(*painter, name, Qt::AlignLeft | Qt::AlignVCenter, shownName);
    painter->setFont(view->font());
    painter->setPen(QuietColor);
    row.DrawUserText(*painter, name.translated(0, NameHeight), Qt::AlignLeft | Qt::AlignVCenter, user.usernameShowXAml());

    // If both flags are visible, the following state wins. mainView_Clicked in the popup tests the
    // same two flags before it treats a tap as one on the button, so the conditions must change
    // together.
    const bool follows = user.IsFollowingVisibility() == Platform::Visibility::Visible;
    const bool canFollow = user.InvIsFollowingVisibility() == Platform::Visibility::Visible;
    if (!follows && !canFollow)
        return;
    const QRect button = FollowRect(row.Row(), row.Direction());
    painter->setPen(follows ? QPen(FollowColor, 1.5) : Qt::NoPen);
    painter->setBrush(follows ? QBrush(Qt::white) : QBrush(FollowColor));
    // Drawn one pixel inside its rectangle so that the 1.5 wide outline is not cut off at the
    // edge.
    painter->drawRoundedRect(button.adjusted(1, 1, -1, -1), FollowHeight / 2.0, FollowHeight / 2.0);
    painter->setPen(follows ? FollowColor : Qt::white);
    painter->drawText(button, Qt::AlignCenter, follows ? AppResources::social_following() : AppResources::social_follow());
}

void DetailsRowDelegate::PaintComment(QPainter* painter, const RowDirection& row, const CommentItem& comment) const
{
    PaintAvatar(painter, row, comment.user.get());
    // A comment has no Follow button, so its 96 + 8 pixels go back to the name line: 231 becomes
    // 335 in a row 400 wide, as wide as the body.
    const QRect name = NameRect(row.Row(), Qt::LeftToRight).adjusted(0, 0, FollowWidth + Margin, 0);
    painter->setFont(view->font());
    painter->setPen(QuietColor);
    const QString ago = comment.createAgo();
    row.DrawText(*painter, name, Qt::AlignRight | Qt::AlignVCenter, ago);
    painter->setFont(Bold(view->font()));
    painter->setPen(NameColor);
    const QString author = comment.user ? comment.user->usernameShowXAml() : QString();
    // Measured in the plain font the time was drawn with, not the bold one now set. A time 50 wide
    // leaves the author 335 - 58 = 277, so the two cannot overlap.
    const int agoWidth = QFontMetrics(view->font()).horizontalAdvance(ago);
    row.DrawUserText(*painter, name.adjusted(0, 0, -(agoWidth + Margin), 0), Qt::AlignLeft | Qt::AlignVCenter, author);

    const QRect body = BodyRect(row.Row(), row.Direction());
    painter->setPen(NameColor);
    if (!comment.IsPictureComment()) {
        painter->save();
        painter->translate(body.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(), QSizeF(body.size()));
        CommentText(comment).Document().documentLayout()->draw(painter, context);
        painter->restore();
        return;
    }
    // The square is put at the left-to-right body's corner and mirrored as a whole. Starting from
    // the mirrored body's left corner would put it at the wrong end of a right-to-left row.
    const QRect cell = row.Place({BodyRect(row.Row(), Qt::LeftToRight).topLeft(), QSize(PictureSize, PictureSize)});
    if (!ShowsPicture(comment)) {
        painter->setPen(QuietColor);
        row.DrawText(*painter, BodyRect(row.Row(), Qt::LeftToRight), Qt::AlignLeft | Qt::AlignTop,
                     AppResources::comment_picture_not_shown());
        return;
    }
    painter->fillRect(cell, QColor(235, 235, 238));
    const QPixmap picture = Picture(comment.ImageUrl(), PictureSize);
    // Cuts the middle out of the picture without squeezing it: one of 160 x 120 is read from x =
    // 20, y = 0.
    if (!picture.isNull())
        painter->drawPixmap(cell, picture, QRect((picture.width() - PictureSize) / 2,
                                                 (picture.height() - PictureSize) / 2, PictureSize, PictureSize));
}

void DetailsRowDelegate::PaintCollection(QPainter* painter, const RowDirection& direction,
                                         const StasheryItem& collection) const
{
    const QRect& row = direction.Row();
    const int left = row.left() + Margin;
    painter->setFont(Bold(view->font()));
    painter->setPen(NameColor);
    direction.DrawUserText(*painter, QRect(left, row.top() + Margin / 2, row.width() - 2 * Margin, NameHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, collection.title());
    painter->setFont(view->font());
    painter->setPen(QuietColor);
    direction.DrawText(*painter, QRect(left, row.top() + Margin / 2 + NameHeight, row.width() - 2 * Margin, NameHeight),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1 %2").arg(collection.photos_count()).arg(AppResources::gen_photos()));
    const int thumb = PictureSize / 2;
    int x = left;
    // A collection without a photo list draws no thumbnails, and mid takes a list shorter than
    // three as it is.
    const QList<std::shared_ptr<Photo>> photos =
        collection.photos() ? collection.photos()->mid(0, CollectionThumbs) : QList<std::shared_ptr<Photo>>();
    // The cells start 64 apart, 60 for the square and 4 between. x runs as in a left-to-right row
    // and Place mirrors each cell, so in a right-to-left list the first photo stands at the right.
    // A null photo keeps its grey cell and its place.
    for (const std::shared_ptr<Photo>& photo : photos) {
        const QRect cell = direction.Place({x, row.top() + Margin / 2 + 2 * NameHeight + 2, thumb, thumb});
        painter->fillRect(cell, QColor(235, 235, 238));
        if (photo) {
            const QPixmap picture =
                Picture(photo->urlR240x240().toString(), thumb);
            if (!picture.isNull())
                painter->drawPixmap(cell, picture,
                                    QRect((picture.width() - thumb) / 2, (picture.height() - thumb) / 2, thumb, thumb));
        }
        x += thumb + Margin / 2;
    }
}

} // namespace Quorbel
