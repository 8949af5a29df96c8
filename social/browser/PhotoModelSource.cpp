#include "social/browser/PhotoModelSource.h"

#include "api/records/Photo.h"

namespace Quorbel {

std::shared_ptr<Photo> PhotoModelSource::At(int index) const
{
    if (!model || index < 0 || index >= model->rowCount())
        return nullptr;
    return model->At(index);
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
