#pragma once
// The effect page's side of its settings panel: which rows the chosen
// effect gets, in which order, and what each row's change does to the
// effect's parameter set before the preview is recomputed. Sliders report
// when they are let go (or moved by a click or a key), not while they move.
#include "effects-core/Parametrs.h"
#include "effects-core/settings/EffectSettingsControl.h"

#include <QLinearGradient>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Editor::Effects {

class EffectSettingsBinding {
public:
    // What the parameter table decided besides the parameter set.
    struct Flags {
        // The label of the effect's check box, if it has one.
        std::optional<QString> sliderNameChek;
        // The effect picks a shape icon ("Shears").
        bool ShearEffectIsworq = false;
        // The colours are a choice among swatches ("B&W").
        bool sunlesstanIsworq = false;
    };

    struct Page {
        // The user changed a setting: the effect no longer has its defaults.
        std::function<void()> SettingsChanged;
        // Recompute the preview with the changed parameter set.
        std::function<void()> Recompute;
        // A gradient swatch was chosen: redraw the full-size result with the
        // page's gradient, outside the preview queue.
        std::function<void()> Regrade;
    };

    EffectSettingsBinding(EffectSettingsControl& gridSettings, Parametrs& parametrs, Page page);
    ~EffectSettingsBinding();

    EffectSettingsBinding(const EffectSettingsBinding&) = delete;
    EffectSettingsBinding& operator=(const EffectSettingsBinding&) = delete;

    // Rebuilds the panel for the effect now in the parameter set; the
    // gradient is the page's own for "Gradient Color" (null otherwise),
    // which the colour handlers change.
    void PanelSetingsEffectSlider(const Flags& flags, QLinearGradient* gradientBrushChanges);

    // The handlers, public so that a host or a test can drive them as the
    // panel's elements do.
    void cb_Click(bool checked);
    void Effects_Checked(QAbstractButton* button);
    void Effects_Checked1(QAbstractButton* button);
    void Effect_Click(QAbstractButton* button);
    void Effect_PointerReleased(Controls::SliderControl* row);
    void gridSettings_ColorChanged(const ColorHundler& e);
    void gridSettings_MackupEvent(const MackupEventHundler& e);

private:
    void Changed();
    void Detach();

    EffectSettingsControl& m_grid;
    Parametrs& m_parametrs;
    Page m_page;
    QLinearGradient* m_gradient = nullptr;
    std::vector<QMetaObject::Connection> m_panelEvents;
};

}  // namespace Quorbel::Editor::Effects
