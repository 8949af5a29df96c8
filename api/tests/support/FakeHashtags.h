#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace Quorbel::Testing {

// Hashtags on the fake service. Routes:
//   GET /photos/search.json, /stickers/search.json
//                          the tag's data (Tag()) with a page of its photos,
//                          paged by "offset" and "limit" (PhotoCount in all)
//   GET /tags/show/popular.json, /tags/show/top.json
//                          a page of TagCount tags, each with ten photos
//   GET /img/{n}.png       a small picture, a colour per n, for the photos
struct FakeHashtags {
    static constexpr int PhotoCount = 40;
    static constexpr int TagCount = 12;

    // "summer": a description, one banner, both tabs, a white background,
    // photos added through the editor.
    static nlohmann::json Tag();
    // The answer of a tag search: tag_data, is_follow and the page of photos
    // the request's offset and limit ask for, out of count.
    static nlohmann::json TagAnswer(const FakeRequest& request, const nlohmann::json& tag, int count,
                                    const QString& base);
    // The answer of the photo and sticker searches by tag: Tag() named after
    // the request's "tag", its banner on this fake, PhotoCount photos in all.
    static nlohmann::json TagSearchAnswer(const FakeRequest& request, const QString& base);
    // A page of the count tags with their photo strips, by offset and limit
    // (all of them without a limit).
    static nlohmann::json TagsAnswer(const FakeRequest& request, int count, const QString& base);
    // One photo whose picture is served by the fake at base.
    static nlohmann::json PhotoJson(int number, const QString& base);

    // The whole number the request's query gives for key, else fallback.
    static int Number(const FakeRequest& request, const char* key, int fallback);

    // The service's address without its closing "/", for addresses of its own.
    static QString Base(const FakeCommunityService& service);

    static void AddRoutes(FakeCommunityService& service);
};

} // namespace Quorbel::Testing
