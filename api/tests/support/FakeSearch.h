#pragma once

#include "api/tests/support/FakeCommunityService.h"

namespace Quorbel::Testing {

// Search on the fake service. Routes:
//   GET /search/cards.json     three cards of the asked "type", titled
//                              "<type> <q> <n>" ("photos sea 0"); a "stickers"
//                              card links to the fake's /stickers/card.json;
//                              a "tools" card holds Contrast, Teleport and Hue;
//                              "all" is a photo grid, a sticker card and a
//                              user card; the second "stickers" card holds two
//                              shop packages; the first "photos" card is an
//                              endless photo card, the others six photos each;
//                              "artists" are user cards, "tags" tag cards
//   GET /stickers/card.json    the stickers behind that card, paged
//   GET /photos/card.json      the photos behind the endless photo card, paged
//   GET /users/search.json     the users whose names hold "q", paged by
//                              "offset" and "limit"
//   GET /tags/suggestions.json tags named after "tag" ("sea", "sea1", …), each
//                              with three photos, paged
//   GET /photos/show/{id}.json one of the fake's photos by its id ("1031")
struct FakeSearch {
    static void AddRoutes(FakeCommunityService& service);
};

} // namespace Quorbel::Testing
