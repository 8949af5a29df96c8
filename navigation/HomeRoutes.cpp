/*
 * Keeps the frame and the callback in function-local statics, created on first use and shared by
 * the whole process. The QPointer turns null by itself when the frame is destroyed; with no
 * callback set, opening the notifications does nothing.
 */
#include "navigation/HomeRoutes.h"

#include "platform/ui/Frame.h"

#include <QPointer>

namespace Quorbel {
namespace {

QPointer<Platform::Frame>& StoredBaseFrame()
{
    static QPointer<Platform::Frame> frame;
    return frame;
}

std::function<void()>& NotificationsOpener()
{
    static std::function<void()> opener;
    return opener;
}

} // namespace

Platform::Frame* HomeRoutes::BaseFrame() { return StoredBaseFrame(); }

void HomeRoutes::SetBaseFrame(Platform::Frame* frame) { StoredBaseFrame() = frame; }

void HomeRoutes::OpenNotifications()
{
    if (const auto& opener = NotificationsOpener())
        opener();
}

void HomeRoutes::SetNotificationsOpener(std::function<void()> opener) { NotificationsOpener() = std::move(opener); }

} // namespace Quorbel
