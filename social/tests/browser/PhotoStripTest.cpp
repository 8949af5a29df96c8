/*
 * Checks which photos the strip keeps as layers while the current index moves: the current one and
 * up to two on either side, cut off at the ends of the list. Layers are filled asynchronously, so
 * comparisons wait until the strip is no longer busy. Fixed lists cover the window and paging,
 * while a source whose load the test completes by hand covers paging during a load.
 */
#include "social/browser/PhotoListSource.h"
#include "social/browser/PhotoStrip.h"
#include "social/tests/browser/BrowserTestPhotos.h"

#include "core/async/TaskCompletionSource.h"
#include "shell/tests/window/ShellTestApp.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Quorbel {
namespace {

using Testing::PumpShellUntil;
using Testing::TestPhotos;

std::vector<int> LayerIndexes(const PhotoStrip& strip)
{
    std::vector<int> indexes;
    for (const PhotoStrip::Layer& layer : strip.Layers())
        indexes.push_back(layer.index);
    return indexes;
}

// Indexes and photos of the layers agree with the list.
void ExpectLayers(const PhotoStrip& strip, const std::vector<int>& expected)
{
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(PumpShellUntil([&] { return !strip.IsBusy(); }));
    EXPECT_EQ(LayerIndexes(strip), expected);
    for (const PhotoStrip::Layer& layer : strip.Layers())
        EXPECT_EQ(layer.photo, strip.Source()->At(layer.index));
}

TEST(PhotoStripTest, HoldsTheTwoPhotosOnEachSideOfTheCurrentOne)
{
    // The window runs from max(0, current - 2) to min(count - 1, current + 2). For 6 photos at 4
    // that is 2 to 5, with the current one at position 2.
    struct Case {
        int count;
        int current;
        std::vector<int> layers;
        int position;
    } const cases[] = {
        {1, 0, {0}, 0},
        {2, 1, {0, 1}, 1},
        {3, 2, {0, 1, 2}, 2},
        {6, 0, {0, 1, 2}, 0},
        {6, 1, {0, 1, 2, 3}, 1},
        {6, 2, {0, 1, 2, 3, 4}, 2},
        {6, 5, {3, 4, 5}, 2},
        {6, 4, {2, 3, 4, 5}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " photos, current " << c.current);
        PhotoStrip strip(std::make_shared<PhotoListSource>(TestPhotos(c.count)));
        strip.SetCurrent(c.current);
        ExpectLayers(strip, c.layers);
        EXPECT_EQ(strip.CurrentLayerPosition(), c.position);
        // One layer width to the left for each layer before the current one: position 2 at width
        // 100 gives -200.
        EXPECT_EQ(strip.DefaultTranslateX(100), -100.0 * c.position);
    }
}

TEST(PhotoStripTest, PagingDropsOneLayerBehindAndAddsOneAhead)
{
    struct Case {
        const char* name;
        int count;
        int current;
        bool next;
        std::vector<int> layers;
    } const cases[] = {
        {"next from the first keeps it", 7, 0, true, {0, 1, 2, 3}},
        {"next from 5 drops 3, adds nothing past the end", 7, 5, true, {4, 5, 6}},
        {"next from 5 of 10 drops 3 and adds 8", 10, 5, true, {4, 5, 6, 7, 8}},
        {"previous from 5 of 7 keeps 6 and adds 2", 7, 5, false, {2, 3, 4, 5, 6}},
        {"previous from 1 adds nothing before 0", 7, 1, false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoStrip strip(std::make_shared<PhotoListSource>(TestPhotos(c.count)));
        strip.SetCurrent(c.current);
        // Paging starts from a full window, so the case tests the step and not a first fill still
        // under way.
        ASSERT_TRUE(PumpShellUntil([&] { return !strip.IsBusy(); }));
        c.next ? strip.Next() : strip.Previous();
        ExpectLayers(strip, c.layers);
        EXPECT_EQ(strip.CurrentIndex(), c.current + (c.next ? 1 : -1));
    }
}

TEST(PhotoStripTest, TheEndsOfTheListDoNotMove)
{
    PhotoStrip strip(std::make_shared<PhotoListSource>(TestPhotos(3)));
    strip.SetCurrent(0);
    EXPECT_FALSE(strip.CanGoPrevious());
    strip.Previous();
    EXPECT_EQ(strip.CurrentIndex(), 0);
    strip.SetCurrent(2);
    EXPECT_FALSE(strip.CanGoNext());
    // Without a neighbour, Next and Previous are harmless calls that leave index and layers as
    // they were.
    strip.Next();
    EXPECT_EQ(strip.CurrentIndex(), 2);
    ExpectLayers(strip, {0, 1, 2});
}

// A list whose next page arrives when the test releases it.
class GatedPages final : public PhotoDataSource {
public:
    // The first load also sets the page size: 6 loaded and 1 page left make 12 photos in the end.
    GatedPages(int loaded, int pages) : photos(TestPhotos(loaded)), pageSize(loaded), pagesLeft(pages) {}

    int Count() const override { return static_cast<int>(photos.size()); }
    std::shared_ptr<Photo> At(int index) const override
    {
        return index >= 0 && index < photos.size() ? photos.at(index) : nullptr;
    }
    bool HasNextPage() const override { return pagesLeft > 0; }
    QCoro::Task<void> LoadNextPageAsync() override
    {
        ++loads;
        // A completion source finishes once, so each load gets a new one. It must exist before the
        // await, and Release may only be called after a load has begun.
        gate.emplace();
        co_await gate->Task();
        // The current count is passed along so that the new photos continue the numbering. The
        // page is counted off only after they are in, so HasNextPage stays true during the wait.
        photos.append(TestPhotos(pageSize, Count()));
        --pagesLeft;
    }
    void Release() { gate->TrySetResult(0); }

    QList<std::shared_ptr<Photo>> photos;
    int pageSize;
    int pagesLeft;
    int loads = 0;
    std::optional<TaskCompletionSource<int>> gate;
};

TEST(PhotoStripTest, ReachingTheLoadedEndLoadsTheNextPageAndKeepsLayersInOrder)
{
    auto pages = std::make_shared<GatedPages>(6, 1);
    PhotoStrip strip(pages);
    strip.SetCurrent(3); // the third-last photo
    ExpectLayers(strip, {1, 2, 3, 4, 5});
    EXPECT_EQ(pages->loads, 0);

    strip.Next(); // needs photo 6, which the next page brings
    ASSERT_TRUE(PumpShellUntil([&] { return strip.IsLoadingPage(); }));
    EXPECT_EQ(pages->loads, 1);
    // The user pages on while the page loads: photo 7's layer waits behind 6's.
    strip.Next();
    Testing::PumpShell();
    // The current index is already 5, yet layer 2 is still there and 6 is absent: the second
    // step's changes queue behind the first one's load.
    EXPECT_EQ(LayerIndexes(strip), (std::vector<int>{2, 3, 4, 5}));
    pages->Release();
    // Once released, both steps finish in order and leave the full window around index 5.
    ExpectLayers(strip, {3, 4, 5, 6, 7});
    EXPECT_FALSE(strip.IsLoadingPage());
    EXPECT_EQ(strip.CurrentIndex(), 5);
    // The second step needed photo 7 from the same page and must not have started another load.
    EXPECT_EQ(pages->loads, 1);
}

} // namespace
} // namespace Quorbel
