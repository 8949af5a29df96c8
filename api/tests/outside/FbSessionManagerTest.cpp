#include "api/outside/FbSessionManager.h"

#include "api/answers/FailureText.h"
#include "api/outside/FBException.h"
#include "api/outside/KeyringOutsideTokens.h"
#include "api/secrets/InMemoryKeyring.h"
#include "api/tests/outside/SecretOnDisk.h"
#include "api/tests/support/FakeGraph.h"
#include "api/tests/outside/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;
using nlohmann::json;

const QString Token = QStringLiteral("fb-token-7");
using Outcome = FbSessionManager::PostOutcome;

class FbSessionManagerTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(FilesHolding(Token.toUtf8()).join(", ").toStdString(), ""); }

    void SignIn() { Await(keyring->WriteAsync(TokenKey(OutsideAccount::Facebook), Token)); }

    // Every Graph request carried the token as a bearer header and nowhere in
    // its address.
    void ExpectTokenOnlyInHeaders() const
    {
        for (const FakeRequest& request : graph.Service.Requests()) {
            SCOPED_TRACE(request.RawTarget.toStdString());
            EXPECT_FALSE(request.RawTarget.contains(Token.toUtf8()));
            EXPECT_EQ(request.Header("Authorization").value_or(""), "Bearer " + Token.toUtf8());
        }
    }

    FakeGraph graph;
    std::unique_ptr<FakeRequestSession::Installation> installed = graph.Install();
    std::shared_ptr<InMemoryKeyring> keyring = std::make_shared<InMemoryKeyring>();
    QStringList errors;
    QStringList popups;
    FbSessionManager manager{std::make_shared<KeyringOutsideTokens>(keyring),
                             [this](const QString& text) { errors.append(text); },
                             [this](const QString& text) { popups.append(text); }};
};

TEST_F(FbSessionManagerTest, AlbumPagesAskForFifteenAndTheCursorWithTheTokenInTheHeader)
{
    SignIn();
    graph.Albums = [](const FakeRequest&) { return json{{"data", {{{"id", "a1"}, {"name", "Trip"}}}}}; };
    struct Case {
        QString cursor;
        QList<QPair<QString, QString>> query;
    } const cases[] = {
        {"", {{"limit", "15"}}},
        {"c-9", {{"limit", "15"}, {"pretty", "0"}, {"after", "c-9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor.toStdString());
        const auto page = Await(manager.GetAlbumsAsync(c.cursor));
        ASSERT_TRUE(page);
        EXPECT_EQ(graph.RequestsTo("/me/albums").last().Query.queryItems(), c.query);
    }
    ExpectTokenOnlyInHeaders();
}

TEST_F(FbSessionManagerTest, OneCoverRequestPerAlbumWithACoverAndTheDefaultOtherwise)
{
    SignIn();
    graph.Albums = [](const FakeRequest&) {
        return json{{"data",
                     {{{"id", "a1"}, {"name", "Trip"}, {"count", 12}, {"cover_photo", "c1"}},
                      {{"id", 2}, {"name", ""}},
                      {{"id", "a3"}, {"cover_photo", "c3"}},
                      {{"id", "a4"}, {"cover_photo", "gone"}}}},
                    {"paging", {{"next", "n"}}}};
    };
    graph.SetImages("c1", {"http://pics/c1-big.jpg", "http://pics/c1-small.jpg"});
    graph.SetImages("c3", {});
    const auto page = Await(manager.GetAlbumsAsync());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Response.size(), 4);
    const FBItem& first = page->Response[0];
    EXPECT_EQ(first.Id, "a1");
    EXPECT_EQ(first.Name, "Trip");
    EXPECT_EQ(first.Count, 12);
    EXPECT_EQ(first.CoverPhotoUri, QUrl("http://pics/c1-big.jpg"));
    EXPECT_EQ(page->Response[1].Id, "2");
    EXPECT_EQ(page->Response[1].CoverPhotoUri, FbSessionManager::coverPhotoDefaultUri);
    EXPECT_EQ(page->Response[2].CoverPhotoUri, FbSessionManager::coverPhotoDefaultUri);
    // A cover that cannot be read leaves its album without one, and the
    // rest of the page still comes.
    EXPECT_EQ(page->Response[3].CoverPhotoUri, std::nullopt);
    EXPECT_EQ(graph.RequestsTo("/c1").size(), 1);
    EXPECT_EQ(graph.RequestsTo("/c3").size(), 1);
    EXPECT_EQ(graph.RequestsTo("/gone").size(), 1);
    EXPECT_EQ(graph.Service.Requests().size(), 4);
    EXPECT_EQ(graph.RequestsTo("/c1").first().QueryValue("fields"), "images");
    ASSERT_TRUE(page->Paging);
    EXPECT_EQ(page->Paging->Next, "n");
    EXPECT_EQ(page->Paging->CursorAfter, "");
    EXPECT_EQ(page->Paging->CursorBefore, "");
    ExpectTokenOnlyInHeaders();
}

// An answer that is no album list fails with what the list then says.
TEST_F(FbSessionManagerTest, AlbumListsWithoutAlbumsOrWithoutATokenGiveNothingAndUnreadableOnesFail)
{
    struct Case {
        const char* name;
        bool signedIn;
        json answer;
        int requests;
        bool unreadable = false;
    } const cases[] = {
        {"no token", false, json{{"data", {{{"id", "a1"}}}}}, 0},
        {"empty data", true, json{{"data", json::array()}}, 1},
        {"no data", true, json{{"albums", json::array()}}, 1, true},
        {"album without id", true, json{{"data", {{{"name", "x"}}}}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeGraph other;
        const auto here = other.Install();
        InMemoryKeyring* const store = keyring.get();
        if (c.signedIn)
            Await(store->WriteAsync(TokenKey(OutsideAccount::Facebook), Token));
        else
            Await(store->DeleteAsync(TokenKey(OutsideAccount::Facebook)));
        other.Albums = [&c](const FakeRequest&) { return c.answer; };
        const auto outcome = Settle(manager.GetAlbumsAsync());
        if (c.unreadable) {
            ASSERT_TRUE(outcome.IsFaulted());
            EXPECT_EQ(FailureText::Of(outcome.Exception()), FailureText::Unreadable());
        } else {
            ASSERT_TRUE(outcome.IsCompletedSuccessfully());
            EXPECT_EQ(outcome.Value(), std::nullopt);
        }
        EXPECT_EQ(other.Service.Requests().size(), c.requests);
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FbSessionManagerTest, AlbumPhotosTakeTheLastImageAndAskForNoPageSizeFirst)
{
    SignIn();
    graph.SetAlbumPhotos("a1", json{{"data", {{{"id", "p1"}, {"picture", "http://pics/p1-thumb.jpg"}}}},
                                    {"paging", {{"cursors", {{"before", "b0"}, {"after", "c1"}}}}}});
    graph.SetImages("p1", {"http://pics/p1-1.jpg", "http://pics/p1-2.jpg", "http://pics/p1-3.jpg"});
    const auto page = Await(manager.GetAlbumPhotosAsync("a1"));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Response.size(), 1);
    EXPECT_EQ(page->Response[0].Id, "p1");
    EXPECT_EQ(page->Response[0].CoverPhotoUri, QUrl("http://pics/p1-3.jpg"));
    EXPECT_EQ(page->Paging, (Paging{"", "", "b0", "c1"}));
    EXPECT_EQ(graph.RequestsTo("/a1/photos").first().Query.queryItems(),
              (QList<QPair<QString, QString>>{{"fields", "picture"}}));
    EXPECT_EQ(Await(manager.GetLargePhotoAsync("p1")),
              (QPair<QString, QString>("http://pics/p1-1.jpg", "http://pics/p1-3.jpg")));

    Await(manager.GetAlbumPhotosAsync("a1", "c1"));
    EXPECT_EQ(graph.RequestsTo("/a1/photos").last().Query.queryItems(),
              (QList<QPair<QString, QString>>{{"fields", "picture"}, {"limit", "15"}, {"pretty", "0"}, {"after", "c1"}}));
    ExpectTokenOnlyInHeaders();
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FbSessionManagerTest, AlbumPhotoPagesThatCannotBeMadeFailAsUnreadableAndAreShownByNobody)
{
    SignIn();
    graph.SetAlbumPhotos("empty", json{{"data", json::array()}});
    graph.SetAlbumPhotos("bare", json::object());
    graph.SetAlbumPhotos("nopicture", json{{"data", {{{"id", "p1"}}}}});
    graph.SetAlbumPhotos("relative", json{{"data", {{{"id", "p1"}, {"picture", "p1.jpg"}}}}});
    graph.SetAlbumPhotos("noimages", json{{"data", {{{"id", "p2"}, {"picture", "http://pics/p2.jpg"}}}}});
    graph.SetImages("p2", {});
    for (const char* album : {"empty", "bare"}) {
        const auto page = Await(manager.GetAlbumPhotosAsync(album));
        ASSERT_TRUE(page) << album;
        EXPECT_TRUE(page->Response.isEmpty()) << album;
    }
    EXPECT_TRUE(errors.isEmpty());
    for (const char* album : {"nopicture", "relative", "noimages"}) {
        SCOPED_TRACE(album);
        const auto outcome = Settle(manager.GetAlbumPhotosAsync(album));
        ASSERT_TRUE(outcome.IsFaulted());
        EXPECT_EQ(FailureText::Of(outcome.Exception()), FailureText::Unreadable());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
}

TEST_F(FbSessionManagerTest, WithoutATokenNothingIsSentAndNothingShown)
{
    const auto photos = Await(manager.GetAlbumPhotosAsync("a1"));
    ASSERT_TRUE(photos);
    EXPECT_TRUE(photos->Response.isEmpty());
    EXPECT_FALSE(photos->Paging);
    EXPECT_EQ(Await(manager.PostLinkAsync("hi", "http://x/")), Outcome::Failed);
    PutFile(Local("Pictures/user.jpg"), "jpeg bytes");
    EXPECT_EQ(Await(manager.PostPhotoAsync("caption", IO::WFile("Pictures/user.jpg"))), Outcome::Failed);
    EXPECT_TRUE(graph.Service.Requests().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(popups.isEmpty());
}

TEST_F(FbSessionManagerTest, APhotoPostSendsATemporaryCopyAndLeavesNoFileBehind)
{
    SignIn();
    const QByteArray picture = Pattern(5000);
    PutFile(Local("Pictures/user.jpg"), picture);
    const QStringList localBefore = FilesBelow(Local(""));
    const QStringList temporaryBefore = FilesBelow(Temporary(""));

    EXPECT_EQ(Await(manager.PostPhotoAsync("At the lake", IO::WFile("Pictures/user.jpg"))), Outcome::Posted);

    const auto posts = graph.RequestsTo("/me/photos");
    ASSERT_EQ(posts.size(), 1);
    const QList<FakeFormPart> parts = posts.first().MultipartParts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_TRUE(parts[0].Disposition.contains("name=\"caption\""));
    EXPECT_EQ(parts[0].Body, "At the lake");
    EXPECT_TRUE(parts[1].Disposition.contains("name=\"source\""));
    EXPECT_TRUE(parts[1].Disposition.contains("user.jpg"));
    EXPECT_EQ(parts[1].Body, picture);
    ExpectTokenOnlyInHeaders();
    EXPECT_EQ(FilesBelow(Local("")), localBefore);
    EXPECT_EQ(FilesBelow(Temporary("")), temporaryBefore);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FbSessionManagerTest, AFailedPhotoPostIsShownOnceAndAnswersFalse)
{
    SignIn();
    PutFile(Local("Pictures/user.jpg"), "jpeg bytes");
    const QStringList temporaryBefore = FilesBelow(Temporary(""));
    struct Case {
        const char* name;
        int status;
        json answer;
    } const cases[] = {
        {"refused", 403, json{{"error", {{"message", "(#200) permission"}}}}},
        // An answer that does not report success is not taken as a post: the user would be told it went out when it may not have.
        {"no success", 200, json{{"post_id", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        graph.PhotoPostStatus = c.status;
        graph.PhotoPostAnswer = c.answer;
        EXPECT_EQ(Await(manager.PostPhotoAsync("caption", IO::WFile("Pictures/user.jpg"))), Outcome::Failed);
        EXPECT_EQ(errors, QStringList{FbSessionManager::PostingErrorText()});
        EXPECT_EQ(FilesBelow(Temporary("")), temporaryBefore);
    }
    errors.clear();
    EXPECT_EQ(Await(manager.PostPhotoAsync("caption", IO::WFile("Pictures/missing.jpg"))), Outcome::Failed);
    EXPECT_EQ(errors, QStringList{FbSessionManager::PostingErrorText()});
}

TEST_F(FbSessionManagerTest, ALinkPostSendsTheTextAsMessageAndTitle)
{
    SignIn();
    EXPECT_EQ(Await(manager.PostLinkAsync("Look at this", "https://quorbel.example/p/1")), Outcome::Posted);
    const auto posts = graph.RequestsTo("/me/feed");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().FormFields(), (QList<QPair<QString, QString>>{{"message", "Look at this"},
                                                                          {"title", "Look at this"},
                                                                          {"link", "https://quorbel.example/p/1"}}));
    EXPECT_EQ(popups, QStringList{"Success"});
    ExpectTokenOnlyInHeaders();

    graph.FeedStatus = 500;
    EXPECT_EQ(Await(manager.PostLinkAsync("again", "https://quorbel.example/p/2")), Outcome::Failed);
    EXPECT_EQ(errors, QStringList{FbSessionManager::PostingErrorText()});
}

// A failed Graph request of a list reaches the list, which tells Facebook's
// own message where its error carries one, else what kind of failure it was;
// nobody here shows it a second time. A refused token reaches the page too
// (thrown on by a list, an outcome of a post), which signs in again.
TEST_F(FbSessionManagerTest, ListFailuresReachTheListAndSayWhatHappenedAndARefusedTokenReachesThePage)
{
    SignIn();
    const struct {
        const char* album;
        FakeAnswer answer;
        QString shown;
    } cases[] = {
        {"own", FakeAnswer::Json({{"error", {{"message", "Unsupported get request."}}}}, 400), "Unsupported get request."},
        {"bare", FakeAnswer::Json(json::object(), 500), FailureText::ServiceFailed()},
        {"html", FakeAnswer::Raw("<html><body>Bad gateway</body></html>", 502, "text/html"), FailureText::ServiceFailed()},
        {"refused", FakeAnswer::Raw("", 403, "text/plain"), FailureText::ServiceRefused()},
        {"garbage", FakeAnswer::Raw("{not json", 200, "application/json"), FailureText::Unreadable()},
    };
    const auto Said = [](const auto& outcome) {
        return outcome.IsFaulted() ? FailureText::Of(outcome.Exception()) : QStringLiteral("<no failure>");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.album);
        const FakeAnswer answer = c.answer;
        graph.Service.Route("GET", QStringLiteral("/%1/photos").arg(c.album), [answer](const FakeRequest&) { return answer; });
        graph.Service.Route("GET", QStringLiteral("/me/albums"), [answer](const FakeRequest&) { return answer; });
        EXPECT_EQ(Said(Settle(manager.GetAlbumPhotosAsync(c.album))), c.shown);
        EXPECT_EQ(Said(Settle(manager.GetAlbumsAsync())), c.shown);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();

    const FakeAnswer expired = FakeAnswer::Json({{"error", {{"message", "Error validating access token"}}}}, 401);
    graph.Service.Route("GET", QStringLiteral("/gone/photos"), [expired](const FakeRequest&) { return expired; });
    graph.Service.Route("GET", QStringLiteral("/me/albums"), [expired](const FakeRequest&) { return expired; });
    const auto thrown = [](auto task) {
        const auto outcome = Settle(task);
        if (outcome.IsCompletedSuccessfully())
            return false;
        try {
            std::rethrow_exception(outcome.Exception());
        } catch (const FBException& error) {
            return error.TokenRefused();
        } catch (...) {
        }
        return false;
    };
    EXPECT_TRUE(thrown(manager.GetAlbumPhotosAsync("gone")));
    EXPECT_TRUE(thrown(manager.GetAlbumsAsync()));
    graph.PhotoPostStatus = 401;
    graph.FeedStatus = 401;
    PutFile(Local("Pictures/user.jpg"), "jpeg bytes");
    EXPECT_EQ(Await(manager.PostPhotoAsync("caption", IO::WFile("Pictures/user.jpg"))), Outcome::TokenRefused);
    EXPECT_EQ(Await(manager.PostLinkAsync("hi", "https://quorbel.example/p/1")), Outcome::TokenRefused);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_TRUE(popups.isEmpty());
}

TEST_F(FbSessionManagerTest, FriendsFollowEveryPageAndGiveIdsAsText)
{
    SignIn();
    graph.FriendPages = {json{{"data", {{{"id", "f1"}}, {{"id", 1002}}}}}, json{{"data", {{{"id", "\"f3\""}}}}},
                         json{{"data", json::array()}}};
    EXPECT_EQ(Await(manager.GetFriendsAsync()), (QStringList{"f1", "1002", "f3"}));
    EXPECT_EQ(graph.RequestsTo("/me/friends").size(), 3);
    ExpectTokenOnlyInHeaders();

    // A next address that names a page already read ends the list.
    graph.FriendPages = {json{{"data", {{{"id", "f1"}}}}},
                         json{{"data", {{{"id", "f2"}}}}, {"paging", {{"next", graph.FriendsPageUrl(1).toStdString()}}}}};
    EXPECT_EQ(Await(manager.GetFriendsAsync()), (QStringList{"f1", "f2"}));
    EXPECT_EQ(graph.RequestsTo("/me/friends").size(), 5);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FbSessionManagerTest, FriendsPagingIsFollowedOnlyOnTheGraphHost)
{
    SignIn();
    FakeCommunityService elsewhere;
    graph.FriendPages = {json{{"data", {{{"id", "f1"}}}},
                              {"paging", {{"next", elsewhere.Url("/me/friends?access_token=x").toString().toStdString()}}}}};
    auto reading = manager.GetFriendsAsync();
    EXPECT_FALSE(Settle(reading).IsCompletedSuccessfully());
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
}

TEST_F(FbSessionManagerTest, FriendsWithoutATokenAreRefusedOnceWithoutARequest)
{
    EXPECT_EQ(Await(manager.GetFriendsAsync()), std::nullopt);
    EXPECT_EQ(errors, QStringList{FbSessionManager::NotLoggedInText()});
    EXPECT_TRUE(graph.Service.Requests().isEmpty());
}

TEST_F(FbSessionManagerTest, LoggingOutUnlinksTheAccount)
{
    SignIn();
    Await(manager.LogoutAsync());
    EXPECT_EQ(keyring->Peek(TokenKey(OutsideAccount::Facebook)), std::nullopt);
    EXPECT_EQ(Await(manager.GetFriendsAsync()), std::nullopt);
    EXPECT_EQ(errors, QStringList{FbSessionManager::NotLoggedInText()});
}

} // namespace
} // namespace Quorbel
