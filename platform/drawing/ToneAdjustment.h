#pragma once

#include "platform/drawing/ToneSettings.h"

#include <QImage>

// The colour brush's tonal adjustment, also used by the automatic
// adjustment, so that the values it reports reproduce its picture.
namespace LumetraC::ToneAdjustment {

// The tone curve applied to each colour channel (0..1): brightness as a gamma
// (γ = 2^(−1.5·b), so positive values brighten without clipping), contrast
// as a slope of 2^(1.5·k) about middle grey, then shadows lifting
// (or deepening) the dark tones by 0.35·s·(1 − c)³ and highlights the light
// ones by 0.35·h·c³.
float ToneCurve(float c, const ToneSettings& settings);

// The picture with all settings applied, in this order: blur (Gaussian,
// σ = BlurValue/100 × 5 % of the longer side), sharpen (unsharp mask of
// strength SharpenValue/100 × 1.5), the tone curve, temperature and tint
// (channel gains), saturation and hue (luma-preserving matrices), colorize
// (the colour's luma in the chosen hue), grey, and a vignette darkening the
// corners by up to 85 %.
QImage Apply(const QImage& picture, const ToneSettings& settings);

} // namespace LumetraC::ToneAdjustment
