#pragma once

#include <QFlags>

namespace Quorbel::Editor {

// Which parts of a manipulation an item takes: a part left out reaches its
// handlers as no change (no pan on that axis, scale 1, no turn).
enum class ManipulationMode {
    None = 0,
    TranslateX = 1,
    TranslateY = 2,
    Rotate = 16,
    Scale = 32,
};
Q_DECLARE_FLAGS(ManipulationModes, ManipulationMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(ManipulationModes)

inline constexpr ManipulationModes AllManipulations{ManipulationMode::TranslateX, ManipulationMode::TranslateY,
                                                      ManipulationMode::Rotate, ManipulationMode::Scale};

} // namespace Quorbel::Editor
