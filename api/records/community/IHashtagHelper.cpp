/*
 * Keeps one helper for the whole program behind a mutex. Current returns its own shared pointer,
 * so a helper replaced meanwhile lives on while a caller holds it.
 */
#include "api/records/community/IHashtagHelper.h"

#include <mutex>

namespace Quorbel {
namespace {

std::mutex helperLock;
std::shared_ptr<IHashtagHelper> helper;

} // namespace

std::shared_ptr<IHashtagHelper> IHashtagHelper::Current()
{
    const std::lock_guard guard(helperLock);
    return helper;
}

void IHashtagHelper::SetCurrent(std::shared_ptr<IHashtagHelper> value)
{
    const std::lock_guard guard(helperLock);
    helper = std::move(value);
}

} // namespace Quorbel
