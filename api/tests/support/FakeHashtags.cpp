#include "api/tests/support/FakeHashtags.h"

#include <QColor>
#include <QImage>

namespace Quorbel::Testing {

namespace {

QImage Picture(int number)
{
    // Plain pixels: the fake also runs as a program without a GUI, where
    // text and fonts are not to be had.
    QImage image(320, 320, QImage::Format_RGB32);
    const QColor base = QColor::fromHsv((number * 37) % 360, 140, 220);
    const QColor band = base.darker(130);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, ((x + y) / 40) % 2 ? band : base);
    return image;
}

} // namespace

int FakeHashtags::Number(const FakeRequest& request, const char* key, int fallback)
{
    bool ok = false;
    const int value = request.QueryValue(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

QString FakeHashtags::Base(const FakeCommunityService& service)
{
    QString base = service.BaseUrl().toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

nlohmann::json FakeHashtags::Tag()
{
    return {{"tag", "summer"},
            {"title", "summer"},
            {"type", "photo"},
            {"image_type", "photo"},
            {"description", "Long days, bright light: show us your summer."},
            {"background_color", "FFFFFF"},
            {"text_color", "000000"},
            {"show_follow_button", true},
            {"action", {{"text", "Add photo"}, {"submission_flow", "upload"}, {"tag_visibility", "visible"}}},
            {"card",
             {{"type", "banner"},
              {"data", nlohmann::json::array({{{"image_url", "/img/900.png"}, {"action", "quorbel://search"}}})}}},
            {"tabs", nlohmann::json::array({{{"type", "popular"}}, {{"type", "recent"}}})}};
}

nlohmann::json FakeHashtags::PhotoJson(int number, const QString& base)
{
    const std::string address = (base + QStringLiteral("/img/%1.png").arg(number)).toStdString();
    return {{"id", std::to_string(1000 + number)},
            {"url", address},
            {"type", "photo"},
            {"title", "summer #" + std::to_string(number)},
            {"user", {{"id", std::to_string(50 + number % 5)}, {"username", "maker" + std::to_string(number % 5)}}}};
}

nlohmann::json FakeHashtags::TagAnswer(const FakeRequest& request, const nlohmann::json& tag, int count,
                                       const QString& base)
{
    const int offset = Number(request, "offset", 0);
    const int limit = Number(request, "limit", 30);
    nlohmann::json photos = nlohmann::json::array();
    for (int i = offset; i < std::min(count, offset + limit); ++i)
        photos.push_back(PhotoJson(i, base));
    return {{"status", "success"}, {"is_follow", false}, {"tag_data", tag}, {"response", photos}};
}

nlohmann::json FakeHashtags::TagSearchAnswer(const FakeRequest& request, const QString& base)
{
    nlohmann::json tag = Tag();
    const QString name = request.QueryValue(QStringLiteral("tag"));
    if (!name.isEmpty())
        tag["tag"] = tag["title"] = name.toStdString();
    tag["card"]["data"][0]["image_url"] = (base + QStringLiteral("/img/900.png")).toStdString();
    return TagAnswer(request, tag, PhotoCount, base);
}

nlohmann::json FakeHashtags::TagsAnswer(const FakeRequest& request, int count, const QString& base)
{
    static const char* const names[] = {"summer", "sea",    "sky",  "city",  "food",  "night",
                                        "flowers", "street", "dogs", "cats",  "snow",  "travel"};
    const int offset = Number(request, "offset", 0);
    const int limit = Number(request, "limit", count);
    nlohmann::json tags = nlohmann::json::array();
    for (int i = offset; i < std::min(count, offset + limit); ++i) {
        nlohmann::json photos = nlohmann::json::array();
        for (int p = 0; p < 10; ++p)
            photos.push_back(PhotoJson((i * 3 + p) % PhotoCount, base));
        nlohmann::json tag = {{"tag", std::string(names[i % 12]) + (i < 12 ? "" : std::to_string(i))},
                              {"photos", photos},
                              {"photos_count", 100 + i},
                              {"total", 100 + i}};
        if (i % 3 == 0)
            tag["is_follow"] = i % 2 == 0;
        tags.push_back(tag);
    }
    return {{"status", "success"}, {"response", tags}};
}

void FakeHashtags::AddRoutes(FakeCommunityService& service)
{
    const QString base = Base(service);
    for (const char* path : {"/photos/search.json", "/stickers/search.json"})
        service.Route("GET", QString::fromLatin1(path),
                      [base](const FakeRequest& request) { return FakeAnswer::Json(TagSearchAnswer(request, base)); });
    for (const char* type : {"popular", "top"})
        service.Route("GET", QStringLiteral("/tags/show/%1.json").arg(QString::fromLatin1(type)),
                      [base](const FakeRequest& request) { return FakeAnswer::Json(TagsAnswer(request, TagCount, base)); });
    // Paths match exactly: one route per picture the answers name.
    QList<int> pictures{900};
    for (int i = 0; i < PhotoCount; ++i)
        pictures << i;
    for (const int number : pictures)
        service.Route("GET", QStringLiteral("/img/%1.png").arg(number),
                      [number](const FakeRequest&) { return FakeAnswer::Png(Picture(number)); });
}

} // namespace Quorbel::Testing
