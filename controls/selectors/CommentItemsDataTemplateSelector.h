/*
 * Picks the look by the record's runtime class. Anything that is neither a user nor a stashed
 * item, null included, gets the base's empty template, which leaves the list its default look.
 */
#pragma once

#include "api/records/community/StasheryItem.h"
#include "api/users/SimpleUser.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The likes and reposts lists beside a photo's comments.
class CommentItemsDataTemplateSelector : public RecordTemplateSelector {
public:
    DataTemplate LikeOrRepostTemplate;
    DataTemplate StasheryTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        if (dynamic_cast<const SimpleUser*>(item))
            return LikeOrRepostTemplate;
        if (dynamic_cast<const StasheryItem*>(item))
            return StasheryTemplate;
        return RecordTemplateSelector::SelectTemplateCore(item);
    }
};

} // namespace Quorbel
