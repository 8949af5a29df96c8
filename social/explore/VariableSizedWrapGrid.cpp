#include "social/explore/VariableSizedWrapGrid.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace Quorbel {

namespace {

int Span(const QWidget* item, const char* name)
{
    bool ok = false;
    const int value = item ? item->property(name).toInt(&ok) : 0;
    return ok && value > 0 ? value : 1;
}

} // namespace

VariableSizedWrapGrid::VariableSizedWrapGrid(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

VariableSizedWrapGrid::~VariableSizedWrapGrid()
{
    qDeleteAll(items);
}

void VariableSizedWrapGrid::SetSpans(QWidget* item, int columns, int rows)
{
    item->setProperty(ColumnSpanProperty, columns);
    item->setProperty(RowSpanProperty, rows);
}

int VariableSizedWrapGrid::ColumnSpan(const QWidget* item) { return Span(item, ColumnSpanProperty); }
int VariableSizedWrapGrid::RowSpan(const QWidget* item) { return Span(item, RowSpanProperty); }

void VariableSizedWrapGrid::addItem(QLayoutItem* item) { items.push_back(item); }

QLayoutItem* VariableSizedWrapGrid::itemAt(int index) const
{
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QLayoutItem* VariableSizedWrapGrid::takeAt(int index)
{
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

int VariableSizedWrapGrid::Place(int width, QList<QRect>* cells) const
{
    const int fit = std::max(1, width / std::max(1, ItemSize.width()));
    const int columns = MaximumColumns > 0 ? std::min(MaximumColumns, fit) : fit;
    // taken[row][column]
    QList<QList<bool>> taken;
    const auto free = [&](int row, int column, int across, int down) {
        for (int r = row; r < row + down; ++r)
            for (int c = column; c < column + across; ++c)
                if (r < taken.size() && taken[r][c])
                    return false;
        return true;
    };
    int rows = 0;
    for (QLayoutItem* item : items) {
        const int across = std::min(columns, ColumnSpan(item->widget()));
        const int down = RowSpan(item->widget());
        for (int row = 0;; ++row) {
            int column = 0;
            while (column + across <= columns && !free(row, column, across, down))
                ++column;
            if (column + across > columns)
                continue;
            while (taken.size() < row + down)
                taken.push_back(QList<bool>(columns, false));
            for (int r = row; r < row + down; ++r)
                for (int c = column; c < column + across; ++c)
                    taken[r][c] = true;
            if (cells)
                cells->push_back(QRect(column, row, across, down));
            rows = std::max(rows, row + down);
            break;
        }
    }
    return rows;
}

QSize VariableSizedWrapGrid::sizeHint() const
{
    const int columns = MaximumColumns > 0 ? MaximumColumns : 1;
    return {columns * ItemSize.width(), Place(columns * ItemSize.width(), nullptr) * ItemSize.height()};
}

int VariableSizedWrapGrid::heightForWidth(int width) const
{
    return Place(width, nullptr) * ItemSize.height();
}

void VariableSizedWrapGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QList<QRect> cells;
    Place(rect.width(), &cells);
    for (int i = 0; i < items.size() && i < cells.size(); ++i) {
        const QRect cell = cells.at(i);
        items.at(i)->setGeometry(QRect(rect.left() + cell.x() * ItemSize.width(), rect.top() + cell.y() * ItemSize.height(),
                                       cell.width() * ItemSize.width(), cell.height() * ItemSize.height()));
    }
}

} // namespace Quorbel
