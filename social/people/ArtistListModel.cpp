#include "social/people/ArtistListModel.h"

namespace Quorbel {

ArtistListModel::ArtistListModel(std::shared_ptr<BaseRequestController> controller, QObject* parent)
    : NetworkDataModel<ArtistItem>(std::move(controller), parent)
{
}

int ArtistListModel::Remove(const std::shared_ptr<ArtistItem>& user)
{
    const int index = static_cast<int>(Items().indexOf(user));
    RemoveItemAt(index);
    return index;
}

void ArtistListModel::Insert(int index, std::shared_ptr<ArtistItem> user) { InsertItem(index, std::move(user)); }

} // namespace Quorbel
