#pragma once

#include "platform/drawing/ToneSettings.h"

#include <QString>

#include <optional>

namespace Quorbel::Editor::AdjustTones {

// Stores a slider position v into the tone value its tag names, scaled as
// that value is kept (percent for the -1..1 values, 1 + v/100 for saturation,
// as is for the others). False, and nothing stored, for an unknown tag.
bool Store(LumetraC::ToneSettings& tones, const QString& tag, double v);
// The slider position that shows the tone value a tag names; a colorize
// value below the slider's 0 (off) shows as 0.
double Shown(const LumetraC::ToneSettings& tones, const QString& tag);
// The values of a freshly opened page: contrast and brightness may come in
// percent from the opener; a missing one counts as 0.
LumetraC::ToneSettings Initial(std::optional<double> contrastPercent, std::optional<double> brightnessPercent);
// Every value at its neutral, as Reset leaves them.
LumetraC::ToneSettings Neutral();

} // namespace Quorbel::Editor::AdjustTones
