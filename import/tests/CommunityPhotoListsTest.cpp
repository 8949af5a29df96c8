#include "import/network/CommunityPhotoLists.h"

#include "api/lists/ModelStates.h"
#include "api/records/community/Photo.h"
#include "api/tests/lists/SignedInFixture.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

namespace Quorbel::Import {
namespace {

using namespace Testing;

const QString OwnPath = QStringLiteral("/users/photos/show/me.json");
const QString SearchPath = QStringLiteral("/photos/search.json");

// Both community lists against a service holding `stored` photos on each
// path, answered by offset and limit as the service pages them.
class CommunityPhotoListsTest : public SignedInFixture {
protected:
    CommunityPhotoListsTest()
    {
        for (const QString& path : {OwnPath, SearchPath})
            service.Route("GET", path, [this, path](const FakeRequest& request) {
                const int offset = request.QueryValue(QStringLiteral("offset")).toInt();
                const int limit = request.QueryValue(QStringLiteral("limit")).toInt();
                nlohmann::json photos = nlohmann::json::array();
                for (int i = offset; i < stored && i < offset + limit; ++i)
                    photos.push_back({{"id", QStringLiteral("%1-%2").arg(path.section('/', 1, 1)).arg(i).toStdString()},
                                      {"url", service.Url(QStringLiteral("/img/%1.png").arg(i)).toString().toStdString()},
                                      {"type", "photo"}});
                return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
            });
    }

    // Scrolls like the grid does until the list has no more pages.
    static void ScrollToTheEnd(CommunityPhotoList& list)
    {
        for (int i = 0; i < 10 && list.canFetchMore({}); ++i) {
            list.fetchMore({});
            ASSERT_TRUE(PumpUntil([&] { return !list.IsLoadRunning() && !list.ItemsLoading(); }));
        }
    }

    int stored = 65;
};

TEST_F(CommunityPhotoListsTest, EachListAsksItsOwnRequestThirtyAPageUntilTheShortPage)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<CommunityPhotoList>()> make;
        QString path;
        // Query items every page carries, besides the paging pair.
        QList<QPair<QString, QString>> fixed;
        // Query items no page carries.
        QStringList absent;
    };
    const Case cases[] = {
        {"own photos", [] { return MakeMyPhotosList(); }, OwnPath,
         {{"id", "me"}, {"remix_attribution", "1"}}, {"reworkable", "q"}},
        {"reworkable search", [] { return MakeReworkableList(QStringLiteral("sea & sky")); }, SearchPath,
         {{"reworkable", "1"}, {"q", "sea & sky"}}, {"id", "tag"}},
        // The unfiltered feed still sends its empty query.
        {"reworkable feed", [] { return MakeReworkableList({}); }, SearchPath, {{"reworkable", "1"}, {"q", ""}}, {"id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = service.Requests().size();
        const std::shared_ptr<CommunityPhotoList> list = c.make();
        ScrollToTheEnd(*list);

        QStringList offsets;
        for (const FakeRequest& request : service.Requests().mid(before)) {
            if (request.Path != c.path) {
                // Only the other list's path would be a fault.
                EXPECT_FALSE(request.Path == OwnPath || request.Path == SearchPath) << request.Path.toStdString();
                continue;
            }
            EXPECT_EQ(request.QueryValue("limit"), QStringLiteral("30"));
            offsets << request.QueryValue("offset");
            for (const auto& [key, value] : c.fixed) {
                EXPECT_TRUE(request.Query.hasQueryItem(key)) << key.toStdString();
                EXPECT_EQ(request.QueryValue(key), value) << key.toStdString();
            }
            for (const QString& key : c.absent)
                EXPECT_FALSE(request.Query.hasQueryItem(key)) << key.toStdString();
        }
        EXPECT_EQ(offsets, (QStringList{"0", "30", "60"}));
        EXPECT_EQ(list->rowCount(), stored);
        EXPECT_TRUE(list->States()->PagingEnded());
    }
}

TEST_F(CommunityPhotoListsTest, AListThatFitsOnePageAsksNoSecond)
{
    // Exactly one full page cannot tell the end: the list asks once more and
    // stops at the empty answer; a shorter page ends at once.
    struct Case {
        int stored;
        QStringList offsets;
    };
    const Case cases[] = {{0, {"0"}}, {12, {"0"}}, {30, {"0", "30"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        stored = c.stored;
        const qsizetype before = service.Requests().size();
        const std::shared_ptr<CommunityPhotoList> list = MakeMyPhotosList();
        ScrollToTheEnd(*list);
        QStringList offsets;
        for (const FakeRequest& request : service.Requests().mid(before))
            if (request.Path == OwnPath)
                offsets << request.QueryValue("offset");
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(list->rowCount(), c.stored);
    }
}

} // namespace
} // namespace Quorbel::Import
