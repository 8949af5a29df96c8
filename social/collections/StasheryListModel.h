#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/StasheryItem.h"

#include <QString>

#include <memory>

namespace Quorbel {

// A user's collections. Besides loading them page by page it takes the
// changes made elsewhere: a collection just created goes first, one deleted
// on its own page leaves the list without a reload.
class StasheryListModel : public Network::DataModel::NetworkDataModel<StasheryItem> {
    Q_OBJECT

public:
    explicit StasheryListModel(std::shared_ptr<BaseRequestController> controller, QObject* parent = nullptr);

    void InsertFirst(std::shared_ptr<StasheryItem> collection);
    // Removes the first collection with that id (compared exactly); answers
    // whether one was there.
    bool RemoveById(const QString& id);
};

} // namespace Quorbel
