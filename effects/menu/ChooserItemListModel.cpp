/*
 * Feeds one category's entries to a Qt list view and turns the entries' property changes into row
 * repaints. SetItems swaps the whole content inside a model reset and subscribes to the entries; a
 * notification comes back through RowChanged on the model's own thread. Unsubscribe ends the
 * subscriptions at the next swap and in the destructor.
 */
#include "effects/menu/ChooserItemListModel.h"

#include <QPointer>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

ChooserItemListModel::ChooserItemListModel(QObject* parent) : QAbstractListModel(parent) {}

ChooserItemListModel::~ChooserItemListModel()
{
    Unsubscribe();
}

void ChooserItemListModel::SetItems(std::vector<std::shared_ptr<MyItem>> items)
{
    beginResetModel();
    Unsubscribe();
    m_items = std::move(items);
    for (int32_t row = 0; row < int32_t(m_items.size()); ++row) {
        const auto& item = m_items[std::size_t(row)];
        // A null entry keeps its row, so row numbers stay equal to list positions; data() returns
        // nothing for it.
        if (!item)
            continue;
        // A change may be announced from another thread; the row is
        // repainted on the model's own.
        QPointer<ChooserItemListModel> self(this);
        const uint64_t token = item->SubscribePropertyChanged([self, row](const QString&) {
            if (self)
                QMetaObject::invokeMethod(self, [self, row] { if (self) self->RowChanged(row); });
        });
        m_subscriptions.push_back({item, token});
    }
    endResetModel();
}

int ChooserItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ChooserItemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    const MyItem* item = m_items[std::size_t(index.row())].get();
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item->Text();
    case Qt::DecorationRole:
        return item->ImageSource();
    case ItemRole:
        // The pointer is borrowed: the model vouches for it only while m_items holds the entry, so
        // a reader must not keep it across SetItems.
        return QVariant::fromValue(const_cast<void*>(static_cast<const void*>(item)));
    default:
        return {};
    }
}

void ChooserItemListModel::Unsubscribe()
{
    for (const Subscription& subscription : m_subscriptions)
        subscription.item->UnsubscribePropertyChanged(subscription.token);
    m_subscriptions.clear();
}

void ChooserItemListModel::RowChanged(int32_t row)
{
    // A repaint queued before SetItems can arrive after it; with 3 entries left, a late call for
    // row 5 is dropped here.
    if (row < int32_t(m_items.size())) {
        const QModelIndex at = index(row);
        emit dataChanged(at, at);
    }
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
