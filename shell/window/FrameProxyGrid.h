#pragma once

#include "shell/window/CoreFrame.h"

#include <QWidget>

namespace Quorbel {

// A grid that holds one named CoreFrame and stands for it: every navigation
// member goes to the frame, and so do handlers of its navigation signals.
class FrameProxyGrid final : public QWidget {
    Q_OBJECT

public:
    explicit FrameProxyGrid(const QString& frameName, QWidget* parent = nullptr);

    CoreFrame* Frame;

    bool Navigate(const QString& pageType, const QVariant& parameter = {}) { return Frame->Navigate(pageType, parameter); }
    bool Navigate(const QString& pageType, const QVariant& parameter, const Platform::NavigationTransitionInfo& transition)
    {
        return Frame->Navigate(pageType, parameter, transition);
    }
    bool GoBack() { return Frame->GoBack(); }
    bool GoForward() { return Frame->GoForward(); }
    QString GetNavigationState() const { return Frame->GetNavigationState(); }
    void SetNavigationState(const QString& state) { Frame->SetNavigationState(state); }
    QList<Platform::PageStackEntry>& BackStack() { return Frame->BackStack(); }
    QList<Platform::PageStackEntry>& ForwardStack() { return Frame->ForwardStack(); }
    int BackStackDepth() const { return Frame->BackStackDepth(); }
    bool CanGoBack() const { return Frame->CanGoBack(); }
    bool CanGoForward() const { return Frame->CanGoForward(); }
    QString CurrentSourcePageType() const { return Frame->CurrentSourcePageType(); }
    Platform::Page* Content() const { return Frame->Content(); }

    // The proxy's frame; null for no proxy.
    static CoreFrame* ToCoreFrame(const FrameProxyGrid* proxy) { return proxy ? proxy->Frame : nullptr; }
};

} // namespace Quorbel
