#pragma once

#include "social/browser/PhotoDataSource.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace Quorbel {

namespace Network::DataModel {
class NetworkDataModelBase;
}

// A page's paged list whose items are not all photos (photos with promoted
// packages between them, say): the browser goes through the photos read out
// of the list and, near their end, asks the page's list for its next page,
// which lands in the page's grid too. When the page drops its list the
// browser keeps the photos it had.
class PhotoItemsSource : public PhotoDataSource {
public:
    using Model = Network::DataModel::NetworkDataModelBase;
    // The list's photos in order; called only while the list lives.
    using Photos = std::function<QList<std::shared_ptr<Photo>>()>;
    // Takes the item of a photo out of the list; false when it holds none.
    using Remover = std::function<bool(const std::shared_ptr<Photo>&)>;

    PhotoItemsSource(Model* model, Photos photos, Remover remove);
    ~PhotoItemsSource() override;

    int Count() const override { return static_cast<int>(kept.size()); }
    std::shared_ptr<Photo> At(int index) const override;
    bool HasNextPage() const override;
    QCoro::Task<void> LoadNextPageAsync() override;
    bool Remove(const std::shared_ptr<Photo>& photo) override;

private:
    void Keep();

    QPointer<Model> model;
    const Photos photos;
    const Remover remove;
    QList<std::shared_ptr<Photo>> kept;
    // The context of the connections to the list, which go with the source.
    const std::unique_ptr<QObject> watcher;
};

} // namespace Quorbel
