#include "social/collections/StasheryDataModel.h"

namespace Quorbel {

StasheryDataModel::StasheryDataModel(std::shared_ptr<BaseRequestController> controller, QObject* parent)
    : NetworkDataModel<StasheryItem>(std::move(controller), parent)
{
}

void StasheryDataModel::InsertFirst(std::shared_ptr<StasheryItem> collection)
{
    if (collection)
        InsertItem(0, std::move(collection));
}

bool StasheryDataModel::RemoveById(const QString& id)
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
