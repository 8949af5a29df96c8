#include "resources/IShopResourceFiles.h"

#include <mutex>

namespace Quorbel::Resources {
namespace {

std::mutex filesLock;
std::shared_ptr<IShopResourceFiles> files;

} // namespace

std::shared_ptr<IShopResourceFiles> IShopResourceFiles::Current()
{
    const std::lock_guard guard(filesLock);
    return files;
}

void IShopResourceFiles::SetCurrent(std::shared_ptr<IShopResourceFiles> value)
{
    const std::lock_guard guard(filesLock);
    files = std::move(value);
}

} // namespace Quorbel::Resources
