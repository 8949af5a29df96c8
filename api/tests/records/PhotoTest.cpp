/*
 * Checks the photo record: its JSON form, the property names it raises, its composed title, its
 * sized addresses and the merging of newer data. Many values can be read under two names, one as
 * serialised and one for display, and a change of one value raises several names, so the tests
 * compare complete ordered lists from RecordedNames. The later tests build on this and check
 * Refresh and set_FullInfo, which copy another photo's values into a live object and keep some of
 * its own.
 */
#include "api/records/community/CommentItem.h"
#include "api/records/community/FullPhotoInfoData.h"
#include "api/records/community/Photo.h"
#include "api/users/Location.h"
#include "api/users/SimpleUser.h"

#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"

#include "api/tests/records/RecordedNames.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

namespace Quorbel {
namespace {

using Platform::Visibility;
using Testing::RecordedNames;

// The photo's id 9 differs from its origin's id 7, so a mix-up of the two shows. is_saved is left
// out to test an absent value, and unknown_member must be ignored.
const char* const Fixture = R"({
    "status": "success",
    "_id": "5f0c1e", "attribution": "by Ann", "comments_count": 4, "created": "2024-03-05 10:20:30",
    "forks_count": 2, "has_similars": false, "height": 480, "id": "9", "is_liked": true,
    "is_reposted": false, "license": "std", "likes_count": 12,
    "location": {"city": "Yerevan", "coordinates": [40.18, 44.51]},
    "mature": false, "origin": {"id": "7", "title": "the original"}, "public": true,
    "reposts": [{"id": "u2", "username": "bob"}], "reposts_count": 3, "sources_count": 1,
    "streams_count": 5, "tags": ["sea", "Sunset"], "title": "Sunset", "type": "photo",
    "url": "https://cdn.test/p/9.jpg", "user": {"id": "u1", "username": "ann"},
    "views_count": 1234, "width": 640, "unknown_member": {"ignored": true}
})";

TEST(Photo, ReadsItsMembersIntoSerialisedPropertiesAndAliasesAndWritesThemBack)
{
    const auto photo = std::make_shared<Photo>(nlohmann::json::parse(Fixture).get<Photo>());

    EXPECT_EQ(photo->mainId(), "9");
    EXPECT_EQ(photo->ID(), "9") << "the photo's own identifier";
    EXPECT_EQ(photo->id(), "7") << "requests about it use the origin's";
    EXPECT_EQ(photo->_id(), "5f0c1e");
    EXPECT_EQ(photo->main_id(), "5f0c1e");
    EXPECT_EQ(photo->comments_count(), 4);
    EXPECT_EQ(photo->CommentsCount(), 4);
    EXPECT_EQ(photo->likes_count(), 12);
    EXPECT_EQ(photo->reposts_count(), 3);
    EXPECT_EQ(photo->is_liked(), true);
    EXPECT_EQ(photo->is_reposted(), false);
    // A member that was not sent stays absent, which is different from the false that is_reposted
    // was sent with.
    EXPECT_EQ(photo->is_saved(), std::nullopt);
    EXPECT_EQ(photo->isPublic(), true);
    EXPECT_EQ(photo->width(), 640);
    EXPECT_EQ(photo->height(), 480);
    EXPECT_EQ(photo->type, "photo");
    EXPECT_EQ(photo->url(), QUrl("https://cdn.test/p/9.jpg"));
    ASSERT_TRUE(photo->user());
    EXPECT_EQ(photo->user()->username(), "ann");
    ASSERT_TRUE(photo->reposts());
    ASSERT_EQ(photo->reposts()->size(), 1);
    EXPECT_EQ(photo->reposts()->at(0)->username(), "bob");
    ASSERT_TRUE(photo->location());
    EXPECT_EQ(photo->location()->city, "Yerevan");
    EXPECT_EQ(photo->mainTitle(), "Sunset");
    EXPECT_EQ(photo->title(), "Sunset\r\n#sea #Sunset ") << "title words are lower-cased, tags are not";
    // The tags go on a line of their own, each followed by a space, and the attribution follows on
    // the next line.
    EXPECT_EQ(photo->ShowingTitle(), "Sunset\r\n#sea #Sunset \r\nby Ann");
    EXPECT_EQ(photo->viewShortCount(), "/1234 views");

    const nlohmann::json written = *photo;
    EXPECT_EQ(written.at("id"), "9") << "the own identifier is written, so nothing is lost";
    EXPECT_EQ(written.at("origin").at("id"), "7");
    EXPECT_EQ(written.at("_id"), "5f0c1e");
    EXPECT_EQ(written.at("public"), true);
    EXPECT_EQ(written.at("title"), "Sunset") << "the stored title, without the appended tags";
    EXPECT_EQ(written.at("location").at("coordinates"), nlohmann::json::parse("[40.18, 44.51]"));
    // An absent value is written as null, not left out.
    EXPECT_TRUE(written.at("is_saved").is_null());
    // Reading the written JSON again must restore both identifiers, which works only because the
    // own id and the origin are written separately.
    const Photo again = written.get<Photo>();
    EXPECT_EQ(again.id(), "7");
    EXPECT_EQ(again.ID(), "9");
    EXPECT_EQ(again.tags(), (QStringList{"sea", "Sunset"}));

    // A count sent as text throws and is not read as absent.
    EXPECT_THROW(nlohmann::json::parse(R"({"likes_count":"many"})").get<Photo>(), nlohmann::json::type_error);
}

TEST(Photo, RaisesItsNamesInOrderAndOnlyOnChange)
{
    Photo photo;
    int titleListenerCalls = 0;
    photo.TitleUpdated = [&titleListenerCalls] { ++titleListenerCalls; };

    // One new title raises the stored title, both composed titles and the similar-or-remix state,
    // because a mark in the title can make a photo reworkable.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_title("Beach"); }),
              (QStringList{"mainTitle", "CanSeeSimilarAndRemix", "title", "ShowingTitle"}));
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_title("Beach 2"); }).size(), 4);
    EXPECT_EQ(titleListenerCalls, 1) << "the listener runs once and is dropped";

    // The visibility name is raised twice, once after each name of the count. The exact list pins
    // this, so dropping a repeat or changing the order fails here.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_comments_count(1); }),
              (QStringList{"CommentsCount", "CommentCountIsZeroVisibilityFunc", "comments_count",
                           "CommentCountIsZeroVisibilityFunc"}));
    // Setting the same count again raises nothing.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_comments_count(1); }), QStringList{});
    // Without an origin the photo's own identifier is also the one for requests, so all three
    // names change together.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_id("9"); }), (QStringList{"mainId", "ID", "id"}));
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_has_similars(true); }),
              (QStringList{"HasSililar", "CanSeeSimilarAndRemix", "has_similars", "HasSimilarsVisiblity"}));
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_isPublic(false); }),
              (QStringList{"IsPublic", "isPublic", "PrivateIconVisibility"}));
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_is_liked(false); }), QStringList{})
        << "false over an absent value is no change of the reading";
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_is_liked(true); }), (QStringList{"IsLiked", "is_liked"}));
    // The names of the addresses derived from it come before url itself.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_url(QUrl("https://cdn.test/a.jpg")); }),
              (QStringList{"mainUrl", "thumbUrl", "urlR240x240", "urlR250x250", "urlR640x640", "url"}));
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_mainUrl(QUrl("https://cdn.test/a.jpg")); }).size(), 5)
        << "the serialised address raises on every set";
    // This setter does not compare with the old value: false over an absent value raises both
    // names, and so does the same false a second time.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_IsSaved(false); }),
              (QStringList{"SaveToVisibility", "SaveToVisibilityInv"}));
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_IsSaved(false); }).size(), 2);
    // The attribution appears only in the showing title, so no other name is raised.
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_attribution("x"); }), QStringList{"ShowingTitle"});
    EXPECT_EQ(RecordedNames(photo, [&] { photo.set_user(std::make_shared<SimpleUser>()); }),
              (QStringList{"mainUser", "RespostBtnsVisibility", "user"}));
}

TEST(Photo, AppendsTheTagsItsTitleLacks)
{
    struct Case {
        const char* title; // nullptr: absent
        std::optional<QStringList> tags;
        const char* expected;
    };
    // A tag is added only if the title lacks it as a whole hashtag: "#SEA" already covers "sea",
    // but "#seaside" does not. An empty or absent title gets no tags.
    const Case cases[] = {
        {"Sunset", QStringList{"sea", "Sunset"}, "Sunset\r\n#sea #Sunset "},
        {"Evening #sea", QStringList{"sea"}, "Evening #sea"},
        {"Evening\r\n#SEA", QStringList{"sea"}, "Evening\r\n#SEA"},
        {"Waves #seaside", QStringList{"sea"}, "Waves #seaside\r\n#sea "},
        {"Sunset", std::nullopt, "Sunset"},
        {"", QStringList{"sea"}, ""},
        {nullptr, QStringList{"sea"}, nullptr},
    };
    for (const auto& c : cases) {
        Photo photo;
        photo.set_tags(c.tags);
        const QString title = c.title ? QString::fromUtf8(c.title) : QString();
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : QString();
        EXPECT_EQ(photo.GetTitle(title), expected) << (c.title ? c.title : "(absent)");
        // QString treats a null and an empty string as equal, so this separate check is needed to
        // tell an absent title from an empty one.
        EXPECT_EQ(photo.GetTitle(title).isNull(), expected.isNull());
    }
}

TEST(Photo, ReworkableAndSimilarOrRemixRules)
{
    struct Case {
        const char* license;
        const char* title;
        std::optional<QStringList> tags;
        std::optional<bool> hasSimilars;
        Visibility reworkable;
        Visibility similarOrRemix;
    };
    // The licence must match "rwk" in its exact case. The mark in the title or tags ignores case,
    // and "#Reworkable!" counts despite the exclamation mark, but "#reworkableish" does not.
    // Similar photos make only the second visibility true, as in the case with empty tags.
    const Case cases[] = {
        {"rwk", "plain", std::nullopt, std::nullopt, Visibility::Visible, Visibility::Visible},
        {"RWK", "plain", std::nullopt, std::nullopt, Visibility::Collapsed, Visibility::Collapsed},
        {"std", "Edit me #Reworkable!", std::nullopt, std::nullopt, Visibility::Visible, Visibility::Visible},
        {"std", "no mark", QStringList{"ReWorkable"}, std::nullopt, Visibility::Visible, Visibility::Visible},
        {"std", "no mark", QStringList{"art"}, false, Visibility::Collapsed, Visibility::Collapsed},
        {"std", "no mark", QStringList{}, true, Visibility::Collapsed, Visibility::Visible},
        {"std", "#reworkableish", std::nullopt, std::nullopt, Visibility::Collapsed, Visibility::Collapsed},
        {nullptr, nullptr, std::nullopt, true, Visibility::Collapsed, Visibility::Visible},
    };
    for (const auto& c : cases) {
        Photo photo;
        photo.set_license(c.license ? QString::fromUtf8(c.license) : QString());
        photo.set_title(c.title ? QString::fromUtf8(c.title) : QString());
        photo.set_tags(c.tags);
        // The value may be absent, false or true; absent and false both leave the photo without
        // similar ones.
        photo.set_has_similars(c.hasSimilars);
        SCOPED_TRACE(std::string(c.title ? c.title : "(absent)") + " / " + (c.license ? c.license : "(absent)"));
        EXPECT_EQ(photo.IsReworkable(), c.reworkable);
        EXPECT_EQ(photo.CanSeeSimilarAndRemix(), c.similarOrRemix);
    }
    // The accented letter, the question mark and the underscore are dropped, while the hash,
    // digits, spaces and apostrophes stay. "#tag_1" therefore becomes "#tag1".
    EXPECT_EQ(Photo::RemoveSpecialCharacters("Ça va? #tag_1 'ok'"), "a va #tag1 'ok'");
}

TEST(Photo, SizedAddressesFollowAChangedAddress)
{
    Photo photo;
    EXPECT_TRUE(photo.thumbUrl().isEmpty());
    // Without an address the text forms give "x", and the 640 form gives it with a leading space,
    // so callers must not take a non-empty text for a real address.
    EXPECT_EQ(photo.thumbUrlx(), "x");
    EXPECT_EQ(photo.urlR250x250(), "x");
    EXPECT_EQ(photo.urlR640x640x(), " x");

    photo.set_url(QUrl("https://cdn.test/a.jpg"));
    EXPECT_EQ(photo.thumbUrl(), QUrl("https://cdn.test/a.jpg?c120x120"));
    // The 250 name asks for the 240 size, the same suffix that urlR240x240 gets.
    EXPECT_EQ(photo.urlR250x250(), "https://cdn.test/a.jpg?r240x240");
    EXPECT_EQ(photo.urlR640x640x(), "https://cdn.test/a.jpg?r640x640");

    // A sized address can be set by itself and is then returned unchanged, without a suffix, but
    // only until the main address changes.
    photo.set_urlR240x240(QUrl("https://other.test/b.jpg"));
    EXPECT_EQ(photo.urlR240x240(), QUrl("https://other.test/b.jpg"));

    // The sized addresses were read above, so values kept from the old address would show here.
    // The one set by hand is replaced too.
    photo.set_url(QUrl("https://cdn.test/new.jpg"));
    EXPECT_EQ(photo.thumbUrl(), QUrl("https://cdn.test/new.jpg?c120x120"));
    EXPECT_EQ(photo.thumbUrlx(), "https://cdn.test/new.jpg?c120x120");
    EXPECT_EQ(photo.urlR240x240(), QUrl("https://cdn.test/new.jpg?r240x240"));
    EXPECT_EQ(photo.urlR640x640(), QUrl("https://cdn.test/new.jpg?r640x640"));
}

TEST(Photo, EqualityIsByTheOwnIdentifier)
{
    const auto origin = std::make_shared<Photo>();
    origin->set_id("7");
    Photo first, second, third;
    first.set_id("1");
    // Both reposts share origin 7, so their request identifiers are equal although their own ids
    // are 1 and 2.
    first.set_origin(origin);
    second.set_id("2");
    second.set_origin(origin);
    third.set_id("1");
    EXPECT_EQ(first.id(), second.id());
    EXPECT_FALSE(first == second) << "two reposts of one photo are two items";
    // Only the first of these has an origin, and that does not matter because both have the own id
    // 1.
    EXPECT_TRUE(first == third);
}

TEST(Photo, DisplayValuesOfCountsAndStates)
{
    Photo photo;
    // Nothing has been set yet, so these are the readings of absent values: not liked, no view
    // text and no private icon.
    EXPECT_EQ(photo.IsLiked(), false);
    EXPECT_EQ(photo.LikeText(), "Like");
    EXPECT_EQ(photo.viewShortCount(), "");
    EXPECT_EQ(photo.PrivateIconVisibility(), Visibility::Collapsed);
    EXPECT_FALSE(photo.IsCanRepostBool()) << "no owner, no repost";
    // A count of minus one is treated like zero: the zero-likes state is visible and the related
    // count is hidden.
    photo.set_likes_count(-1);
    photo.set_RelatedCount(-1);
    photo.set_isPublic(false);
    photo.set_is_reposted(true);
    photo.set_user(std::make_shared<SimpleUser>());
    EXPECT_EQ(photo.LikeCountIsZeroVisibilityFunc(), Visibility::Visible);
    EXPECT_EQ(photo.RelatedCountVisibility(), Visibility::Collapsed);
    EXPECT_EQ(photo.PrivateIconVisibility(), Visibility::Visible);
    EXPECT_EQ(photo.RepostText(), "Reposted");
    EXPECT_EQ(photo.IsPhotoRepostPBFunc().color(), QColor(0x32, 0xB7, 0xDA));
    EXPECT_EQ(photo.RepostTextForeground().color(), QColor(Qt::white));
    // The last number is the alpha value, 0x19 or 25 of 255, so the brush of a photo that is not
    // liked is about a tenth opaque.
    EXPECT_EQ(photo.Is_LikeBrush().color(), QColor(0xF1, 0xF1, 0xF1, 0x19));
    EXPECT_TRUE(photo.IsCanRepostBool()) << "nobody is signed in, so the owner is someone else";
}

TEST(Photo, ServerTimesReadTheSameInEveryLocale)
{
    const QLocale before;
    // German writes dates day first, so parsing by the default locale would misread the first
    // value or fail.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Photo photo;
    photo.set_created("03/05/2016 10:20:30");
    const QString german = photo.createShortTime();
    photo.set_created("2016-03-05T10:20:30.5");
    const QString iso = photo.createShortTime();
    photo.set_created("gestern");
    const QString unreadable = photo.createShortTime();
    // The locale is restored before the expected texts are made, so they are built under the usual
    // one and a locale-dependent result would differ.
    QLocale::setDefault(before);

    // The expected time is built as local time and then converted to UTC, so a server time without
    // a zone is read as local. 03/05 must mean 5 March.
    const QString expected = Ext::TimeAgo(QDateTime(QDate(2016, 3, 5), QTime(10, 20, 30)).toUTC());
    EXPECT_EQ(german, expected) << "month first, as the service writes it";
    EXPECT_EQ(iso, Ext::TimeAgo(QDateTime(QDate(2016, 3, 5), QTime(10, 20, 30, 500)).toUTC()));
    // A time that cannot be parsed is shown as it was sent; nothing is thrown, unlike in a
    // notification's Created().
    EXPECT_EQ(unreadable, "gestern");
}

TEST(Photo, RefreshCopiesANewerCopyAndKeepsWhatItLacks)
{
    auto photo = std::make_shared<Photo>(nlohmann::json::parse(Fixture).get<Photo>());
    const auto owner = photo->user();
    // The newer copy covers one rule per member: a null like, a different licence, no owner and no
    // comment count.
    const auto newer = std::make_shared<Photo>(nlohmann::json::parse(R"({
        "id": "9", "license": "rwk", "likes_count": 13, "is_liked": null, "title": "Dusk",
        "tags": ["sky"], "url": "https://cdn.test/p/9b.jpg", "is_saved": true
    })").get<Photo>());
    const QStringList names = RecordedNames(*photo, [&] { photo->Refresh(newer); });

    EXPECT_EQ(photo->likes_count(), 13);
    EXPECT_EQ(photo->HeldIsLiked(), false) << "an absent like reads and is copied as false";
    // The composed title is copied, not the stored one: "Dusk" with the tag "sky" arrives as
    // "Dusk\r\n#sky " and becomes the stored title here.
    EXPECT_EQ(photo->mainTitle(), "Dusk\r\n#sky ");
    EXPECT_EQ(photo->user(), owner) << "a copy without an owner keeps the owner";
    EXPECT_EQ(photo->License(), "std") << "the licence is not copied";
    EXPECT_EQ(photo->comments_count(), std::nullopt) << "absent counts are copied as absent";
    EXPECT_EQ(photo->is_saved(), true);
    EXPECT_EQ(photo->thumbUrl(), QUrl("https://cdn.test/p/9b.jpg?c120x120"));
    // The reworkable state depends on the title and tags, and its name is raised after all the
    // others.
    EXPECT_EQ(names.last(), "IsReworkable");
    EXPECT_TRUE(names.contains("likes_count"));

    // This copy has neither an address nor a title, only a new count, so it shows that a sparse
    // answer does not wipe the address.
    photo->Refresh(std::make_shared<Photo>(nlohmann::json::parse(R"({"id": "9", "likes_count": 14})").get<Photo>()));
    EXPECT_EQ(photo->url(), QUrl("https://cdn.test/p/9b.jpg")) << "a copy without an address keeps the address";
    EXPECT_EQ(photo->likes_count(), 14);
    // A null copy is accepted and changes nothing.
    photo->Refresh(nullptr);
    EXPECT_EQ(photo->likes_count(), 14);
}

TEST(Photo, FullDetailsMergeTheirPhotoAndPointAtTheLiveObject)
{
    auto photo = std::make_shared<Photo>();
    photo->set_id("9");
    // The inner photo has a count but no owner; the owner is given beside it, at the top level of
    // the details.
    auto details = std::make_shared<FullPhotoInfoData>(nlohmann::json::parse(R"({
        "status": "success", "photo": {"id": "9", "likes_count": 40},
        "user": {"id": "u1", "username": "ann"}, "comments": [{"id": "c1", "text": "nice"}]
    })").get<FullPhotoInfoData>());
    // Setting the details merges their photo into this one first and raises FullInfo last, so a
    // listener to that name already sees the new count.
    const QStringList names = RecordedNames(*photo, [&] { photo->set_FullInfo(details); });

    EXPECT_EQ(photo->likes_count(), 40);
    ASSERT_TRUE(photo->user());
    EXPECT_EQ(photo->user()->username(), "ann") << "the details' owner stands in for the photo's";
    // The details now hold the live photo in place of the copy they were read with, so both sides
    // show the same object.
    EXPECT_EQ(details->photo(), photo);
    EXPECT_EQ(photo->FullInfo(), details);
    EXPECT_EQ(names.last(), "FullInfo");
    ASSERT_TRUE(details->comments());
    EXPECT_EQ(details->comments()->at(0)->text, "nice");

    photo->set_FullInfo(std::make_shared<FullPhotoInfoData>());
    EXPECT_EQ(photo->likes_count(), 40) << "details without a photo are kept without a merge";

    // The photo holds its details and the details point back at it: the
    // photo still goes with its last owner, and so do its details.
    photo->set_FullInfo(details);
    // Weak pointers watch the objects without keeping them alive. If both directions owned each
    // other, resetting the two local pointers would free neither object and these would not
    // expire.
    const std::weak_ptr<Photo> gone = photo;
    const std::weak_ptr<FullPhotoInfoData> goneDetails = details;
    photo.reset();
    details.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneDetails.expired());
}

} // namespace
} // namespace Quorbel
