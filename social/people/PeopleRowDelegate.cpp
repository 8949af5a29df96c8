/*
 * Paints user and hashtag rows and tells which part of a row a point falls on. Painting and hit
 * testing take the button from the same ButtonRect, so what is drawn and what reacts stay
 * together. Positions are worked out as if the row ran left to right, and RowDirection carries
 * them to the row's real direction and points back again. Avatars come from a cache that asks the
 * view to repaint.
 */
#include "social/people/PeopleRowDelegate.h"

#include "api/records/community/ArtistItem.h"
#include "controls/lists/RowDirection.h"
#include "social/people/UserFollowingTags.h"
#include "texts/AppResources.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace Quorbel {

namespace {

constexpr int AvatarSide = 48;
const QColor Accent(255, 53, 145);

// Filled marks the offer to follow, outlined the state of already following. An outline drawn on a
// QRect falls one pixel beyond its right and bottom edges, hence the shrinking by 1.
void DrawButton(QPainter* painter, const QRect& rect, const QString& text, bool filled)
{
    painter->setPen(filled ? Qt::NoPen : QPen(Accent));
    painter->setBrush(filled ? QBrush(Accent) : Qt::NoBrush);
    painter->drawRoundedRect(rect.adjusted(0, 0, -1, -1), 4, 4);
    painter->setPen(filled ? QColor(Qt::white) : Accent);
    painter->drawText(rect, Qt::AlignCenter, text);
}

} // namespace

// QVariant goes by the stored type and not by C++ inheritance, so artist rows are asked for first
// and then converted to the base pointer. A value of neither type gives null.
std::shared_ptr<SimpleUser> PeopleRowDelegate::UserOf(const QVariant& value)
{
    if (value.canConvert<std::shared_ptr<ArtistItem>>())
        return value.value<std::shared_ptr<ArtistItem>>();
    return value.value<std::shared_ptr<SimpleUser>>();
}

// Expects the events of the list's viewport, as NewList arranges, since indexAt and visualRect use
// viewport coordinates. The event type is checked before the cast to a mouse event.
PeopleRowDelegate::ArtistClick PeopleRowDelegate::ArtistClicked(const QListView* list, const QObject* watched,
                                                                 const QEvent* event)
{
    if (watched != list->viewport() || event->type() != QEvent::MouseButtonRelease)
        return {};
    const auto* const mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return {};
    const QPoint point = mouse->position().toPoint();
    const QModelIndex index = list->indexAt(point);
    // Off the rows the index is invalid and its data empty, so this is null there just as it is
    // for rows that hold no artist.
    auto user = index.data(ItemRole).value<std::shared_ptr<ArtistItem>>();
    if (!user)
        return {};
    return {std::move(user), PartAt(list->visualRect(index), list->layoutDirection(), point) == Part::Button};
}

QListView* PeopleRowDelegate::NewList(QWidget* parent, QObject* clickFilter)
{
    auto* const list = new QListView(parent);
    list->setObjectName(QStringLiteral("mainView"));
    list->setItemDelegate(new PeopleRowDelegate(list));
    list->setUniformItemSizes(true);
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events reach the viewport and not the list itself, so the filter has to sit there.
    list->viewport()->installEventFilter(clickFilter);
    return list;
}

// The view becomes the parent and so owns the delegate. The cache's callback holds the view
// weakly, because a picture may arrive once the view is gone, and it repaints the whole viewport
// without looking for the row.
PeopleRowDelegate::PeopleRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view(view), avatars(
                                                 [view = QPointer<QAbstractItemView>(view)] {
                                                     if (view)
                                                         view->viewport()->update();
                                                 },
                                                 view)
{
}

PeopleRowDelegate::~PeopleRowDelegate() = default;

QSize PeopleRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Across the list as it is now, scroll bar or not.
    return {view->viewport()->width(), RowHeight};
}

// In a row from x = 0 that is 400 wide, right() is 399, so the button covers 281 to 390, and it
// starts 16 below the row's top. Asking for LeftToRight gives the place before mirroring.
QRect PeopleRowDelegate::ButtonRect(const QRect& row, Qt::LayoutDirection direction)
{
    return RowDirection(row, direction).Place({row.right() - ButtonWidth - 8, row.top() + (RowHeight - 32) / 2, ButtonWidth, 32});
}

// Goes by geometry alone, whatever the row holds. In that 400 wide row, x below 60 is the avatar
// and 60 to 280 the name; from 281 on it is the button within its height of 32, and otherwise the
// plain row. The button is tested first, so it wins where a narrow row makes the areas overlap.
PeopleRowDelegate::Part PeopleRowDelegate::PartAt(const QRect& row, Qt::LayoutDirection direction, const QPoint& point)
{
    if (!row.contains(point))
        return Part::None;
    const QPoint logical = RowDirection(row, direction).Logical(point);
    const QRect button = ButtonRect(row, Qt::LeftToRight);
    if (button.contains(logical))
        return Part::Button;
    if (logical.x() < row.left() + 8 + AvatarSide + 4)
        return Part::Avatar;
    if (logical.x() < button.left())
        return Part::Name;
    return Part::Row;
}

void PeopleRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant value = index.data(ItemRole);
    const QRect row = option.rect;
    const RowDirection direction(row, option.direction);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(60, 60, 60));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    const QRect button = ButtonRect(row, option.direction);
    const QRect logicalButton = ButtonRect(row, Qt::LeftToRight);
    if (value.canConvert<std::shared_ptr<UserFollowingTags>>()) {
        const auto tag = value.value<std::shared_ptr<UserFollowingTags>>();
        if (tag) {
            painter->setPen(Qt::white);
            direction.DrawUserText(*painter, row.adjusted(16, 0, -ButtonWidth - 16, 0), Qt::AlignVCenter | Qt::AlignLeft,
                                   tag->showingTitle());
            DrawButton(painter, button, tag->IsFollow() ? AppResources::social_following() : AppResources::social_follow(),
                       !tag->IsFollow());
        }
        painter->restore();
        return;
    }
    const std::shared_ptr<SimpleUser> user = UserOf(value);
    if (user) {
        const QRect logicalAvatar(row.left() + 8, row.top() + (RowHeight - AvatarSide) / 2, AvatarSide, AvatarSide);
        const QRect avatar = direction.Place(logicalAvatar);
        QPainterPath circle;
        circle.addEllipse(avatar);
        painter->fillPath(circle, QColor(70, 70, 70));
        const QString address = user->PhotoUrl().toString();
        // While there is no picture, the grey circle drawn above stands in for it.
        if (const QPixmap picture = avatars.Get(address, QSize(AvatarSide, AvatarSide)); !picture.isNull()) {
            painter->setClipPath(circle);
            painter->drawPixmap(avatar, picture);
            painter->setClipping(false);
        }
        // One rectangle serves both lines, the user name aligned to its top and the display name
        // to its bottom. With the button at 281 it runs from 67 to 272, which leaves 8 free before
        // the button.
        const QRect text(logicalAvatar.right() + 12, row.top() + 10, logicalButton.left() - logicalAvatar.right() - 20,
                         RowHeight - 20);
        painter->setPen(Qt::white);
        direction.DrawUserText(*painter, text, Qt::AlignTop | Qt::AlignLeft, user->usernameShowXAml());
        painter->setPen(QColor(170, 170, 170));
        direction.DrawUserText(*painter, text, Qt::AlignBottom | Qt::AlignLeft, user->name());
        // The signed-in user's own row gets no button; for others, an unset follow flag counts as
        // not following.
        if (!user->IsSelf()) {
            const bool following = user->Is_follow().value_or(false);
            DrawButton(painter, button, following ? AppResources::social_following() : AppResources::social_follow(),
                       !following);
        }
    }
    painter->restore();
}

} // namespace Quorbel
