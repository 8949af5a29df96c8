/*
 * Keeps a copy of the photos read out of a page's list, refreshed on the list's row, reset and
 * layout signals, and answers Count and At from that copy. Paging and removal go to the list while
 * it lives; afterwards removal edits the copy.
 */
#include "social/browser/PhotoItemsSource.h"

#include "api/lists/NetworkDataModelBase.h"
#include "api/records/community/Photo.h"

namespace Quorbel {

PhotoItemsSource::PhotoItemsSource(Model* model, Photos photos, Remover remove)
    : model(model), photos(std::move(photos)), remove(std::move(remove)), watcher(std::make_unique<QObject>())
{
    if (!model)
        return;
    Keep();
    // The source is no QObject, so watcher stands in as context. It is the last member and so
    // destroyed first: no signal can reach Keep once the other members start to go.
    QObject* const context = watcher.get();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::rowsMoved, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, [this] { Keep(); });
}

PhotoItemsSource::~PhotoItemsSource() = default;

void PhotoItemsSource::Keep()
{
    if (model && photos)
        kept = photos();
}

std::shared_ptr<Photo> PhotoItemsSource::At(int index) const
{
    return index >= 0 && index < kept.size() ? kept.at(index) : nullptr;
}

bool PhotoItemsSource::HasNextPage() const { return model && model->HasMoreItems(); }

bool PhotoItemsSource::Remove(const std::shared_ptr<Photo>& photo)
{
    // kept is not edited on this path; it follows when the list signals the removed row.
    if (model && remove)
        return remove(photo);
    const int at = IndexOf(photo);
    if (at < 0)
        return false;
    kept.removeAt(at);
    return true;
}

QCoro::Task<void> PhotoItemsSource::LoadNextPageAsync()
{
    if (!HasNextPage())
        co_return;
    // The list may go with its page while the page loads.
    const QPointer<Model> list = model;
    auto load = list->LoadMoreItemsAsync(1);
    co_await load;
}

} // namespace Quorbel
