/*
 * Gives option panels their common background and slider column, and looks up their localized
 * texts.
 */
#include "controls/panels/OptionPanelStyle.h"

#include "controls/sliders/SliderControl.h"
#include "texts/AppResources.h"

#include <QVBoxLayout>

namespace Quorbel::Controls::OptionPanelStyle {

// Replaces the panel's object name, which the style sheet selects by, and installs its layout, so
// the panel must not have a layout yet.
void Apply(QWidget* panel, std::initializer_list<SliderControl*> rows)
{
    panel->setObjectName(QStringLiteral("OptionPanel"));
    panel->setStyleSheet(QStringLiteral("#OptionPanel { background: rgba(30, 30, 34, 235); }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 6);
    for (SliderControl* row : rows)
        column->addWidget(row);
}

QString Text(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

} // namespace Quorbel::Controls::OptionPanelStyle
