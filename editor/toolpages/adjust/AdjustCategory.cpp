/*
 * Turns a button's tag text into a category by exact, case-sensitive comparison, so "color" in
 * lower case gives no value at all.
 */
#include "editor/toolpages/adjust/AdjustCategory.h"

namespace Quorbel::Editor {

std::optional<AdjustCategory> AdjustCategoryFromName(const QString& name)
{
    if (name == QStringLiteral("Color"))
        return AdjustCategory::Color;
    if (name == QStringLiteral("Light"))
        return AdjustCategory::Light;
    if (name == QStringLiteral("Structure"))
        return AdjustCategory::Structure;
    return std::nullopt;
}

} // namespace Quorbel::Editor
