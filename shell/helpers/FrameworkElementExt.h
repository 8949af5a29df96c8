#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace Quorbel::Platform {
class Frame;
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

    // The width the label needs for its text.
    static int ActualWidth(const QLabel* tBlock);
};

} // namespace Quorbel
