#pragma once

#include "api/lists/NetworkDataModel.h"
#include "social/browser/PhotoDataSource.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace Quorbel {

// A page's list model of photos, shared with the page: the browser reads the
// same items and its loads of further pages land in the page's grid too.
// When the page drops its list (a sign-in change rebuilds a feed) the browser
// keeps the photos it had, so it does not lose the photo it shows.
class PhotoModelSource : public PhotoDataSource {
public:
    using Model = Network::DataModel::NetworkDataModel<Photo>;

    explicit PhotoModelSource(Model* model);
    ~PhotoModelSource() override;

    int Count() const override;
    std::shared_ptr<Photo> At(int index) const override;
    bool HasNextPage() const override { return model && model->HasMoreItems(); }
    QCoro::Task<void> LoadNextPageAsync() override;
    bool Remove(const std::shared_ptr<Photo>& photo) override;

    Model* List() const { return model; }

private:
    void Keep();

    QPointer<Model> model;
    QList<std::shared_ptr<Photo>> kept;
    // The context of the connections to the model, which go with the source.
    const std::unique_ptr<QObject> watcher;
};

} // namespace Quorbel
