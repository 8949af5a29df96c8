/*
 * Reads photos straight from the page's model while it lives, and from a copy refreshed on the
 * model's change signals once it is gone. Count, At and Remove each choose by the same QPointer,
 * so a position from IndexOf fits the list it is then used on.
 */
#include "social/browser/PhotoModelSource.h"

#include "api/records/community/Photo.h"

namespace Quorbel {

PhotoModelSource::PhotoModelSource(Model* model) : model(model), watcher(std::make_unique<QObject>())
{
    if (!model)
        return;
    Keep();
    QObject* const context = watcher.get();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::rowsMoved, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, context, [this] { Keep(); });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, [this] { Keep(); });
}

PhotoModelSource::~PhotoModelSource() = default;

void PhotoModelSource::Keep()
{
    // Copies the whole list again on each signal, which spares working out which rows moved but
    // costs a pass over all loaded photos.
    kept.clear();
    for (int i = 0; model && i < model->rowCount(); ++i)
        kept.append(model->At(i));
}

int PhotoModelSource::Count() const { return model ? model->rowCount() : static_cast<int>(kept.size()); }

std::shared_ptr<Photo> PhotoModelSource::At(int index) const
{
    // Count has already chosen between model and copy, so this bound fits whichever is read below:
    // with 5 photos, index 5 gives null.
    if (index < 0 || index >= Count())
        return nullptr;
    return model ? model->At(index) : kept.at(index);
}

bool PhotoModelSource::Remove(const std::shared_ptr<Photo>& photo)
{
    if (model)
        return model->RemoveItem(photo);
    const int at = IndexOf(photo);
    if (at < 0)
        return false;
    kept.removeAt(at);
    return true;
}

QCoro::Task<void> PhotoModelSource::LoadNextPageAsync()
{
    if (!HasNextPage())
        co_return;
    // The model may go with its page while the page loads.
    const QPointer<Model> list = model;
    auto load = list->LoadMoreItemsAsync(1);
    co_await load;
}

} // namespace Quorbel
