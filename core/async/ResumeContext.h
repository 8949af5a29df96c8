#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>

namespace Quorbel::Detail {

// Where a suspended coroutine continues once what it awaits has ended: on the
// thread that awaited, when that thread runs an event loop (the UI thread, or a
// worker thread inside its loop); otherwise (a pool thread, a plain
// std::thread) inline, on the thread that ends the awaited operation.
class ResumeContext {
public:
    // The context of the calling thread.
    static ResumeContext Current();

    // An object living in the calling thread that can receive queued calls, or
    // null when the calling thread runs no event loop.
    static QObject* CurrentLoopObject();

    // Resumes at once when called on the awaiting thread or when the awaiting
    // thread has no event loop; otherwise queues the resumption to that
    // thread. A coroutine whose thread has gone away is not resumed: running
    // its rest on a foreign thread would be worse than leaving it suspended.
    void Resume(std::coroutine_handle<> handle) const;

private:
    QPointer<QObject> m_target;
    bool m_inline = true;
};

} // namespace Quorbel::Detail
