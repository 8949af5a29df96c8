#include "core/files/WriteFailures.h"

#include <QMutex>

namespace Quorbel::IO {

WriteFailures& WriteFailures::Instance()
{
    static WriteFailures instance;
    return instance;
}

void WriteFailures::Report(const WriteOutcome& outcome)
{
    static QMutex mutex;
    bool say = false;
    {
        const QMutexLocker lock(&mutex);
        say = !outcome.Ok() && (!m_failing || !m_saidAt.isValid() || m_saidAt.elapsed() >= RepeatAfterMs);
        m_failing = !outcome.Ok();
        if (say)
            m_saidAt.start();
    }
    if (say)
        emit Failed(outcome.failure, outcome.reason);
}

} // namespace Quorbel::IO
