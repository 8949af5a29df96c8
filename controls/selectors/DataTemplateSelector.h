#pragma once

#include "core/events/NotifyPropertyChanged.h"
#include "shell/widgets/TabControlItem.h"

namespace Quorbel {

// Chooses how a list shows one of its items: the page sets the selector's
// templates, the list asks it for each item. An empty template is the base
// answer: the list's own default look. Selectors keep no state beyond their
// templates.
template<typename Item>
class DataTemplateSelector {
public:
    using DataTemplate = TabControlItem::DataTemplate;

    virtual ~DataTemplateSelector() = default;

    // A null item is an item of no known kind (an ad slot, in the lists that
    // have them).
    virtual DataTemplate SelectTemplateCore(const Item* item) const
    {
        static_cast<void>(item);
        return {};
    }
};

// The selectors over the community service's records and the editor's
// resources, which all share the change-notification base.
using RecordTemplateSelector = DataTemplateSelector<NotifyPropertyChanged>;

// The same for styles; a style is a style sheet.
template<typename Item>
class StyleSelector {
public:
    using Style = QString;

    virtual ~StyleSelector() = default;
    virtual Style SelectStyleCore(const Item* item) const
    {
        static_cast<void>(item);
        return {};
    }
};

} // namespace Quorbel
