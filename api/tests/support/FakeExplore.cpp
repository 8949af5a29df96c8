/*
 * Builds the JSON of an explore screen and routes it on a fake service. AddRoutes takes the
 * service's base address once, and each request for the cards runs Sections, which joins the
 * file-local builders' cards with a photo card. The pictures are addressed under FakeFeed's image
 * prefix, so a test that loads them needs FakeFeed's routes on the same service.
 */
#include "api/tests/support/FakeExplore.h"

#include "api/tests/support/FakeFeed.h"

#include <string>

namespace Quorbel::Testing {

namespace {

// ImagePrefix starts with a slash, so resolving it replaces the base's own path: picture 30 is
// "/fake-images/30.png" on the base's host and port.
std::string Image(const QUrl& base, int n)
{
    return base.resolved(QUrl(FakeFeed::ImagePrefix + QString::number(n) + QStringLiteral(".png"))).toString().toStdString();
}

nlohmann::json Banners(const QUrl& base)
{
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < FakeExplore::BannerCount; ++n)
        items.push_back({{"id", "banner-" + std::to_string(n)},
                         {"orig_title", "Banner " + std::to_string(n)},
                         {"title", "banner " + std::to_string(n)},
                         {"image_url", Image(base, 30 + n)},
                         {"action", "quorbel://hashtag?tag=banner" + std::to_string(n)}});
    return {{"id", "explore-banners"}, {"type", "banner_card"}, {"render_type", "carousel"}, {"data", items}};
}

nlohmann::json Tags()
{
    // Both arrays are indexed by n and hold eight entries, so TagCount can't grow without a new
    // name and colour, or the loop reads past their ends.
    static const char* const names[] = {"sunset", "street art", "dogs", "portrait", "neon", "forest", "beach", "retro"};
    static const char* const colours[] = {"FF5A5F", "00A3FF", "BADE29", "FFCF03", "A02795", "05CFC7", "7852A2", "F58220"};
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < FakeExplore::TagCount; ++n)
        items.push_back({{"title", std::string("#") + names[n]},
                         {"bg_color", colours[n]},
                         {"text_color", colours[n]},
                         {"action", std::string("quorbel://hashtag?tag=") + names[n]}});
    return {{"id", "explore-tags"}, {"type", "tag_card"}, {"row_size", 3}, {"data", items}};
}

nlohmann::json Navigation()
{
    // NavigationCount is tied to these two arrays in the same way, at four entries.
    static const char* const names[] = {"Stickers", "Contests", "Artists", "Challenges"};
    static const char* const colours[] = {"F58220", "00A3FF", "A02795", "05CFC7"};
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < FakeExplore::NavigationCount; ++n)
        items.push_back({{"title", names[n]},
                         {"orig_title", std::string(names[n]) + " (all)"},
                         {"color", colours[n]},
                         {"action", std::string("quorbel://search?q=") + names[n]}});
    return {{"id", "explore-navigation"}, {"type", "navigation_card"}, {"render_type", "grid"},
            {"columns_count", 4},          {"data", items}};
}

} // namespace

nlohmann::json FakeExplore::Sections(const QUrl& base)
{
    // Unlike the other three cards this one has no "data", only the address its photos are to be
    // fetched from.
    const nlohmann::json photos = {{"id", "explore-photos"},
                                   {"type", "photo_card"},
                                   {"render_type", "vertical_grid"},
                                   {"title", "Trending now"},
                                   {"subtitle", "What the community edits today"},
                                   {"content_url", base.resolved(QUrl(PhotosPath)).toString().toStdString()}};
    return nlohmann::json::array({Banners(base), Tags(), Navigation(), photos});
}

void FakeExplore::AddRoutes(FakeCommunityService& service)
{
    const QUrl base = service.BaseUrl();
    // The handler runs after AddRoutes has returned, so it holds a copy of base, not a reference
    // to the local.
    service.Route("GET", CardsPath, [base](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", Sections(base)}});
    });
    // Both location routes share this handler, which ignores the request. The coordinates are
    // strings, latitude first: ["40.18", "44.51"].
    const auto location = [](const FakeRequest&) {
        return FakeAnswer::Json(
            {{"status", "success"},
             {"response",
              {{"resolved_location",
                {{"coordinates", {Latitude.toStdString(), Longitude.toStdString()}}}}}}});
    };
    service.Route("GET", LocationPath, location);
    service.Route("POST", UserLocationPath, location);
}

} // namespace Quorbel::Testing
