/*
 * Fills a settings set for one catalogue entry in three steps: look up the title, clear what the
 * previous entry left, then set what this title needs. Page flags are returned separately, and a
 * title without a branch gets them all false.
 */
#include "retouch/face-tool/FaceEffectParams.h"

#include "effects-core/Const_String.h"
#include "retouch/face-tool/FaceCatalogue.h"

#include <QColor>

namespace Quorbel::Editor::FaceTool {

FacePreset FaceEffectParams::InitializeEffectsParams(int32_t menuInd, int32_t itemInd, Parametrs& param)
{
    // Comes before the first write, because an invalid position throws here and must leave param
    // untouched.
    const QString& title = FaceCatalogue::Entry(menuInd, itemInd).Key;
    // Everything the presets describe starts empty, so nothing of the
    // entry chosen before survives.
    param.isChek = true;
    // "Face Fix" and "Suntan" turn this off again below; "Teeth whiten" keeps it true.
    param.isNoteSetings = true;
    param.brushButneList.reset();
    param.radioBtnName.reset();
    param.radioBtnNameTwo.reset();
    param.btnValues.reset();
    param.sliderName.reset();
    param.namesSlider.reset();
    param.defaultValue.reset();
    param.minValue.reset();
    param.maxValue.reset();
    param.brush.reset();
    param.colorBtns.reset();
    FacePreset preset;
    if (title == FaceCatalogue::FaceFix) {
        param.isNoteSetings = false;
        // The four lists run in parallel, so index 0 of each describes the one slider.
        // FaceEffectDispatch reads the front of defaultValue as the blur strength and throws if it
        // is missing.
        param.namesSlider = std::vector<QString>{Effects::Const_String::Max_blur()};
        param.defaultValue = std::vector<float>{FaceFixStart};
        param.minValue = std::vector<int32_t>{FaceFixMin};
        param.maxValue = std::vector<int32_t>{FaceFixMax};
        preset.mipmapMode = true;
        preset.collapseBlend = true;
    } else if (title == FaceCatalogue::Suntan) {
        param.isNoteSetings = false;
        std::vector<std::shared_ptr<QBrush>> tones;
        for (const char* tone : {"#7C3A2E", "#7F4515", "#7D502D", "#825D30", "#7C632E"}) {
            tones.push_back(std::make_shared<QBrush>(QColor(QString::fromLatin1(tone))));
        }
        param.brush = std::move(tones);
        preset.mipmapMode = true;
        preset.collapseBlend = true;
        preset.sunlesstanIsworq = true;
    } else if (title == FaceCatalogue::TeethWhiten) {
        preset.mipmapMode = true;
        preset.collapseBlend = true;
    }
    return preset;
}

}  // namespace Quorbel::Editor::FaceTool
