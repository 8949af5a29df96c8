#pragma once
// Makes a reduced preview level show the look the full picture gets, for the
// looks whose engine operation gives another look at another size.
//
// The pencil draws one stroke from every pixel, as long as a share of the
// picture's width, each darkening what it crosses by one step: a pixel of a
// level n times narrower is crossed by n times fewer strokes and ends far
// lighter. On such a level each stroke darkens by the step whose repeats
// follow the full picture's n-times-as-many repeats closest.
#include "effects-core/Parametrs.h"

#include <QString>

#include <cstdint>

namespace Quorbel {

class PreviewLevelFit {
public:
    // Adjusts param (the level's own copy) for a run of title on a level
    // levelWidth pixels wide of a picture finalWidth wide; the full level
    // and the looks that keep their look at any size are left as they are.
    static void FitToLevel(const QString& title, Parametrs& param, int32_t levelWidth, int32_t finalWidth);

    // The pencil's amount (the engine's argument) on a level `ratio` times
    // narrower than the picture whose amount is `amount`, for strokes of
    // this half length on the level (in its pixels).
    static float PencilAmount(float amount, double ratio, double halfLength);
};

}  // namespace Quorbel
