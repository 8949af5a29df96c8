#include "resources/IShopPackageIcons.h"

#include <mutex>

namespace Quorbel::Resources {
namespace {

std::mutex iconsLock;
std::shared_ptr<IShopPackageIcons> icons;

} // namespace

std::shared_ptr<IShopPackageIcons> IShopPackageIcons::Current()
{
    const std::lock_guard guard(iconsLock);
    return icons;
}

void IShopPackageIcons::SetCurrent(std::shared_ptr<IShopPackageIcons> value)
{
    const std::lock_guard guard(iconsLock);
    icons = std::move(value);
}

} // namespace Quorbel::Resources
