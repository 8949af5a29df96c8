#include "social/photos/PhotoTileList.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/lists/RowDirection.h"
#include "core/net/ImageDownloader.h"
#include "shell/widgets/ThemeIcon.h"
#include "social/browser/PhotoActionIcons.h"
#include "social/photos/HeaderRowModel.h"
#include "social/photos/PhotoTileListAccessible.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

using PhotoRole = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<Photo>>;

constexpr int FooterHeight = 40;
constexpr int LikeWidth = 64;
constexpr int CommentWidth = 56;
constexpr int MoreWidth = 32;
constexpr int FollowWidth = 96;
constexpr int FollowHeight = 28;
constexpr int FollowMargin = 8;
constexpr int OtherBandHeight = 40;
constexpr int FooterIconGap = 4;

QCoro::Task<void> LoadPicture(QPointer<PhotoTileList> view, std::weak_ptr<const int> alive, QString address)
{
    ImageCache::ImageDownloader::Bitmap bitmap;
    try {
        bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
    } catch (...) {
        bitmap = nullptr; // the tile stays grey
    }
    if (!view || alive.expired())
        co_return;
    view->PictureArrived(address, bitmap ? QPixmap::fromImage(bitmap->Picture()) : QPixmap());
}

int Cost(const QPixmap& pixmap) { return std::max(1, pixmap.width() * pixmap.height() * 4 / 1024); }

int Whole(double value) { return std::isfinite(value) ? std::max(1, static_cast<int>(std::floor(value))) : 1; }

} // namespace

class PhotoTileList::Delegate final : public QStyledItemDelegate {
public:
    Delegate(PhotoTileList* view, bool withFooter) : QStyledItemDelegate(view), view(view), withFooter(withFooter) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The header's row takes the room a tile row could use, so no tile
        // goes beside it.
        if (HeaderRowModel::IsHeader(index))
            return {view->LayoutWidth(), view->HeaderHeight()};
        return view->TileSize() + QSize(view->Spacing(), view->Spacing());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (HeaderRowModel::IsHeader(index))
            return; // the header widget draws itself there
        PaintTile(painter, option, index);
        // The tile the keys act on, while the list holds them.
        if (option.state.testFlag(QStyle::State_HasFocus) && view->hasFocus()) {
            const QRect tile =
                RowDirection(option.rect, option.direction).Place({option.rect.topLeft(), view->TileSize()});
            painter->save();
            painter->setPen(QPen(option.palette.highlight().color(), 3));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(tile.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }

private:
    void PaintTile(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        // Laid out as for left to right from the cell's left, and placed for
        // the view's direction: right to left the tile sits at the cell's
        // right, the owner at the footer's right and the buttons at its left.
        const RowDirection cell(option.rect, option.direction);
        const auto zone = [&](Zone part) { return view->LogicalZone(option.rect, part, view->FollowLookAt(index)); };
        const QRect tile = cell.Place({option.rect.topLeft(), view->TileSize()});
        const QRect picture = withFooter ? tile.adjusted(0, 0, 0, -FooterHeight) : tile;
        painter->fillRect(picture, QColor(60, 60, 60));
        const std::shared_ptr<Photo> photo = view->PhotoAt(index);
        if (!photo) {
            if (const std::optional<OtherTile> other = view->OtherTileAt(index))
                PaintOther(painter, option, cell, zone(Zone::Picture), *other);
            return;
        }
        const QPixmap cover = view->Cover(photo->urlR640x640().toString(), picture.size());
        if (!cover.isNull())
            painter->drawPixmap(picture.topLeft(), cover);
        if (!withFooter)
            return;
        if (view->HeartShown(photo->id())) {
            QFont font = painter->font();
            font.setPixelSize(std::max(24, picture.height() / 4));
            painter->setFont(font);
            painter->setPen(QColor(0xF0, 0x0A, 0x87));
            painter->drawText(picture, Qt::AlignCenter, QStringLiteral("♥"));
            painter->setFont(option.font);
        }
        if (const FollowLook look = view->FollowLookAt(index); look != FollowLook::None) {
            const QRect button = cell.Place(zone(Zone::Follow));
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(look == FollowLook::Following ? QColor(0x2E, 0xB8, 0x72) : QColor(0x1E, 0x90, 0xFF));
            painter->drawRoundedRect(button, FollowHeight / 2.0, FollowHeight / 2.0);
            painter->setPen(Qt::white);
            painter->drawText(button, Qt::AlignCenter,
                              look == FollowLook::Following ? AppResources::social_following() : AppResources::social_follow());
            painter->restore();
        }
        const QRect footer(tile.left(), picture.bottom() + 1, tile.width(), FooterHeight);
        painter->fillRect(footer, option.palette.base());
        const QColor text = option.palette.text().color();
        painter->setPen(text);
        const QString owner = photo->mainUser() ? photo->mainUser()->username() : QString();
        cell.DrawUserText(*painter, zone(Zone::Owner).adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, owner);
        const bool liked = photo->IsLiked().value_or(false);
        PaintCount(painter, cell, zone(Zone::Like), FooterIcon(Zone::Like, liked), photo->likes_count().value_or(0));
        PaintCount(painter, cell, zone(Zone::Comment), FooterIcon(Zone::Comment, liked),
                   photo->comments_count().value_or(0));
        const QRect more = zone(Zone::More);
        FooterIcon(Zone::More, liked)
            .paint(painter, cell.Place(IconPlace(more, more.left() + (more.width() - FooterIconSize) / 2)));
    }

    // The footer's icon at left, upright in the middle of the zone.
    static QRect IconPlace(const QRect& zone, int left)
    {
        return {left, zone.top() + (zone.height() - FooterIconSize) / 2, FooterIconSize, FooterIconSize};
    }

    // An icon and its count side by side from the zone's start, centred in
    // the zone laid out left to right.
    static void PaintCount(QPainter* painter, const RowDirection& cell, const QRect& zone, const QIcon& icon, int count)
    {
        const QString number = QString::number(count);
        const int width = FooterIconSize + FooterIconGap + painter->fontMetrics().horizontalAdvance(number);
        const QRect place = IconPlace(zone, zone.left() + std::max(0, (zone.width() - width) / 2));
        icon.paint(painter, cell.Place(place));
        cell.DrawText(*painter,
                      QRect(place.right() + 1 + FooterIconGap, zone.top(),
                            std::max(0, zone.right() - place.right() - FooterIconGap), zone.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, number);
    }

    // The name from the band's start, the button at its end.
    void PaintOther(QPainter* painter, const QStyleOptionViewItem& option, const RowDirection& cell, const QRect& area,
                    const OtherTile& other) const
    {
        const QRect placed = cell.Place(area);
        const QPixmap cover = view->Cover(other.Picture, placed.size());
        if (!cover.isNull())
            painter->drawPixmap(placed.topLeft(), cover);
        painter->save();
        const QRect band(area.left(), area.bottom() - OtherBandHeight + 1, area.width(), OtherBandHeight);
        painter->fillRect(cell.Place(band), QColor(0, 0, 0, 150));
        QFontMetrics metrics(option.font);
        const int buttonWidth = metrics.horizontalAdvance(other.Button) + 24;
        const QRect button =
            cell.Place({band.right() - 8 - buttonWidth + 1, band.top() + (OtherBandHeight - 26) / 2, buttonWidth, 26});
        painter->setPen(Qt::white);
        cell.DrawUserText(*painter, band.adjusted(8, 0, -(buttonWidth + 16), 0), Qt::AlignLeft | Qt::AlignVCenter,
                          other.Title);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x1E, 0x90, 0xFF));
        painter->drawRoundedRect(button, 13, 13);
        painter->setPen(Qt::white);
        painter->drawText(button, Qt::AlignCenter, other.Button);
        painter->restore();
    }

    PhotoTileList* const view;
    const bool withFooter;
};

PhotoTileList::PhotoTileList(bool withFooter, QWidget* parent) : RefreshableListView(parent), withFooter(withFooter)
{
    PhotoTileListAccessible::Install();
    pictures.setMaxCost(PictureBudgetKiB);
    covers.setMaxCost(PictureBudgetKiB);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setItemDelegate(new Delegate(this, withFooter));
    if (withFooter)
        tile.setHeight(tile.height() + FooterHeight);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (releasedButton == Qt::LeftButton)
            PressZone(index, ZoneAt(index, released), PressedBy::Pointer);
    });
}

void PhotoTileList::PressZone(const QModelIndex& index, Zone zone, PressedBy by)
{
    emit ZoneClicked(index, zone, by);
    if (zone != Zone::Picture)
        return;
    if (std::shared_ptr<Photo> photo = PhotoAt(index))
        emit PhotoClicked(photo);
}

QList<PhotoTileList::Zone> PhotoTileList::ButtonZones(const QModelIndex& index) const
{
    const std::shared_ptr<Photo> photo = withFooter ? PhotoAt(index) : nullptr;
    if (!photo)
        return {};
    QList<Zone> zones;
    if (FollowLookAt(index) != FollowLook::None)
        zones << Zone::Follow;
    if (photo->mainUser() && !photo->mainUser()->username().isEmpty())
        zones << Zone::Owner;
    zones << Zone::Like << Zone::Comment << Zone::More;
    return zones;
}

QString PhotoTileList::ZoneName(const QModelIndex& index, Zone zone) const
{
    const std::shared_ptr<Photo> photo = PhotoAt(index);
    if (!photo)
        return {};
    switch (zone) {
    case Zone::Picture:
        return {};
    case Zone::Owner:
        return photo->mainUser() ? photo->mainUser()->username() : QString();
    case Zone::Like:
        return photo->IsLiked().value_or(false) ? LocalizedText("gen_unlike", "Unlike")
                                                : LocalizedText("gen_like", "Like");
    case Zone::Comment:
        // As the photo browser names its comment count.
        return NumberedName(LocalizedText("gen_comments", "Comments"), photo->comments_count().value_or(0));
    case Zone::More:
        return AppResources::gen_more();
    case Zone::Follow:
        return FollowLookAt(index) == FollowLook::Following ? AppResources::social_following()
                                                            : AppResources::social_follow();
    }
    return {};
}

void PhotoTileList::OpenButtonMenu(const QModelIndex& index)
{
    const QList<Zone> zones = ButtonZones(index);
    if (zones.isEmpty())
        return;
    if (!buttonMenu) {
        buttonMenu = new QMenu(this);
        buttonMenu->setObjectName(QStringLiteral("TileButtonMenu"));
    }
    buttonMenu->clear();
    const QPersistentModelIndex tile(index);
    for (const Zone zone : zones) {
        QAction* const action = buttonMenu->addAction(ZoneName(index, zone));
        if (zone == Zone::Like || zone == Zone::Comment || zone == Zone::More)
            action->setIcon(FooterIcon(zone, PhotoAt(index)->IsLiked().value_or(false)));
        // The entry acts once the menu has closed: the more button opens a
        // menu of its own.
        connect(action, &QAction::triggered, this, [this, tile, zone] {
            if (tile.isValid())
                PressZone(tile, zone, PressedBy::KeyOrReader);
        }, Qt::QueuedConnection);
    }
    const QRect picture = ZoneRect(index, Zone::Picture);
    buttonMenu->popup(viewport()->mapToGlobal(picture.isValid() ? picture.center() : visualRect(index).center()));
}

void PhotoTileList::keyPressEvent(QKeyEvent* event)
{
    // The arrows, Home, End and the page keys move the current tile as a
    // list does; Enter or Space clicks its picture, as a button's keys press
    // it, and the menu keys offer its buttons.
    const QModelIndex current = currentIndex();
    const bool menuKey = event->key() == Qt::Key_Menu
                         || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    const bool enter =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        && event->modifiers() == Qt::NoModifier;
    if (current.isValid() && !HeaderRowModel::IsHeader(current) && (menuKey || enter)) {
        if (menuKey)
            OpenButtonMenu(current);
        else
            PressZone(current, Zone::Picture, PressedBy::KeyOrReader);
        event->accept();
        return;
    }
    RefreshableListView::keyPressEvent(event);
}

void PhotoTileList::focusInEvent(QFocusEvent* event)
{
    RefreshableListView::focusInEvent(event);
    // Tabbed into with no current tile (it went with the model it was in:
    // a list makes one current by itself only the first time), the keys
    // start at the first tile, not at the header's row, whose widgets take
    // the focus themselves. A click makes its own tile current.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return;
    const QModelIndex current = currentIndex();
    if (!model() || (current.isValid() && !HeaderRowModel::IsHeader(current)))
        return;
    for (int row = 0; row < model()->rowCount(); ++row)
        if (const QModelIndex first = model()->index(row, 0); !HeaderRowModel::IsHeader(first)) {
            setCurrentIndex(first);
            return;
        }
}

void PhotoTileList::contextMenuEvent(QContextMenuEvent* event)
{
    // The windowing system may send the Menu key on as a context menu too,
    // after the key itself has opened the menu.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        RefreshableListView::contextMenuEvent(event);
        return;
    }
    if (!(buttonMenu && buttonMenu->isVisible()) && currentIndex().isValid()
        && !HeaderRowModel::IsHeader(currentIndex()))
        OpenButtonMenu(currentIndex());
    event->accept();
}

PhotoTileList::~PhotoTileList() = default;

void PhotoTileList::SetTileSize(QSizeF size, int spacing)
{
    const QSize whole(Whole(size.width()), Whole(size.height()));
    if (whole == tile && spacing == gap)
        return;
    tile = whole;
    gap = std::max(0, spacing);
    scheduleDelayedItemsLayout();
}

std::shared_ptr<Photo> PhotoTileList::PhotoAt(const QModelIndex& index) const
{
    return index.data(PhotoRole::ItemRole).value<std::shared_ptr<Photo>>();
}

QPixmap PhotoTileList::Picture(const QString& address)
{
    if (const QPixmap* held = pictures.object(address))
        return *held;
    if (!address.isEmpty() && !loading.contains(address) && !failed.contains(address)) {
        loading.insert(address);
        LoadPicture(this, lifetime, address);
    }
    return {};
}

void PhotoTileList::PictureArrived(const QString& address, const QPixmap& picture)
{
    loading.remove(address);
    if (picture.isNull()) {
        failed.insert(address);
        return;
    }
    pictures.insert(address, new QPixmap(picture), Cost(picture));
    viewport()->update();
}

void PhotoTileList::SetOtherTiles(OtherTileFn look)
{
    otherTiles = std::move(look);
    viewport()->update();
}

std::optional<PhotoTileList::OtherTile> PhotoTileList::OtherTileAt(const QModelIndex& index) const
{
    return otherTiles && !PhotoAt(index) && !HeaderRowModel::IsHeader(index) ? otherTiles(index) : std::nullopt;
}

void PhotoTileList::SetHeader(QWidget* value)
{
    if (header)
        header->removeEventFilter(this);
    header = value;
    if (!header)
        return;
    setUniformItemSizes(false);
    header->setParent(viewport());
    header->installEventFilter(this);
    header->show();
    scheduleDelayedItemsLayout();
}

int PhotoTileList::HeaderHeight() const
{
    if (!header)
        return 0;
    const int width = viewport()->width();
    return std::max(0, header->hasHeightForWidth() ? header->heightForWidth(width) : header->sizeHint().height());
}

void PhotoTileList::PlaceHeader()
{
    if (!header)
        return;
    const QModelIndex first = model() ? model()->index(0, 0) : QModelIndex();
    if (!HeaderRowModel::IsHeader(first)) {
        header->hide();
        return;
    }
    const QRect row = visualRect(first);
    header->setGeometry(0, row.top(), viewport()->width(), HeaderHeight());
    header->show();
}

bool PhotoTileList::eventFilter(QObject* watched, QEvent* event)
{
    // Rows of the header came or went, or grew: its row is measured again.
    if (watched == header && event->type() == QEvent::LayoutRequest
        && header->height() != HeaderHeight())
        scheduleDelayedItemsLayout();
    return RefreshableListView::eventFilter(watched, event);
}

void PhotoTileList::updateGeometries()
{
    RefreshableListView::updateGeometries();
    PlaceHeader();
}

void PhotoTileList::scrollContentsBy(int dx, int dy)
{
    RefreshableListView::scrollContentsBy(dx, dy);
    PlaceHeader();
}

void PhotoTileList::SetFollowLook(FollowLookFn look)
{
    followLook = std::move(look);
    viewport()->update();
}

PhotoTileList::FollowLook PhotoTileList::FollowLookAt(const QModelIndex& index) const
{
    const std::shared_ptr<Photo> photo = withFooter && followLook ? PhotoAt(index) : nullptr;
    return photo ? followLook(*photo) : FollowLook::None;
}

PhotoTileList::Zone PhotoTileList::ZoneAt(const QModelIndex& index, QPoint point) const
{
    for (const Zone zone : {Zone::Follow, Zone::Like, Zone::Comment, Zone::More, Zone::Owner})
        if (ZoneRect(index, zone).contains(point))
            return zone;
    return Zone::Picture;
}

QIcon PhotoTileList::FooterIcon(Zone zone, bool liked)
{
    switch (zone) {
    case Zone::Like:
        return PhotoActionIcons::Like(liked);
    case Zone::Comment:
        return ThemeIcon::Get(QStringLiteral("edit-comment"));
    case Zone::More:
        return ThemeIcon::Get(QStringLiteral("overflow-menu"));
    default:
        return {};
    }
}

QRect PhotoTileList::ZoneRect(const QModelIndex& index, Zone zone) const
{
    const QRect cell = visualRect(index);
    return RowDirection(cell, layoutDirection()).Place(LogicalZone(cell, zone, FollowLookAt(index)));
}

QRect PhotoTileList::LogicalZone(const QRect& cell, Zone zone, FollowLook follow) const
{
    const QRect whole(cell.topLeft(), tile);
    if (!withFooter)
        return zone == Zone::Picture ? whole : QRect();
    const QRect footer(whole.left(), whole.bottom() - FooterHeight + 1, whole.width(), FooterHeight);
    const int right = footer.right() + 1;
    switch (zone) {
    case Zone::Picture:
        return whole.adjusted(0, 0, 0, -FooterHeight);
    case Zone::More:
        return {right - MoreWidth, footer.top(), MoreWidth, FooterHeight};
    case Zone::Comment:
        return {right - MoreWidth - CommentWidth, footer.top(), CommentWidth, FooterHeight};
    case Zone::Like:
        return {right - MoreWidth - CommentWidth - LikeWidth, footer.top(), LikeWidth, FooterHeight};
    case Zone::Owner:
        return {footer.left(), footer.top(), std::max(0, footer.width() - MoreWidth - CommentWidth - LikeWidth),
                FooterHeight};
    case Zone::Follow:
        if (follow == FollowLook::None)
            return {};
        return {whole.right() + 1 - FollowMargin - FollowWidth, whole.top() + FollowMargin, FollowWidth, FollowHeight};
    }
    return {};
}

QPixmap PhotoTileList::Cover(const QString& address, QSize size)
{
    const QPixmap picture = Picture(address);
    if (picture.isNull() || size.isEmpty())
        return {};
    // Scaling is the costly part of a frame: each picture is scaled once
    // per tile size, not on every paint.
    const QPixmap* held = covers.object(address);
    if (!held || held->size() != size) {
        const QPixmap scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect middle((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                           size.height());
        auto cover = std::make_unique<QPixmap>(scaled.copy(middle));
        const QPixmap shown = *cover;
        covers.insert(address, cover.release(), Cost(shown));
        return shown;
    }
    return *held;
}

void PhotoTileList::ShowHeart(const QString& photoId, int ms)
{
    hearts.insert(photoId);
    viewport()->update();
    QTimer::singleShot(ms, this, [this, photoId] {
        hearts.remove(photoId);
        viewport()->update();
    });
}

void PhotoTileList::mousePressEvent(QMouseEvent* event)
{
    // A list view scrolls a pressed item into view once no double click can
    // follow. A tile is often taller than the room under a header: the card
    // whose foot button was pressed would jump to its top, away from under
    // the pointer, and its menu open over another card. Keys still scroll to
    // the item they make current.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    RefreshableListView::mousePressEvent(event);
    setAutoScroll(scrolls);
}

void PhotoTileList::mouseReleaseEvent(QMouseEvent* event)
{
    // The clicked signal carries no position; the zone is the release's.
    released = event->position().toPoint();
    releasedButton = event->button();
    RefreshableListView::mouseReleaseEvent(event);
}

int PhotoTileList::LayoutWidth() const
{
    // The list view wraps a row whose last tile would end on the viewport's
    // last pixel column, so that column is no room for tiles.
    return std::max(0, viewport()->width() - 1);
}

bool PhotoTileList::viewportEvent(QEvent* event)
{
    // The viewport, not the list, is what the tiles share: a scroll bar that
    // comes or goes changes its width alone.
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->oldSize().width() != resize->size().width())
            emit ViewportWidthChanged(LayoutWidth());
        if (resize->oldSize().height() != resize->size().height())
            emit ViewportHeightChanged(resize->size().height());
    }
    return RefreshableListView::viewportEvent(event);
}

} // namespace Quorbel
