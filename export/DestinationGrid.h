#pragma once

#include <QString>

#include <initializer_list>

class QGridLayout;
class QPushButton;
class QWidget;

namespace Quorbel::DestinationGrid {

// A destination button of a share popup, named for the tests and the drive
// scenarios.
QPushButton* Button(const QString& text, const char* name, QWidget* grid);

// Lays the shown buttons out in order, the given number to a row; hidden
// ones leave no gap.
void Arrange(QGridLayout* grid, std::initializer_list<QPushButton*> buttons, int columns);

} // namespace Quorbel::DestinationGrid
