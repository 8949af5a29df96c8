#pragma once

#include <QBrush>

namespace Quorbel::Editor::Effects {

// What EffectSettingsControl::MackupEvent carries: the fill of the colour
// swatch that was chosen (for the effect page's gradient swatches a linear
// gradient brush, for plain swatches a solid one).
struct MackupEventHundler {
    QBrush getColor;
};

}  // namespace Quorbel::Editor::Effects
