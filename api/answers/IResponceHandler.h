#pragma once

#include "api/answers/IResponce.h"

#include <QString>

#include <exception>
#include <memory>

namespace Quorbel {

// A read answer: its result, whether or not it failed, and its failure.
class IResponceHandler {
public:
    virtual ~IResponceHandler() = default;

    virtual std::shared_ptr<const IResponce> GetResult() const = 0;
    // Null when the answer was read and succeeded.
    virtual std::exception_ptr Error() const = 0;

    bool HasError() const { return static_cast<bool>(Error()); }
    // The text of Error; empty when there is none.
    QString ErrorMessage() const;
};

} // namespace Quorbel
