#pragma once

#include "api/answers/IResponceHandlerArray.h"
#include "api/answers/ResponceArray.h"
#include "api/answers/ResponceHandler.h"

namespace Quorbel {

// The handler of a page of a list; reads as ResponceHandler does. A null
// body gives no items and no next page.
template <typename T>
class ResponceHandlerArray : public ResponceHandler<ResponceArray<T>>, public IResponceHandlerArray<T> {
public:
    using ResponceHandler<ResponceArray<T>>::ResponceHandler;

    QList<std::shared_ptr<T>> Response() const override
    {
        const auto& result = this->Result();
        return result ? result->response() : QList<std::shared_ptr<T>>();
    }
    std::optional<QString> NextPageUrl() const override
    {
        const auto& result = this->Result();
        if (!result || !result->metadata())
            return std::nullopt;
        return result->metadata()->next_page;
    }
    std::exception_ptr Error() const override { return ResponceHandler<ResponceArray<T>>::Error(); }
};

} // namespace Quorbel
