#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

namespace Quorbel::Testing {

// Publishing on the fake service. Routes:
//   POST /photos/add.json, /stickers/add.json  success with the new photo's id
//                            PhotoId and its address (PhotoPath on the fake);
//                            nothing of the upload is checked here, the tests
//                            read the recorded request
struct FakePublishing {
    static inline const QString PhotoId = QStringLiteral("1001");
    static inline const QString PhotoPath = QStringLiteral("/photos/1001.png");
    static inline const QString PhotoUploadPath = QStringLiteral("/photos/add.json");
    static inline const QString StickerUploadPath = QStringLiteral("/stickers/add.json");

    static void AddRoutes(FakeCommunityService& service);
};

} // namespace Quorbel::Testing
