#pragma once

#include "shell/window/CoreFrame.h"
#include "shell/window/IPopup.h"
#include "shell/popups/OnCloseEventArgs.h"

namespace Quorbel {

// A frame laid on the root grid that shows whole pages as a popup. It is its
// own popup: going back in it with no history left closes it. A closed frame
// leaves the grid and deletes itself.
class PopupFrame : public CoreFrame, public IPopup {
    Q_OBJECT

public:
    explicit PopupFrame(const QString& frameName = {});

    // A frame without a name, already on the root grid.
    static PopupFrame* CreatePopFrame();

    virtual void ShowOnRoot();
    // Handlers always hear Ok false: a frame has no confirming close.
    void Close(OnCloseEventArgs e);
    void Close() override { Close(OnCloseEventArgs{}); }
    bool IsOpen() const { return m_open; }

signals:
    void OnClose(QObject* sender, Quorbel::OnCloseEventArgs& e);

private:
    bool m_open = false;
};

} // namespace Quorbel
