/*
 * Stores a category's title and announces the property even when the text is unchanged.
 */
#include "effects/menu/USMyModel.h"

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

void USMyModel::SetMenuItemText(const QString& value)
{
    menuItemText = value;
    OnPropertyChanged(QStringLiteral("MenuItemText"));
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
