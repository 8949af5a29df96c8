/*
 * Turns the filled parts of a parameter set into settings rows and writes the user's changes back
 * into that set. PanelSetingsEffectSlider clears the old panel, builds rows according to which
 * optional lists are set and what the flags say, and connects them to the handlers. A handler
 * reports through Changed, updates m_parametrs or the page's gradient, and then asks the page to
 * recompute or, for a gradient swatch, to regrade. The grid, the parameter set and the gradient
 * are not owned here, so they must outlive the binding's use of them.
 */
#include "effects/page/EffectSettingsBinding.h"

#include "controls/sliders/SliderControl.h"
#include "platform/ui/Slider.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QSlider>

#include <cmath>
#include <utility>

namespace Quorbel::Editor::Effects {
namespace {

int TagOf(const QObject* element) { return element->property("Tag").toInt(); }

// The first slider's value as the colour list keeps it: truncated, negative
// values 0, from 256 on the low eight bits.
uint8_t ColorListByte(float value)
{
    // Written as a negated test so that NaN also ends here as 0.
    if (!(value > 0)) {
        return 0;
    }
    // 300.7 is cut to 300, and 300 & 0xFF is 44; 255.9 still fits the byte as 255.
    return static_cast<uint8_t>(static_cast<int64_t>(std::trunc(value)) & 0xFF);
}

}  // namespace

EffectSettingsBinding::EffectSettingsBinding(EffectSettingsControl& gridSettings, Parametrs& parametrs, Page page)
    : m_grid(gridSettings), m_parametrs(parametrs), m_page(std::move(page))
{
}

EffectSettingsBinding::~EffectSettingsBinding() { Detach(); }

void EffectSettingsBinding::Detach()
{
    // m_panelEvents holds the connections made on the grid itself, which stay when the rows are
    // rebuilt. Without dropping them here, one colour change would run its handler again for each
    // panel built before.
    for (const QMetaObject::Connection& connection : m_panelEvents) {
        QObject::disconnect(connection);
    }
    m_panelEvents.clear();
}

void EffectSettingsBinding::PanelSetingsEffectSlider(const Flags& flags, QLinearGradient* gradientBrushChanges)
{
    EffectSettingsControl& g = m_grid;
    const Parametrs& p = m_parametrs;
    m_gradient = gradientBrushChanges;
    Detach();
    g.deleteStack();

    const auto onColor = [this] {
        m_panelEvents.push_back(QObject::connect(&m_grid, &EffectSettingsControl::ColorChanged, &m_grid,
                                                 [this](QObject*, const ColorHundler& e) { gridSettings_ColorChanged(e); }));
    };
    const auto onButtons = [this](void (QAbstractButton::*signal)(bool), void (EffectSettingsBinding::*handler)(QAbstractButton*),
                                  std::size_t count) {
        // Button connections use the button as context, so they end with it and need no entry in
        // m_panelEvents.
        for (std::size_t i = 0; i < count && i < m_grid.rBtn.size(); ++i) {
            QAbstractButton* button = m_grid.rBtn[i];
            // toggled reports both the button that loses the choice and the one that gains it; the
            // checked test lets the second through, so one choice means one recompute. Buttons
            // that cannot be checked send false on a click and are let through by the second half.
            QObject::connect(button, signal, button, [this, button, handler](bool checked) {
                if (checked || !button->isCheckable()) {
                    (this->*handler)(button);
                }
            });
        }
    };
    const auto onCheckBox = [this] {
        if (m_grid.cb) {
            QCheckBox* box = m_grid.cb;
            QObject::connect(box, &QAbstractButton::clicked, box, [this, box] { cb_Click(box->isChecked()); });
        }
    };
    const auto onSliders = [this](bool alsoOnPress) {
        for (Controls::SliderControl* row : m_grid.slider) {
            QSlider* inner = row->PropsSlider->InnerSlider();
            QObject::connect(inner, &QSlider::sliderReleased, row, [this, row] { Effect_PointerReleased(row); });
            if (alsoOnPress) {
                QObject::connect(inner, &QSlider::sliderPressed, row, [this, row] { Effect_PointerReleased(row); });
            }
            // A click on the track or a key moves the value without a drag.
            QObject::connect(row->PropsSlider, &Platform::Slider::ValueChanged, row, [this, row, inner] {
                if (!inner->isSliderDown()) {
                    Effect_PointerReleased(row);
                }
            });
        }
    };

    const bool hasBrush = p.brush.has_value();
    const bool hasSwatches = p.brushButneList.has_value();
    if (hasBrush && !flags.sliderNameChek && !hasSwatches && !flags.sunlesstanIsworq) {
        g.ColorInit(p.brush);
        onColor();
    }
    if (hasSwatches && hasBrush) {
        // After the swatches: building them checks the first, which is no
        // choice of the user's.
        g.InitRadioBtnColor(p.brushButneList);
        m_panelEvents.push_back(QObject::connect(&g, &EffectSettingsControl::MackupEvent, &g,
                                                 [this](QObject*, const MackupEventHundler& e) { gridSettings_MackupEvent(e); }));
        g.ColorInit(p.brush);
        onColor();
    }
    if (flags.ShearEffectIsworq) {
        g.InitRadioBtn();
        onButtons(&QAbstractButton::clicked, &EffectSettingsBinding::Effect_Click, g.rBtn.size());
        onSliders(true);
    }
    if (flags.sliderNameChek && hasBrush) {
        g.InitCheckBox_Color(*flags.sliderNameChek, *p.brush->front());
        onCheckBox();
        onColor();
    }
    if (!hasSwatches && hasBrush && flags.sunlesstanIsworq) {
        g.InitRadioBtnColor(p.brush);
        // The tone painted is the one chosen last, which a new group does
        // not forget: that tone's swatch shows as chosen, not the first.
        if (p.rbtnValue > 0 && static_cast<std::size_t>(p.rbtnValue) < g.rBtn.size())
            g.rBtn[static_cast<std::size_t>(p.rbtnValue)]->setChecked(true);
        // Connected after the stored tone is checked, so that restoring it does not count as a
        // change by the user.
        onButtons(&QAbstractButton::toggled, &EffectSettingsBinding::Effect_Click, g.rBtn.size());
    }
    // InitCheckBox_Radio takes the check box and the first radio group together; radioDone keeps
    // that group from being built a second time below.
    bool radioDone = false;
    if (flags.sliderNameChek) {
        if (p.radioBtnName) {
            g.InitCheckBox_Radio(*flags.sliderNameChek, p.radioBtnName);
            onCheckBox();
            onButtons(&QAbstractButton::toggled, &EffectSettingsBinding::Effects_Checked, p.radioBtnName->size());
            radioDone = true;
        } else if (!hasBrush) {
            g.InitChackBox(*flags.sliderNameChek);
            onCheckBox();
        }
    }
    if (!radioDone && p.radioBtnName) {
        g.InitRadioBtn(p.radioBtnName);
        onButtons(&QAbstractButton::toggled, &EffectSettingsBinding::Effects_Checked, g.rBtn.size());
    }
    if (p.radioBtnNameTwo) {
        g.InitRadioBtn(p.radioBtnNameTwo);
        onButtons(&QAbstractButton::toggled, &EffectSettingsBinding::Effects_Checked1, g.rBtn.size());
    }
    // The branch for ShearEffectIsworq has already connected its slider rows; running this one too
    // would connect them a second time.
    if (p.namesSlider && !flags.ShearEffectIsworq) {
        g.InitSlider(p.namesSlider, p.defaultValue, p.maxValue, p.minValue);
        onSliders(false);
    }
    g.InitBlendButton();
    g.isNull();
}

void EffectSettingsBinding::Changed()
{
    if (m_page.SettingsChanged) {
        m_page.SettingsChanged();
    }
}

void EffectSettingsBinding::cb_Click(bool checked)
{
    Changed();
    m_parametrs.isChek = checked;
    m_page.Recompute();
}

void EffectSettingsBinding::Effects_Checked(QAbstractButton* button)
{
    Changed();
    // Tags count from 0 and the stored choice from 1, so tag 2 is stored as 3. A missing or empty
    // list gets one entry first, because entry 0 is written below.
    if (!m_parametrs.btnValues || m_parametrs.btnValues->empty()) {
        m_parametrs.btnValues = std::vector<int32_t>{1};
    }
    (*m_parametrs.btnValues)[0] = TagOf(button) + 1;
    m_page.Recompute();
}

void EffectSettingsBinding::Effects_Checked1(QAbstractButton* button)
{
    Changed();
    const QString name = button->objectName();
    const auto& rows = m_parametrs.radioBtnNameTwo;
    auto& values = m_parametrs.btnValues;
    // The match is by name, not by Tag. Each of the first two rows has its own entry, and its
    // first or second name gives 1 or 2: the name at (*rows)[1][0] sets (*values)[1] to 1. With
    // fewer than two entries nothing is stored, though the preview is still recomputed.
    if (rows && values && values->size() >= 2) {
        const auto at = [&](std::size_t g, std::size_t k) {
            return g < rows->size() && k < (*rows)[g].size() && (*rows)[g][k] == name;
        };
        if (at(0, 0)) {
            (*values)[0] = 1;
        } else if (at(0, 1)) {
            (*values)[0] = 2;
        }
        if (at(1, 0)) {
            (*values)[1] = 1;
        } else if (at(1, 1)) {
            (*values)[1] = 2;
        }
    }
    m_page.Recompute();
}

void EffectSettingsBinding::Effect_Click(QAbstractButton* button)
{
    Changed();
    m_parametrs.rbtnValue = TagOf(button);
    const std::size_t index = static_cast<std::size_t>(m_parametrs.rbtnValue);
    // A negative rbtnValue becomes a huge index in the cast and fails the bounds test, as does a
    // swatch with no colorList entry.
    if (!m_grid.slider.empty() && index < m_parametrs.colorList.size()) {
        // Quietly: moving the slider is not the user's release.
        Controls::SliderControl* first = m_grid.slider.front();
        const QSignalBlocker quiet(first->PropsSlider);
        first->PropsSlider->SetValue(m_parametrs.colorList[index]);
    }
    m_page.Recompute();
}

void EffectSettingsBinding::Effect_PointerReleased(Controls::SliderControl* row)
{
    auto& names = m_parametrs.namesSlider;
    auto& values = m_parametrs.defaultValue;
    if (!names || !values) {
        return;
    }
    const QString sliderName = row->objectName();
    const float v = static_cast<float>(row->PropsSlider->Value());
    bool changed = false;
    for (std::size_t i = 0; i < names->size() && i < values->size(); ++i) {
        if ((*names)[i] != sliderName) {
            continue;
        }
        // An unchanged value leaves before Changed is called, so a press or release without a move
        // starts no run.
        if ((*values)[i] == v) {
            return;
        }
        (*values)[i] = v;
        changed = true;
    }
    if (!changed) {
        return;
    }
    Changed();
    m_parametrs.sliderName = sliderName;
    // Whichever row moved, the chosen swatch's entry follows the first slider, (*values)[0];
    // Effect_Click puts it back on that slider when the swatch is chosen again.
    const std::size_t index = static_cast<std::size_t>(m_parametrs.rbtnValue);
    if (index < m_parametrs.colorList.size() && !values->empty()) {
        m_parametrs.colorList[index] = ColorListByte((*values)[0]);
    }
    m_page.Recompute();
}

void EffectSettingsBinding::gridSettings_ColorChanged(const ColorHundler& e)
{
    Changed();
    auto& colors = m_parametrs.colorBtns;
    if ((e.Index == 0 || e.Index == 1) && colors && static_cast<std::size_t>(e.Index) < colors->size()) {
        (*colors)[static_cast<std::size_t>(e.Index)] = e.colorChanged;
    }
    if (m_gradient && !m_gradient->stops().isEmpty()) {
        // stops() returns a copy, so the edited list has to be set back. Index 0 changes the first
        // stop and 1 the last; stops between them stay.
        QGradientStops stops = m_gradient->stops();
        const QColor colour(e.Color.R, e.Color.G, e.Color.B, e.Color.A);
        if (e.Index == 0) {
            stops.front().second = colour;
        } else if (e.Index == 1) {
            stops.back().second = colour;
        }
        m_gradient->setStops(stops);
    }
    m_page.Recompute();
}

void EffectSettingsBinding::gridSettings_MackupEvent(const MackupEventHundler& e)
{
    Changed();
    const auto* chosen = e.getColor.gradient();
    if (m_gradient && chosen && !chosen->stops().isEmpty() && !m_gradient->stops().isEmpty()) {
        // The two ends take the swatch's colours, while their positions and the stops between them
        // stay as they were.
        QGradientStops stops = m_gradient->stops();
        stops.back().second = chosen->stops().back().second;
        stops.front().second = chosen->stops().front().second;
        m_gradient->setStops(stops);
    }
    if (m_page.Regrade) {
        m_page.Regrade();
    }
}

}  // namespace Quorbel::Editor::Effects
