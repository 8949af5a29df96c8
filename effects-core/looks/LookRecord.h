#pragma once
// One look of the effect catalogue, whole: its title and analytics key, the
// parameter set it starts with, the overlay textures it blends in and the
// engine calls that run it. The catalogue, the parameter table and the
// operation table are read from these records (LookRecords), so a look is
// described in one place: its category's file in this folder.
#include "effects-core/Parametrs.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace Quorbel {

class EffectParameterTable;
class EffectRun;

struct LookSlider {
    QString label;
    float value;
    int32_t min;
    int32_t max;
};

// What choosing a look changes besides its parameter set (the parameter
// table does it).
enum class LookPageChange {
    Nothing,
    CentreCursor,
    FocalZoom,
    None,
    PopartColors,
    GradientColor,
    Shears,
    BlackAndWhite,
    Mipmap,
    MipmapCentreCursor,
    Spotted,
    Motion,
};

// The parameter set a look starts with; a look left at these defaults takes
// the common ones (no slider, no choice).
struct LookParameters {
    std::vector<LookSlider> sliders{};
    Parametrs::Array<QString> radio{};
    Parametrs::Array<std::vector<QString>> radioTwo{};
    Parametrs::Array<int32_t> btnValues{};
    std::vector<QColor> fills{};
    Parametrs::Array<int32_t> colorBtns{};
    // Ranges that differ from the sliders' own ("Blur" gives one extra).
    Parametrs::Array<int32_t> minValue{};
    Parametrs::Array<int32_t> maxValue{};
    bool noSettings = false;
    LookPageChange pageChange = LookPageChange::Nothing;
    // For a look that places its centre: whether it has been chosen before.
    bool EffectParameterTable::*flag = nullptr;
};

// The engine calls of a look.
using LookRun = std::function<void(EffectRun&)>;

struct LookRecord {
    // Shown in the menu as it stands (texts/FixedTexts.txt lists it), and
    // how every part of the effect page picks the look: exactly, case and all.
    QString title;
    // Its name in analytics events.
    QString textKey;
    LookParameters parameters{};
    // Files under the overlay folder, in the order the run takes them;
    // loaded into the parameter set when the look is chosen and before
    // every run.
    QStringList overlays{};
    // The engine calls, the overlays loaded by then; empty for a look that
    // runs nothing here ("Color Splash" opens a tool page of its own).
    LookRun run{};
};

// A category of the menu: its name (the menu's header) and its looks after
// "None", in menu order.
struct LookCategory {
    QString title;
    std::vector<LookRecord> looks;
};

}  // namespace Quorbel
