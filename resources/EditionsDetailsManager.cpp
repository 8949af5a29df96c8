/*
 * Gives access to the packaged resource categories, one getter per ItemType. Each getter passes
 * its type to LocalResourceManager and returns that task unchanged, so results and failures come
 * straight from there.
 */
#include "resources/EditionsDetailsManager.h"

namespace Quorbel::Resources {

EditionsDetailsManager& EditionsDetailsManager::Instance()
{
    // Built on the first call, which the language makes safe across threads, and then shared by
    // every caller.
    static EditionsDetailsManager manager;
    return manager;
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetDrawBackgrounds() const
{
    // This getter is no coroutine itself: it hands on the task, and the caller awaits it directly.
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::DrawBackground);
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetLensFalres() const
{
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::LensFlare);
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetMasks() const
{
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Mask);
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetFrames() const
{
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Frame);
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetCollageFrames() const
{
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::CollageFrame);
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetSticker() const
{
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Clipart);
}

QCoro::Task<std::optional<Categories>> EditionsDetailsManager::GetCustomCollages() const
{
    return LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::CollageGrid);
}

} // namespace Quorbel::Resources
