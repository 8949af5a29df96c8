#pragma once
// The entries of one chooser menu category as a list model for the menu's
// list view. Each entry's property changes (a thumbnail arriving, the
// selection marker) repaint that row.
#include "effects/menu/MyItem.h"

#include <QAbstractListModel>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class ChooserItemListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ItemRole = Qt::UserRole + 1,  // the MyItem* of the row
    };

    explicit ChooserItemListModel(QObject* parent = nullptr);
    ~ChooserItemListModel() override;

    void SetItems(std::vector<std::shared_ptr<MyItem>> items);
    const std::vector<std::shared_ptr<MyItem>>& Items() const { return m_items; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void Unsubscribe();
    void RowChanged(int32_t row);

    struct Subscription {
        std::shared_ptr<MyItem> item;
        uint64_t token;
    };
    std::vector<std::shared_ptr<MyItem>> m_items;
    std::vector<Subscription> m_subscriptions;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
