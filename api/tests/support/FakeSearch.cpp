#include "api/tests/support/FakeSearch.h"

#include "api/tests/support/FakeHashtags.h"

namespace Quorbel::Testing {

namespace {

nlohmann::json Page(const FakeRequest& request, int count, const std::function<nlohmann::json(int)>& item)
{
    nlohmann::json list = nlohmann::json::array();
    const int offset = FakeHashtags::Number(request, "offset", 0);
    for (int i = offset; i < std::min(count, offset + FakeHashtags::Number(request, "limit", count)); ++i)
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
            const auto photos = [&](int first, int count) {
                nlohmann::json list = nlohmann::json::array();
                for (int n = first; n < first + count; ++n)
                    list.push_back(FakeHashtags::PhotoJson(n, base));
                return list;
            };
            const auto users = [&](int count) {
                nlohmann::json list = nlohmann::json::array();
                for (int n = 0; n < count; ++n)
                    list.push_back({{"id", std::to_string(80 + n)},
                                    {"username", "artist" + std::to_string(n)},
                                    {"photo", (base + QStringLiteral("/img/%1.png").arg(10 + n)).toStdString()}});
                return list;
            };
            if (type == "all" && i == 0) {
                // All mixes the kinds: a photo grid, a sticker card, a user card.
                card["type"] = "photo_card";
                card["render_type"] = "grid";
                card["action"] = "quorbel://photos?tag=" + query;
                card["data"] = photos(20, 6);
            }
            if (type == "all" && i == 1) {
                card["type"] = "sticker_card";
                card["title"] = "Stickers: " + query;
                card["content_url"] = (base + QStringLiteral("/stickers/card.json")).toStdString();
                nlohmann::json stickers = photos(0, 5);
                for (auto& sticker : stickers)
                    sticker["type"] = "sticker";
                card["data"] = stickers;
            }
            if (type == "all" && i == 2) {
                card["type"] = "user_card";
                card["action"] = "quorbel://search?type=users";
                card["data"] = users(3);
            }
            if (type == "artists") {
                card["type"] = "user_card";
                card["data"] = users(4);
            }
            if (type == "tags") {
                card["type"] = "tag_card";
                card["data"] = nlohmann::json::array();
                for (const char* tag : {"sea", "sky", "city", "night"})
                    card["data"].push_back({{"tag", tag}, {"total", 10}});
            }
            if (type == "photos" && i > 0) {
                card["type"] = "photo_card";
                card["render_type"] = i == 1 ? "grid" : "collage";
                card["action"] = "quorbel://photos?tag=" + query;
                card["data"] = photos(i * 6, 6);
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
            if (type == "editor_stickers" && query.empty()) {
                // The editor's discover list: the endless trending stream,
                // then a card of a friend's stickers and one of new ones.
                static const char* const titles[] = {"Trending", "Friends", "New stickers"};
                card["title"] = titles[i];
                card["type"] = "sticker_card";
                nlohmann::json stickers = photos(40 + i * 6, i == 2 ? 4 : 6);
                for (auto& sticker : stickers)
                    sticker["type"] = "sticker";
                card["data"] = stickers;
                card["infinite"] = i == 0;
                if (i == 0)
                    card["content_url"] = (base + QStringLiteral("/stickers/card.json")).toStdString();
            }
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
    service.Route("GET", QStringLiteral("/users/search.json"), [base](const FakeRequest& request) {
        const std::string query = request.QueryValue(QStringLiteral("q")).trimmed().toStdString();
        return FakeAnswer::Json(Page(request, 4, [&](int i) {
            return nlohmann::json{{"id", std::to_string(70 + i)},
                                  {"username", query + "_maker" + std::to_string(i)},
                                  {"name", "Maker " + std::to_string(i)},
                                  {"photo", (base + QStringLiteral("/img/%1.png").arg(i)).toStdString()}};
        }));
    });
    service.Route("GET", QStringLiteral("/tags/suggestions.json"), [base](const FakeRequest& request) {
        const std::string tag = request.QueryValue(QStringLiteral("tag")).trimmed().toStdString();
        return FakeAnswer::Json(Page(request, 5, [&](int i) {
            nlohmann::json photos = nlohmann::json::array();
            for (int n = 0; n < 3; ++n)
                photos.push_back(FakeHashtags::PhotoJson(i * 3 + n, base));
            return nlohmann::json{{"tag", tag + (i ? std::to_string(i) : "")}, {"photos", photos}, {"photos_count", 12 + i}, {"total", 12 + i}};
        }));
    });
    // The fake's photos one by one, as for a photo kept in the history; any
    // other id is the service's 404.
    for (int n = 0; n < FakeHashtags::PhotoCount; ++n)
        service.Route("GET", QStringLiteral("/photos/show/%1.json").arg(1000 + n), [base, n](const FakeRequest&) {
            nlohmann::json photo = FakeHashtags::PhotoJson(n, base);
            photo["status"] = "success";
            return FakeAnswer::Json(photo);
        });
}

} // namespace Quorbel::Testing
