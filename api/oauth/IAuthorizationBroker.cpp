#include "api/oauth/IAuthorizationBroker.h"

#include <mutex>

namespace Quorbel {

namespace {

std::mutex currentMutex;
std::shared_ptr<IAuthorizationBroker> current;

} // namespace

std::shared_ptr<IAuthorizationBroker> IAuthorizationBroker::Current()
{
    const std::lock_guard lock(currentMutex);
    return current;
}

void IAuthorizationBroker::SetCurrent(std::shared_ptr<IAuthorizationBroker> broker)
{
    const std::lock_guard lock(currentMutex);
    current = std::move(broker);
}

} // namespace Quorbel
