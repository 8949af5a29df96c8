#pragma once

#include "controls/lists/RefreshableView.h"

namespace Quorbel {

// The pull-to-refresh grid: items flow left to right into rows.
class RefreshableGridView : public RefreshableView {
    Q_OBJECT

public:
    explicit RefreshableGridView(QWidget* parent = nullptr);
};

} // namespace Quorbel
