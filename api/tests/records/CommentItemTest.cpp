/*
 * Checks two records: a comment, whose text may stand for a picture and whose time is converted to
 * UTC, and a collection of photos, whose setters announce changes. The picture cases set the text
 * directly, while the record tests start from JSON. RecordedNames runs one setter call and gives
 * back the names announced during it, so each check stands apart from the calls before it.
 */
#include "api/records/community/CommentItem.h"
#include "api/records/community/StasheryItem.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"

#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"

#include "api/tests/records/RecordedNames.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Quorbel {
namespace {

using Platform::Visibility;
using Testing::RecordedNames;

TEST(CommentItem, PictureCommentsAreToldFromText)
{
    struct Case {
        const char* text; // nullptr: absent
        Visibility textVisible;
        Visibility imageVisible;
        const char* imageUrl;
    };
    // A comment counts as a picture only if its text opens with [img] and has the closing tag.
    // Words before the tag or a missing [/img] make it plain text, shown with its tags. Absent
    // text shows neither part.
    const Case cases[] = {
        {"[img]https://cdn.test/s.png[/img]", Visibility::Collapsed, Visibility::Visible, "https://cdn.test/s.png"},
        {"look [img]https://cdn.test/s.png[/img]", Visibility::Visible, Visibility::Collapsed, ""},
        {"[img]https://cdn.test/s.png", Visibility::Visible, Visibility::Collapsed, ""},
        {"nice", Visibility::Visible, Visibility::Collapsed, ""},
        {nullptr, Visibility::Collapsed, Visibility::Collapsed, ""},
    };
    for (const auto& c : cases) {
        CommentItem comment;
        // A null string stands for a comment whose JSON has no text.
        comment.text = c.text ? QString::fromUtf8(c.text) : QString();
        EXPECT_EQ(comment.IsTextVisible(), c.textVisible) << (c.text ? c.text : "(absent)");
        EXPECT_EQ(comment.IsImageVisible(), c.imageVisible) << (c.text ? c.text : "(absent)");
        EXPECT_EQ(comment.ImageUrl(), c.imageUrl);
    }
}

TEST(CommentItem, ReadsItsRecordAndItsTime)
{
    const auto comment = nlohmann::json::parse(R"({
        "status": "success", "created": "2016-03-05 10:20:30", "id": "c1", "text": "hi",
        "user": {"id": "u1", "username": "ann"}
    })").get<CommentItem>();
    EXPECT_EQ(comment.ID(), "c1");
    ASSERT_TRUE(comment.user);
    EXPECT_EQ(comment.user->username(), "ann");
    // The time string names no zone and is read as local time. The expected value is built the
    // same way, so the test holds in any zone: at UTC+4, 10:20:30 becomes 06:20:30 UTC.
    const QDateTime local(QDate(2016, 3, 5), QTime(10, 20, 30));
    EXPECT_EQ(comment.createdTime(), local.toUTC());
    EXPECT_EQ(comment.createAgo(), Ext::TimeAgo(local.toUTC()));

    CommentItem unreadable;
    // A time that cannot be parsed gives an invalid createdTime, and createAgo then shows the
    // string as it came instead of an empty text.
    unreadable.created = "yesterday";
    EXPECT_FALSE(unreadable.createdTime().isValid());
    EXPECT_EQ(unreadable.createAgo(), "yesterday");
}

TEST(StasheryItem, ReadsACollectionAndNotifiesChanges)
{
    auto collection = nlohmann::json::parse(R"({
        "status": "success", "desc": "", "id": "s1", "photos": [{"id": "p1"}, {"id": "p2"}],
        "photos_count": 2, "public": true, "readonly": true, "title": "Stickers", "type": "private_sticker",
        "user": {"id": "u1"}
    })").get<StasheryItem>();
    EXPECT_TRUE(collection.isStickerCollection());
    EXPECT_TRUE(collection.IsPublic);
    EXPECT_TRUE(collection.IsReadOnly);
    ASSERT_TRUE(collection.photos());
    EXPECT_EQ(collection.photos()->at(1)->id(), "p2");
    // The JSON has a description, but an empty one, and that is enough to hide the block.
    EXPECT_EQ(collection.DescBlockVisibility(), Visibility::Collapsed);

    // The description is already "", so setting it again is silent. A real change also announces
    // the block's visibility, which depends on it.
    EXPECT_EQ(RecordedNames(collection, [&] { collection.set_desc(""); }), QStringList{});
    EXPECT_EQ(RecordedNames(collection, [&] { collection.set_desc("mine"); }),
              (QStringList{"desc", "DescBlockVisibility"}));
    EXPECT_EQ(collection.DescBlockVisibility(), Visibility::Visible);
    EXPECT_EQ(RecordedNames(collection, [&] { collection.set_title("Stickers"); }), QStringList{});
    // Setting the list that the collection already holds is silent; another list object, here an
    // empty one, is announced.
    EXPECT_EQ(RecordedNames(collection, [&] { collection.set_photos(collection.photos()); }), QStringList{});
    const auto otherList = std::make_shared<QList<std::shared_ptr<Photo>>>();
    EXPECT_EQ(RecordedNames(collection, [&] { collection.set_photos(otherList); }), QStringList{"photos"});

    // Assigned directly, with no setter. The next line sees the new type at once, so the answer is
    // worked out at each call and not kept.
    collection.type = "saved";
    EXPECT_FALSE(collection.isStickerCollection());
    const nlohmann::json written = collection;
    // IsPublic goes back under its JSON name, and desc holds the value set above rather than the
    // parsed one.
    EXPECT_EQ(written.at("public"), true);
    EXPECT_EQ(written.at("desc"), "mine");
}

} // namespace
} // namespace Quorbel
