#pragma once

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Quorbel::Editor {

// The frame the tool pages are built in: a root widget filling the page, its
// content in a column, and a header row with Close on the left and Done on
// the right (a page's own header buttons go between, AddToHeader).
struct ToolPageLayout {
    QWidget* Root = nullptr;
    QVBoxLayout* Column = nullptr;
    QHBoxLayout* Header = nullptr;
    QPushButton* Close = nullptr;
    QPushButton* Done = nullptr;

    static ToolPageLayout Build(QWidget& page);
    // A button of the page's own, just before Done.
    QPushButton* AddToHeader(const QString& text) const;
    // The page's work area: it takes the room the column has left.
    void AddContent(QWidget* area) const;
    // The same, with a fixed column either side of it.
    void AddContent(QWidget* left, QWidget* area, QWidget* right) const;
    // The row of a work area between two fixed columns, taking the room the
    // column has left; for pages that lay out their own column.
    static void AddContentRow(QBoxLayout& column, QWidget* left, QWidget* area, QWidget* right);

    // A checkable button of a group of modes: checking one unchecks the others.
    static QToolButton* ModeButton(const QString& text, QWidget* parent);
};

} // namespace Quorbel::Editor
