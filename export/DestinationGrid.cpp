/*
 * Creates destination buttons of one uniform height and places the shown ones row by row.
 */
#include "export/DestinationGrid.h"

#include <QGridLayout>
#include <QPushButton>

namespace Quorbel::DestinationGrid {

QPushButton* Button(const QString& text, const char* name, QWidget* grid)
{
    auto* button = new QPushButton(text, grid);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(40);
    return button;
}

void Arrange(QGridLayout* grid, std::initializer_list<QPushButton*> buttons, int columns)
{
    int index = 0;
    for (QPushButton* button : buttons) {
        grid->removeWidget(button);
        // isHidden, not isVisible: before the parent is shown no button counts as visible, though
        // few are really hidden.
        if (button->isHidden())
            continue;
        grid->addWidget(button, index / columns, index % columns);
        ++index;
    }
}

} // namespace Quorbel::DestinationGrid
