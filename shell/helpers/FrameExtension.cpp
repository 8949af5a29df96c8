#include "shell/helpers/FrameExtension.h"

#include "platform/ui/Frame.h"

namespace Quorbel {

QWidget* FrameExtension::GetParent(const QObject* elem)
{
    if (!elem)
        return nullptr;
    // A widget's parent is both its logical and its visual parent; other
    // objects hang off whatever widget owns them.
    return qobject_cast<QWidget*>(elem->parent());
}

Platform::Frame* FrameExtension::GetParentFrame(QWidget* elem, bool includeElement)
{
    if (!elem)
        return nullptr;
    if (includeElement) {
        if (auto* frame = qobject_cast<Platform::Frame*>(elem))
            return frame;
    }
    for (QWidget* parent = GetParent(elem); parent; parent = GetParent(parent)) {
        if (auto* frame = qobject_cast<Platform::Frame*>(parent))
            return frame;
    }
    return nullptr;
}

} // namespace Quorbel
