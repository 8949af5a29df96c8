#pragma once

#include "api/answers/ResponceHandler.h"
#include "api/requests/HttpAnswer.h"

#include <memory>
#include <stdexcept>

namespace Quorbel {

// The groups record of a contest answer (the "response" of Answer); the
// answer's failure, or an answer without one, fails the caller.
template<typename Answer>
auto GroupedAnswer(const HttpAnswer& answer, const char* whatIsMissing)
{
    const ResponceHandler<Answer> handler(answer);
    if (handler.Error())
        std::rethrow_exception(handler.Error());
    if (!handler.Result() || !handler.Result()->response)
        throw std::runtime_error(whatIsMissing);
    return handler.Result()->response;
}

} // namespace Quorbel
