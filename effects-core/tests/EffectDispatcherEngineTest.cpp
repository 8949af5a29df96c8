// Every effect of the catalogue through the real engine on a real photo, at
// a preview level and at the picture's own size.
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/tests/TestPicture.h"

#include <QFileInfo>

#include <cstring>

namespace Quorbel::Tests {
namespace {

using Level = TestPicture;

// The photo of the test data (150 x 100), as the engine takes it.
const Level& Photo()
{
    // A function-local static is loaded once, on the first call, and then shared by the tests,
    // which receive it as const and cannot alter it for one another.
    static const Level photo = TestPicture::Coffee();
    return photo;
}

// Sets up the real table, the package texture loader and a dispatcher on the real engine, with the
// asset folder supplied through an environment variable for the length of one test.
class DispatcherOnTheEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no effect runs on a missing picture;
        // TearDown still runs.
        ASSERT_EQ(Photo().width, 150) << "the test photo did not load";
        // The program's own overlay textures, read where the tree keeps them.
        qputenv("QUORBEL_ASSETS",
                QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
    }
    // The variable belongs to the whole process and would otherwise stay set for later tests.
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }

    // Takes the category first and the item second, while ApplyEffect takes them the other way
    // round.
    Parametrs ParametersOf(int32_t m, int32_t i)
    {
        Parametrs param;
        table.InitializeEffectsParams(m, i, param);
        return param;
    }

    // Built before SetUp sets the asset variable, so a value read at construction would miss it.
    PackageOverlayTextureLoader textures;
    TestPage page;
    EffectParameterTable table{page, textures};
    EffectDispatcher dispatcher{Engine(), textures};
};

TEST_F(DispatcherOnTheEngine, EveryCatalogueEntryRunsAtTwoLevels)
{
    // 30 x 20 and 150 x 100 have the same aspect, so the two runs differ in scale and not in
    // shape.
    const Level levels[2] = {Photo().Resized(30, 20), Photo()};
    const auto& categories = EfectCategoris::Categories();
    for (int32_t m = 0; m < int32_t(categories.size()); ++m) {
        for (int32_t i = 0; i < int32_t(categories[std::size_t(m)].size()); ++i) {
            const QString& title = categories[std::size_t(m)][std::size_t(i)].Key;
            const Parametrs param = ParametersOf(m, i);
            for (const Level& level : levels) {
                // A run may write into its parameter set, as B&W Blur does with its blur value. A
                // clone for each level makes both start from the same values.
                Parametrs run = param.Clone();
                std::vector<uint8_t> dst(level.pixels.size(), 0);
                EXPECT_NO_THROW(dispatcher.ApplyEffect(i, m, QPointF(level.width, level.height), level.pixels, dst,
                                                       run, true, -1))
                    << title.toStdString() << " at " << level.width << " x " << level.height;
                // Whatever has an effect writes the destination.
                if (EffectOperationTable::Find(title)) {
                    // One byte other than 0 is enough to pass: this shows that something was
                    // written, not that the picture is right.
                    EXPECT_NE(dst, std::vector<uint8_t>(dst.size(), 0))
                        << title.toStdString() << " at " << level.width << " x " << level.height;
                }
            }
        }
    }
}

TEST_F(DispatcherOnTheEngine, AFadeOf100GivesTheSourceBack)
{
    // Each title whose slider is handed to the engine as its fade, with that
    // slider's position.
    const std::pair<const char*, std::size_t> fades[] = {
        {"Light Cross", 2}, {"B&W", 1},         {"Seafoam", 0},       {"Dodger", 0},      {"Drama", 0},
        {"Retro", 0},       {"Cinerama", 0},    {"Warm Amber", 0},    {"Sunny", 0},       {"Vintage", 1},
        {"Vintage Ivory", 0}, {"Lomo", 3},      {"Orton", 0},         {"Crisp", 0},       {"Vibrant", 0},
        {"Crossprocess", 0}, {"Crossprocessing", 2}, {"Vignette", 1}, {"Sharpen", 0},     {"Blur", 1},
        {"Smart Blur", 2},  {"Motion blur", 2}, {"Focal Zoom", 3},    {"Polygon", 1},     {"Halftone Dots", 2},
        {"Motion", 4},      {"Poster", 2},      {"Cartoonizer", 5},   {"Comic", 2},       {"Old Paper", 3},
        {"Gouache", 3},     {"Pastel", 3},      {"Sketcher", 3},      {"Sketcher1", 4},   {"Sketcher2", 4},
        {"Pencil", 3},      {"Contours", 3},    {"WaterColor", 3},    {"Neon", 3},        {"Emboss", 0},
        {"Spotted", 2},     {"Holga1", 3},      {"Holga2", 2},        {"Colors 1", 0},    {"Colors 4", 0},
        {"Stenciler1", 4},  {"Stenciler5", 4},
    };
    const Level& photo = Photo();
    for (const auto& [title, slider] : fades) {
        // The index comes back as category, item and has to be turned round for ApplyEffect below.
        const auto [m, i] = EfectCategoris::GetEffectIndex(QString::fromUtf8(title));
        Parametrs run = ParametersOf(m, i);
        (*run.defaultValue)[slider] = 100;
        // Starting from zeros means that the match with the photo can only come from the run.
        std::vector<uint8_t> dst(photo.pixels.size(), 0);
        dispatcher.ApplyEffect(i, m, QPointF(photo.width, photo.height), photo.pixels, dst, run, true, -1);
        EXPECT_EQ(dst, photo.pixels) << title;
    }
}

TEST_F(DispatcherOnTheEngine, PopartColorsTilesFourQuartersOfTheRunsOwnSource)
{
    // An odd size: the last column and row belong to no quarter and repeat
    // their neighbours.
    const Level level = Photo().Resized(31, 21);
    // Halves are rounded down: 31 / 2 = 15 and 21 / 2 = 10, so four quarters cover 30 x 20 pixels.
    const Level half = level.Resized(15, 10);
    const auto [m, i] = EfectCategoris::GetEffectIndex(QStringLiteral("Popart Colors"));
    Parametrs run = ParametersOf(m, i);
    (*run.defaultValue)[0] = 100;  // each quarter is then the half-size copy itself
    // The fill of 0x55 is there to expose pixels that the tiling leaves out, above all in the odd
    // last column and row.
    std::vector<uint8_t> dst(level.pixels.size(), 0x55);
    dispatcher.ApplyEffect(i, m, QPointF(level.width, level.height), level.pixels, dst, run, true, -1);

    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            const uint8_t* got = dst.data() + (std::size_t(y) * 31 + x) * 4;
            // Column 30 is expected to equal column 29, and row 20 to equal row 19.
            const int32_t qx = x == 30 ? 29 : x;
            const int32_t qy = y == 20 ? 19 : y;
            // The remainder maps a position to its place in the tile. The corner (30, 20) becomes
            // (29, 19) and then (14, 9), the last pixel of the half-size copy, at byte (9 x 15 +
            // 14) x 4 = 596. Column 15 gives 0, where the second tile starts.
            const uint8_t* want = half.pixels.data() + (std::size_t(qy % 10) * 15 + qx % 15) * 4;
            // The first wrong pixel ends the test; otherwise one shifted tile could report
            // hundreds of the 651.
            ASSERT_EQ(std::memcmp(got, want, 4), 0) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace Quorbel::Tests
