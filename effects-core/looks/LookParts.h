#pragma once
// Small pieces the look records of several categories are written with.
#include "effects-core/Const_String.h"
#include "effects-core/EffectRun.h"
#include "effects-core/looks/LookRecord.h"

#include <QColor>
#include <QString>

#include <initializer_list>
#include <vector>

namespace Quorbel::Looks {

using CS = Editor::Effects::Const_String;
using Statics = Filterwerk::IEffectsWrapperStatics;

QString Literal(const char* text);

// Radio labels shown as they stand.
std::vector<QString> Labels(std::initializer_list<const char*> texts);

// The fade slider, 0 ... 100.
LookSlider Fade(float value = 0);

// An opaque colour from 0xRRGGBB.
QColor Rgb(uint32_t rgb);

// A look that places its centre where the page has it, moving the cursor
// there from its second choice on (flag remembers the first).
LookParameters CentreParameters(std::vector<LookSlider> sliders, bool EffectParameterTable::*flag);

}  // namespace Quorbel::Looks
