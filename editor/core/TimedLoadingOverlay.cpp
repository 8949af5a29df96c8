/*
 * Shows the loading overlay on construction and cancels it in End, with a timer as the upper
 * limit.
 */
#include "editor/core/TimedLoadingOverlay.h"

#include "shell/window/AppModel.h"
#include "shell/window/RootGridPresenterLoadingExt.h"

#include <QTimer>

#include <exception>

namespace Quorbel::Editor {

TimedLoadingOverlay::TimedLoadingOverlay()
{
    if (!AppModel::IsInitialized())
        return;
    try {
        // The timer holds its own copy of the source, since it may fire after this object is gone.
        QTimer::singleShot(LimitMs, [limit = m_limit]() mutable { limit.Cancel(); });
        m_overlay = RootGridPresenterLoadingExt::ShowLoadingUntilCanceled({}, m_limit.Token());
    } catch (const std::exception&) {
        m_overlay.reset();
    }
}

TimedLoadingOverlay::~TimedLoadingOverlay()
{
    End();
}

void TimedLoadingOverlay::End()
{
    if (m_overlay)
        m_overlay->Cancel();
    // An emptied handle makes a second End, such as the destructor's, do nothing.
    m_overlay.reset();
}

} // namespace Quorbel::Editor
