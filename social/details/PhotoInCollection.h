#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace Quorbel {

// Whether the service holds the photo in the collection, read from the
// photo's own list of collections: true or false, nothing when the service
// could not be asked. Settles an add to, or a removal from, a collection
// whose answer never came.
QCoro::Task<std::optional<bool>> PhotoInCollection(QString photoId, QString collectionId);

} // namespace Quorbel
