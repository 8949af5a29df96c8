#pragma once
// Fills an effect's parameter set when the effect is chosen, from its look
// record (effects-core/looks/): its sliders with labels, defaults and
// ranges, its choices, colour and gradient buttons, its overlays, and the
// page state a few effects change. One
// instance belongs to one effect page and keeps the page flags the effects
// set (they last as long as the page).
#include "effects-core/IEffectPageHooks.h"
#include "effects-core/IOverlayTextureLoader.h"
#include "effects-core/MyImage.h"
#include "effects-core/Parametrs.h"

#include <QLinearGradient>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace Quorbel {

class EffectParameterTable {
public:
    // Both must outlive the table.
    EffectParameterTable(IEffectPageHooks& page, IOverlayTextureLoader& overlays);

    // Fills param for entry itemInd of category menuInd and answers the
    // page's full-size source level. Every slider, choice and colour array
    // is overwritten, so nothing of an earlier effect survives; an array the
    // effect does not have becomes absent. A title without a look gets the
    // common defaults. Throws std::out_of_range for a position outside the
    // catalogue (param then keeps its arrays) and when the page has no
    // source level (after param is filled); an overlay that does not decode
    // fails with the loader's error before param is filled.
    std::shared_ptr<Editor::Effects::MyImage> InitializeEffectsParams(int32_t menuInd, int32_t itemInd,
                                                                        Parametrs& param);

    // The form the catalogue selection calls; the same work on the caller's
    // thread.
    std::shared_ptr<Editor::Effects::MyImage> InitializeEffectsParamsParalel(int32_t menuInd, int32_t itemInd,
                                                                               Parametrs& param);

    // The same for a title already known.
    std::shared_ptr<Editor::Effects::MyImage> InitializeEffectsParamsOfTitle(const QString& title,
                                                                               Parametrs& param);

    // Whether each centre effect has been chosen before on this page: the
    // first choice leaves the cursor where it is, later ones move it to the
    // page's centre. Caricature, Fish Eye, Fan, Swirled, Water, Radial Blur,
    // Focal Zoom.
    bool aa = false;
    bool aaa = false;
    bool aaaa = false;
    bool aaaaa = false;
    bool ax = false;
    bool ab = false;
    bool a = false;
    // "Popart Colors" has been chosen before.
    bool ff = false;
    bool ShearEffectIsworq = false;
    bool sunlesstanIsworq = false;
    bool gradientColorIsClick = false;
    // The label of the check box ("Motion").
    QString sliderNameChek;
    // The gradient the "Gradient Color" preview starts with, at 80 % opacity.
    QLinearGradient gradientBrushChanges;

private:
    IEffectPageHooks& m_page;
    IOverlayTextureLoader& m_overlays;
};

}  // namespace Quorbel
