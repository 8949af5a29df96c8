#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Quorbel::Editor {

// Which group of tone options the adjust page shows.
enum class AdjustCategory : std::int32_t { Color = 0, Light = 1, Structure = 2 };

// The category a category button's tag names ("Color", "Light", "Structure");
// nothing for any other text.
std::optional<AdjustCategory> AdjustCategoryFromName(const QString& name);

} // namespace Quorbel::Editor
