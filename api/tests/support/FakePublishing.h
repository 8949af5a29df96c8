#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

namespace Quorbel::Testing {

// Publishing on the fake service. Routes:
//   POST /photos/add.json, /stickers/add.json  success with the new photo's id
//                            PhotoId; nothing of the upload is checked here, the
//                            tests read the recorded request
struct FakePublishing {
    static inline const QString PhotoId = QStringLiteral("1001");
    static inline const QString PhotoUploadPath = QStringLiteral("/photos/add.json");
    static inline const QString StickerUploadPath = QStringLiteral("/stickers/add.json");

    static void AddRoutes(FakeCommunityService& service);
};

} // namespace Quorbel::Testing
