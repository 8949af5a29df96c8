/*
 * Runs the browser's photo source on top of a page's own list model, with a fake service handing
 * out ten photos in pages of six. The model is shared by pointer, so loads and removals made
 * through the source show up in the model's rows. The offsets of the recorded requests tell which
 * pages were asked for, and how often.
 */
#include "social/browser/PhotoModelSource.h"
#include "social/browser/PhotoStrip.h"

#include "api/records/community/Photo.h"
#include "api/tests/lists/SignedInFixture.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpUntil;

constexpr int PageSize = 6;
constexpr int Total = 10;
const QString ListPath = QStringLiteral("/photos/list.json");

// A page's photo list in small: offset pages of the fake service.
class PhotoModelSourceTest : public Testing::SignedInFixture {
protected:
    PhotoModelSourceTest()
    {
        service.Route("GET", ListPath, [](const FakeRequest& request) {
            nlohmann::json photos = nlohmann::json::array();
            const int offset = request.QueryValue("offset").toInt();
            // Offset 0 gives p0 to p5 and offset 6 the short last page p6 to p9. A missing offset
            // converts to 0.
            for (int i = offset; i < std::min(Total, offset + PageSize); ++i)
                photos.push_back({{"id", QStringLiteral("p%1").arg(i).toStdString()},
                                  {"url", QStringLiteral("http://127.0.0.1:9/p%1.jpg").arg(i).toStdString()}});
            return FakeAnswer::Json({{"status", "success"}, {"response", photos}});
        });
    }
    QStringList Offsets() const
    {
        QStringList offsets;
        for (const FakeRequest& request : service.Requests())
            if (request.Path == ListPath)
                offsets << request.QueryValue("offset");
        return offsets;
    }
    bool Settled(const PhotoStrip& strip) const
    {
        // Both must be idle: the strip fills its layers from photos that the model's load brings.
        return PumpUntil([&] { return !strip.IsBusy() && !model.IsLoadRunning(); }, std::chrono::milliseconds(5000));
    }

    // The path goes in without the leading slash that the route has.
    PhotoModelSource::Model model{ByOffset(ListPath.mid(1), PageSize)};
};

TEST_F(PhotoModelSourceTest, PagingOnFromTheThirdLastPhotoLoadsThePageListsNextPage)
{
    // The page's grid asked for its first page.
    model.fetchMore({});
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == PageSize && !model.IsLoadRunning(); }));
    auto source = std::make_shared<PhotoModelSource>(&model);
    PhotoStrip strip(source);
    // At index 3 the two photos ahead are 4 and 5, both loaded, so no second request may go out.
    strip.SetCurrent(source->IndexOf(model.At(3)));
    ASSERT_TRUE(Settled(strip));
    EXPECT_EQ(Offsets(), QStringList{"0"});

    // Index 4 wants photo 6 as its second neighbour, which only the page at offset 6 holds.
    strip.Next();
    ASSERT_TRUE(Settled(strip));
    EXPECT_EQ(Offsets(), (QStringList{"0", "6"}));
    // The page's own list grew with the browser.
    EXPECT_EQ(model.rowCount(), Total);
    std::vector<QString> ids;
    for (const PhotoStrip::Layer& layer : strip.Layers())
        ids.push_back(layer.photo->id());
    EXPECT_EQ(ids, (std::vector<QString>{"p2", "p3", "p4", "p5", "p6"}));

    // The end of the list asks for nothing more.
    for (int i = 0; i < Total; ++i)
        strip.Next();
    // Ten steps from index 4 overshoot the end at 9; the surplus ones must neither move nor load.
    ASSERT_TRUE(Settled(strip));
    EXPECT_EQ(strip.CurrentIndex(), Total - 1);
    EXPECT_EQ(Offsets(), (QStringList{"0", "6"}));
}

TEST_F(PhotoModelSourceTest, APhotoTakenOutLeavesThePagesOwnList)
{
    model.fetchMore({});
    ASSERT_TRUE(PumpUntil([&] { return model.rowCount() == PageSize && !model.IsLoadRunning(); }));
    PhotoModelSource source(&model);
    // Another record of the same photo (the browser's refreshed one) counts.
    auto same = std::make_shared<Photo>();
    // Only the id is set, so the match cannot rest on the same object or on other fields.
    same->set_mainId(QStringLiteral("p2"));
    EXPECT_TRUE(source.Remove(same));
    EXPECT_EQ(model.rowCount(), PageSize - 1);
    EXPECT_EQ(Ids(model), (QStringList{"p0", "p1", "p3", "p4", "p5"}));
    // A photo already gone is reported as not removed and leaves the rows alone.
    EXPECT_FALSE(source.Remove(same));
    EXPECT_EQ(model.rowCount(), PageSize - 1);
}

} // namespace
} // namespace Quorbel
