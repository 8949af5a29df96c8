#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel {

class StasheryItem;

// Whether the service holds a collection change whose answer never came:
// true or false, nothing when the service could not be asked.

// The ids of the user's own collections of that title, read before a
// create is sent; nothing when the service could not be asked.
QCoro::Task<std::optional<QStringList>> CollectionIdsTitled(QString title);

// A new collection of that title among the user's own: true when one is
// there that is not among before (those of that title the user had before
// the create went out), which made then holds. The title alone is looked
// for: a description the service stores otherwise would read as not made
// and the collection would be made twice.
QCoro::Task<std::optional<bool>> CollectionMade(QString title, QStringList before,
                                                std::shared_ptr<std::shared_ptr<StasheryItem>> made);

// The collection as the service holds it, read by its id: true when it has
// that title and description.
QCoro::Task<std::optional<bool>> CollectionRenamed(QString id, QString title, QString desc);

} // namespace Quorbel
