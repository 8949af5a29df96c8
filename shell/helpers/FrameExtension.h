#pragma once

#include <QWidget>

namespace Quorbel::Platform {
class Frame;
}

namespace Quorbel {

// Walks up the element tree.
class FrameExtension {
public:
    // The element's parent element; nothing for no element or a window.
    static QWidget* GetParent(const QObject* elem);
    // The nearest frame above the element (the element itself with
    // includeElement); nothing when there is none.
    static Platform::Frame* GetParentFrame(QWidget* elem, bool includeElement);
};

} // namespace Quorbel
