#pragma once
// For each effect title, the effects engine operation or operations that
// run it and where each argument comes from: the sliders, choices, colours,
// centre and overlays of the run's parameter set. Titles match exactly.
#include "effects-core/EffectRun.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace Quorbel {

class EffectOperationTable {
public:
    struct Row {
        // Overlay files the run loads first, in the order the operation
        // takes them (names under the overlay folder).
        QStringList overlayFiles;
        // Runs the effect; the overlays are loaded by then.
        std::function<void(EffectRun&)> run;
    };

    // The row of title, or nullptr for a title without one (the run then
    // leaves the destination as it is).
    static const Row* Find(const QString& title);

    // Every title with a row, in no particular order.
    static QStringList Titles();

    // "ms-appx:///Assets/overlays/" followed by the file name.
    static QString OverlayPath(const QString& file);

    // toMinV + ((value - minV) / (maxV - minV)) x (toMaxV - toMinV), in
    // single precision.
    static float MapValue(float value, float maxV, float minV, float toMaxV, float toMinV);
};

}  // namespace Quorbel
