/*
 * Passes one item between pages through a pipe found by name: Put and Take each open their own
 * pipe object, and the name alone links them.
 */
#include "api/records/community/ExploreItemPipe.h"

#include "api/records/community/ExploreDataItem.h"
#include "core/pipes/Pipe.h"

#include <exception>

namespace Quorbel::ExploreItemPipe {

using ItemPipe = IO::Pipe<std::shared_ptr<const ExploreDataItem>>;

QString Put(std::shared_ptr<const ExploreDataItem> item, const QString& name)
{
    const ItemPipe pipe(name);
    // Clearing first keeps an item that was never taken from being read in place of the new one.
    pipe.Clear();
    pipe.Write(std::move(item));
    return pipe.Name();
}

std::shared_ptr<const ExploreDataItem> Take(const QVariant& pipeName)
{
    if (pipeName.typeId() != QMetaType::QString || pipeName.toString().isEmpty())
        return nullptr;
    const ItemPipe pipe(pipeName.toString());
    std::shared_ptr<const ExploreDataItem> item;
    try {
        item = pipe.Any() ? pipe.Read() : nullptr;
    } catch (const std::exception&) {
        // Something else under that name is no item of a page.
    }
    // This also runs after a failed read, so foreign content is dropped as well.
    pipe.Clear();
    return item;
}

} // namespace Quorbel::ExploreItemPipe
