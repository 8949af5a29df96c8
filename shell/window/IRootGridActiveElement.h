#pragma once

class QWidget;

namespace Quorbel {

// Told when the layer stack of the root grid changes around the element's
// layer, with the layer that caused the change.
class IRootGridActiveElement {
public:
    virtual ~IRootGridActiveElement() = default;
    virtual void RootGridItemActived(QWidget* element) = 0;
    virtual void RootGridItemDeactived(QWidget* element) = 0;
};

} // namespace Quorbel
