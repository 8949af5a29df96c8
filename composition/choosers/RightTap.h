#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace Quorbel::Choosers {

// A right tap on a desktop: a right click (or the context-menu key), or a
// press held still for LongPressMs by mouse or finger. The release that ends
// a long press is swallowed, so it is not also a tap. The position is in the
// widget's coordinates.
struct RightTap {
    static constexpr int LongPressMs = 600;
    static void Watch(QWidget* widget, std::function<void(QPoint)> handler);
};

} // namespace Quorbel::Choosers
