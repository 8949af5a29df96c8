#include "api/tests/support/FakeSearch.h"

#include "api/tests/support/FakeHashtags.h"

namespace Quorbel::Testing {

namespace {

int Number(const FakeRequest& request, const char* key, int fallback)
{
    bool ok = false;
    const int value = request.QueryValue(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

nlohmann::json Page(const FakeRequest& request, int count, const std::function<nlohmann::json(int)>& item)
{
    nlohmann::json list = nlohmann::json::array();
    const int offset = Number(request, "offset", 0);
    for (int i = offset; i < std::min(count, offset + Number(request, "limit", count)); ++i)
        list.push_back(item(i));
    return {{"status", "success"}, {"response", list}};
}

} // namespace

void FakeSearch::AddRoutes(FakeCommunityService& service)
{
    const QString base = FakeHashtags::Base(service);
    service.Route("GET", QStringLiteral("/search/cards.json"), [base](const FakeRequest& request) {
        const std::string type = request.QueryValue(QStringLiteral("type")).toStdString();
        const std::string query = request.QueryValue(QStringLiteral("q")).toStdString();
        return FakeAnswer::Json(Page(request, 3, [&](int i) {
            nlohmann::json card = {{"title", type + " " + query + " " + std::to_string(i)}, {"type", type}};
            if (type == "all" && i == 1) {
                // All mixes the kinds: its second card is a sticker card.
                card["type"] = "stickers";
                card["title"] = "Stickers: " + query;
                card["content_url"] = (base + QStringLiteral("/stickers/card.json")).toStdString();
            }
            if (type == "photos" && i == 0) {
                // An endless photo card: its first photos, then its address.
                card["type"] = "photo_card";
                card["render_type"] = "vertical_grid";
                card["infinite"] = true;
                card["content_url"] = (base + QStringLiteral("/photos/card.json")).toStdString();
                card["data"] = nlohmann::json::array(
                    {FakeHashtags::PhotoJson(30, base), FakeHashtags::PhotoJson(31, base), FakeHashtags::PhotoJson(32, base)});
            }
            if (type == "tools")
                // Two tools the editor knows and one it does not.
                card["data"] = nlohmann::json::array(
                    {{{"name", "Contrast"}, {"id", "t1"}}, {{"name", "Teleport"}, {"id", "t2"}}, {{"name", "Hue"}, {"id", "t3"}}});
            if (type == "stickers") {
                card["content_url"] = (base + QStringLiteral("/stickers/card.json")).toStdString();
                nlohmann::json items = nlohmann::json::array();
                for (int s = 0; s < 4; ++s) {
                    nlohmann::json sticker = FakeHashtags::PhotoJson(i * 4 + s, base);
                    sticker["type"] = "sticker";
                    items.push_back(sticker);
                }
                card["data"] = items;
                // The first card is the endless stream; its address pages on.
                card["infinite"] = i == 0;
                if (i == 1) {
                    // The shop's sticker packages.
                    card["title"] = "Sticker packages";
                    card["data"] = nlohmann::json::array({{{"id", "s1"}, {"title", "Beach pack"}, {"package_uid", "pkg.beach"}},
                                                          {{"id", "s2"}, {"title", "Sun pack"}, {"package_uid", "pkg.sun"}}});
                }
            }
            return card;
        }));
    });
    service.Route("GET", QStringLiteral("/stickers/card.json"), [base](const FakeRequest& request) {
        return FakeAnswer::Json(Page(request, 24, [&](int i) {
            nlohmann::json sticker = FakeHashtags::PhotoJson(i, base);
            sticker["type"] = "sticker";
            return sticker;
        }));
    });
    service.Route("GET", QStringLiteral("/photos/card.json"), [base](const FakeRequest& request) {
        return FakeAnswer::Json(Page(request, 20, [&](int i) { return FakeHashtags::PhotoJson(i, base); }));
    });
    service.Route("GET", QStringLiteral("/users/search.json"), [](const FakeRequest& request) {
        const std::string query = request.QueryValue(QStringLiteral("q")).trimmed().toStdString();
        return FakeAnswer::Json(Page(request, 4, [&](int i) {
            return nlohmann::json{{"id", std::to_string(70 + i)}, {"username", query + "_maker" + std::to_string(i)}};
        }));
    });
    service.Route("GET", QStringLiteral("/tags/suggestions.json"), [](const FakeRequest& request) {
        const std::string tag = request.QueryValue(QStringLiteral("tag")).trimmed().toStdString();
        return FakeAnswer::Json(Page(request, 5, [&](int i) {
            return nlohmann::json{{"tag", tag + (i ? std::to_string(i) : "")}, {"photos", nlohmann::json::array()}};
        }));
    });
}

} // namespace Quorbel::Testing
