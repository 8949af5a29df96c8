/*
 * Turns explore items into buttons in one grid layout and passes each click on with its item. The
 * setter rebuilds the buttons and hands them to PlaceTiles, where the linear and the square card
 * differ. On a resize the square card works out its columns and tile size again and places the
 * same buttons anew, reading them back from the grid, which is the only record of them.
 */
#include "controls/navigation/NavigationTiles.h"

#include "api/records/community/ExploreDataItem.h"
#include "controls/text/ColorTextButton.h"
#include "shell/widgets/ButtonDressCheck.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace Quorbel {

NavigationTiles::NavigationTiles(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("ThisControl"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(static_cast<int>(SquareNavigationCard::GapPerColumn));
}

void NavigationTiles::set_MainButtonsDataModel(QList<std::shared_ptr<ExploreDataItem>> value)
{
    m_items = std::move(value);
    // takeAt gives up the layout item but not its widget, so both are deleted here.
    while (QLayoutItem* old = m_grid->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    QList<QWidget*> tiles;
    for (const auto& item : m_items) {
        // A null item gets no tile and leaves no gap, so tile positions can differ from positions
        // in m_items.
        if (!item)
            continue;
        auto* tile = new ColorTextButton(item->TitleToUpper(), QColor::fromString(item->title_colorHex()),
                                         QColor::fromString(item->colorHex()), this);
        tile->setObjectName(QStringLiteral("NavigationTile"));
        ButtonDressCheck::KeepWords(*tile);
        // The lambda shares ownership of the item, which therefore lives as long as the
        // connection.
        connect(tile, &QAbstractButton::clicked, this, [this, item] { emit CardClicked(this, item); });
        tiles << tile;
    }
    PlaceTiles(tiles);
    emit PropertyChanged(QStringLiteral("MainButtonsDataModel"));
}

void LinearNavigationCard::PlaceTiles(const QList<QWidget*>& tiles)
{
    for (int i = 0; i < tiles.size(); ++i)
        MainButtonsContrl()->addWidget(tiles.at(i), 0, i);
}

SquareNavigationCard::SquareNavigationCard(QWidget* parent) : NavigationTiles(parent) {}

SquareNavigationCard::Tiles SquareNavigationCard::TilesFor(double width, int columnCount)
{
    // With 2 columns asked for, a width of 400 gives 2 tiles of (400 - 12) / 2 = 194, and 620
    // gives 3 of (620 - 18) / 3, about 200.7.
    const int columns = columnCount + (width >= WideFrom ? 1 : 0);
    if (columns < 1)
        return {0, 0};
    return {columns, std::max(0.0, (width - GapPerColumn * columns) / columns)};
}

void SquareNavigationCard::set_MainBtnsItemWidth(double value)
{
    if (value == m_itemWidth)
        return;
    // Both values are stored before either signal, so a listener to one never reads a stale other.
    m_itemWidth = value;
    m_itemHeight = value / AspectRatio;
    emit PropertyChanged(QStringLiteral("MainBtnsItemWidth"));
    emit PropertyChanged(QStringLiteral("MainBtnsItemHeight"));
}

void SquareNavigationCard::resizeEvent(QResizeEvent* event)
{
    NavigationTiles::resizeEvent(event);
    MainButtonsContrl_SizeChanged(event->size().width());
}

void SquareNavigationCard::MainButtonsContrl_SizeChanged(double width)
{
    const Tiles tiles = TilesFor(width, NavigationCardColumnCount);
    const bool regrid = tiles.columns != m_columnCount;
    m_columnCount = tiles.columns;
    set_MainBtnsItemWidth(tiles.width);
    QList<QWidget*> placed;
    // Collected before any removal, because removing a widget shifts the indexes of those after
    // it.
    for (int i = 0; i < MainButtonsContrl()->count(); ++i)
        if (QWidget* tile = MainButtonsContrl()->itemAt(i)->widget())
            placed << tile;
    // Only a new column count moves tiles: from 2 to 3 columns, the third goes from row 1, column
    // 0 to row 0, column 2. Otherwise they keep their cells and only change size.
    if (regrid) {
        for (QWidget* tile : placed)
            MainButtonsContrl()->removeWidget(tile);
    }
    PlaceTiles(placed);
}

void SquareNavigationCard::PlaceTiles(const QList<QWidget*>& tiles)
{
    // Rounded down so that the tiles never add up to more than the width. Before the first resize
    // the size is still 0 by 0.
    const QSize size(static_cast<int>(std::floor(m_itemWidth)), static_cast<int>(std::floor(m_itemHeight)));
    // TilesFor can answer 0 columns, which would divide by zero below.
    const int columns = std::max(1, m_columnCount);
    for (int i = 0; i < tiles.size(); ++i) {
        tiles.at(i)->setFixedSize(size);
        if (MainButtonsContrl()->indexOf(tiles.at(i)) < 0)
            MainButtonsContrl()->addWidget(tiles.at(i), i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
    }
}

} // namespace Quorbel
