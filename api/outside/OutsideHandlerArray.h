#pragma once

#include "api/answers/IResponceHandlerArray.h"

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace Quorbel {

// One read page of an outside service's listing. These services page by
// cursor or offset, never by an announced address, so there is no next-page
// address.
template <typename T>
class OutsideHandlerArray final : public IResponceHandlerArray<T> {
public:
    OutsideHandlerArray(const QList<T>& items, std::exception_ptr error) : m_error(std::move(error))
    {
        m_items.reserve(items.size());
        for (const T& item : items)
            m_items.append(std::make_shared<T>(item));
    }

    QList<std::shared_ptr<T>> Response() const override { return m_items; }
    std::optional<QString> NextPageUrl() const override { return std::nullopt; }
    std::exception_ptr Error() const override { return m_error; }

private:
    QList<std::shared_ptr<T>> m_items;
    std::exception_ptr m_error;
};

} // namespace Quorbel
