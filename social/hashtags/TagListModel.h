#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/TagItem.h"

namespace Quorbel {

// The tag list, paged by offset. A service that ignores the paging sends
// every tag in the first answer; a page longer than the one asked for is
// therefore the whole list, and asking on would only repeat it.
class TagListModel final : public Network::DataModel::NetworkDataModel<TagItem> {
public:
    using NetworkDataModel::NetworkDataModel;

protected:
    bool CanLoadNextPage(const Answer& answer) override
    {
        if (answer.RequestedCount && answer.Response.size() > *answer.RequestedCount)
            return false;
        return NetworkDataModel::CanLoadNextPage(answer);
    }
};

} // namespace Quorbel
