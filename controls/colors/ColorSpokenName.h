#pragma once

#include <QColor>
#include <QString>

namespace Quorbel::ColorPicker {

// What a screen reader says of a colour swatch, which shows its colour
// alone: the colour's everyday name in the user's language and its code, so
// that two reds of one list are told apart ("Red #FF5252").
QString ColorSpokenName(const QColor& color);

} // namespace Quorbel::ColorPicker
