#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

namespace Quorbel::Testing {

// OneDrive and Dropbox stand-ins, two folders deep of numbered pictures, on a
// fake service under a path prefix (ending in "/"). Routes, below the prefix:
//   GET  1/metadata/dropbox[/FOLDER]        Dropbox's folders: the root with
//                                           Holidays (and its Coast), Work
//                                           (empty), 1.png and 2.png
//   GET  content/1/files/dropbox/FILE       a picture; thumbnails/ its thumbnail
//   POST content/1/files/dropbox[/FOLDER]   an upload into a folder: {}
//   GET  v5.0/FOLDER/files?offset=0         OneDrive's folders (me/skydrive:
//                                           Camera roll, Trips, Documents;
//                                           me/skydrive/shared), each on its
//                                           first page
//   GET  live/thumb/N.png, live/full/N.png  its pictures
// The pictures are those picture(number, size) makes.
struct FakeCloudDrives {
    using Picture = std::function<QByteArray(int number, QSize size)>;
    static void AddRoutes(FakeCommunityService& service, const QString& prefix, Picture picture);
};

} // namespace Quorbel::Testing
