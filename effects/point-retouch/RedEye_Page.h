#pragma once

#include "effects/point-retouch/RingRetouchPage.h"

#include <vector>

namespace Quorbel::Editor::Effects {

// Removes red eye inside the ring: each press of the replace button corrects
// the current result there and records the circle; undo rebuilds the picture
// from the decoded input with the remaining circles.
class RedEye_Page : public RingRetouchPage {
    Q_OBJECT

public:
    explicit RedEye_Page(QWidget* parent = nullptr);

    std::vector<QPointF> pointsList;
    std::vector<double> radiusList;

    void replaceBtn_Click_1();

    // One engine call: src corrected into dst inside the circle; false when
    // the engine reports a failure.
    static bool ApplyEffect(Filterwerk::IEffectsWrapperStatics& engine, const QImage& src, QImage& dst, QPointF cord,
                            double rad);
    // The same on the circle's square of pixels, in place.
    static bool ApplyCircle(Filterwerk::IEffectsWrapperStatics& engine, QImage& pixels, QPointF cord, double rad);

protected:
    QString EffectName() const override { return QStringLiteral("effect_red_eye"); }
    int StepCount() const override { return int(pointsList.size()); }
    void PopStep() override;
    void ClearSteps() override;
    std::function<bool(QImage&)> ReplayBody(std::size_t count) override;
};

} // namespace Quorbel::Editor::Effects
