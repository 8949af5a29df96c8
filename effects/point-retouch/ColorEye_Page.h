#pragma once

#include "effects/point-retouch/RingRetouchPage.h"

#include <array>
#include <vector>

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Editor::Effects {

class EffectSettingsControl;

// Gives an iris a new colour inside the ring. Each press records the ring
// as a step; every run recolours all steps from the decoded input with the
// current hue and saturation, so a slider move recolours each eye once. After
// two eyes the ring and the replace button are withdrawn until an undo or a
// reset.
class ColorEye_Page : public RingRetouchPage {
    Q_OBJECT

public:
    explicit ColorEye_Page(QWidget* parent = nullptr);

    std::vector<QPointF> pointsList;
    std::vector<float> radiusList;
    // Hue (0 .. 360) and saturation (0 .. 100, 50 leaves it).
    std::array<float, 2> defaultValue{240, 70};
    EffectSettingsControl* gridSettings = nullptr;

    void replaceBtn_Click_1();
    void SliderValueChanges(Controls::SliderControl* row);

protected:
    QString EffectName() const override { return QStringLiteral("effect_color_eye"); }
    int StepCount() const override { return int(pointsList.size()); }
    void PopStep() override;
    void ClearSteps() override;
    std::function<bool(QImage&)> ReplayBody(std::size_t count) override;
    QImage ReplayBase() const override { return _sours_image; }
    QCoro::Task<void> OnPictureLoaded() override;
    bool OffersRing() const override { return pointsList.size() < 2; }

private:
    // Recolours every given step, in order, onto pixels.
    std::function<bool(QImage&)> Recolour(std::vector<QPointF> points, std::vector<float> radii) const;
};

} // namespace Quorbel::Editor::Effects
