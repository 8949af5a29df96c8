/*
 * Makes and fills the icon lists of the chooser pages. A tile is addressed by its row, and its
 * picture may arrive long after the tile was added. Each list therefore carries a generation
 * number as a dynamic property: Clear raises it, and a load started under an older number drops
 * its picture instead of putting it on whatever tile now has that row. Rows must stay put between
 * clears, so tiles are only appended.
 */
#include "composition/choosers/ChooserTiles.h"

#include "controls/lists/FittedCaptionDelegate.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "texts/NumberedName.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

namespace Quorbel::Choosers {
namespace {

constexpr const char* GenerationProperty = "quorbelTileGeneration";

// A list that was never cleared has no such property, which reads as 0.
int Generation(const QListWidget* list) { return list->property(GenerationProperty).toInt(); }

QListWidget* MakeList(QWidget* parent, const QString& objectName, QListView::Flow flow, bool wrap)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setViewMode(QListView::IconMode);
    list->setFlow(flow);
    list->setWrapping(wrap);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setSpacing(2);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setIconSize({96, 96});
    list->setItemDelegate(new FittedCaptionDelegate(list));
    return list;
}

// The parameters are taken by value because the coroutine outlives its caller, and the list by
// QPointer because it may be destroyed during the wait.
QCoro::Task<void> LoadIconAsync(QPointer<QListWidget> list, int generation, int row, QString address)
{
    std::shared_ptr<Imaging::BitmapImage> bitmap;
    try {
        auto getImageAsync = ImageCache::ImageDownloader::GetImageAsync(address);
        bitmap = co_await getImageAsync;
    } catch (...) {
        // A tile whose picture cannot be had keeps its caption alone.
        co_return;
    }
    if (!list || !bitmap || Generation(list) != generation)
        co_return;
    ChooserTiles::SetIcon(list, row, bitmap->Picture());
}

} // namespace

QListWidget* ChooserTiles::MakeGrid(QWidget* parent, const QString& objectName)
{
    return MakeList(parent, objectName, QListView::LeftToRight, true);
}

QListWidget* ChooserTiles::MakeStrip(QWidget* parent, const QString& objectName)
{
    QListWidget* list = MakeList(parent, objectName, QListView::LeftToRight, false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

void ChooserTiles::Clear(QListWidget* list)
{
    // Raised before the tiles go, so that loads still under way no longer match.
    list->setProperty(GenerationProperty, Generation(list) + 1);
    list->clear();
}

int ChooserTiles::Add(QListWidget* list, const QString& caption, const QString& kind)
{
    auto* item = new QListWidgetItem(caption, list);
    // The item's constructor has already put it in the list, so count() includes it: the first
    // tile is number 1.
    if (caption.isEmpty() && !kind.isEmpty())
        item->setData(Qt::AccessibleTextRole, NumberedName(kind, list->count()));
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The cell's size, not the size of what the tile holds so far: the
    // picture comes later.
    if (list->gridSize().isValid())
        item->setSizeHint(list->gridSize() - QSize(4, 4));
    return list->row(item);
}

void ChooserTiles::LoadIcon(QListWidget* list, int row, const QString& address)
{
    if (address.isEmpty())
        return;
    FireAndForget(LoadIconAsync(list, Generation(list), row, address));
}

void ChooserTiles::SetIcon(QListWidget* list, int row, const QImage& image)
{
    // Small thumbnails are drawn up to the tile: an icon only ever shrinks.
    if (QListWidgetItem* item = list->item(row); item && !image.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(
            image.scaled(list->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

void ChooserTiles::SetTileSize(QListWidget* list, int side)
{
    // A side of 64 gives cells of 72 by 88 and hints of 68 by 84. Anything below 16, negative
    // sizes of a very narrow page included, counts as 16.
    side = std::max(side, 16);
    list->setIconSize({side, side});
    // Fixed cells: with uniform item sizes a list would size every cell by
    // its first tile, whose picture may not have arrived yet.
    list->setGridSize({side + 8, side + 24});
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSizeHint(list->gridSize() - QSize(4, 4));
}

void ChooserTiles::SetMarked(QListWidget* list, int row, bool marked)
{
    // An empty brush brings the list's own background back.
    if (QListWidgetItem* item = list->item(row))
        item->setBackground(marked ? QBrush(QColor(0xE0, 0x2D, 0x8C, 0x90)) : QBrush());
}

} // namespace Quorbel::Choosers
