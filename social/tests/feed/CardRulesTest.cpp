/*
 * Checks two rules of a feed card without any widget: how taps sort into single and double ones,
 * and which entries the more menu shows. The tap test plays scripts of taps and clock readings
 * against a CardTaps, with the times passed in as plain numbers so that nothing has to wait. The
 * menu test builds a Photo from a few facts through CardPhoto and compares the flags of the
 * CardMenu made from it with a row of the table.
 */
#include "social/feed/CardMenu.h"
#include "social/feed/CardTaps.h"

#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace Quorbel {
namespace {

// A tap on a row at a time, or the clock read at a time with the single
// tap expected to fall due then (or none).
struct Tap {
    int row;
    qint64 at;
    CardTaps::Outcome outcome;
};
struct Tick {
    qint64 at;
    std::optional<int> due;
};

// With the interval of 400 used here, a tap at 1000 is not yet due at 1399 but is at 1400. The
// reading at 2000 then gives nothing, because Due hands a waiting tap out once.
TEST(CardTapsTest, ASingleTapWaitsTheDoubleClickIntervalAndADoubleTapCancelsIt)
{
    struct Case {
        const char* name;
        std::vector<std::variant<Tap, Tick>> steps;
    } const cases[] = {
        {"a single tap falls due once the interval is over",
         {Tap{0, 1000, CardTaps::Outcome::Waiting}, Tick{1399, {}}, Tick{1400, 0}, Tick{2000, {}}}},
        {"a second tap within the interval is a double tap, never a single",
         {Tap{2, 0, CardTaps::Outcome::Waiting}, Tap{2, 250, CardTaps::Outcome::Double}, Tick{5000, {}}}},
        {"taps slower than the interval are two single taps",
         {Tap{2, 0, CardTaps::Outcome::Waiting}, Tick{400, 2}, Tap{2, 450, CardTaps::Outcome::Waiting},
          Tick{850, 2}}},
        {"a tap on another card is a tap of its own",
         {Tap{0, 0, CardTaps::Outcome::Waiting}, Tap{1, 100, CardTaps::Outcome::Waiting}, Tick{499, {}},
          Tick{500, 1}}},
        {"a third tap after a double tap starts again",
         {Tap{0, 0, CardTaps::Outcome::Waiting}, Tap{0, 100, CardTaps::Outcome::Double},
          Tap{0, 200, CardTaps::Outcome::Waiting}, Tick{600, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since a tap still waiting from one case could pair with the
        // first tap of the next.
        CardTaps taps(400);
        for (const auto& step : c.steps) {
            if (const Tap* tap = std::get_if<Tap>(&step)) {
                EXPECT_EQ(taps.Tapped(tap->row, tap->at), tap->outcome) << "tap at " << tap->at;
            } else {
                const Tick& tick = std::get<Tick>(step);
                EXPECT_EQ(taps.Due(tick.at), tick.due) << "at " << tick.at;
            }
        }
    }
}

std::shared_ptr<Photo> CardPhoto(const QString& owner, bool isPublic, bool sticker, bool reposted)
{
    auto photo = std::make_shared<Photo>();
    photo->set_mainId(QStringLiteral("p1"));
    // An empty owner leaves the photo with no user at all, which is not the same as a user whose
    // id is empty.
    if (!owner.isEmpty()) {
        auto user = std::make_shared<SimpleUser>();
        user->set_id(owner);
        photo->set_user(user);
    }
    photo->set_isPublic(isPublic);
    photo->set_is_reposted(reposted);
    if (sticker)
        photo->type = QStringLiteral("sticker");
    return photo;
}

// The repost text follows the record only for another's photo in this table: an own photo marked
// as reposted still reads Repost.
TEST(CardMenuTest, TheMoreMenuFollowsOwnerKindAndPrivacy)
{
    struct Case {
        const char* name;
        QString owner;
        bool isPublic, sticker, reposted;
        QString signedIn;
        // share, repost, collection, edit, delete, report, copy link
        std::array<bool, 7> items;
        const char* repostText;
    } const cases[] = {
        {"own photo, public", "me", true, false, false, "me", {1, 0, 1, 1, 1, 0, 1}, "Repost"},
        {"own photo, private", "me", false, false, true, "me", {1, 0, 0, 1, 1, 0, 1}, "Repost"},
        {"another's photo, public", "bo", true, false, false, "me", {1, 1, 1, 0, 0, 1, 1}, "Repost"},
        {"another's photo, private, reposted", "bo", false, false, true, "me", {1, 1, 0, 0, 0, 1, 1}, "Un-Repost"},
        {"own sticker", "me", true, true, false, "me", {1, 0, 0, 1, 1, 0, 1}, "Repost"},
        {"another's sticker", "bo", true, true, false, "me", {1, 0, 0, 0, 0, 1, 1}, "Repost"},
        {"no owner", "", true, false, false, "me", {0, 0, 0, 0, 0, 0, 1}, "Repost"},
        {"signed out, every photo is another's", "", true, false, false, "", {0, 0, 0, 0, 0, 0, 1}, "Repost"},
        {"signed out, an owned photo", "me", true, false, false, "", {1, 1, 1, 0, 0, 1, 1}, "Repost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto photo = CardPhoto(c.owner, c.isPublic, c.sticker, c.reposted);
        const CardMenu menu = CardMenu::For(photo.get(), c.signedIn);
        // The flags must stand in the order of the table's columns. The arrays are compared by
        // position, so two swapped members would check the wrong entry.
        const std::array<bool, 7> items{menu.Share,  menu.Repost, menu.AddToCollection, menu.EditDetails,
                                        menu.Delete, menu.Report, menu.CopyLink};
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(menu.RepostText, c.repostText);
    }
    // Without a photo the menu can still be made: it keeps the link to copy and drops the share.
    EXPECT_EQ(CardMenu::For(nullptr, "me").CopyLink, true);
    EXPECT_EQ(CardMenu::For(nullptr, "me").Share, false);
}

} // namespace
} // namespace Quorbel
