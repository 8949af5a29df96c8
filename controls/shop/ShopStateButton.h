#pragma once

#include <QPushButton>

#include <cstdint>
#include <memory>

namespace Quorbel {

class NetworkFunctions;
class ShopItem;

// The install button of one shop item: "Install" until it is installed,
// busy while its package downloads, then "Installed". A tap on an item that
// is not installed starts its download and installation through the shop's
// downloads; the button follows the item's own change notifications.
class ShopStateButton : public QPushButton {
    Q_OBJECT

public:
    explicit ShopStateButton(QWidget* parent = nullptr);
    ~ShopStateButton() override;

    const std::shared_ptr<ShopItem>& Item() const { return m_item; }
    void set_Item(std::shared_ptr<ShopItem> item);
    // The display functions the button's look is worked out with; made on
    // the first read and kept.
    const NetworkFunctions& NetworkFunc();

private:
    void Follow();
    void Unsubscribe();
    void Tapped();

    std::shared_ptr<ShopItem> m_item;
    std::uint64_t m_subscription = 0;
    std::unique_ptr<NetworkFunctions> m_networkFunc;
};

} // namespace Quorbel
