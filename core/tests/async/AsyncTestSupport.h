#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace Quorbel::Testing {

inline bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Runs the UI thread's event loop until done() holds or the time runs out;
// answers whether done() held.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace Quorbel::Testing
