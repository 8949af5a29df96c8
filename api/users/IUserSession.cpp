/*
 * Keeps one process-wide session pointer in an atomic and never deletes what it points to.
 */
#include "api/users/IUserSession.h"

#include <atomic>

namespace Quorbel {

namespace {
std::atomic<IUserSession*> current{nullptr};
}

IUserSession* IUserSession::Current()
{
    return current.load();
}

void IUserSession::SetCurrent(IUserSession* session)
{
    current.store(session);
}

} // namespace Quorbel
