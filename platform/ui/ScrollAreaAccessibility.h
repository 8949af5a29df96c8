#pragma once

namespace Quorbel::Platform {

// Scroll areas (QScrollArea, QGraphicsView and others without an accessible
// of their own) described as plain widgets whose children are their child
// widgets. Qt's own description of them answers a child by an index it does
// not check against the children it has now: a screen reader that counted
// the children just before a scroll bar hid asked for one that is gone and
// crashed the program.
class ScrollAreaAccessibility {
public:
    // Once, after the application object exists and before the first window shows.
    static void Install();
};

} // namespace Quorbel::Platform
