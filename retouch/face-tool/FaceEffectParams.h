#pragma once
// The face tool's presets: which settings an entry offers (the one slider of
// "Face Fix", the five colour buttons of "Suntan", none for the others) and
// the flags the page takes from them. Writing a set never touches the page:
// the page applies the answered flags itself for its own set, and the menu's
// thumbnail pass, which fills sets of its own, ignores them.
#include "effects-core/Parametrs.h"

#include <cstdint>

namespace Quorbel::Editor::FaceTool {

struct FacePreset {
    // Only the full-size level needs computing: the effect shows where it
    // is painted, never as a coarse whole-picture preview.
    bool mipmapMode = false;
    // The settings panel hides its blend row.
    bool collapseBlend = false;
    // The colour row is a choice of swatches ("Suntan").
    bool sunlesstanIsworq = false;
};

class FaceEffectParams {
public:
    // Rewrites the settings of param for entry itemInd of menu menuInd; what
    // it does not describe (the chosen colour, the centre, the overlays)
    // keeps its value. Throws std::out_of_range, with param unchanged, for a
    // position outside the catalogue.
    static FacePreset InitializeEffectsParams(int32_t menuInd, int32_t itemInd, Parametrs& param);

    // The slider of "Face Fix": start, minimum and maximum.
    static constexpr float FaceFixStart = 15;
    static constexpr int32_t FaceFixMin = 0;
    static constexpr int32_t FaceFixMax = 100;
};

}  // namespace Quorbel::Editor::FaceTool
