#pragma once

#include <QString>

#include <memory>

namespace Quorbel {
class DropBoxDataModel;
}

namespace Quorbel::Import {

// The listing of one Dropbox folder ("" is the root), asked with the
// account's token as a bearer header: the address carries no token, so no
// cache key or log line ever holds one.
std::shared_ptr<DropBoxDataModel> MakeDropboxListing(const QString& path, const QString& token);

} // namespace Quorbel::Import
