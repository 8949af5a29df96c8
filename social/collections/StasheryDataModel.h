#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"

#include <memory>

namespace Quorbel {

// The photos of one collection: a single answer holds the collection with
// its photos, which become the list's items; the collection itself, as last
// answered, is Item (seeded by the page before the first answer).
class StasheryDataModel : public Network::DataModel::NetworkDataModel<Photo> {
    Q_OBJECT

public:
    explicit StasheryDataModel(std::shared_ptr<BaseRequestController> controller, QObject* parent = nullptr);

    std::shared_ptr<StasheryItem> Item;

protected:
    QCoro::Task<std::optional<Answer>> RequestAsync(CancellationToken token) override;
};

} // namespace Quorbel
