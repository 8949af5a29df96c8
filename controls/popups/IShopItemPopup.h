#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace Quorbel {

class ShopItem;

// The popup of one shop item, which the shop implements and the program
// installs a factory for. A popup owns itself: it goes once it has closed.
class IShopItemPopup {
public:
    using Factory = std::function<IShopItemPopup*()>;

    virtual ~IShopItemPopup() = default;

    // A known item, or the identifier of one the popup loads when it opens.
    virtual void SetItem(std::shared_ptr<ShopItem> item) = 0;
    virtual void SetShopItemUId(const QString& shopItemUId) = 0;
    // The source the popup names in its analytics.
    virtual void SetShopItemOpenSource(const QString& source) = 0;
    // The similar item the user chose when the popup closed for that reason.
    virtual std::shared_ptr<ShopItem> SelectedSimilarItem() const = 0;
    virtual void SetPopupSize(QSize size) = 0;
    // Run after every install or uninstall attempt, whether it succeeded or
    // not; the opener re-reads what it shows from the package cache.
    virtual void SetItemInstalledStateChange(std::function<void()> changed) = 0;
    // On the root grid, not full screen, centred, without the opening
    // animation; closed runs once when it closes, before the popup goes.
    virtual void Show(std::function<void()> closed) = 0;

    // A new popup; null while no shop is installed.
    static IShopItemPopup* Create();
    static void SetFactory(Factory factory);

    // The size for a page of pageSize: 50 smaller than the page on a phone;
    // elsewhere QuorbelConst::ShopItemPopupSize, or the page where it is
    // smaller.
    static QSize SizeFor(QSize pageSize, bool isPhone);
};

} // namespace Quorbel
