#pragma once

#include <QEasingCurve>

namespace Quorbel::Editor {

// The easing that pulls back a little before it moves: f(t) = t³ − A·t·sin(πt)
// with amplitude A = 0.5. EaseOut runs it backwards, so the value overshoots
// its end by about an eighth before it settles.
class BackEase {
public:
    BackEase() = delete;

    static constexpr double Amplitude = 0.5;

    static double EaseIn(double t);
    static QEasingCurve EaseOut();
};

} // namespace Quorbel::Editor
