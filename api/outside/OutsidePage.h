#pragma once

#include "api/answers/ResponceHandlerNotQuorbel.h"
#include "api/lists/PageAnswer.h"

#include <exception>
#include <stdexcept>

namespace Quorbel {

// The answer an outside service's listing was read into. An error status or
// an answer that could not be read fails the request with the handler's
// error; an answer read but not a success is handed on, with that error
// beside its items.
template <typename R>
const R& AcceptedAnswer(const HttpAnswer& answer, const ResponceHandlerNotQuorbel<R>& handler)
{
    if (!answer.IsSuccessStatusCode() || !handler.Result())
        std::rethrow_exception(handler.Error() ? handler.Error()
                                               : std::make_exception_ptr(std::runtime_error("An empty answer.")));
    return *handler.Result();
}

template <typename T>
Network::DataModel::PageAnswer<T> OutsidePage(QList<T> items, std::exception_ptr error)
{
    auto page = Network::DataModel::PageAnswer<T>::Items(std::move(items));
    page.Error = std::move(error);
    return page;
}

} // namespace Quorbel
