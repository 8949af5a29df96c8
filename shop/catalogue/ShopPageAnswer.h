#pragma once

#include "api/lists/PageAnswer.h"
#include "shop/catalogue/ShopHandlerArray.h"

namespace Quorbel::Shop {

// A shop outcome as a list model's only page: the whole list, or the error.
template <typename T>
Network::DataModel::PageAnswer<std::shared_ptr<T>> ToPageAnswer(const std::shared_ptr<const ShopListOutcome<T>>& outcome)
{
    Network::DataModel::PageAnswer<std::shared_ptr<T>> answer;
    if (!outcome)
        return answer;
    answer.Error = outcome->Error();
    answer.HasResult = outcome->HasResponse();
    answer.Response = outcome->Response();
    return answer;
}

} // namespace Quorbel::Shop
