#pragma once

namespace Quorbel::Platform {

// Scroll areas (QScrollArea, QGraphicsView and others without an accessible
// of their own) described as plain widgets whose children are their child
// widgets. Qt's own description of them answers a child by an index it does
// not check against the children it has now: a screen reader that counted
// the children just before a scroll bar hid asked for one that is gone and
// crashed the program.
//
// An item view whose rows hold widgets rather than items (a page's sections
// laid in a list for its scrolling and its pull to refresh) says so by its
// class's Q_CLASSINFO(ScrollAreaAccessibility::ChildrenInfo, "widgets"), and
// is described the same way: Qt describes an item view by its cells alone,
// named from the model, and leaves out the widgets put in them
// (setIndexWidget), so nothing on them could be found or pressed.
class ScrollAreaAccessibility {
public:
    static constexpr const char* ChildrenInfo = "QuorbelAccessibleChildren";
    // Once, after the application object exists and before the first window shows.
    static void Install();
};

} // namespace Quorbel::Platform
