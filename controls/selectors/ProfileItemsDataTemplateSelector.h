/*
 * Tests the record's class in turn, photo, user, then stashed item, and the first match decides.
 * Null or any other record gets the base's empty template.
 */
#pragma once

#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/users/SimpleUser.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// A profile's tabs: photos, users, and stashed stickers, saved ones apart.
class ProfileItemsDataTemplateSelector : public RecordTemplateSelector {
public:
    DataTemplate PhotoTemplate;
    DataTemplate UserTemplate;
    DataTemplate StasheryTemplate;
    DataTemplate StasheryTemplateSaved;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        if (dynamic_cast<const Photo*>(item))
            return PhotoTemplate;
        if (dynamic_cast<const SimpleUser*>(item))
            return UserTemplate;
        // Only the exact, case-sensitive type "saved_sticker" selects the saved look; any other
        // type, an empty one included, gets StasheryTemplate.
        if (const auto* stashed = dynamic_cast<const StasheryItem*>(item))
            return stashed->type == QLatin1String("saved_sticker") ? StasheryTemplateSaved : StasheryTemplate;
        return RecordTemplateSelector::SelectTemplateCore(item);
    }
};

} // namespace Quorbel
