#pragma once
// For each effect title, the engine calls that run it: the run of its look
// record (effects-core/looks/), which takes its arguments from the sliders,
// choices, colours, centre and overlays of the run's parameter set. Titles
// match exactly.
#include "effects-core/looks/LookRecord.h"

#include <QString>

namespace Quorbel {

class EffectOperationTable {
public:
    // The look of title if it runs anything, or nullptr (the run then
    // leaves the destination as it is): a title without a look, or a look
    // that runs nothing here ("Color Splash").
    static const LookRecord* Find(const QString& title);

    // "ms-appx:///Assets/overlays/" followed by the file name.
    static QString OverlayPath(const QString& file);

    // toMinV + ((value - minV) / (maxV - minV)) x (toMaxV - toMinV), in
    // single precision.
    static float MapValue(float value, float maxV, float minV, float toMaxV, float toMinV);
};

}  // namespace Quorbel
