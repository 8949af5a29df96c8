#pragma once

#include <QString>

#include <memory>

namespace Quorbel {
class SkyDriveDataModel;
}

namespace Quorbel::Import {

// The listing of one OneDrive folder, album or root ("me/skydrive"), ten
// items a page. folderOnly narrows the first page to albums and folders; the
// pages after it bring the photos as well.
std::shared_ptr<SkyDriveDataModel> MakeOneDriveListing(const QString& folderId, const QString& token, bool folderOnly);

} // namespace Quorbel::Import
