#pragma once

#include <QSizeF>
#include <QString>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Quorbel {
namespace Controls {
class CicleSlider;
}
namespace Platform {
class ToolCanvas;
}
} // namespace Quorbel

namespace Quorbel::Editor {

// The frame the canvas tool pages share: a layout root filling the page, the
// canvas under all of it, and over its lowest BottomReserve units the bottom
// panel with the turning dial, a row of choices and Close and Done. The
// picture area the pages fit into leaves SideMargin on the left, right, top
// and above the panel. The widgets belong to the page.
class CanvasToolLayout {
public:
    static constexpr double SideMargin = 16;
    static constexpr double BottomReserve = 201;

    explicit CanvasToolLayout(QWidget& page);

    // Hands the frame's widgets to the page's members of the view's names.
    void Expose(QWidget*& layotRoot, Platform::ToolCanvas*& canvas, QWidget*& bottomGrid,
                Controls::CicleSlider*& rotateSlider, QWidget*& rbGrid, QPushButton*& close,
                QPushButton*& done) const;
    // A checkable choice of the row, carrying its tag as the view's tags do;
    // checking it calls checked with the button.
    QRadioButton* AddChoice(const QString& text, const QString& tag,
                            std::function<void(QRadioButton*)> checked);
    // The canvas over the whole root, the panel over its bottom.
    void Arrange();
    // The room for the picture: the root less the margins and the panel.
    QSizeF PictureArea() const;

    // The message shown when a page cannot set its picture up.
    static void ShowSetUpFailure();

    QWidget* LayotRoot;
    Platform::ToolCanvas* Canvas;
    QWidget* BottomGrid;
    Controls::CicleSlider* RotateSlider;
    QWidget* RBGrid;
    QHBoxLayout* Choices;
    QPushButton* Close;
    // Close and Done; what lies between them goes in at index 1.
    QHBoxLayout* Commands;
    QPushButton* Done;
};

} // namespace Quorbel::Editor
