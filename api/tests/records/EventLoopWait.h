#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace Quorbel::Testing {

// Runs the event loop until done() holds or two seconds have passed; answers
// done().
template <typename Done>
bool WaitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace Quorbel::Testing
