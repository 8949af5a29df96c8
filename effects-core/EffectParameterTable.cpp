/*
 * Fills a parameter set from the look record of a chosen effect and applies the page changes that
 * record asks for. The entry points that take a position reset the page's mipmap mode and cursor,
 * then hand the title over to the title form, which does the rest. That form loads overlays,
 * changes the page and builds its arrays as locals before it moves them into the set. The flags it
 * sets persist between calls, so a second choice of some effects behaves differently from the
 * first.
 */
#include "effects-core/EffectParameterTable.h"

#include "effects-core/Const_String.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectOperationTable.h"
#include "effects-core/looks/LookRecords.h"

#include <QColor>

#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorbel {

namespace {

using CS = Editor::Effects::Const_String;

// The five gradient buttons of "Gradient Color", top to bottom.
constexpr std::pair<QRgb, QRgb> kGradientPairs[5] = {
    {0xFFFB4877, 0xFF09DFE1}, {0xFFD6215C, 0xFFE88A04}, {0xFFF38A50, 0xFF844C4D},
    {0xFFEC7439, 0xFF65059E}, {0xFFB4BE54, 0xFFB8774C},
};

QLinearGradient VerticalGradient(QColor first, QColor second)
{
    QLinearGradient gradient(0, 0, 0, 1);
    // The line runs from 0 to 1 in units of the painted shape, so one gradient fits a shape of
    // whatever height; in logical coordinates it would span a single unit.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, second);
    return gradient;
}

}  // namespace

EffectParameterTable::EffectParameterTable(IEffectPageHooks& page, IOverlayTextureLoader& overlays)
    : m_page(page), m_overlays(overlays)
{
}

std::shared_ptr<Editor::Effects::MyImage> EffectParameterTable::InitializeEffectsParams(int32_t menuInd,
                                                                                      int32_t itemInd,
                                                                                      Parametrs& param)
{
    // Cleared before the look is applied, because the switch in the title form only turns the mode
    // on; otherwise the previous effect's mode would stay. A direct call of the title form skips
    // this reset.
    m_page.PageParametrs().mipmapMode = false;
    m_page.CollapseEffectCursor();
    return InitializeEffectsParamsOfTitle(EfectCategoris::Entry(menuInd, itemInd).Key, param);
}

std::shared_ptr<Editor::Effects::MyImage> EffectParameterTable::InitializeEffectsParamsParalel(int32_t menuInd,
                                                                                             int32_t itemInd,
                                                                                             Parametrs& param)
{
    return InitializeEffectsParams(menuInd, itemInd, param);
}

std::shared_ptr<Editor::Effects::MyImage> EffectParameterTable::InitializeEffectsParamsOfTitle(const QString& title,
                                                                                             Parametrs& param)
{
    static const LookRecord defaults;
    const LookRecord* found = LookRecords::Find(title);
    const LookRecord& look = found ? *found : defaults;
    const LookParameters& row = look.parameters;

    // Loading comes before the switch, so an overlay that throws also leaves the chosen-before
    // flags as they were.
    if (!look.overlays.isEmpty()) {
        QStringList paths;
        for (const QString& file : look.overlays) {
            paths.append(EffectOperationTable::OverlayPath(file));
        }
        m_overlays.LoadeImageSetToMasivs(paths, param);
    }

    const auto placeCentre = [&](double x, double y) {
        param.effectCursorX = x;
        param.effectCursorY = y;
        // row.flag points to one of this object's bool members and must be set for a look whose
        // page change places a centre; other looks never read it. The first choice only stores the
        // coordinates and raises the flag; later ones also call CursorInitTransform, with the new
        // coordinates already in param.
        bool& chosenBefore = this->*row.flag;
        if (!chosenBefore) {
            chosenBefore = true;
        } else {
            m_page.CursorInitTransform(param);
        }
    };
    const auto centreFromPage = [&] {
        const QPointF centre = m_page.EffectCentre();
        placeCentre(centre.x(), centre.y());
    };

    Parametrs::Array<std::shared_ptr<QLinearGradient>> gradients;
    switch (row.pageChange) {
    case LookPageChange::Nothing:
        break;
    case LookPageChange::CentreCursor:
        centreFromPage();
        break;
    case LookPageChange::MipmapCentreCursor:
        m_page.PageParametrs().mipmapMode = true;
        centreFromPage();
        break;
    case LookPageChange::FocalZoom:
        // In percent like every other centre, so that each level places it
        // in its own pixels: the middle of the picture.
        m_page.PageParametrs().mipmapMode = true;
        placeCentre(50.0, 50.0);
        break;
    case LookPageChange::None:
        m_page.ResetForNone();
        break;
    case LookPageChange::PopartColors:
        // The first choice leaves mipmapMode as it stands, which is off when the effect was chosen
        // by position; each later one turns it on.
        if (!ff) {
            ff = true;
        } else {
            m_page.PageParametrs().mipmapMode = true;
        }
        break;
    case LookPageChange::GradientColor: {
        m_page.PageParametrs().mipmapMode = true;
        gradients.emplace();
        for (const auto& [first, second] : kGradientPairs) {
            gradients->push_back(std::make_shared<QLinearGradient>(VerticalGradient(QColor::fromRgba(first),
                                                                                    QColor::fromRgba(second))));
        }
        // Separate copies of the first pair: the lowered alpha stays out of the button gradients
        // built above, which keep the alpha of their table entries.
        QColor first = QColor::fromRgba(kGradientPairs[0].first);
        QColor second = QColor::fromRgba(kGradientPairs[0].second);
        first.setAlphaF(0.8f);
        second.setAlphaF(0.8f);
        gradientBrushChanges = VerticalGradient(first, second);
        gradientColorIsClick = true;
        break;
    }
    case LookPageChange::Shears:
        param.rbtnValue = 0;
        ShearEffectIsworq = true;
        break;
    case LookPageChange::BlackAndWhite:
        sunlesstanIsworq = true;
        break;
    case LookPageChange::Mipmap:
        m_page.PageParametrs().mipmapMode = true;
        break;
    case LookPageChange::Spotted:
        // The drawing engine's Overlay blend.
        m_page.SetCurentBlendmode(11);
        break;
    case LookPageChange::Motion:
        sliderNameChek = CS::colorize1();
        break;
    }

    // Entry k of these four arrays describes slider k, and a run reads values[k] through
    // EffectRun::S(k). For a look without sliders they stay absent instead of empty.
    Parametrs::Array<QString> names;
    Parametrs::Array<float> values;
    Parametrs::Array<int32_t> minimums;
    Parametrs::Array<int32_t> maximums;
    if (!row.sliders.empty()) {
        names.emplace();
        values.emplace();
        minimums.emplace();
        maximums.emplace();
        for (const LookSlider& slider : row.sliders) {
            names->push_back(slider.label);
            values->push_back(slider.value);
            minimums->push_back(slider.min);
            maximums->push_back(slider.max);
        }
    }
    Parametrs::Array<std::shared_ptr<QBrush>> brushes;
    if (!row.fills.empty()) {
        brushes.emplace();
        for (const QColor& fill : row.fills) {
            brushes->push_back(std::make_shared<QBrush>(fill));
        }
    }

    param.isNoteSetings = row.noSettings;
    param.brushButneList = std::move(gradients);
    param.radioBtnName = row.radio;
    param.radioBtnNameTwo = row.radioTwo;
    param.btnValues = row.btnValues;
    param.sliderName.reset();
    param.namesSlider = std::move(names);
    param.defaultValue = std::move(values);
    // A range given by the record replaces the sliders' own as a whole; minimum and maximum are
    // decided independently.
    param.minValue = row.minValue ? row.minValue : std::move(minimums);
    param.maxValue = row.maxValue ? row.maxValue : std::move(maximums);
    param.brush = std::move(brushes);
    param.colorBtns = row.colorBtns;
    param.isChek = true;

    auto source = m_page.LastSourceImage();
    // Turned into an exception so that a caller never receives a null level.
    if (!source) {
        throw std::out_of_range("the effect page has no source image");
    }
    return source;
}

}  // namespace Quorbel
