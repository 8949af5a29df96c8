/*
 * Mirrors a paged listing as icon tiles and asks it for further pages as room or scrolling calls
 * for them. Show connects the listing's inserted rows to AddTiles, and AskForMore decides whether
 * another page is due after a load, a scroll or a resize. Tile rows and listing rows have to stay
 * equal, since tiles, thumbnails and the signals are all addressed by row number.
 */
#include "import/network/CloudFolderGrid.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModelBase.h"

#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace Quorbel::Import {

CloudFolderGrid::CloudFolderGrid(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    // Users cannot drag tiles about, which would part a tile from its listing row.
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setWordWrap(true);
    setSpacing(2);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit Tapped(row(item)); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == verticalScrollBar()->maximum())
            AskForMore();
    });
}

void CloudFolderGrid::Show(std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing, TileFor tileFor)
{
    // The previous listing may live on with another owner and still add rows; cut off first, it
    // cannot put tiles into the new listing's grid. On the first call both connections are empty
    // and this does nothing.
    disconnect(m_rows);
    disconnect(m_loaded);
    clear();
    m_shown = std::move(listing);
    m_tileFor = std::move(tileFor);
    if (!m_shown)
        return;
    m_rows = connect(m_shown.get(), &QAbstractItemModel::rowsInserted, this,
                     [this](const QModelIndex&, int first, int last) { AddTiles(first, last); });
    // Once a page's tiles are laid out, a grid they do not fill asks for
    // the next one: no scrolling would ever reach its end.
    m_loaded = connect(m_shown.get(), &Network::DataModel::NetworkDataModelBase::ItemsLoaded, this,
                       [this] { QTimer::singleShot(0, this, &CloudFolderGrid::AskForMore); });
    // Takes over rows loaded before the listing was shown. An empty listing passes a last row of
    // -1, so the loop does not run.
    AddTiles(0, m_shown->rowCount() - 1);
    AskForMore();
}

void CloudFolderGrid::AddTiles(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const Tile tile = m_tileFor(row);
        auto* item = new QListWidgetItem(tile.name);
        if (tile.folder)
            item->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
        // While m_side is still 0 this hint is empty; SetTileSide later goes over the existing
        // tiles and corrects it.
        item->setSizeHint(QSize(static_cast<int>(m_side), static_cast<int>(m_side)));
        insertItem(row, item);
        // Emitted after the insertion, so a handler can already reach the tile by its row.
        emit TileAdded(row);
    }
}

void CloudFolderGrid::AskForMore()
{
    if (!m_shown || !m_shown->canFetchMore({}))
        return;
    const QScrollBar* bar = verticalScrollBar();
    // A page is due when there are no tiles, when they all fit without scrolling (maximum 0), or
    // when the bar is at its end.
    if (count() == 0 || bar->maximum() == 0 || bar->value() == bar->maximum())
        m_shown->fetchMore({});
}

void CloudFolderGrid::SetThumb(int row, const QImage& thumb)
{
    // A row with no tile gives null here, and its picture is dropped.
    if (QListWidgetItem* tile = item(row))
        tile->setIcon(QIcon(QPixmap::fromImage(thumb)));
}

// Fractions are cut off and a name line costs 24 pixels of picture height: a side of 140.6 gives
// 140 x 116 icons in 144 x 144 cells, or 140 x 140 icons without names. Sides under 24 stop at
// height 0.
void CloudFolderGrid::SetTileSide(double side)
{
    m_side = side;
    const int whole = static_cast<int>(side);
    const int nameLine = m_names ? 24 : 0;
    const QSize icon(whole, qMax(0, whole - nameLine));
    setIconSize(icon);
    setGridSize(QSize(whole + 4, whole + 4));
    for (int row = 0; row < count(); ++row)
        item(row)->setSizeHint(QSize(whole, whole));
}

void CloudFolderGrid::ShowNames(bool shown)
{
    m_names = shown;
    // Before the first SetTileSide there is no side to apply; that call will read the stored flag.
    if (m_side > 0)
        SetTileSide(m_side);
}

void CloudFolderGrid::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // A larger grid may now show all its tiles without a scroll bar, so no scrolling would trigger
    // the next page.
    AskForMore();
}

IDataModel* PageModelFor(Network::DataModel::NetworkDataModelBase& listing)
{
    using Network::DataModel::DataModelPageAdapter;
    // Looks for an adapter among the direct children of the listing's States() object, so that
    // repeated calls can share one.
    auto* adapter = listing.States()->findChild<DataModelPageAdapter*>(QString(), Qt::FindDirectChildrenOnly);
    return adapter ? adapter : new DataModelPageAdapter(listing);
}

} // namespace Quorbel::Import
