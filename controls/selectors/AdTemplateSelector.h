#pragma once

#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// Lists with ad slots hold a null item where an ad goes.
class AdTemplateSelector : public RecordTemplateSelector {
public:
    DataTemplate StandartTemplate;
    DataTemplate AdTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        return item ? StandartTemplate : AdTemplate;
    }
};

} // namespace Quorbel
