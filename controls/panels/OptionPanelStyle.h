#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

namespace Quorbel::Controls {

class SliderControl;

// The look shared by the sliding option panels: a dark strip holding its
// slider rows one below the other.
namespace OptionPanelStyle {

void Apply(QWidget* panel, std::initializer_list<SliderControl*> rows);
// The localized text of the key, or the English fallback.
QString Text(const char* key, const char* fallback);

} // namespace OptionPanelStyle
} // namespace Quorbel::Controls
