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
    bool first = false;
    {
        const QMutexLocker lock(&mutex);
        first = !outcome.Ok() && !m_failing;
        m_failing = !outcome.Ok();
    }
    if (first)
        emit Failed(outcome.failure, outcome.reason);
}

} // namespace Quorbel::IO
