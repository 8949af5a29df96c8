#pragma once
// Every look of the effect catalogue, read from the category files of this
// folder: the menu's categories in order, and a look by its title. The
// catalogue (EfectCategoris), the parameter table and the operation table
// all answer from here.
#include "effects-core/looks/LookRecord.h"

#include <QString>

#include <vector>

namespace Quorbel {

class LookRecords {
public:
    // "None", the first look of every category: the picture as it is.
    static const LookRecord& None();

    // The categories in menu order, each with its looks after "None"; built
    // on first use and never changed.
    static const std::vector<LookCategory>& Categories();

    // The look titled title ("None" included), the first in menu order, or
    // nullptr when no look has that title (a category's name alone).
    static const LookRecord* Find(const QString& title);
};

}  // namespace Quorbel
