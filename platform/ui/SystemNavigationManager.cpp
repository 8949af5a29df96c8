#include "platform/ui/SystemNavigationManager.h"

#include <QWidget>

namespace Quorbel::Platform {

SystemNavigationManager& SystemNavigationManager::GetForCurrentView()
{
    static SystemNavigationManager manager;
    return manager;
}

void SystemNavigationManager::SetAppViewBackButtonVisibility(Visibility visibility)
{
    if (visibility == m_visibility)
        return;
    m_visibility = visibility;
    emit AppViewBackButtonVisibilityChanged(visibility);
}

bool SystemNavigationManager::RequestBack(QObject* sender)
{
    BackRequestedEventArgs args;
    emit BackRequested(sender, args);
    return args.Handled;
}

namespace {

constexpr const char* KeepsBackKeysProperty = "quorbelKeepsBackKeys";

} // namespace

void SystemNavigationManager::KeepBackKeysIn(QWidget& window)
{
    window.setProperty(KeepsBackKeysProperty, true);
}

bool SystemNavigationManager::KeepsBackKeys(const QWidget& window)
{
    return window.property(KeepsBackKeysProperty).toBool();
}

} // namespace Quorbel::Platform
