#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace Quorbel {

// A read page of a list.
template <typename T>
class IResponceHandlerArray {
public:
    virtual ~IResponceHandlerArray() = default;

    // The page's items; empty when the answer had none or could not be read.
    virtual QList<std::shared_ptr<T>> Response() const = 0;
    // The next page's full address; nothing on the last page, without
    // metadata, or when the answer could not be read.
    virtual std::optional<QString> NextPageUrl() const = 0;
    virtual std::exception_ptr Error() const = 0;
};

} // namespace Quorbel
