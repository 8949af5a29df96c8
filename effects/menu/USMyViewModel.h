#pragma once
// The holder a host fills with a menu's categories before it hands them to
// the chooser menu's MyItems.
#include "effects/menu/USMyModel.h"

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

struct USMyViewModel {
    USMyModelCollection Category;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
