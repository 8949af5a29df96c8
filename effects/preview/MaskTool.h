#pragma once

namespace Quorbel::Editor::Effects {

// The four ways the effect page limits an effect with its mask, one per mode
// button of the draw panel; the selected one doubles as the button's tag.
enum class MaskTool {
    Erase,          // strokes paint the source back over the effect
    Draw,           // strokes wipe that paint off again
    LinearGradient, // the effect fades out along a line
    RadialGradient, // the effect fades out around the middle
};

}  // namespace Quorbel::Editor::Effects
