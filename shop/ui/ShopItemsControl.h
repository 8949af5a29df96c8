#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <memory>

class QGridLayout;
class QPushButton;

namespace Quorbel {
class ShopItem;
namespace Network::DataModel {
class NetworkDataModelBase;
}
} // namespace Quorbel

namespace Quorbel::Shop {

class ShopDataModel;

// A grid of shop item cells (picture, name, short description, install
// state) that reports taps. Its cell width follows its own width by the
// item grid sizing rule, unless the host page sizes the cells itself.
//
// A null entry is an ad cell: it holds a banner slot and shows only once
// that slot holds an ad, so a grid without an ad service keeps no gaps.
class ShopItemsControl : public QScrollArea {
    Q_OBJECT

public:
    using Entries = QList<std::shared_ptr<ShopItem>>;

    explicit ShopItemsControl(QWidget* parent = nullptr);

    const Entries& DataModel() const { return m_entries; }
    void SetDataModel(Entries entries);
    // Shows the model's items, following it as they load and as it resets.
    void BindModel(Network::DataModel::NetworkDataModelBase* model);
    double ShopItemWidth() const { return m_shopItemWidth; }
    void SetShopItemWidth(double width);
    // Host-sized cells: from now on the control's width no longer decides.
    void SetCellSize(double width, double height);
    double CellHeight() const { return m_cellHeight; }
    double GridLeftMargin() const { return m_gridLeftMargin; }

    // The cell of entry index; null for an ad entry or past the end.
    QPushButton* Cell(int index) const;
    // The ad cell of entry index; null for an item entry.
    QWidget* AdCell(int index) const;

    void ShopItemsControl_SizeChanged(double width);

signals:
    void ItemOnClick(std::shared_ptr<Quorbel::ShopItem> item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild();
    void LayOut();
    QWidget* MakeCell(int index, const std::shared_ptr<ShopItem>& item);
    QWidget* MakeAdCell();
    void FollowModel();

    Entries m_entries;
    QList<QWidget*> m_cells;
    QPointer<Network::DataModel::NetworkDataModelBase> m_model;
    QGridLayout* m_grid;
    double m_shopItemWidth = 0;
    double m_cellHeight = 96;
    double m_gridLeftMargin = 12;
    bool m_hostSized = false;
    int m_columns = 0;
};

} // namespace Quorbel::Shop
