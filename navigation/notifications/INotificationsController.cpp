/*
 * Keeps one controller for the process, null until installed, so callers must test Current.
 * Setting another releases only this slot's share of the old one.
 */
#include "navigation/notifications/INotificationsController.h"

namespace Quorbel {

namespace {

std::shared_ptr<INotificationsController>& Installed()
{
    static std::shared_ptr<INotificationsController> controller;
    return controller;
}

} // namespace

std::shared_ptr<INotificationsController> INotificationsController::Current()
{
    return Installed();
}

void INotificationsController::SetCurrent(std::shared_ptr<INotificationsController> controller)
{
    Installed() = std::move(controller);
}

} // namespace Quorbel
