#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace Quorbel {

class ExploreDataItem;

// Hands an explore item to the page opened next. A frame's saved state holds
// plain values only, so the item waits in a pipe and the page's parameter is
// the pipe's name.
namespace ExploreItemPipe {

// The pipe the opening pages write to; the page opened reads it at once.
inline const QString CurrentItemName = QStringLiteral("ExploreDataItem CurrentItem");

// Puts the item (alone) into the pipe of that name; answers the name, the
// value to pass as the page's parameter.
QString Put(std::shared_ptr<const ExploreDataItem> item, const QString& name = CurrentItemName);

// The item waiting under the name a parameter holds, taken out of its pipe.
// Null when nothing waits there (pipes do not outlive the run, so a restored
// page finds nothing) or the pipe holds something else.
std::shared_ptr<const ExploreDataItem> Take(const QVariant& pipeName);

} // namespace ExploreItemPipe

} // namespace Quorbel
