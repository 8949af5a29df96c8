/*
 * Parses an upload answer, writes it back, and turns its text id into a number, with -1 for the
 * table's ids that are missing or no plain decimal.
 */
#include "api/records/community/PhotoUploadResponse.h"

#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace Quorbel {
namespace {

TEST(PhotoUploadResponse, ReadsTheNewPhotoAndItsNumber)
{
    const auto answer = nlohmann::json::parse(R"({
        "status": "success", "id": "123456789012",
        "response": {"id": "123456789012", "url": "https://cdn.test/n.jpg", "license": "rwk", "type": "photo"}
    })").get<PhotoUploadResponse>();
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(answer.response->url, "https://cdn.test/n.jpg");
    EXPECT_EQ(answer.photoIDToLong(), 123456789012);
    EXPECT_EQ(nlohmann::json(answer).at("id"), "123456789012");

    // The default locale is process-wide, so the current one is kept here and put back after the
    // table, or later tests would run under the Egyptian one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The last text is above the qint64 maximum of 9223372036854775807 and must give -1, not a
    // wrapped number.
    const std::pair<const char*, qint64> cases[] = {
        {"42", 42}, {nullptr, -1}, {"", -1}, {"12a", -1}, {"1,234", -1}, {"99999999999999999999", -1},
    };
    for (const auto& [text, number] : cases) {
        PhotoUploadResponse upload;
        upload.photoID = text ? QString::fromLatin1(text) : QString();
        EXPECT_EQ(upload.photoIDToLong(), number) << (text ? text : "(absent)");
    }
    QLocale::setDefault(before);
}

} // namespace
} // namespace Quorbel
