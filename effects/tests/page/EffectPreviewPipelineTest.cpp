// The preview runs on the real engine: levels smallest first, the mipmap
// hint, and a second request that interrupts the first.
#include "effects/page/EffectPreviewPipeline.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/tests/EffectTestSupport.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

std::shared_ptr<MyImage> Picture(int w, int h)
{
    auto image = std::make_shared<MyImage>(w, h);
    auto pixels = image->ImageBuffer();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>((i * 2654435761u) >> 13);
    }
    return image;
}

struct Shown {
    std::size_t level;
    int width;
};

class PreviewPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS",
                QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
    }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }

    EffectPreviewPipeline::Request RequestFor(const QString& title, const Mipmap& mipmap, std::vector<Shown>& shown)
    {
        EffectPreviewPipeline::Request request;
        std::tie(request.menuIndex, request.itemIndex) = EfectCategoris::GetEffectIndex(title);
        request.sources = mipmap.BufersList;
        request.results = Mipmap::CopyListBuffers(mipmap.BufersList);
        page.source = mipmap.BufersList.back();
        table.InitializeEffectsParamsOfTitle(title, request.parametrs);
        request.shown = [&shown](std::size_t level, const std::shared_ptr<MyImage>& result) {
            shown.push_back({level, result->PixelWidth()});
        };
        return request;
    }

    Tests::TestPage page;
    PackageOverlayTextureLoader overlays;
    EffectParameterTable table{page, overlays};
    EffectPreviewPipeline pipeline;
};

TEST_F(PreviewPipeline, LevelsArriveSmallestFirstAndTheHintSkipsAllButTheLast)
{
    const Mipmap mipmap(Picture(2100, 2100));
    ASSERT_EQ(mipmap.countBmpList, 3);

    std::vector<Shown> shown;
    auto request = RequestFor(QStringLiteral("Sepia"), mipmap, shown);
    const auto results = request.results;
    ASSERT_TRUE(Testing::Settle(pipeline.RunAsync(request)).Value());
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].level, i);
        EXPECT_EQ(shown[i].width, mipmap.BufersList[i]->PixelWidth());
    }
    EXPECT_LT(shown[0].width, shown[1].width);
    EXPECT_LT(shown[1].width, shown[2].width);
    EXPECT_GT(pipeline.LastFirstLevelMs(), 0);
    EXPECT_GE(pipeline.LastTotalMs(), pipeline.LastFirstLevelMs());
    // The full-size result is the effect, not the picture or a blank.
    const auto& full = *results.back();
    EXPECT_FALSE(std::ranges::equal(full.ImageBuffer(), mipmap.BufersList.back()->ImageBuffer()));
    EXPECT_TRUE(std::ranges::any_of(full.ImageBuffer(), [](uint8_t b) { return b != 0 && b != 255; }));

    // With the hint, the smallest level is never run and only the last shown.
    shown.clear();
    request = RequestFor(QStringLiteral("Sepia"), mipmap, shown);
    request.parametrs.mipmapMode = true;
    const auto hinted = request.results;
    ASSERT_TRUE(Testing::Settle(pipeline.RunAsync(request)).Value());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].level, 2u);
    EXPECT_TRUE(std::ranges::all_of(hinted[0]->ImageBuffer(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::ranges::equal(hinted[2]->ImageBuffer(), full.ImageBuffer()));

    // Levels without their result buffers are refused before anything runs.
    request = RequestFor(QStringLiteral("Sepia"), mipmap, shown);
    request.results.pop_back();
    EXPECT_THROW(Testing::Settle(pipeline.RunAsync(request)).Value(), std::invalid_argument);
}

// Drawing a level takes the UI thread a while at 12 MP: the next level's
// engine call runs meanwhile, into its own result.
TEST_F(PreviewPipeline, TheNextLevelIsWorkedOutWhileOneIsShown)
{
    const Mipmap mipmap(Picture(2100, 2100));
    ASSERT_EQ(mipmap.countBmpList, 3);
    std::vector<Shown> shown;
    auto request = RequestFor(QStringLiteral("Sepia"), mipmap, shown);
    std::atomic<int> started{0};
    request.runLevel = [&started](const MyImage& source, MyImage& result, Parametrs&, const CancellationToken&,
                                  int32_t) {
        ++started;
        std::copy(source.ImageBuffer().begin(), source.ImageBuffer().end(), result.ImageBuffer().begin());
    };
    std::vector<int> startedWhenShown;
    request.shown = [&](std::size_t level, const std::shared_ptr<MyImage>& result) {
        shown.push_back({level, result->PixelWidth()});
        // Waits a while for the next level's call, as a long draw would.
        QElapsedTimer waited;
        waited.start();
        while (level + 1 < 3 && started.load() < static_cast<int>(level) + 2 && waited.elapsed() < 2000)
            QThread::msleep(1);
        startedWhenShown.push_back(started.load());
    };
    ASSERT_TRUE(Testing::Settle(pipeline.RunAsync(request)).Value());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(startedWhenShown, (std::vector<int>{2, 3, 3}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::equal(request.results[i]->ImageBuffer().begin(), request.results[i]->ImageBuffer().end(),
                               mipmap.BufersList[i]->ImageBuffer().begin()))
            << "level " << i << " holds its own result";
}

TEST_F(PreviewPipeline, ASecondRequestInterruptsTheEngineCallAndNoStaleLevelIsShown)
{
    // Large enough that the full-size level lasts long enough to be
    // interrupted on a fast, idle machine too (at 2400 x 1800 it took 30 ms).
    const Mipmap mipmap(Picture(3600, 2700));
    ASSERT_EQ(mipmap.countBmpList, 3);
    const QString slow = QStringLiteral("Old Paper");

    // How long the full-size level takes when nothing interrupts it.
    std::vector<Shown> shown;
    auto whole = RequestFor(slow, mipmap, shown);
    ASSERT_TRUE(Testing::Settle(pipeline.RunAsync(whole)).Value());
    const double fullLevelMs = pipeline.LastTotalMs() - pipeline.LastFirstLevelMs();
    ASSERT_GT(fullLevelMs, 40) << "the effect is too fast on this machine to see an interruption";
    const auto uninterrupted = whole.results.back()->Clone();

    // A second request while the first run's full-size level is in the
    // engine: the first ends early with a partial level it never shows.
    std::vector<Shown> firstShown;
    std::vector<Shown> secondShown;
    auto first = RequestFor(slow, mipmap, firstShown);
    auto second = RequestFor(QStringLiteral("Sepia"), mipmap, secondShown);
    const auto firstResults = first.results;
    bool secondAsked = false;
    std::optional<QCoro::Task<bool>> secondRun;
    first.shown = [&](std::size_t level, const std::shared_ptr<MyImage>& result) {
        firstShown.push_back({level, result->PixelWidth()});
        if (level == 1 && !secondAsked) {
            secondAsked = true;
            // Into the next level's engine call before asking again.
            QTimer::singleShot(int(fullLevelMs / 5), [&] {
                secondRun.emplace(pipeline.RunAsync(second));
            });
        }
    };
    auto firstRun = pipeline.RunAsync(first);
    const auto firstOutcome = Testing::Settle(firstRun);
    ASSERT_TRUE(secondRun.has_value());
    EXPECT_FALSE(firstOutcome.Value());
    ASSERT_EQ(firstShown.size(), 2u);
    EXPECT_EQ(firstShown[1].level, 1u);
    // Interrupted: the full-size level is not the one an uninterrupted run
    // gives (two runs of the look are equal), so the cancellation reached
    // the engine instead of waiting for its call to end. How soon it ends
    // is not timed: how much of the level lies before the engine's first
    // check depends on the machine's load.
    EXPECT_FALSE(std::ranges::equal(firstResults.back()->ImageBuffer(), uninterrupted.ImageBuffer()));

    ASSERT_TRUE(Testing::Settle(*secondRun).Value());
    ASSERT_EQ(secondShown.size(), 3u);
    EXPECT_EQ(secondShown.front().level, 0u);
    EXPECT_EQ(firstShown.size(), 2u);

    // Settling cancels a run and ends only once it has ended, so the
    // buffers are free when it returns.
    std::vector<Shown> settledShown;
    auto third = pipeline.RunAsync(RequestFor(slow, mipmap, settledShown));
    bool thirdEnded = false;
    auto watching = [](QCoro::Task<bool>& run, bool& ended) -> QCoro::Task<bool> {
        const bool outcome = co_await run;
        ended = true;
        co_return outcome;
    }(third, thirdEnded);
    // A small level whose engine call is over before the run first waits
    // is shown at once, inside RunAsync (a loaded machine can get there):
    // that one is not stale. Nothing may be shown once settling has begun.
    const std::size_t shownBeforeSettling = settledShown.size();
    auto settling = pipeline.SettleAsync();
    EXPECT_FALSE(thirdEnded);
    Testing::Settle(settling);
    EXPECT_TRUE(thirdEnded);
    EXPECT_FALSE(Testing::Settle(watching).Value());
    EXPECT_EQ(settledShown.size(), shownBeforeSettling);
    EXPECT_LT(settledShown.size(), mipmap.BufersList.size());
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
