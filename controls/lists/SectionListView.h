#pragma once

#include "controls/lists/RefreshableListView.h"

namespace Quorbel {

// A pull-to-refresh list whose rows are a page's sections, each a widget put
// in its row (setIndexWidget) rather than an item the list draws. Assistive
// technology is shown those widgets and what lies on them, as on any page
// (platform/ui/ScrollAreaAccessibility.h), not the rows' empty cells.
class SectionListView : public RefreshableListView {
    Q_OBJECT
    Q_CLASSINFO("QuorbelAccessibleChildren", "widgets")

public:
    explicit SectionListView(QWidget* parent = nullptr);

    // The wheel's step, in pixels, as in a page that scrolls.
    static constexpr int WheelStep = 20;

protected:
    void updateGeometries() override;
};

} // namespace Quorbel
