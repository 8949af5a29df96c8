#pragma once

#include "platform/drawing/ColorBrushInfo.h"

#include <QPointer>
#include <QRadioButton>

#include <memory>

namespace Quorbel::Editor {

// One step of the adjust page's own history: the option whose selection
// recorded it and a copy of the tone values at that moment.
struct ColorInfo {
    QPointer<QRadioButton> Rbtn;
    std::shared_ptr<LumetraC::ColorBrushInfo> brushInfo;
};

} // namespace Quorbel::Editor
