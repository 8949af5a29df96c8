#pragma once

#include "platform/drawing/BlendModes.h"

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <cstdint>

// Pixel compositing of one layer onto what lies below it.
//
// Every mode that the W3C "Compositing and Blending Level 1" recommendation
// defines uses its formulas: the blend function B(cb, cs) on straight colour,
// mixed in by source-over, co = cs·(1 − αb) + cb·(1 − αs) + αs·αb·B(cb, cs)
// with αo = αs + αb − αs·αb (Multiply, Screen, Overlay, Darken, Lighten,
// ColorDodge, ColorBurn, HardLight, SoftLight, Difference, Exclusion, Hue,
// Saturation, Color, Luminosity). The others use the usual published
// formulas in the same mix:
//   LinearBurn   B = max(0, cb + cs − 1)
//   LinearDodge  B = min(1, cb + cs)
//   DarkenColor  B = whichever of cs, cb has the lower W3C luminosity
//   LighterColor B = whichever has the higher luminosity
//   VivifLight   B = ColorBurn(cb, 2cs) for cs ≤ ½, else ColorDodge(cb, 2cs − 1)
//   LinearLight  B = clamp(cb + 2cs − 1)
//   PinLight     B = min(cb, 2cs) for cs ≤ ½, else max(cb, 2cs − 1)
//   HardMix      B = 1 when cb + cs ≥ 1, else 0
//   Subtract     B = max(0, cb − cs)
//   Division     B = cb / cs clamped to 1 (0 ÷ 0 = 0, x ÷ 0 = 1)
//   Dissolve     a pixel of the layer replaces the backdrop, fully opaque,
//                where a threshold hashed from its surface position and a
//                fixed seed is below its alpha; elsewhere the backdrop stays
//   CutImage     the backdrop is multiplied, all four channels, by the
//                layer's alpha: it stays only where the layer is opaque
// Normal (and NonSeted) is plain source-over.
namespace LumetraC::Blending {

// Composites `count` premultiplied layer pixels onto `count` premultiplied
// backdrop pixels in place; `alpha` is the layer's own opacity (0..1) and
// (x, y) the surface position of the first pixel.
void CompositeRow(BlendModes mode, const QRgb* layer, QRgb* backdrop, int count, float alpha, int x, int y);

// Composites a whole premultiplied layer image onto the target with its
// top-left corner at `at`. Where QPainter's own composition mode computes the
// same formula (Normal, Multiply, Screen, Darken, Lighten, Overlay,
// HardLight, Difference, Exclusion, and CutImage as destination-in over the
// image's area) it is used, being vectorised; the other modes go through
// CompositeRow.
void CompositeImage(BlendModes mode, const QImage& layer, QImage& target, QPoint at, float alpha);

// The threshold Dissolve compares a pixel's alpha with, in [0, 1).
float DissolveThreshold(int x, int y);

} // namespace LumetraC::Blending
