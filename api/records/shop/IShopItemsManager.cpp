/*
 * Holds the single process-wide manager behind one mutex; a reader gets its own shared pointer, so
 * replacing the manager does not destroy it under that reader.
 */
#include "api/records/shop/IShopItemsManager.h"

#include <mutex>

namespace Quorbel {
namespace {

std::mutex managerLock;
std::shared_ptr<IShopItemsManager> manager;

} // namespace

std::shared_ptr<IShopItemsManager> IShopItemsManager::Current()
{
    const std::lock_guard guard(managerLock);
    return manager;
}

void IShopItemsManager::SetCurrent(std::shared_ptr<IShopItemsManager> value)
{
    const std::lock_guard guard(managerLock);
    manager = std::move(value);
}

} // namespace Quorbel
