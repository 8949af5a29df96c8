#include "core/async/ResumeContext.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace Quorbel::Detail {

QObject* ResumeContext::CurrentLoopObject()
{
    QThread* const thread = QThread::currentThread();
    QCoreApplication* const app = QCoreApplication::instance();
    // The UI thread counts as looping even before exec() runs: code there is
    // always called from the loop or from start-up code that enters it next.
    if (app && thread == app->thread())
        return app;
    // Every QThread gets a dispatcher, pool threads included, so a running
    // loop is what tells a thread that will deliver queued calls.
    if (QAbstractEventDispatcher* const dispatcher = thread->eventDispatcher(); dispatcher && thread->loopLevel() > 0)
        return dispatcher;
    return nullptr;
}

ResumeContext ResumeContext::Current()
{
    ResumeContext context;
    if (QObject* const target = CurrentLoopObject()) {
        context.m_target = target;
        context.m_inline = false;
    }
    return context;
}

void ResumeContext::Resume(std::coroutine_handle<> handle) const
{
    if (m_inline) {
        handle.resume();
        return;
    }
    QObject* const target = m_target.data();
    if (!target)
        return;
    if (target->thread() == QThread::currentThread()) {
        handle.resume();
        return;
    }
    QMetaObject::invokeMethod(target, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

} // namespace Quorbel::Detail
