#include "social/collections/StasheryListModel.h"

namespace Quorbel {

StasheryListModel::StasheryListModel(std::shared_ptr<BaseRequestController> controller, QObject* parent)
    : NetworkDataModel<StasheryItem>(std::move(controller), parent)
{
}

void StasheryListModel::InsertFirst(std::shared_ptr<StasheryItem> collection)
{
    if (collection)
        InsertItem(0, std::move(collection));
}

bool StasheryListModel::RemoveById(const QString& id)
{
    const QList<std::shared_ptr<StasheryItem>>& held = Items();
    for (int i = 0; i < held.size(); ++i) {
        if (held.at(i) && held.at(i)->id() == id) {
            RemoveItemAt(i);
            return true;
        }
    }
    return false;
}

} // namespace Quorbel
