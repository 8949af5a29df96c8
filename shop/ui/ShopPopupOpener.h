#pragma once

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace Quorbel {
class ShopItem;
}

namespace Quorbel::Shop {

class ShopItemPopup;

// How every shop page opens the item popup: at most one at a time, sized by
// the page's own rule, "shop_package_open" logged with the page's source (or
// "similar_packages"), and a similar package picked in a closing popup opened
// at once in a new one.
class ShopPopupOpener {
public:
    using SizeRule = std::function<QSize()>;

    ShopPopupOpener(QString source, SizeRule size);
    ~ShopPopupOpener();
    ShopPopupOpener(const ShopPopupOpener&) = delete;
    ShopPopupOpener& operator=(const ShopPopupOpener&) = delete;

    // Opens a popup for item, or for the package shopUid names when there is
    // no item (the popup then fetches it, and nothing is logged here).
    // Nothing happens while a popup is open, or without item and uid.
    void Open(std::shared_ptr<ShopItem> item, bool isSimilar, const QString& shopUid = {});
    // Closes an open popup; answers whether there was one.
    bool CloseIfOpen();
    // Applies the size rule again, to a popup that is open.
    void Resize();
    ShopItemPopup* Popup() const;

private:
    QString m_source;
    SizeRule m_size;
    QPointer<ShopItemPopup> m_popup;
    // Expires with the opener, so a popup closing later finds nobody to tell.
    std::shared_ptr<ShopPopupOpener*> m_self = std::make_shared<ShopPopupOpener*>(this);
};

} // namespace Quorbel::Shop
