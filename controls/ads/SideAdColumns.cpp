/*
 * Puts content in a row between two fixed-width columns that start hidden.
 */
#include "controls/ads/SideAdColumns.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace Quorbel {

QWidget* BetweenSideAds(QWidget* left, QWidget* content, QWidget* right, int width)
{
    for (QWidget* const side : {left, right}) {
        side->setFixedWidth(width);
        auto* holder = new QVBoxLayout(side);
        holder->setContentsMargins(0, 0, 0, 0);
        side->hide();
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    // Only the content stretches, so it takes the width the columns leave, and the whole row while
    // they are hidden.
    layout->addWidget(content, 1);
    layout->addWidget(right);
    return row;
}

} // namespace Quorbel
