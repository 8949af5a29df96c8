#pragma once
// One category of a chooser menu: its title, shown on its category button
// and used to find the category when that button is chosen, and its entries
// in display order.
#include "core/events/NotifyPropertyChanged.h"
#include "effects/menu/MyItem.h"

#include <QString>

#include <memory>
#include <vector>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class USMyModel : public NotifyPropertyChanged {
public:
    const QString& MenuItemText() const { return menuItemText; }
    // Announces "MenuItemText" on every set.
    void SetMenuItemText(const QString& value);

    // The entries; a plain member without notification, filled by the host
    // before it hands the category to the menu.
    std::vector<std::shared_ptr<MyItem>> Items;

private:
    QString menuItemText;
};

using USMyModelCollection = std::vector<std::shared_ptr<USMyModel>>;

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
