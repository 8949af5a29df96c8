#include "api/client/ClientDefaults.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "texts/TextDirection.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Quorbel;
using Platform::Visibility;

namespace {

// A signed-in user held in the test, and what was asked to be saved.
class FakeUserSession final : public IUserSession {
public:
    FakeUserSession() { IUserSession::SetCurrent(this); }
    ~FakeUserSession() override { IUserSession::SetCurrent(nullptr); }

    bool IsRegistered() const override { return self && !self->key.trimmed().isEmpty(); }
    std::shared_ptr<User> SignedInUser() const override { return self; }
    QString DefaultAvatarUrl() const override { return "https://cdn.test/default.png"; }
    void StartSaveUserData(std::shared_ptr<User> user) override { saved.push_back(std::move(user)); }

    std::shared_ptr<User> self;
    std::vector<std::shared_ptr<User>> saved;
};

QStringList Recorded(SimpleUser& user, const std::function<void()>& change)
{
    QStringList names;
    const auto token = user.SubscribePropertyChanged([&](const QString& name) { names << name; });
    change();
    user.UnsubscribePropertyChanged(token);
    return names;
}

TEST(SimpleUserTest, PhotoAddressesGetTheirSizeOnce)
{
    const FakeUserSession session;
    struct Case {
        QString set;
        QString held;
    };
    const std::vector<Case> cases{
        {"https://cdn.test/a.jpg", "https://cdn.test/a.jpg?c120x120"},
        {"https://cdn.test/b.jpg?c120x120", "https://cdn.test/b.jpg?c120x120"},
        {"https://cdn.test/c.jpg?sz=50", "https://cdn.test/c.jpg?sz=50"},
        {"https://cdn.test/d.jpg?type=large", "https://cdn.test/d.jpg?type=large"},
    };
    for (const Case& c : cases) {
        SimpleUser user;
        EXPECT_EQ(Recorded(user, [&] { user.set_photo(c.set); }), QStringList{"photo"}) << c.set.toStdString();
        EXPECT_EQ(user.photo(), c.held);
        EXPECT_EQ(Recorded(user, [&] { user.set_photo(QString()); }), QStringList{}) << c.set.toStdString();
        EXPECT_EQ(user.photo(), c.held);
    }

    SimpleUser noPicture;
    EXPECT_EQ(noPicture.photo(), SimpleUser::DefaultAvatarPath);
    EXPECT_EQ(noPicture.PhotoUrl(), QUrl(SimpleUser::defAvataraUri));
    SimpleUser defaultPicture;
    defaultPicture.set_photo(session.DefaultAvatarUrl() + "?c120x120");
    EXPECT_EQ(defaultPicture.photo(), SimpleUser::DefaultAvatarPath);
    SimpleUser older;
    older.set_photo(ClientDefaults::Current().SecondDefaultAvatar + "?c120x120");
    EXPECT_EQ(older.photo(), SimpleUser::DefaultAvatarPath);

    SimpleUser kept;
    kept.set_photo("https://cdn.test/first.jpg");
    const QUrl first = kept.PhotoUrl();
    kept.set_photo("https://cdn.test/second.jpg");
    EXPECT_EQ(kept.PhotoUrl(), first);
}

TEST(SimpleUserTest, CountsDriveTheVisibilitiesAndTheirNotifications)
{
    SimpleUser user;
    EXPECT_EQ(Recorded(user, [&] { user.set_Stickers_public_count(3); }),
              (QStringList{"StickersVisibility", "PhotosTitleVisibility", "StickersSeeAllVisibility",
                           "NoPhotoStateVisibility", "UserPostsCount"}));
    EXPECT_EQ(user.StickersSeeAllVisibility(), Visibility::Collapsed);
    EXPECT_EQ(user.StickersVisibility(), Visibility::Visible);
    user.set_Stickers_public_count(4);
    EXPECT_EQ(user.StickersSeeAllVisibility(), Visibility::Visible);

    SimpleUser photos;
    photos.set_Photos_count(5);
    EXPECT_EQ(photos.PhotosTitleVisibility(), Visibility::Collapsed);
    EXPECT_EQ(photos.StickersVisibility(), Visibility::Collapsed);
    EXPECT_EQ(photos.UserPostsCount(), 5);
    EXPECT_EQ(Recorded(photos, [&] { photos.followers_count = 9; }), QStringList{});
    EXPECT_EQ(Recorded(photos, [&] { photos.set_username("bo"); }), (QStringList{"username", "usernameShowXAml"}));
    EXPECT_EQ(photos.usernameShowXAml(), TextDirection::Isolated(u"@bo"));
    EXPECT_EQ(Recorded(photos, [&] { photos.set_username("bo"); }), QStringList{});
}

TEST(SimpleUserTest, FollowStateOfOthersAndOfTheSignedInUser)
{
    FakeUserSession session;
    session.self = std::make_shared<User>();
    session.self->set_id("me");
    session.self->set_username("me");
    session.self->key = "k";

    SimpleUser other;
    other.set_id("u2");
    other.set_username("other");
    EXPECT_EQ(Recorded(other, [&] { other.set_Is_follow(true); }),
              (QStringList{"Is_follow", "IsFollowingVisibility", "InvIsFollowingVisibility"}));
    EXPECT_EQ(other.States().FollowVisibility(), Visibility::Collapsed);
    EXPECT_EQ(other.States().FollowingVisibility(), Visibility::Visible);
    EXPECT_EQ(other.IsFollowingVisibility(), Visibility::Visible);
    EXPECT_EQ(other.InvIsFollowingVisibility(), Visibility::Collapsed);
    EXPECT_FALSE(other.IsSelf());

    SimpleUser own;
    own.set_id("me");
    own.set_username("me");
    EXPECT_EQ(Recorded(own, [&] { own.set_Is_follow(true); }), QStringList{});
    EXPECT_EQ(own.States().FollowVisibility(), Visibility::Collapsed);
    EXPECT_EQ(own.States().FollowingVisibility(), Visibility::Collapsed);
    EXPECT_EQ(own.IsFollowingVisibility(), Visibility::Collapsed);
    EXPECT_TRUE(own.IsSelf());
    EXPECT_TRUE(own.CanRequest());
}

TEST(UserTest, JsonKeepsEveryMemberAndReadsMissingOnesAsEmpty)
{
    const nlohmann::json answer = {
        {"status", "success"}, {"id", "u1"}, {"username", "ann"}, {"photo", "https://cdn.test/p.jpg"},
        {"is_follow", true}, {"stickers_count", 2}, {"photos_count", 1}, {"key", "abc"}, {"cover", "c.jpg"},
        {"following_count", 7}, {"tags", {"retro", "cats"}}, {"interests", {"art"}}, {"mature", true},
        {"location", {{"city", "Oslo"}, {"coordinates", {59.9, 10.7}}}}, {"username_changed", true},
        {"unknown_member", 1}};
    const User read = answer.get<User>();
    EXPECT_EQ(read.id(), "u1");
    EXPECT_EQ(read.ID(), "u1");
    EXPECT_EQ(read.HeldPhoto(), "https://cdn.test/p.jpg?c120x120");
    EXPECT_EQ(read.Is_follow(), true);
    EXPECT_EQ(read.UserPostsCount(), 3);
    EXPECT_EQ(read.Following_count(), 7);
    EXPECT_EQ(read.Tags(), (QStringList{"retro", "cats"}));
    ASSERT_TRUE(read.location());
    EXPECT_EQ(read.location()->city, "Oslo");
    EXPECT_FALSE(read.CanChangeUsername());
    EXPECT_FALSE(read.is_verified().has_value());
    EXPECT_TRUE(read.email.isNull());

    const User again = nlohmann::json(read).get<User>();
    EXPECT_EQ(nlohmann::json(again), nlohmann::json(read));
    EXPECT_EQ(again.location()->coordinates, (nlohmann::json{59.9, 10.7}));
    EXPECT_TRUE(again.Equals(read));
}

TEST(UserTest, ShortCountsAndTexts)
{
    const std::vector<std::pair<int, QString>> cases{
        {0, "0"}, {7, "7"}, {9999, "9,999"}, {10000, "10K"}, {12345, "12.3K"}, {999999, "1,000K"},
        {1000000, "1M"}, {1234567, "1.23M"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(User::ShortCount(count), text) << count;

    User user;
    user.followers_count = 12345;
    EXPECT_EQ(user.FollowersText(), "12.3K Followers");
    user.set_Photos_count(2);
    user.set_Stickers_public_count(1);
    EXPECT_EQ(user.PostText(), "3 Posts");
    user.streams_count = -2;
    EXPECT_EQ(user.SavedText(), "0 Saved");
    EXPECT_EQ(user.NoStreamsStateVisibility(), Visibility::Visible);
}

TEST(UserTest, ChangesOfTheSignedInUserAreSavedOthersAreNot)
{
    FakeUserSession session;
    session.self = std::make_shared<User>();
    session.self->set_id("me");
    session.self->key = "k";

    QStringList names = Recorded(*session.self, [&] { session.self->set_Following_count(5); });
    EXPECT_EQ(names, (QStringList{"SaveUserChangedInfo", "Following_count", "following_count",
                                  "NoFollowingStateVisibility"}));
    ASSERT_EQ(session.saved.size(), 1u);
    EXPECT_EQ(session.saved.front(), session.self);

    auto other = std::make_shared<User>();
    other->set_id("u2");
    other->set_Streams_count(3);
    EXPECT_EQ(session.saved.size(), 1u);
    EXPECT_EQ(other->Streams_count(), 3);
}

} // namespace
