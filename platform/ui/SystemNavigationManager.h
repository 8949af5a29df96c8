#pragma once

#include "platform/ui/Visibility.h"

#include <QObject>

class QWidget;

namespace Quorbel::Platform {

// A request to go back from the window's own back button; a subscriber that
// consumes it sets Handled.
struct BackRequestedEventArgs {
    bool Handled = false;
};

// The window's navigation chrome: whether the window shows its own back
// button (pages set it as they become active: collapsed on the root page,
// visible above it), and the back request that button raises. The window
// starts without the button. UI thread only.
class SystemNavigationManager final : public QObject {
    Q_OBJECT

public:
    static SystemNavigationManager& GetForCurrentView();

    Visibility AppViewBackButtonVisibility() const { return m_visibility; }
    void SetAppViewBackButtonVisibility(Visibility visibility);

    // Raises BackRequested; answers whether a subscriber took the request.
    bool RequestBack(QObject* sender);

    // A window of its own whose content answers none of the main window's
    // back requests (the share window): the back keys pressed in it stay
    // its own. Every other window of the program sends them on, but for
    // dialogs and popup lists, which close themselves on Escape.
    static void KeepBackKeysIn(QWidget& window);
    static bool KeepsBackKeys(const QWidget& window);

signals:
    void AppViewBackButtonVisibilityChanged(Quorbel::Platform::Visibility visibility);
    void BackRequested(QObject* sender, Quorbel::Platform::BackRequestedEventArgs& args);

private:
    SystemNavigationManager() = default;

    Visibility m_visibility = Visibility::Collapsed;
};

} // namespace Quorbel::Platform
