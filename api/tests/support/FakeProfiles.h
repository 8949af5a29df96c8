#pragma once

#include "api/tests/support/FakeCommunityService.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Quorbel::Testing {

// The people of the fake service besides the own account (FakeSignIn): their
// profiles, posts, collections and the block and follow answers. Users:
//   ann  (FakeSignIn's account)  5 photos, collections "Trips" (7 photos) and "Food",
//                                follows the tag b
//   bob  (u-bob, not followed)   3 photos and 2 stickers, collection "Walls"
//   cleo (u-cleo, followed)      nothing posted, nothing saved
//   "dan smith" (u-dan)          one photo
// Routes:
//   GET  /users/show/top.json                  TopUsers users "top-<n>" with min(n, 6) photos,
//                                              paged by offset, limit
//   GET  /users/show/<id or name>.json         the user; unknown: 400 "user_not_found"
//                                              with NotFoundMessage
//   GET  /users/photos/stickers/show/<id>.json  {"response":{"photos","stickers"}},
//                                              paged by photos_offset, photos_limit
//   GET  /users/photos/show/<id or "me">.json  the user's photos, paged by offset, limit
//   GET  users/streams/show/<id or "me">.json  the collections ("me": ann's)
//   GET  /followers/show/<id or "me">.json, /following/show/<id or "me">.json
//                                              paged by offset and limit: ann's followers
//                                              bob and cleo, ann follows cleo; bob follows
//                                              ann and dan and the tags a, b, c; nobody
//                                              follows bob. Every record's counts are its
//                                              lists' lengths
//   POST /users/tags/add.json, /users/tags/remove.json  success, the user's tags
//   GET  /streams/show/<id>.json               ann's collections s-trips and s-food with all
//                                              their photos; any other: 404
//   POST /blocks/add/<id>.json, /blocks/remove/<id>.json, /following/add/<id>.json,
//        /following/remove/<id>.json       success; from then on the user's record
//                                              shows the follow, ann's followings and
//                                              the user's followers hold it, and the
//                                              counts follow
//   POST /streams/remove/<id>.json             success; the collection leaves ann's list
//   POST /streams/add.json (with ownListsOverOtherFakes) a collection "made-<n>" first
//                                              in ann's list
//   POST /streams/photos/add/<id>.json, /streams/photos/remove/<id>.json (with
//        ownListsOverOtherFakes)               the photo ("photo_id"), as its record has
//                                              it, put first into one of ann's collections
//                                              or taken out; the counts follow
//   POST /photos/add.json, /stickers/add.json (with ownListsOverOtherFakes, over the
//        publishing routes added before)      the post "post<n>", its picture the one
//                                              uploaded, ann's newest photo or sticker;
//                                              its record and her counts follow
//   GET  /photos/show/<post id>.json (with ownListsOverOtherFakes) the post's own record;
//                                              other ids go to the route added before
//   POST /streams/rename/<id>.json (with ownListsOverOtherFakes) success; one of ann's
//                                              collections takes the "title" and "desc"
//   POST /users/update.json                    success; the own account's changed fields
//                                              show in its record from then on, a
//                                              "location_country" and "location_city" as
//                                              its "location"
//   POST /users/photo/add.json,                the picture kept under /uploads/avatar-<n>.png
//        /users/cover/add.json                 or /uploads/cover-<n>.png, its address answered
//                                              as "url" and shown as the own account's photo
//                                              or cover ("photo" or "cover" = " " in an
//                                              update clears them)
//   GET  /img/<name>.png                       a small picture, its colour from the name
struct FakeProfiles {
    static inline const QString NotFoundMessage = QStringLiteral("This user does not exist.");
    static constexpr int TopUsers = 12;

    // ownTags: the hashtags the own account follows in its record (ann's "b"
    // when none are given), as its sign-in gave them. ownListsOverOtherFakes:
    // the own followers, followings and collections ("me") answer here even
    // where another fake added exact routes for them first, and the
    // collections the own account makes there are kept in its list.
    static void AddRoutes(FakeCommunityService& service, const std::optional<QStringList>& ownTags = std::nullopt,
                          bool ownListsOverOtherFakes = false);
    static nlohmann::json UserRecord(const FakeCommunityService& service, const QString& idOrName);
};

} // namespace Quorbel::Testing
