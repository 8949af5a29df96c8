#pragma once

#include "api/lists/NetworkDataModel.h"
#include "social/browser/PhotoDataSource.h"

#include <QPointer>

namespace Quorbel {

// A page's list model of photos, shared with the page: the browser reads the
// same items and its loads of further pages land in the page's grid too.
class PhotoModelSource : public PhotoDataSource {
public:
    using Model = Network::DataModel::NetworkDataModel<Photo>;

    explicit PhotoModelSource(Model* model) : model(model) {}

    int Count() const override { return model ? model->rowCount() : 0; }
    std::shared_ptr<Photo> At(int index) const override;
    bool HasNextPage() const override { return model && model->HasMoreItems(); }
    QCoro::Task<void> LoadNextPageAsync() override;
    bool Remove(const std::shared_ptr<Photo>& photo) override { return model && model->RemoveItem(photo); }

    Model* List() const { return model; }

private:
    QPointer<Model> model;
};

} // namespace Quorbel
