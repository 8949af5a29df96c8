#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shop/ui/ShopGridSizing.h"
#include "shop/ui/ShopPopupOpener.h"

#include <QPointer>

#include <memory>

namespace Quorbel {
class LoadingControl;
class NetworkErrorControl;
class ShopItem;
class SingleRequestState;
}

namespace Quorbel::Shop {

class ShopAdColumns;
class ShopItemsControl;

// What the category and hot-items pages share: one grid of item cells sized
// by the page's rule, a banner ad column on either side on wide screens
// (shown only while it holds an ad), and the item popup, which back (the
// window's back strip, the back key) closes before it leaves the page. A page
// that waits for its items shows the loading ring in the grid's place
// (ShowListLoading); one whose items could not be had shows the error bar
// above the grid, and its Retry asks again (Retry).
class ShopItemGridPage : public BasePage {
    Q_OBJECT

public:
    double ItemWidth() const { return m_itemWidth; }
    double ItemHeight() const { return m_itemHeight; }
    ShopItemPopup* OpenPopup() const { return m_popups.Popup(); }

    void Grid_Tapped(std::shared_ptr<ShopItem> item);
    void GoBack(BackKeyPressedEventArgs& e) override;
    void Grid_SizeChanged(QSizeF size);
    // Asks for the page's items again; nothing for a page whose items came
    // with it.
    virtual void Retry() {}

    LoadingControl* ListLoading;
    NetworkErrorControl* ListError;
    ShopItemsControl* ShopListView;
    QWidget* adSectionLeft;
    QWidget* adSectionRight;

protected:
    explicit ShopItemGridPage(QWidget* parent = nullptr);

    virtual ShopGridSizing::ItemGridSizing Sizing(double w, double h, bool isPhone) const = 0;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The state the error bar follows; its retry runs Retry.
    SingleRequestState& ListState() const { return *m_listState; }
    void ShowListLoading(bool loading);

private:
    ShopPopupOpener m_popups;
    ShopAdColumns* m_ads;
    SingleRequestState* m_listState;
    QWidget* m_body;
    double m_itemWidth = 0;
    double m_itemHeight = 0;
    double pageWidth = 0;
    double pageHeight = 0;
};

} // namespace Quorbel::Shop
