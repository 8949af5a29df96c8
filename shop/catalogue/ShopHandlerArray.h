#pragma once

#include "api/answers/IResponceHandlerArray.h"
#include "api/records/shop/ShopItem.h"

#include <QList>

#include <exception>
#include <memory>
#include <optional>

namespace Quorbel::Shop {

// The outcome of one of the shop's list requests: the records in the
// service's order, or what ended the request. Each list comes whole in one
// answer, so there is never a next page.
template <typename T>
class ShopListOutcome final : public IResponceHandlerArray<T> {
public:
    using Items = QList<std::shared_ptr<T>>;

    ShopListOutcome() = default;
    explicit ShopListOutcome(Items items) : m_response(std::move(items)) {}
    explicit ShopListOutcome(std::exception_ptr error) : m_error(std::move(error)) {}

    // Empty when absent.
    Items Response() const override { return m_response.value_or(Items()); }
    std::optional<QString> NextPageUrl() const override { return std::nullopt; }
    std::exception_ptr Error() const override { return m_error; }

    bool HasResponse() const { return m_response.has_value(); }
    const std::optional<Items>& ResponseList() const { return m_response; }

private:
    std::optional<Items> m_response;
    std::exception_ptr m_error;
};

// Catalogue items.
using ShopHandlerArray = ShopListOutcome<ShopItem>;
using ShopOutcome = std::shared_ptr<const ShopHandlerArray>;

} // namespace Quorbel::Shop
