/*
 * Tests the functions that turn a request's parameters, session and service addresses into the
 * address to call. The larger tests are tables: each row names a builder, a fake request is made
 * from the row, and the resulting text or exception is compared. Some builders only read the
 * parameters while others add to them, so every row gets a request of its own. Base addresses, the
 * time stamp and the banner list are tested at the end.
 */
#include "api/urls/InMemoryServiceAddresses.h"
#include "api/urls/KeyNotFoundException.h"
#include "api/urls/NetworkConsts.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace Quorbel;

namespace {

using C = QuorbelRequestUrlConstructor;
using Builder = std::function<QString(IUrlRequest&)>;

// Decides two things: whether the session is registered, and what it says about mature content. In
// GetSearchUserUrl a search for "ann" ends in "q=ann" for Anonymous, "q=ann&is_mature=True" for
// Adult and "q=ann&is_mature=False" for Minor.
enum class Who { Anonymous, Adult, Minor };

// Answers from nothing but Who and one constant tag, so a row's Who fixes all that a builder
// learns from the session.
class FakeSession : public IUrlSession {
public:
    explicit FakeSession(Who who) : m_who(who) {}
    bool IsRegistered() const override { return m_who != Who::Anonymous; }
    std::optional<bool> UserMature() const override
    {
        // nullopt means unknown, not "no": the user, tag and photo searches leave the flag out for
        // it, while false is written as "False".
        if (m_who == Who::Anonymous)
            return std::nullopt;
        return m_who == Who::Adult;
    }
    // Holds a space and an ampersand so that a missing escape would show: in a query it must come
    // out as "black%20%26%20white", or the "&" would end the value.
    QString MyNetworkTag() const override { return QStringLiteral("black & white"); }

private:
    Who m_who;
};

// Owns its parameters, session and addresses, so nothing done to one request reaches another.
class FakeRequest : public IUrlRequest {
public:
    // No value stands for a request without a parameter table, which is not the same as an empty
    // table: GetNotificationUrl gives "/notifications/show/me.json" for the first and the same
    // with a closing "?" for the second.
    FakeRequest(std::optional<RequestParameters> parameters, Who who) : m_parameters(std::move(parameters)), m_session(who) {}
    // Hands out a pointer into this object, so what a builder adds stays in the request and can be
    // read afterwards. The pointer is valid as long as the request lives; null tells the builder
    // that there is no table.
    RequestParameters* RequestProparties() override { return m_parameters ? &*m_parameters : nullptr; }
    const IUrlSession& Session() const override { return m_session; }
    const IServiceAddresses& Addresses() const override { return m_addresses; }
    // Lets a test replace addresses after the request is made; builders see only the const
    // Addresses().
    InMemoryServiceAddresses& MutableAddresses() { return m_addresses; }

private:
    std::optional<RequestParameters> m_parameters;
    FakeSession m_session;
    // Starts with the public addresses unless the run sets QUORBEL_OUTSIDE_BASE; the base address
    // test expects the public ones.
    InMemoryServiceAddresses m_addresses;
};

// One builder called once. The name is what a failure prints, as a std::function does not tell
// which builder it holds.
struct UrlCase {
    const char* name;
    Builder builder;
    std::optional<RequestParameters> parameters;
    Who who;
    // The whole text, compared character by character, so the order of the parameters, a leading
    // "/" and a closing "?" all count.
    QString expected;
};

const std::optional<RequestParameters> None = std::nullopt;
const RequestParameters Id42{{"id", "42"}};
// The paging shows what a builder does with parameters beyond the id: GetFollowersUrl carries them
// into the query, GetUserPublicStickersUrl leaves them out, and GetPhotoLikesUrl repeats the id
// there as well.
const RequestParameters Paged42{{"id", "42"}, {"limit", "30"}, {"offset", "0"}};

} // namespace

// Parameter values are escaped so that they do not change the shape of the address. As a path
// segment the id "me/../x?y#z" becomes "me%2F..%2Fx%3Fy%23z" and stays one segment. In a query
// "x&is_mature=True" from a minor becomes "x%26is_mature%3DTrue", and the session's
// "&is_mature=False" follows as the only flag. Folder and Dropbox paths keep their slashes as
// separators while each part is escaped, so "/My Photos/a#1.jpg" ends the address as
// "/My%20Photos/a%231.jpg".
TEST(QuorbelRequestUrlConstructor, BuildsTheRelativeUrlOfEveryEndpoint)
{
    // Rows that differ in Who or in one parameter show where a builder chooses. Given limit=30,
    // MyNetworkUrl for an adult reads "/photos/following/show/me.json" and puts is_mature=True
    // before the limit; for an anonymous session it turns to the photo search and adds mature=0
    // and the session's tag. A value already in the table wins: MyNetworkRelevant keeps tag=sea,
    // and GetSearchPhotosUrl keeps mature=0 even for an adult. In GetUserUrl an id goes before a
    // username, which then stays in the query of a signed-in user; without an id the username
    // moves into the path.
    const QList<UrlCase> cases = {
        // fixed paths
        {"DefValue", C::GetRequestDefValue, None, Who::Anonymous, ""},
        {"Settings", C::GetSettingsUrl, None, Who::Anonymous, "/settings"},
        {"Login", C::GetLoginUserUrl, None, Who::Anonymous, "/users/signin.json"},
        {"Register", C::GetRegisterUrl, None, Who::Anonymous, "users/signup.json"},
        {"UpdateUser", C::GetUpdateUserUrl, None, Who::Adult, "/users/update.json"},
        {"Reset", C::GetResetUrl, None, Who::Anonymous, "/users/reset.json"},
        {"CheckUsername", C::GetCheckUserameUrl, None, Who::Adult, "users/revise/username.json"},
        {"Interests", C::GetInterests, None, Who::Adult, "users/interests.json"},
        {"AddInterest", C::GetAddInterestUrl, None, Who::Adult, "users/interests/update.json"},
        {"AddTag", C::GetAddTagUrl, None, Who::Adult, "users/tags/add.json"},
        {"RemoveTag", C::GetRemoveTagUrl, None, Who::Adult, "users/tags/remove.json"},
        {"Avatar", C::GetAvatarUploadUrl, None, Who::Adult, "users/photo/add.json"},
        {"Cover", C::GetCoverUploadUrl, None, Who::Adult, "/users/cover/add.json"},
        {"NotificationSettings", C::GetNotificationSettings, None, Who::Adult, "/users/show/me.json"},
        {"AwesomePics", C::GetAwesomePicsUrl, None, Who::Anonymous, "/photos/show/pp_card_selected.json?offset=0&limit=6"},
        {"LoginBackground", C::GetLoginPageBackgroundPhotos, None, Who::Anonymous, "/photos/show/loginscreen.json"},
        {"Generate", C::GenerateImageUrl, None, Who::Adult, "/photos/sharing/generate.json"},
        {"UploadPhoto", C::GetUploadImageToQuorbelUrl, None, Who::Adult, "photos/add.json"},
        {"UploadSticker", C::GetUploadStickerToQuorbelUrl, None, Who::Adult, "stickers/add.json"},
        {"StickersRemove", C::GetStickersRemoveUrl, None, Who::Adult, "stickers/remove.json"},
        {"SaveSticker", C::GetSaveStickerUrl, None, Who::Adult, "users/stickers/saved/add.json"},
        {"UserStickers", C::GetUserStikersUrl, None, Who::Adult, "/streams/show/sticker.json?"},
        {"AddStream", C::GetAddStreamUrl, None, Who::Adult, "/streams/add.json"},
        {"EditorBanner", C::GetEditorBannerUrl, None, Who::Anonymous, "apps.json?type=editor_banners&market=microsoft_store&limit=-1"},
        {"Contests", C::GetContests, None, Who::Anonymous, "/contests.json?new_version=1"},
        {"ContestRules", C::GetContestRules, None, Who::Anonymous, "contests/rules.json?new_version=1"},
        {"LeaderboardGlobal", C::GetContestLeaderboardGlobal, None, Who::Anonymous, "/contests/leaderboard.json?type=global&new_version=1"},
        {"LeaderboardNetwork", C::GetContestLeaderboardNetwork, None, Who::Anonymous, "/contests/leaderboard.json?type=network&new_version=1"},
        {"ShopBundles", C::GetShopBundlesUrl, None, Who::Anonymous, "/shop/bundles.json?market=microsoft_store"},
        {"ShopBanners", C::GetBuunnersUrl, None, Who::Anonymous, "apps.json?app=com.quorbel.studio&type=banners_shop&market=microsoft_store"},
        {"ShopBrowse", C::GetShopBrowsUrl, None, Who::Anonymous, "/shop/categories?market=microsoft_store"},
        {"ShopHot", C::GetShopHotUrl, None, Who::Anonymous, "/shop/cards.json?type=hot&market=microsoft_store&short=1"},
        {"ShopSegmented", C::GetShopSegmentedItemsUrl, None, Who::Anonymous, "/shop/items.json?offset=0&limit=-1"},
        {"ClarifaiUpload", C::GetClarifaiUploadUrl, None, Who::Anonymous, "/v1/tag/"},
        {"LocationAnonymous", C::GetLocationForActionable, None, Who::Anonymous, "location"},
        {"LocationSignedIn", C::GetLocationForActionable, None, Who::Minor, "users/location"},

        // one id in the path; a "/" or "?" in it stays inside its segment
        {"UserInfo", C::GetUserInfoUrl, Id42, Who::Adult, "/users/show/42.json"},
        {"UserInfoEscaped", C::GetUserInfoUrl, RequestParameters{{"id", "me/../x?y#z"}}, Who::Adult,
         "/users/show/me%2F..%2Fx%3Fy%23z.json"},
        {"UserPublicStickers", C::GetUserPublicStickersUrl, Paged42, Who::Adult, "users/stickers/show/42.json"},
        {"Follow", C::GetAddFollowingUrl, Id42, Who::Adult, "/following/add/42.json"},
        {"Unfollow", C::GetRemoveFollowingUrl, Id42, Who::Adult, "/following/remove/42.json"},
        {"Block", C::GetBlockUserUrl, Id42, Who::Adult, "/blocks/add/42.json"},
        {"Unblock", C::GetUnblockUserUrl, Id42, Who::Adult, "/blocks/remove/42.json"},
        {"Similar", C::GetPhotosSimilarUrl, RequestParameters{{"id", "5"}, {"limit", "30"}, {"offset", "60"}}, Who::Adult,
         "/photos/show/similars/5.json"},
        {"AddComment", C::GetAddCommentUrl, Id42, Who::Adult, "/photos/comments/add/42.json"},
        {"RemoveComment", C::GetRemoveCommentUrl, Id42, Who::Adult, "/photos/comments/remove/42.json"},
        {"UpdatePhoto", C::GetUpdatePhotoUrl, Id42, Who::Adult, "/photos/update/42.json"},
        {"RemovePhoto", C::GetRemovePhotoUrl, Id42, Who::Adult, "/photos/remove/42.json"},
        {"ReportPhoto", C::GetReportPhotoUrl, Id42, Who::Adult, "/photos/reports/add/42.json"},
        {"Like", C::GetLikePhotoUrl, Id42, Who::Adult, "/photos/likes/add/42.json"},
        {"Unlike", C::GetUnlikeUrl, Id42, Who::Adult, "/photos/likes/remove/42.json"},
        {"Repost", C::GetRepostPhotoUrl, Id42, Who::Adult, "/photos/reposts/add/42.json"},
        {"Unrepost", C::GetUnrepostUrl, Id42, Who::Adult, "/photos/reposts/remove/42.json"},
        {"UpdateSticker", C::GetUpdateStickerUrl, Id42, Who::Adult, "/stickers/update/42.json"},
        {"UnsaveSticker", C::GetUnSaveStickerUrl, RequestParameters{{"id", "9"}}, Who::Adult, "users/stickers/saved/remove/9.json"},
        {"RenameStream", C::GetRenameStreamUrl, Id42, Who::Adult, "/streams/rename/42.json"},
        {"RemoveStream", C::GetRemoveSreamUrl, Id42, Who::Adult, "/streams/remove/42.json"},
        {"PhotoToStream", C::GetPhotoToStreamAdderUrl, Id42, Who::Adult, "/streams/photos/add/42.json"},
        {"PhotoFromStream", C::GetRemovePhotoFromStreamUrl, Id42, Who::Adult, "/streams/photos/remove/42.json"},
        {"BundleInfo", C::GetBundleInfoUrl, RequestParameters{{"id", "a b"}}, Who::Anonymous, "/shop/bundles/a%20b.json"},
        {"VoteContest", C::GetVoteContestUrl, RequestParameters{{"id", "sky"}}, Who::Adult, "/contests/votes/add/sky.json?new_version=1"},
        {"ContestVote", C::ContestVote, RequestParameters{{"id", "sky"}}, Who::Adult, "contests/votes/add/sky.json?new_version=1"},
        {"ContestSubmissions", C::GetContestSubmissions, RequestParameters{{"id", "5"}, {"state", "accepted"}}, Who::Adult,
         "contests/show/5.json?new_version=1&state=accepted"},
        {"ContestSubmissionsEscaped", C::GetContestSubmissions, RequestParameters{{"id", "5"}, {"state", "a&b=c"}}, Who::Adult,
         "contests/show/5.json?new_version=1&state=a%26b%3Dc"},
        {"ShopItem", C::GetShopItemUrl, RequestParameters{{"uid", "com.q/x"}}, Who::Anonymous, "/shop/items/com.q%2Fx.json"},
        {"ShopCardItem", C::GetShopCardItemUrl, RequestParameters{{"query", "new"}}, Who::Anonymous, "/shop/show/new.json"},

        // id in the path and the other parameters, in their order, in the query
        {"Followers", C::GetFollowersUrl, Paged42, Who::Adult, "/followers/show/42.json?limit=30&offset=0"},
        {"FollowersNoQuery", C::GetFollowersUrl, Id42, Who::Adult, "/followers/show/42.json?"},
        {"Followings", C::GetFollowingsUrl, RequestParameters{{"id", "me"}, {"limit", "-1"}}, Who::Adult, "/following/show/me.json?limit=-1"},
        {"UserStreams", C::GetUserStreamsUrl, Paged42, Who::Adult, "users/streams/show/42.json?limit=30&offset=0"},
        {"PhotoStickers", C::GetUserPublicPhotosStickersUrl, Id42, Who::Adult, "/users/photos/stickers/show/42.json?&remix_attribution=1"},
        {"Forks", C::GetPhotosForksUrl, Paged42, Who::Adult, "/photos/forks/show/42.json?limit=30&offset=0"},
        {"Originals", C::GetPhotosOriginalsUrl, Paged42, Who::Adult, "photos/sources/show/42.json?limit=30&offset=0"},
        {"Relations", C::GetPhotosRelationsUrl, Paged42, Who::Adult, "photos/relations/show/42.json?limit=30&offset=0"},
        {"RelationsCount", C::GetPhotosRelationsCountUrl, Id42, Who::Adult, "photos/relations/count/42.json?"},
        {"Comments", C::GetCommentsUrl, Paged42, Who::Adult, "/photos/comments/show/42.json?limit=30&offset=0"},
        {"SuggestedUsers", C::GetSuggestedUsersUrl, Paged42, Who::Adult, "/users/suggestions.json?limit=30&offset=0"},
        {"UsersByType", C::GetUsersByType, RequestParameters{{"limit", "5"}, {"type", "top"}}, Who::Adult, "/users/show/top.json?limit=5"},
        {"PhotosByType", C::GetPhotosByType, RequestParameters{{"type", "hot"}, {"q", "a b"}}, Who::Adult, "/photos/show/hot.json?q=a%20b"},
        {"TagsByType", C::GetTagsByType, RequestParameters{{"type", "popular"}, {"limit", "10"}}, Who::Adult, "tags/show/popular.json?limit=10"},

        // id in the path and in the query
        {"UserPhotos", C::GetUserPhotosUrl, Id42, Who::Adult, "users/photos/show/42.json?id=42&remix_attribution=1"},
        {"Likes", C::GetPhotoLikesUrl, Paged42, Who::Adult, "/photos/likes/show/42.json?id=42&limit=30&offset=0"},
        {"Reposts", C::GetPhotoRepostsUrl, Id42, Who::Adult, "/photos/reposts/show/42.json?id=42"},
        {"PhotosStream", C::GetPhotosStream, Id42, Who::Adult, "/photos/streams/show/42.json?id=42"},

        // user by id or name; the query only for a signed-in user
        {"UserSignedIn", C::GetUserUrl, RequestParameters{{"id", "7"}, {"username", "ann"}}, Who::Adult, "/users/show/7.json?username=ann"},
        {"UserAnonymous", C::GetUserUrl, RequestParameters{{"id", "7"}, {"username", "ann"}}, Who::Anonymous, "/users/show/7.json?"},
        {"UserByName", C::GetUserUrl, RequestParameters{{"username", "a&b c"}, {"limit", "1"}}, Who::Minor, "/users/show/a%26b%20c.json?limit=1"},

        // photo details
        {"PhotoInfo", C::GetPhotInfoUrl, RequestParameters{{"id", "17"}}, Who::Anonymous, "/photos/show/17.json?full=0&remix_attribution=1"},
        {"PhotoInfoFull", C::GetPhotInfoUrl, RequestParameters{{"id", "17"}, {"full", "1"}}, Who::Anonymous,
         "/photos/show/17.json?full=1&remix_attribution=1"},

        // searches with the signed-in user's mature flag appended
        {"SearchUserAnonymous", C::GetSearchUserUrl, RequestParameters{{"q", "ann"}}, Who::Anonymous, "/users/search.json?q=ann"},
        {"SearchUserAdult", C::GetSearchUserUrl, RequestParameters{{"q", "ann"}}, Who::Adult, "/users/search.json?q=ann&is_mature=True"},
        {"SearchUserInjection", C::GetSearchUserUrl, RequestParameters{{"q", "x&is_mature=True"}}, Who::Minor,
         "/users/search.json?q=x%26is_mature%3DTrue&is_mature=False"},
        {"SearchTags", C::GetSearchTagsUrl, RequestParameters{{"q", "#sun"}}, Who::Minor, "/tags/suggestions.json?q=%23sun&is_mature=False"},
        {"SearchTagsCardsAnonymous", C::GetSearchTagsCards, RequestParameters{{"q", "x"}}, Who::Anonymous,
         "/search/cards.json?type=tags&market=microsoft_store"},
        {"SearchTagsCardsAdult", C::GetSearchTagsCards, None, Who::Adult, "/search/cards.json?type=tags&market=microsoft_store&is_mature=True"},
        {"SearchUsersCards", C::GetSearchUsersCards, RequestParameters{{"q", "x"}}, Who::Minor,
         "/search/cards.json?type=artists&market=microsoft_store&is_mature=False"},

        // searches with the mature rule, which adds the flag to the parameters
        {"SearchPhotosAdult", C::GetSearchPhotosUrl, RequestParameters{{"q", "cat"}}, Who::Adult, "/photos/search.json?q=cat&mature=True"},
        {"SearchPhotosAnonymous", C::GetSearchPhotosUrl, RequestParameters{{"q", "cat"}}, Who::Anonymous, "/photos/search.json?q=cat"},
        {"SearchPhotosOwnMature", C::GetSearchPhotosUrl, RequestParameters{{"mature", "0"}, {"q", "cat"}}, Who::Adult,
         "/photos/search.json?mature=0&q=cat"},
        {"Reworkable", C::GetRWKUrlFromSettings, RequestParameters{{"tag", "reworkable"}}, Who::Adult, "/photos/search.json?tag=reworkable"},
        {"StickersViaTag", C::GetSearchStickersViaTagUrl, RequestParameters{{"tag", "love"}}, Who::Minor,
         "/stickers/search.json?tag=love&mature=False"},
        {"PhotosCard", C::GetSearchPhotosCard, RequestParameters{{"q", "sky"}}, Who::Adult,
         "/search/cards.json?type=photos&market=microsoft_store&q=sky&mature=True"},
        {"ToolsCard", C::GetSearchToolsCard, RequestParameters{{"q", "crop"}}, Who::Anonymous,
         "/search/cards.json?type=tools&market=microsoft_store&q=crop"},
        {"SearchCards", C::GetSearchCardsUrl, RequestParameters{{"q", "a+b"}}, Who::Anonymous, "/search/cards.json?market=microsoft_store&q=a%2Bb"},
        {"SearchStickersNoTable", C::GetSearchStickersUrl, None, Who::Anonymous, "/search/cards.json?type=stickers&market=microsoft_store&"},
        {"SearchStickers", C::GetSearchStickersUrl, RequestParameters{{"q", "hat"}}, Who::Anonymous,
         "/search/cards.json?type=stickers&market=microsoft_store&q=hat"},
        {"SearchAllEmpty", C::GetSearchAllUrl, RequestParameters{}, Who::Anonymous, "/search/cards.json?market=microsoft_store&type=all&"},
        {"ExploreNoTable", C::GetActionableExploreUrl, None, Who::Anonymous,
         "/cards.json?market=microsoft_store&type=actionable_explore&version=1"},
        {"Explore", C::GetActionableExploreUrl, RequestParameters{{"offset", "0"}}, Who::Anonymous,
         "/cards.json?market=microsoft_store&type=actionable_explore&version=1&offset=0"},
        {"NotificationsNoTable", C::GetNotificationUrl, None, Who::Adult, "/notifications/show/me.json"},
        {"NotificationsEmpty", C::GetNotificationUrl, RequestParameters{}, Who::Adult, "/notifications/show/me.json?"},
        {"Notifications", C::GetNotificationUrl, RequestParameters{{"since_id", "9"}, {"down", "20"}}, Who::Adult,
         "/notifications/show/me.json?since_id=9&down=20"},
        {"WhatsNew", C::GetWhatsNewUrl, RequestParameters{{"version", "3.0"}}, Who::Anonymous,
         "/apps.json?type=whats_new&market=microsoft_store&version=3.0"},

        // collections
        {"StreamsWithType", C::GetStreamsUrl, RequestParameters{{"id", "12"}, {"type", "stickers"}}, Who::Adult, "/streams/show/stickers/12.json?"},
        {"Streams", C::GetStreamsUrl, RequestParameters{{"limit", "30"}, {"id", "12"}}, Who::Adult, "/streams/show/12.json?limit=30"},

        // feeds
        {"MyNetworkSignedIn", C::MyNetworkUrl, None, Who::Minor, "/photos/following/show/me.json?is_mature=False"},
        {"MyNetworkSignedInPaged", C::MyNetworkUrl, RequestParameters{{"limit", "30"}}, Who::Adult,
         "/photos/following/show/me.json?is_mature=True&limit=30"},
        {"MyNetworkAnonymous", C::MyNetworkUrl, RequestParameters{{"limit", "30"}}, Who::Anonymous,
         "/photos/search.json?limit=30&mature=0&tag=black%20%26%20white"},
        {"RelevantSignedIn", C::MyNetworkRelevant, RequestParameters{{"offset", "30"}}, Who::Adult,
         "/users/network.json?order=relevant&sticker_support=1&offset=30"},
        {"RelevantAnonymous", C::MyNetworkRelevant, RequestParameters{{"tag", "sea"}}, Who::Anonymous, "/photos/search.json?tag=sea&mature=0"},

        // shop
        {"ShopItemsNoTable", C::GetShopItemsUrl, None, Who::Anonymous,
         "/shop/items.json?app=com.quorbel.studio&market=microsoft_store&type=apps&offset=0&limit=-1&"},
        {"ShopItems", C::GetShopItemsUrl, RequestParameters{{"segment", "new"}}, Who::Anonymous,
         "/shop/items.json?app=com.quorbel.studio&market=microsoft_store&type=apps&offset=0&limit=-1&segment=new"},
        {"ShopSearch", C::GetShopSearchUrl, RequestParameters{{"q", "frame & border"}}, Who::Anonymous,
         "/shop/search.json?market=microsoft_store&offset=0&limit=-1&q=frame%20%26%20border"},
        {"ShopSearchCard", C::GetShopSearchCardUrl, RequestParameters{{"q", "x"}}, Who::Anonymous, "/shop/cards.json?q=x"},

        // outside services: every token goes as the bearer header, and one
        // left in the table stays out of the address
        {"LiveUser", C::GetLiveUserInfoUrl, RequestParameters{{"access_token", "t/k+n="}}, Who::Anonymous, "me"},
        {"GoogleUser", C::GetGoogleUserinfoUrl, RequestParameters{{"access_token", "tok"}}, Who::Anonymous,
         "oauth2/v1/userinfo?scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fuserinfo.email%20"},
        {"FacebookUser", C::GetFacebookUserInfoUrl, RequestParameters{{"access_token", "tok"}}, Who::Anonymous,
         "me?fields=location,first_name,last_name,middle_name,name,link,work,education,gender,timezone,email,picture"},
        {"LiveFolderOnly", C::GetLiveFolderUrl,
         RequestParameters{{"FolderId", "me/skydrive"}, {"access_token", "tok"}, {"type", "folderonly"}, {"limit", "5"}}, Who::Anonymous,
         "me/skydrive/files?filter=albums,folders&FolderId=me%2Fskydrive&limit=5"},
        {"LiveFolderAll", C::GetLiveFolderUrl, RequestParameters{{"FolderId", "me/skydrive"}, {"access_token", "tok"}, {"type", "all"}},
         Who::Anonymous, "me/skydrive/files?filter=albums,folders,photos&FolderId=me%2Fskydrive&type=all"},
        {"LiveFolderPost", C::PostLiveFolderUrl, RequestParameters{{"FolderId", "folder.1"}, {"state", "my pic.jpg"}, {"access_token", "tok"}},
         Who::Anonymous, "folder.1/files/my%20pic.jpg"},
        {"InstagramMedia", C::GetInstagramMyImagesUrl,
         RequestParameters{{"user_id", "77"}, {"access_token", "tok"}, {"count", "20"}, {"max_id", "5"}}, Who::Anonymous,
         "v1/users/77/media/recent/?count=20&max_id=5"},
        {"InstagramMediaFirstPage", C::GetInstagramMyImagesUrl, RequestParameters{{"user_id", "77"}, {"count", "20"}},
         Who::Anonymous, "v1/users/77/media/recent/?count=20"},
        {"DropboxMetadata", C::GetDropboxMetaDataUrl, RequestParameters{{"root", "dropbox"}, {"path", "/My Photos/a#1.jpg"}, {"access_token", "tok"}},
         Who::Anonymous, "metadata/dropbox/My%20Photos/a%231.jpg"},
        {"DropboxUpload", C::GetUploadDropBoxUrl, RequestParameters{{"path", "/Quorbel/b?.jpg"}, {"access_token", "tok"}}, Who::Anonymous,
         "files/dropbox/Quorbel/b%3F.jpg"},
    };

    for (const UrlCase& c : cases) {
        // A new request for each row, since a builder such as GetSearchPhotosUrl adds "mature" to
        // the table it is given.
        FakeRequest request(c.parameters, c.who);
        // Not fatal, so one wrong address does not hide the rest; the row's name tells which it
        // was.
        EXPECT_EQ(c.builder(request), c.expected) << c.name;
    }
}

// Some builders complete the request's own table before they write the query, and here each
// address is built twice from one request. The second call has to find the addition and not make
// it again: GetSearchPhotosUrl turns q=cat into q=cat and mature=True, and another call must
// change neither the table nor the address.
TEST(QuorbelRequestUrlConstructor, ParameterRulesChangeTheRequestOnlyOnce)
{
    struct Case {
        const char* name;
        Builder builder;
        Who who;
        RequestParameters before;
        // The table after two calls, equal to the one before where the builder does not write to
        // it.
        RequestParameters after;
    };
    const RequestParameters cat{{"q", "cat"}};
    // Where a flag ends up depends on the builder. For an adult, GetSearchPhotosUrl writes it to
    // the table, but MyNetworkUrl puts is_mature=True in the address alone and the table stays
    // q=cat. GetFollowersUrl keeps the id out of the query without taking it out of the table,
    // where the second call needs it for the path.
    const QList<Case> cases = {
        {"MatureRule", C::GetSearchPhotosUrl, Who::Adult, cat, {{"q", "cat"}, {"mature", "True"}}},
        {"NoRuleWhenAnonymous", C::GetSearchPhotosUrl, Who::Anonymous, cat, cat},
        {"AnonymousFeed", C::MyNetworkRelevant, Who::Anonymous, cat, {{"q", "cat"}, {"mature", "0"}, {"tag", "black & white"}}},
        {"SignedInFeedLeavesThem", C::MyNetworkUrl, Who::Adult, cat, cat},
        {"QueryCopyLeavesThem", C::GetFollowersUrl, Who::Adult, {{"id", "1"}, {"q", "cat"}}, {{"id", "1"}, {"q", "cat"}}},
    };
    for (const Case& c : cases) {
        FakeRequest request(c.before, c.who);
        // Kept to compare with the second call, which sees the table as the first one left it.
        const QString first = c.builder(request);
        EXPECT_EQ(c.builder(request), first) << c.name;
        // The pointer is not null here, as each row gives a table.
        EXPECT_EQ(*request.RequestProparties(), c.after) << c.name;
    }
}

// There are two kinds of refusal. A parameter that the address needs and does not get gives
// KeyNotFoundException, also when there is no table to look in. A value that may not stand in the
// path, or a missing table where the builder asks for no particular key, gives
// std::invalid_argument.
TEST(QuorbelRequestUrlConstructor, RefusesMissingParametersAndDotSegments)
{
    struct Case {
        const char* name;
        Builder builder;
        std::optional<RequestParameters> parameters;
        bool missingKey; // else a refused value or a missing table
    };
    // Dots need a refusal of their own because percent-escaping leaves them as they are: type ".."
    // with id 12 would give "/streams/show/../12.json", which resolves to "/streams/12.json". The
    // same goes for one part of a path that keeps its slashes, as in "me/../other" or "/./x".
    // Among the missing keys, GetUserUrl can take "username" in place of "id", so its row lacks
    // both, and GetStreamsUrl can do without a type but not without an id.
    const QList<Case> cases = {
        {"NoId", C::GetFollowersUrl, RequestParameters{{"limit", "30"}}, true},
        {"NoTable", C::GetRemovePhotoUrl, None, true},
        {"UserWithoutIdOrName", C::GetUserUrl, RequestParameters{{"limit", "1"}}, true},
        {"StreamsWithoutId", C::GetStreamsUrl, RequestParameters{{"type", "stickers"}}, true},
        {"ContestWithoutState", C::GetContestSubmissions, RequestParameters{{"id", "5"}}, true},
        {"InstagramWithoutUser", C::GetInstagramMyImagesUrl, RequestParameters{{"count", "20"}}, true},
        {"DropboxWithoutPath", C::GetDropboxMetaDataUrl, RequestParameters{{"root", "dropbox"}}, true},
        {"WhatsNewWithoutVersion", C::GetWhatsNewUrl, RequestParameters{}, true},
        {"SearchWithoutTable", C::GetSearchAllUrl, None, false},
        {"AnonymousFeedWithoutTable", C::MyNetworkUrl, None, false},
        {"DotDotType", C::GetStreamsUrl, RequestParameters{{"id", "12"}, {"type", ".."}}, false},
        {"DotDotInFolder", C::GetLiveFolderUrl, RequestParameters{{"FolderId", "me/../other"}, {"access_token", "t"}}, false},
        {"DotInDropboxPath", C::GetUploadDropBoxUrl, RequestParameters{{"path", "/./x"}, {"access_token", "t"}}, false},
        {"DotDotId", C::GetRemovePhotoUrl, RequestParameters{{"id", ".."}}, false},
    };
    for (const Case& c : cases) {
        // Anonymous matters to the feed row: for a signed-in user MyNetworkUrl builds an address
        // without any table.
        FakeRequest request(c.parameters, Who::Anonymous);
        if (c.missingKey)
            EXPECT_THROW(c.builder(request), KeyNotFoundException) << c.name;
        else
            EXPECT_THROW(c.builder(request), std::invalid_argument) << c.name;
    }
}

// The base builders read the addresses from the request at the time of the call, so one replaced
// through SetBaseAddress shows in the next call and needs no new request.
TEST(QuorbelRequestUrlConstructor, BaseAddressesComeFromTheSettings)
{
    // No table, as these base addresses take nothing from the parameters.
    FakeRequest request(None, Who::Anonymous);
    // The closing "/" matters: resolving "me" against "/v5.0/" gives "/v5.0/me", but against
    // "/v5.0" it would give "/me".
    EXPECT_EQ(C::GetLiveBaseUrl(request).path(), "/v5.0/");
    EXPECT_EQ(C::GetDropboxBaseUrl(request).path(), "/1/");
    EXPECT_EQ(C::GetDropboxContentBaseUrl(request).path(), "/1/");
    // The two Dropbox addresses share the path "/1/", so only the host tells them apart, and a
    // mix-up would pass the checks above.
    EXPECT_NE(C::GetDropboxBaseUrl(request).host(), C::GetDropboxContentBaseUrl(request).host());
    for (const auto& base : {C::GetGoogleBaseUrl(request), C::GetFacebookBaseUrl(request), C::GetClarifaiBaseUrl(request),
                             C::GetInstagramBaseUrl(request)})
        EXPECT_EQ(base.scheme(), "https") << base.toString().toStdString();

    // An address with plain http and a port must come back unchanged.
    const QUrl local(QStringLiteral("http://127.0.0.1:8080/1/"));
    request.MutableAddresses().SetBaseAddress(OutsideService::Dropbox, local);
    EXPECT_EQ(C::GetDropboxBaseUrl(request), local);
    // A second request with a table and addresses of its own; the Dropbox address set above does
    // not reach it.
    FakeRequest google(RequestParameters{{"access_token", "t"}}, Who::Anonymous);
    google.MutableAddresses().SetGoogleUserInfoScope(QStringLiteral("email"));
    // The builder puts an escaped space after the scope that is set, which is why "email" gives
    // "email%20" and the default scope in the table above also ends in "%20".
    EXPECT_EQ(C::GetGoogleUserinfoUrl(google), "oauth2/v1/userinfo?scope=email%20");
}

TEST(QuorbelRequestUrlConstructor, TimeStampCountsUtcSecondsSince2000)
{
    // One day and 30 seconds are 86400 + 30 = 86430. The second row is the same moment on a clock
    // two hours ahead: 02:00:30 less 7200 seconds is 00:00:30 UTC, so the offset must be taken off
    // before counting. In the last row 1.999 seconds count as 1, because fractions are cut off and
    // not rounded.
    const struct {
        QDateTime now;
        qint64 expected;
    } cases[] = {
        {QDateTime(QDate(2000, 1, 2), QTime(0, 0, 30), QTimeZone::utc()), 86430},
        {QDateTime(QDate(2000, 1, 2), QTime(2, 0, 30), QTimeZone(7200)), 86430},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1, 999), QTimeZone::utc()), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C::TimeStamp(c.now), c.expected) << c.now.toString(Qt::ISODateWithMs).toStdString();
    // Without an argument the function reads the clock itself, so no fixed value can be expected;
    // a reading before it and one after it must enclose the result.
    const qint64 before = C::TimeStamp(QDateTime::currentDateTimeUtc());
    const qint64 now = C::TimeStamp();
    // Equality is allowed at both ends, since readings this close together can fall in the same
    // second.
    EXPECT_GE(now, before);
    EXPECT_LE(now, C::TimeStamp(QDateTime::currentDateTimeUtc()));
}

// True and false pick different lists, told apart by their market.
TEST(QuorbelRequestUrlConstructor, BannerListFollowsThePlatformKind)
{
    EXPECT_NE(NetworkConsts::BannerProps(true), NetworkConsts::BannerProps(false));
    // The "&" marks the end of the value; without it "market=microsoft_store", which many of the
    // addresses above carry, would match too.
    EXPECT_TRUE(NetworkConsts::BannerProps(true).contains("market=microsoft&"));
    EXPECT_TRUE(NetworkConsts::BannerProps(false).contains("market=windows&"));
}
