#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QWidget;

namespace Quorbel::Platform {
class Frame;
}

namespace Quorbel::Imaging {
class RenderTargetBitmap;
}

namespace Quorbel {

// Element helpers: where an element lies in its window, and shortening a
// text until its label fits a width.
class FrameworkElementExt {
public:
    // The element's top-left corner in its window's coordinates, with the
    // element's own size.
    static QRect GetElementRect(const QWidget* element);

    // Cuts characters before the last five and puts "..." there until the
    // label fits the width; texts of six characters or fewer stay. Returns the
    // label's final text.
    static QString RedundantTextByWidthCentre(QLabel* tBlock, double TextBlockWidth);
    // The same cutting at the end: text + "..." until it fits.
    static QString RedundantTextByWidth(QLabel* tBlock, double TextBlockWidth);

    // The frame that hosts the element, walking up from its parent.
    static Platform::Frame* GetParentFrame(QWidget* element, bool includeElement = false);

    // Renders the element, stretched to width x height pixels (truncated; a
    // side of 0 is 1000), inside the root grid's test area. The element stays
    // in the viewbox it was rendered in; one that already has a parent is
    // refused with std::invalid_argument before anything is added.
    static QCoro::Task<std::shared_ptr<Imaging::RenderTargetBitmap>> RenderBitmapAsync(QWidget* renderTarget,
                                                                                      double width, double height);
    // The same; -1 for either side renders at 1000 x 1000.
    static QCoro::Task<std::shared_ptr<Imaging::RenderTargetBitmap>> RenderAsync(QWidget* uiElement, int scaledWidth,
                                                                                int scaledHeight);
    // The element's top-left corner in the coordinates of UElem, or of its
    // window when UElem is null.
    static QPoint GetElementPoint(const QWidget* element, const QWidget* UElem);
    // Visible for true, collapsed (taking no space) for false.
    static void SetVisibility(QWidget* elemnent, bool isVisible);

    // The width the label needs for its text.
    static int ActualWidth(const QLabel* tBlock);
};

} // namespace Quorbel
