#pragma once

#include "shop/catalogue/ShopItemsType.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QPushButton;

namespace Quorbel {
class NetworkErrorControl;
class ShopItem;
}

namespace Quorbel::Shop {

class ShopDataModel;
class ShopItemsControl;

// One list of catalogue items of a kind (New, Free or MyItems), for a host
// page to place: setting Type builds the list's model, and an empty list
// shows the kind's empty-state text, a list that could not be had the error
// bar with Retry. Taps, a request for the New tab and scrolling are reported
// to the host.
class ShopTabPage final : public QWidget {
    Q_OBJECT

public:
    explicit ShopTabPage(QWidget* parent = nullptr);

    ShopItemsType Type() const { return m_type; }
    void SetType(ShopItemsType type);
    ShopDataModel* DataModel() const;
    double ItemWidth() const;
    // A load completion came while no model existed; replayed once one does.
    bool TryLoad = false;
    bool IsRefreshing() const { return isRefreshing; }

    QCoro::Task<void> Refresh();
    void ScrollToTop();
    void SetOwnItemsSectionNoContentBlock(bool canNavigateToNewTab);
    // The model's items-loaded action.
    void ModelLoaded();

    NetworkErrorControl* ListError;
    ShopItemsControl* ShopListView;
    QLabel* AllHaveBlock;
    QWidget* NoOwnItemsBlock;
    QPushButton* GetNewPackagesBlock;
    QLabel* NoPackagesBlock;

signals:
    void OpenShopItemClicked(QObject* sender, std::shared_ptr<Quorbel::ShopItem> item);
    void GoToFirstTab(QObject* sender);
    void ViewChanged(QObject* sender, int offset);
    void PropertyChanged(const QString& propertyName);

private:
    void UpdateModel();
    void SetDataModel(ShopDataModel* model);

    ShopItemsType m_type = ShopItemsType::None;
    QPointer<ShopDataModel> m_dataModel;
    bool isRefreshing = false;
    bool m_scrolled = false;
};

} // namespace Quorbel::Shop
