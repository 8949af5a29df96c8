/*
 * Checks which entries the photo menu shows, and in which order, for different owners, viewers,
 * photo kinds and collections. SetEntries takes the photo and the viewer's circumstances, and
 * ShownEntries answers the texts on show. One menu serves all the cases of a test, so each
 * SetEntries also has to undo what the case before had set.
 */
#include "social/browser/MoreActionsOnPhotoPopup.h"

#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "texts/AppResources.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace Quorbel {
namespace {

const QString Me = QStringLiteral("u-me");

TEST(MoreActionsOnPhotoPopupTest, OffersWhatThePhotoTakesForWhoeverLooks)
{
    const QString share = "Share", repost = "Repost", add = AppResources::image_add_to_collection(),
                  remove = "Remove from this collection", edit = AppResources::button_edit_photo(), del = "Delete", report = "Report",
                  copy = "Copy link";
    // An own photo offers edit and delete where another's offers report. Repost is for others'
    // photos but not their stickers, add needs a public photo that is no sticker, and remove needs
    // a photo shown from a collection. Copy link is in every row.
    struct Case {
        const char* name;
        QString owner;
        QString signedIn;
        bool sticker;
        bool isPublic;
        QString stashery;
        QStringList shown;
    } const cases[] = {
        {"own public photo", Me, Me, false, true, {}, {share, add, edit, del, copy}},
        {"own private photo", Me, Me, false, false, {}, {share, edit, del, copy}},
        {"own public sticker", Me, Me, true, true, {}, {share, edit, del, copy}},
        {"own private sticker", Me, Me, true, false, {}, {share, edit, del, copy}},
        {"other's public photo", "u-x", Me, false, true, {}, {share, repost, add, report, copy}},
        {"other's private photo", "u-x", Me, false, false, {}, {share, repost, report, copy}},
        {"other's public sticker", "u-x", Me, true, true, {}, {share, report, copy}},
        {"other's private sticker", "u-x", Me, true, false, {}, {share, report, copy}},
        {"signed out, public photo", "u-x", {}, false, true, {}, {share, repost, add, report, copy}},
        {"signed out, private sticker", "u-x", {}, true, false, {}, {share, report, copy}},
        {"from a collection, photo", "u-x", Me, false, false, "s1", {share, repost, remove, report, copy}},
        {"from a collection, sticker", "u-x", Me, true, true, "s1", {share, report, copy}},
        {"without an owner", {}, Me, false, true, "s1", {copy}},
    };
    MoreActionsOnPhotoPopup menu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Photo photo;
        // An empty owner leaves the photo without a user, and then only the link can be copied,
        // even within a collection.
        if (!c.owner.isEmpty()) {
            auto owner = std::make_shared<SimpleUser>();
            owner->set_id(c.owner);
            photo.set_user(owner);
        }
        photo.type = c.sticker ? QStringLiteral("sticker") : QStringLiteral("photo");
        photo.set_IsPublic(c.isPublic);
        // The two flags at the end say whether sharing and editing can be had at all; the next
        // test turns them off.
        menu.SetEntries(&photo, {c.signedIn, c.stashery, true, true});
        EXPECT_EQ(menu.ShownEntries(), c.shown);
    }
    // No photo at all is allowed and leaves the same single entry.
    menu.SetEntries(nullptr, {Me, {}, true, true});
    EXPECT_EQ(menu.ShownEntries(), QStringList{copy});
}

TEST(MoreActionsOnPhotoPopupTest, TheRepostEntryUndoesOnlyOthersReposts)
{
    // A missing flag counts as not reposted. An own photo keeps the plain text even when flagged
    // as reposted.
    struct Case {
        QString owner;
        std::optional<bool> reposted;
        QString text;
    } const cases[] = {
        {"u-x", true, "Un-Repost"}, {"u-x", false, "Repost"}, {"u-x", std::nullopt, "Repost"}, {Me, true, "Repost"},
    };
    MoreActionsOnPhotoPopup menu;
    for (const Case& c : cases) {
        Photo photo;
        auto owner = std::make_shared<SimpleUser>();
        owner->set_id(c.owner);
        photo.set_user(owner);
        photo.set_is_reposted(c.reposted);
        menu.SetEntries(&photo, {Me, {}, false, false});
        EXPECT_EQ(menu.repostItem->text(), c.text) << c.owner.toStdString();
        // Without the publishing popups there is nothing to share or edit.
        EXPECT_FALSE(menu.shareItem->isVisible());
        EXPECT_FALSE(menu.editDetailItem->isVisible());
    }
}

} // namespace
} // namespace Quorbel
