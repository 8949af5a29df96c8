// The looks on bands over the cores give the bytes of one call: every look
// of the catalogue on a photo, at 1, 2 and all threads, against one call on
// the whole picture. ctest runs the engine comparison once per instruction
// level (FILTERWERK_ISA). The splitter itself: every row written once, the
// halo read and dropped, bands of output rows reading the whole source,
// failures passed on; the resampler on bands of destination rows.
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectBands.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/WorkingImageScaler.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/tests/TestPicture.h"

#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

namespace Quorbel::Tests {
namespace {

using Picture = TestPicture;

// A photo with an odd height, so that the bands differ in size.
const Picture& Photo()
{
    static const Picture photo = TestPicture::FromPhoto("building.jpg", 599);
    return photo;
}

class ThreadCount {
public:
    explicit ThreadCount(int count) { EffectBands::SetThreadCount(count); }
    ~ThreadCount() { EffectBands::SetThreadCount(0); }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;
};

class EffectBandsOnTheEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Photo().width, 868) << "the test photo did not load";
        qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
    }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }

    // The look at (m, i) with its default settings, or these sliders and
    // check box.
    std::vector<uint8_t> Run(int32_t m, int32_t i, int threads, const std::vector<float>& sliders = {},
                             std::optional<bool> checked = {})
    {
        const ThreadCount count(threads);
        Parametrs param;
        table.InitializeEffectsParams(m, i, param);
        if (!sliders.empty()) {
            param.defaultValue = sliders;
        }
        param.isChek = checked.value_or(param.isChek);
        const Picture& photo = Photo();
        std::vector<uint8_t> dst(photo.pixels.size(), 7);
        dispatcher.ApplyEffect(i, m, QPointF(photo.width, photo.height), photo.pixels, dst, param, false, -1);
        return dst;
    }

    PackageOverlayTextureLoader textures;
    TestPage page;
    EffectParameterTable table{page, textures};
    EffectDispatcher dispatcher{*Editor::Effects::EffectsEngine::Statics(), textures};
};

TEST_F(EffectBandsOnTheEngine, EveryLookGivesTheBytesOfOneCallAtOneTwoAndAllThreads)
{
    const char* level = std::getenv("FILTERWERK_ISA");
    SCOPED_TRACE(std::string("instruction level ") + (level ? level : "(the processor's)"));
    const int all = QThread::idealThreadCount();
    ASSERT_GT(EffectBands::BandCount(Photo().width, Photo().height, EffectFootprint::PerPixel()), 1)
        << "the photo is too small to be cut into bands";
    // The warps and the spin blur about the page's centre (off the middle),
    // the cartoon look with its whole picture's line range, the tone mapper
    // with its whole picture's solve at the working size and the pencil with
    // its whole picture's strokes, run on bands of output rows through their
    // row forms.
    for (const char* name : {"effect_RadialBlur", "effect_fishEye", "effect_caricature", "effect_bathroom2",
                             "effect_swirled", "effect_cartoonizer", "effect_fattal", "effect_pencil"}) {
        const EffectFootprint footprint = EffectFootprint::Of(name, Photo().width, Photo().height, {});
        EXPECT_EQ(footprint, EffectFootprint::WholeSourceRows()) << name;
        const ThreadCount two(2);
        EXPECT_GT(EffectBands::BandCount(Photo().width, Photo().height, footprint), 2) << name;
    }
    // The noise reduction's halo is deep: the photo still makes two bands.
    {
        const ThreadCount two(2);
        EXPECT_GT(EffectBands::BandCount(Photo().width, Photo().height,
                                         EffectFootprint::Of("pyramid_noisereduction", Photo().width, Photo().height, {})),
                  1);
    }
    // The edge-preserving blur on bands with the halo of its windows; the
    // motion blur without noise on bands of output rows, with noise in one
    // call.
    {
        const ThreadCount two(2);
        const int32_t w = Photo().width, h = Photo().height;
        const double smart[] = {15, 60, 0};
        EXPECT_GT(EffectBands::BandCount(w, h, EffectFootprint::Of("effect_smartblur", w, h, smart)), 2);
        const double still[] = {65, 40, 0, 100, 30, 50, 0, 0}, noisy[] = {20, 40, 1, 100, 30, 50, 10, 0};
        EXPECT_EQ(EffectFootprint::Of("effect_motionblur", w, h, still), EffectFootprint::WholeSourceRows());
        EXPECT_EQ(EffectFootprint::Of("effect_motionblur", w, h, noisy), EffectFootprint::WholePicture());
    }
    const auto& categories = EfectCategoris::Categories();
    int compared = 0;
    for (int32_t m = 0; m < int32_t(categories.size()); ++m) {
        for (int32_t i = 0; i < int32_t(categories[std::size_t(m)].size()); ++i) {
            const QString& title = categories[std::size_t(m)][std::size_t(i)].Key;
            if (!EffectOperationTable::Find(title)) {
                continue;
            }
            const std::vector<uint8_t> one = Run(m, i, 1);
            for (const int threads : {2, all}) {
                EXPECT_TRUE(Run(m, i, threads) == one) << title.toStdString() << " on " << threads << " threads";
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 80);
}

// The blurs whose reach grows with their settings, at settings where a band
// a row short of its reach changes bytes: on bands at 2 and all threads
// against one call.
TEST_F(EffectBandsOnTheEngine, BlursOfEveryReachGiveTheBytesOfOneCall)
{
    const char* level = std::getenv("FILTERWERK_ISA");
    SCOPED_TRACE(std::string("instruction level ") + (level ? level : "(the processor's)"));
    struct Case {
        const char* look;
        std::vector<float> sliders;
        std::optional<bool> checked = {};
    };
    const Case cases[] = {
        {"Smart Blur", {3, 60, 0}},      // every pixel of the window a tap
        {"Smart Blur", {9, 60, 0}},      // 9 x 9 taps, one apart
        {"Smart Blur", {40, 30, 20}},    // taps 5 apart, faded
        {"Smart Blur", {70, 60, 0}},     // taps 9 apart, a 40-row halo: two bands of this photo
        {"Motion blur", {100, 90, 0}},   // straight down, the longest reach
        {"Motion blur", {30, 170, 0}},   // nearly level, leftwards
        {"Motion blur", {65, 40, 37}},   // faded
        // Colourised, without noise: on bands.
        {"Motion", {100, 40, 120, 0, 0}, true},
    };
    const auto& categories = EfectCategoris::Categories();
    for (const Case& c : cases) {
        int32_t m = -1, i = -1;
        for (int32_t mm = 0; mm < int32_t(categories.size()) && m < 0; ++mm) {
            for (int32_t ii = 0; ii < int32_t(categories[std::size_t(mm)].size()); ++ii) {
                if (categories[std::size_t(mm)][std::size_t(ii)].Key == QLatin1String(c.look)) {
                    m = mm;
                    i = ii;
                }
            }
        }
        ASSERT_GE(m, 0) << c.look;
        const std::string what = std::string(c.look) + " " + ::testing::PrintToString(c.sliders);
        const std::vector<uint8_t> one = Run(m, i, 1, c.sliders, c.checked);
        for (const int threads : {2, QThread::idealThreadCount()}) {
            EXPECT_TRUE(Run(m, i, threads, c.sliders, c.checked) == one) << what << " on " << threads << " threads";
        }
    }
}

// The resampler as the program calls it, reducing and enlarging the photo:
// on bands of destination rows at 2 and all threads it gives the bytes of
// the one call at one thread.
TEST_F(EffectBandsOnTheEngine, TheResamplerOnBandsGivesTheBytesOfOneCall)
{
    const Picture& photo = Photo();
    for (const auto& [w, h] : {std::pair{301, 207}, std::pair{1733, 1197}}) {
        const auto resample = [&](int threads) {
            const ThreadCount count(threads);
            std::vector<uint8_t> out(std::size_t(w) * h * 4, 7);
            Editor::Effects::WorkingImageScaler::ResampleInto(photo.pixels, photo.width, photo.height, out, w, h);
            return out;
        };
        const std::vector<uint8_t> one = resample(1);
        for (const int threads : {2, QThread::idealThreadCount()}) {
            EXPECT_TRUE(resample(threads) == one) << w << " x " << h << " on " << threads << " threads";
        }
    }
}

// A call that writes each row one more than its source row or, as a
// neighbourhood, the source row above it (the band's first row: its own), so
// that a band in the wrong place, a halo row kept or a source row read after
// another band wrote it shows.
int32_t WriteRowNumbers(const EffectBands::Band& band, int32_t width, bool neighbourhood)
{
    for (int32_t y = 0; y < band.rows; ++y) {
        const std::size_t above = std::size_t(neighbourhood ? std::max(0, y - 1) : y) * width * 4;
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t at = (std::size_t(y) * width + x) * 4;
            band.dst[at] = uint8_t(band.src[above + std::size_t(x) * 4] + 1);
            band.dst[at + 1] = uint8_t(band.rows);
        }
    }
    return 0;
}

TEST(EffectBands, EveryRowIsWrittenOnceFromItsOwnSourceRow)
{
    const int32_t width = 300, height = 997;
    std::vector<uint8_t> src(std::size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y) {
        std::fill_n(src.begin() + std::ptrdiff_t(y) * width * 4, width * 4, uint8_t(y));
    }
    const ThreadCount count(5);
    for (const EffectFootprint footprint : {EffectFootprint::PerPixel(), EffectFootprint::Neighbourhood(7)}) {
        ASSERT_EQ(EffectBands::BandCount(width, height, footprint), 4);
        for (const bool inPlace : {false, true}) {
            std::vector<uint8_t> dst = inPlace ? src : std::vector<uint8_t>(src.size(), 0);
            std::mutex lock;
            std::multiset<int32_t> heights;
            const int32_t code = EffectBands::Run(width, height, footprint, inPlace ? dst : src, dst,
                                                  [&](const EffectBands::Band& band) {
                                                      const std::lock_guard hold(lock);
                                                      heights.insert(band.rows);
                                                      // In place, a neighbourhood reads a copy: the
                                                      // rows it reads are written by other bands.
                                                      const bool intoDst = band.src.data() >= dst.data()
                                                          && band.src.data() < dst.data() + dst.size();
                                                      EXPECT_FALSE(inPlace && footprint.radius > 0 && intoDst);
                                                      return WriteRowNumbers(band, width, footprint.radius > 0);
                                                  });
            EXPECT_EQ(code, 0);
            EXPECT_EQ(heights.size(), 4u);
            const int32_t halo = footprint.radius;
            // Per pixel every row reads itself; with a halo only the
            // picture's first row does.
            int32_t firstRows = 0;
            for (int32_t y = 0; y < height; ++y) {
                const uint8_t value = dst[std::size_t(y) * width * 4];
                if (value == uint8_t(y + 1) && (halo == 0 || y == 0)) {
                    ++firstRows;
                } else {
                    ASSERT_EQ(value, uint8_t(y)) << "row " << y << (inPlace ? " in place" : "");
                }
            }
            EXPECT_EQ(firstRows, halo > 0 ? 1 : height);
            // Halo rows above and below every band but at the picture's edges.
            int32_t total = 0;
            for (const int32_t rows : heights) {
                total += rows;
            }
            EXPECT_EQ(total, height + 2 * halo * 3);
        }
    }
}

// Bands of output rows: each row takes the source's row mirrored about the
// middle, plus one, as a warp reads rows far from its own, so that a band
// told the wrong first row, given less than the whole source, or reading
// rows that another band has written (in place) shows.
TEST(EffectBands, BandsOfOutputRowsReadTheWholeSourceAndWriteTheirOwnRows)
{
    const int32_t width = 300, height = 997;
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<uint8_t> src(rowBytes * height);
    for (int32_t y = 0; y < height; ++y) {
        std::fill_n(src.begin() + std::ptrdiff_t(y * rowBytes), rowBytes, uint8_t(y));
    }
    const ThreadCount count(5);
    ASSERT_EQ(EffectBands::BandCount(width, height, EffectFootprint::WholeSourceRows()), 4);
    for (const bool inPlace : {false, true}) {
        std::vector<uint8_t> dst = inPlace ? src : std::vector<uint8_t>(src.size(), 0);
        std::mutex lock;
        std::set<int32_t> firsts;
        const int32_t code = EffectBands::Run(
            width, height, EffectFootprint::WholeSourceRows(), inPlace ? dst : src, dst,
            [&](const EffectBands::Band& band) {
                EXPECT_EQ(band.src.size(), src.size());
                EXPECT_EQ(band.dst.size(), std::size_t(band.rows) * rowBytes);
                EXPECT_EQ(band.dst.data(), dst.data() + std::size_t(band.first) * rowBytes);
                const bool intoDst = band.src.data() < dst.data() + dst.size() && dst.data() < band.src.data() + band.src.size();
                EXPECT_FALSE(intoDst) << "in place, the bands must read a copy of the source";
                for (int32_t y = 0; y < band.rows; ++y) {
                    const int32_t mirrored = height - 1 - (band.first + y);
                    band.dst[std::size_t(y) * rowBytes] = uint8_t(band.src[std::size_t(mirrored) * rowBytes] + 1);
                }
                const std::lock_guard hold(lock);
                firsts.insert(band.first);
                return 0;
            });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(firsts, (std::set<int32_t>{0, height / 4, height / 2, height * 3 / 4}));
        for (int32_t y = 0; y < height; ++y) {
            ASSERT_EQ(dst[std::size_t(y) * rowBytes], uint8_t(height - y)) << "row " << y << (inPlace ? " in place" : "");
        }
    }
}

// Bands of an operation whose reduced grids are laid from its first row
// start, halo included, on a multiple of the alignment, and still write every
// row once.
TEST(EffectBands, AlignedBandsStartOnTheirGrid)
{
    const int32_t width = 300, height = 997;
    std::vector<uint8_t> src(std::size_t(width) * height * 4);
    for (int32_t y = 0; y < height; ++y) {
        std::fill_n(src.begin() + std::ptrdiff_t(y) * width * 4, width * 4, uint8_t(y));
    }
    std::vector<uint8_t> dst(src.size(), 0);
    const ThreadCount count(5);
    const EffectFootprint footprint = EffectFootprint::Neighbourhood(8, 8);
    ASSERT_GT(EffectBands::BandCount(width, height, footprint), 2);
    std::mutex lock;
    std::set<int32_t> tops;
    EXPECT_EQ(EffectBands::Run(width, height, footprint, src, dst,
                               [&](const EffectBands::Band& band) {
                                   const std::lock_guard hold(lock);
                                   tops.insert(band.first);
                                   return WriteRowNumbers(band, width, false);
                               }),
              0);
    for (const int32_t top : tops) {
        EXPECT_EQ(top % 8, 0) << top;
    }
    for (int32_t y = 0; y < height; ++y) {
        ASSERT_EQ(dst[std::size_t(y) * width * 4], uint8_t(y + 1)) << "row " << y;
    }
}

TEST(EffectBands, AFailingBandIsPassedOnOnceEveryBandHasEnded)
{
    const int32_t width = 256, height = 1024;
    std::vector<uint8_t> src(std::size_t(width) * height * 4, 1), dst(src.size(), 0);
    const ThreadCount count(4);
    std::atomic<int> ran{0};
    // Every band but the first fails with a code of its first row: the
    // answer is the second band's, whichever band ends first.
    const int32_t code = EffectBands::Run(width, height, EffectFootprint::PerPixel(), src, dst,
                                          [&](const EffectBands::Band& band) {
                                              ++ran;
                                              const auto row = int32_t((band.src.data() - src.data()) / (width * 4));
                                              return row == 0 ? 0 : -1000 - row;
                                          });
    EXPECT_EQ(ran.load(), 4);
    EXPECT_EQ(code, -1000 - height / 4);
    ran = 0;
    EXPECT_THROW(EffectBands::Run(width, height, EffectFootprint::PerPixel(), src, dst,
                                  [&](const EffectBands::Band& band) -> int32_t {
                                      ++ran;
                                      if (band.src.data() != src.data()) {
                                          throw std::runtime_error("band failed");
                                      }
                                      return 0;
                                  }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 4);
    // A picture that reads as a whole is one call whatever the threads.
    EXPECT_EQ(EffectBands::BandCount(width, height, EffectFootprint::WholePicture()), 1);
}

}  // namespace
}  // namespace Quorbel::Tests
