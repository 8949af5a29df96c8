/*
 * Names a frame, registers it under that name at construction, and guards its popup pointer with a
 * QPointer.
 */
#include "shell/window/CoreFrame.h"

#include "shell/window/IPopup.h"
#include "shell/window/SuspensionManager.h"

#include <QUuid>

namespace Quorbel {

CoreFrame::CoreFrame(const QString& frameName, QWidget* parent)
    : Platform::Frame(parent),
      m_frameName(frameName.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : frameName)
{
    setObjectName(m_frameName);
    SuspensionManager::RegisterFrame(this, m_frameName);
}

CoreFrame::~CoreFrame() = default;

IPopup* CoreFrame::Popup() const
{
    return m_popupObject ? m_popup : nullptr;
}

void CoreFrame::SetPopup(IPopup* popup)
{
    m_popup = popup;
    // A popup that is no QObject casts to null here, and Popup() then returns null although
    // m_popup is set.
    m_popupObject = dynamic_cast<QObject*>(popup);
}

} // namespace Quorbel
