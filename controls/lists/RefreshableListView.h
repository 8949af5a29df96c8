#pragma once

#include "controls/lists/RefreshableView.h"

namespace Quorbel {

// The pull-to-refresh list; it also tells pages of its scrolling.
class RefreshableListView : public RefreshableView {
    Q_OBJECT

public:
    explicit RefreshableListView(QWidget* parent = nullptr);

signals:
    // The list's scrolling, for pages that fold a banner or load on scroll.
    void ScrollView_Changed(QObject* sender);
};

} // namespace Quorbel
