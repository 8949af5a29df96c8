#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace Quorbel::Platform::Testing {

// Runs the UI thread's event loop until done() holds or five seconds pass;
// answers whether done() held.
inline bool PumpUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

} // namespace Quorbel::Platform::Testing
