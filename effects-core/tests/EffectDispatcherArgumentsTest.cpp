// What the dispatcher hands the engine for each kind of effect, against
// values worked out by hand from the parameter table's defaults; and the
// runs that must reach no engine call at all.
#include <gtest/gtest.h>

#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectEngineError.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/tests/RecordingEffectsEngine.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace Quorbel::Tests {
namespace {

// Runs in this file pass this as the instance, and Effect() expects it as the last argument. It
// differs from the 1 that stands for "interruptable" just before it, so swapping the two would
// show.
constexpr int32_t kInstance = 7;

// The common frame of an effect call: source and destination with their
// size first, then the effect's own arguments, then "interruptable" and the
// instance identifier.
EngineCall Effect(const char* name, int32_t width, int32_t height, std::vector<EngineArg> own,
                  const char* from = "src", const char* to = "dst")
{
    // The size appears twice, once for each buffer. Effect("effect_dusk", 20, 10, {1, 0}) expands
    // to src, 20, 10, dst, 20, 10, 1, 0, 1, 7. Passing "dst" for both names describes a step that
    // works in place on the result of the step before it.
    std::vector<EngineArg> args{from, width, height, to, width, height};
    args.insert(args.end(), own.begin(), own.end());
    // Runs here are started with interruptable set to true, which the engine is expected to
    // receive as the number 1.
    args.emplace_back(1);
    args.emplace_back(kInstance);
    return {name, std::move(args)};
}

// Turns a call list into text for the failure message, one call to a line.
std::string Describe(const std::vector<EngineCall>& calls)
{
    std::ostringstream text;
    for (const auto& call : calls) {
        text << call.name << "(";
        for (const auto& arg : call.args) {
            if (const auto* number = std::get_if<double>(&arg.value)) {
                // The stream prints six significant digits, so two values that SameCalls tells
                // apart can look the same here (1 and 1.000002), and a colour such as 0xBCFF6F
                // appears as 1.23862e+07.
                text << *number << " ";
            } else {
                text << std::get<std::string>(arg.value) << " ";
            }
        }
        text << ")\n";
    }
    return text.str();
}

// Answers a bool instead of asserting, so that the caller can print both lists in full. Order
// counts: call number c is compared with expected call number c.
bool SameCalls(const std::vector<EngineCall>& actual, const std::vector<EngineCall>& expected)
{
    if (actual.size() != expected.size()) {
        return false;
    }
    for (std::size_t c = 0; c < actual.size(); ++c) {
        // The argument counts have to agree before the inner loop, which indexes both lists by the
        // count of the actual one.
        if (actual[c].name != expected[c].name || actual[c].args.size() != expected[c].args.size()) {
            return false;
        }
        for (std::size_t a = 0; a < actual[c].args.size(); ++a) {
            const auto& got = actual[c].args[a].value;
            const auto& want = expected[c].args[a].value;
            // A number never equals a buffer name. Settling this first also means that
            // std::get<double> on the actual value below cannot throw.
            if (got.index() != want.index()) {
                return false;
            }
            if (const auto* number = std::get_if<double>(&want)) {
                // The tolerance is absolute up to 1 and relative above it: 0.31 may be off by
                // 0.000001, 300 by 0.0003. An exact comparison would fail on values such as 0.31,
                // which a float cannot hold exactly.
                const double g = std::get<double>(got);
                // Single-precision values against decimals worked out by hand.
                if (std::fabs(g - *number) > 1e-6 * std::max(1.0, std::fabs(*number))) {
                    return false;
                }
            } else if (got != want) {
                // Buffer names have to match exactly.
                return false;
            }
        }
    }
    return true;
}

// Joins the real parameter table and the real dispatcher to a recording engine, test textures and
// a test page. GoogleTest builds a new fixture for each test, so nothing carries over between
// tests, but several runs inside one test share the page, the table and the textures.
class DispatcherFixture : public ::testing::Test {
protected:
    // The parameter set the table gives title, then the run on a picture of
    // width x height; answers the recorded calls.
    std::vector<EngineCall> Run(const char* title, int32_t width, int32_t height,
                                const std::function<void(Parametrs&)>& change = {})
    {
        // A new set for each run, so a change made for one run does not reach the next.
        Parametrs param;
        table.InitializeEffectsParamsOfTitle(QString::fromUtf8(title), param);
        // Rows written with {} carry an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (change) {
            change(param);
        }
        // The run works on the member and not on the local set, so a test can look afterwards at
        // what the dispatcher wrote into it.
        last = param;
        return RunWith(title, width, height, last);
    }

    // Runs the dispatcher on a set that is already filled. The set is taken by reference, so the
    // address of its colorList named below is that of the very set handed to the dispatcher.
    std::vector<EngineCall> RunWith(const char* title, int32_t width, int32_t height, Parametrs& param)
    {
        // Four bytes for each pixel; the cast makes the product a size_t instead of a 32-bit int.
        // Filling the source with 1 and the destination with 2 lets a test tell a copied
        // destination from an untouched one. A zero height gives two empty buffers of equal size.
        src.assign(std::size_t(width) * height * 4, 1);
        dst.assign(src.size(), 2);
        // The names belong to addresses, and assign may have moved the vectors, so they are given
        // again on each run, after the buffers have their final size.
        engine.Name(src.data(), "src");
        engine.Name(dst.data(), "dst");
        engine.Name(textures.textures[0]->data(), "ov0");
        engine.Name(textures.textures[1]->data(), "ov1");
        engine.Name(param.colorList.data(), "colors");
        // Run has already been through the table, which loads overlay textures itself. Dropping
        // those requests here leaves just the ones the dispatcher makes.
        textures.requests.clear();
        engine.calls.clear();
        dispatcher.ApplyEffectOfTitle(QString::fromUtf8(title), QPointF(width, height), src, dst, param, true,
                                      kInstance);
        return engine.calls;
    }

    // The table and the dispatcher are built from the members above them. Members are initialised
    // in the order of declaration, so the engine, the textures and the page have to stay first.
    RecordingEffectsEngine engine;
    TestOverlayTextures textures;
    TestPage page;
    EffectParameterTable table{page, textures};
    EffectDispatcher dispatcher{engine, textures};
    std::vector<uint8_t> src;
    std::vector<uint8_t> dst;
    Parametrs last;
};

// One row of the table below: a title, a picture size, an edit of the default parameters and the
// engine calls expected in their order.
struct ArgumentCase {
    // Becomes part of the test name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* title;
    int32_t width;
    int32_t height;
    std::function<void(Parametrs&)> change;
    std::vector<EngineCall> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the title where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* os)
{
    *os << c.title;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DispatcherArguments : public DispatcherFixture, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(DispatcherArguments, PassesTheValuesWorkedOutByHand)
{
    const ArgumentCase& c = GetParam();
    const auto calls = Run(c.title, c.width, c.height, c.change);
    EXPECT_TRUE(SameCalls(calls, c.expected)) << "got:\n" << Describe(calls) << "expected:\n" << Describe(c.expected);
}

// Builds an edit that sets slider k, counted from 0. It captures by value because the row outlives
// this call. The title's set must have a slider k, as the index is not checked.
const auto kSlider = [](std::size_t k, float value) {
    return [k, value](Parametrs& p) { (*p.defaultValue)[k] = value; };
};

// A row with {} runs on the table's defaults. For Focal Zoom those place the centre at 50 % of 200
// and of 100, which gives 100 and 50. Fattal1 at 200 x 100 gets a working height of 512 x 100 /
// 200 = 256, Fattal2 at 100 x 200 gets 1024. The lambda at the end takes the test name from the
// row, as in Rows/DispatcherArguments.PassesTheValuesWorkedOutByHand/Film.
INSTANTIATE_TEST_SUITE_P(
    Rows, DispatcherArguments,
    ::testing::Values(
        ArgumentCase{"LightCross", "Light Cross", 20, 10, {}, {Effect("effect_tranquil", 20, 10, {50, 50, 0})}},
        // The vignette is a strength of 0, 1 or 2, never a fraction.
        ArgumentCase{"TwilightAt49", "Twilight", 20, 10, kSlider(0, 49), {Effect("effect_dusk", 20, 10, {0, 0})}},
        ArgumentCase{"TwilightAt50", "Twilight", 20, 10, kSlider(0, 50), {Effect("effect_dusk", 20, 10, {1, 0})}},
        ArgumentCase{"TwilightAt100", "Twilight", 20, 10, kSlider(0, 100), {Effect("effect_dusk", 20, 10, {2, 0})}},
        // The slider goes to the round corners, the fade stays 0.
        ArgumentCase{"WarmColor", "Warm Color", 20, 10, kSlider(0, 33),
                     {Effect("effect_yestercolor", 20, 10, {0xBCFF6F, 33, 0})}},
        // The mixer weights of the run's own copy, not of the page's set.
        ArgumentCase{"BlackAndWhite", "B&W", 20, 10, kSlider(1, 40),
                     {Effect("effect_blackandwhite_8", 20, 10, {"colors", 40})}},
        // Input 42 % of 141 is 59, shifted to 60; output 92 % of 137 is 126,
        // shifted to 127; spans 114 and 118; gamma 14.4 / 10.
        ArgumentCase{"Film", "Film", 20, 10, {},
                     {Effect("effect_Film", 20, 10,
                             {60 / 255.0, 174 / 255.0, 127 / 255.0, 245 / 255.0, 1.44, 0, 0})}},
        // 100 % gives 142, whose span ends past 255: the range is pinned.
        ArgumentCase{"FilmBlackAndWhitePinned", "Film B&W", 20, 10,
                     [](Parametrs& p) { *p.defaultValue = {100, 0}; },
                     {Effect("effect_Film", 20, 10, {141 / 255.0, 1, 0, 118 / 255.0, 1.44, 1, 0})}},
        ArgumentCase{"Lomo", "Lomo", 20, 10, {}, {Effect("effect_lomo", 20, 10, {0.31, 0, 0.09, 50, 0})}},
        ArgumentCase{"BlackAndWhiteBlurWithoutBlur", "B&W Blur", 20, 10, kSlider(0, 0),
                     {Effect("effect_blackandwhite", 20, 10, {1, 0}),
                      Effect("effect_orton", 20, 10, {1, 11, 192, 0}, "dst", "dst")}},
        ArgumentCase{"BlackAndWhiteHdr", "B&W HDR", 20, 10, {},
                     {Effect("effect_blackandwhite", 20, 10, {0, 0}),
                      Effect("effect_hdr", 20, 10, {23, 0.9, 0, 1, 0}, "dst", "dst")}},
        ArgumentCase{"LensBlur", "Lens Blur", 20, 10, {}, {Effect("effect_lens_blur", 20, 10, {0, 25, 0, 25, 0, 3})}},
        // Percent of the picture, placed in each level's own pixels.
        ArgumentCase{"FocalZoomCentre", "Focal Zoom", 200, 100, {},
                     {Effect("effect_focalzoom", 200, 100, {31, 100, 50, 25, 65, 1, 0})}},
        ArgumentCase{"FocalZoomCentreOnASmallLevel", "Focal Zoom", 40, 20,
                     [](Parametrs& p) {
                         // 25 % of 40 is 10 and 75 % of 20 is 15, the two position values expected
                         // below; the other arguments stay as in the row above.
                         p.effectCursorX = 25;
                         p.effectCursorY = 75;
                     },
                     {Effect("effect_focalzoom", 40, 20, {31, 10, 15, 25, 65, 1, 0})}},
        // The page's centre (30 %, 70 %); 1 + 20 % of 19.
        ArgumentCase{"RadialBlur", "Radial Blur", 20, 10, {},
                     {Effect("effect_RadialBlur", 20, 10, {4.8, 1, 20, 30, 70})}},
        ArgumentCase{"Polygon", "Polygon", 20, 10, {},
                     {Effect("effect_polygonize", 20, 10, {30 * (1 - std::pow(0.5, 0.2)), 25})}},
        ArgumentCase{"Motion", "Motion", 20, 10, [](Parametrs& p) { p.isChek = false; },
                     {Effect("effect_motionblur", 20, 10, {20, 40, 0, 100, 30, 50, 10, 0})}},
        ArgumentCase{"OldPaper", "Old Paper", 20, 10, {},
                     {Effect("effect_grannyspaper", 20, 10, {25, 100, 100, "ov0", 48, 32, "ov1", 48, 32, 0})}},
        ArgumentCase{"Sketcher2", "Sketcher2", 20, 10, {},
                     {Effect("effect_sketcher", 20, 10, {21, 7, 160, 224, 0x000000, 0xFFFFFF, 2, 0})}},
        // The engine's own units on any size: degrees and the slider's
        // percentage, one call, the engine reducing a large picture itself.
        ArgumentCase{"ShearsLarge", "Shears", 3000, 2000, {},
                     {Effect("effect_shear", 3000, 2000, {0, 45, 40, 1})}},
        ArgumentCase{"ShearsSmall", "Shears", 300, 200, {}, {Effect("effect_shear", 300, 200, {0, 45, 40, 1})}},
        // The working height keeps the aspect at a width of 512.
        ArgumentCase{"FattalLandscape", "Fattal1", 200, 100, {},
                     {Effect("effect_fattal", 200, 100, {0.1, 0.9, 1, 0, 1, 512, 256, 0})}},
        ArgumentCase{"FattalPortrait", "Fattal2", 100, 200, {},
                     {Effect("effect_fattal", 100, 200, {0.1, 0.9, 1, 0, 2, 512, 1024, 0})}},
        // 90 + (4 / 9) x 10 = 94.4; -180 + 180 = 0.
        ArgumentCase{"OffGrid", "Off Grid", 20, 10, {}, {Effect("effect_color_grid", 20, 10, {94, 25, 20, 0})}},
        ArgumentCase{"Holga1", "Holga1", 20, 10, {},
                     {Effect("effect_holgaart4", 20, 10, {25, 25, 0, "ov0", 48, 32, 0})}},
        ArgumentCase{"Colors3", "Colors 3", 20, 10, {},
                     {Effect("effect_unitedcolors", 20, 10, {0, 0xF3FF00, 0x0084FF, 50})}},
        // Quarter pictures of 4 x 2 from the run's own 9 x 5 source.
        ArgumentCase{"PopartColors", "Popart Colors", 9, 5, {},
                     {{"resizeImage_8888", {"src", 9, 5, "tmp32", 4, 2}},
                      Effect("effect_unitedcolors", 4, 2, {0, 0xFFA1DB, 0x1B6826, 60}, "tmp32", "tmp32"),
                      Effect("effect_unitedcolors", 4, 2, {0, 0xFFF700, 0xFF0000, 60}, "tmp32", "tmp32"),
                      Effect("effect_unitedcolors", 4, 2, {0, 0xF3FF00, 0x0084FF, 60}, "tmp32", "tmp32"),
                      Effect("effect_unitedcolors", 4, 2, {0, 0xBCFF6F, 0xAD3232, 60}, "tmp32", "tmp32")}},
        ArgumentCase{"Popart", "Popart", 20, 10, {}, {Effect("effect_popart", 20, 10, {10, 300, 220, 60, -5})}},
        ArgumentCase{"Stenciler1", "Stenciler1", 20, 10, {},
                     {Effect("effect_stenciler", 20, 10, {1, 3, 128, 0.3, 0xBB5500, "ov0", 48, 32, 30})}},
        ArgumentCase{"Mirror", "Mirror", 20, 10, [](Parametrs& p) { *p.btnValues = {2, 1}; },
                     {Effect("effect_mirrors", 20, 10, {1, 0, 0})}},
        // (6 / 20) x (200 x 5 / 100) = 3, doubled; small pictures get 4.
        ArgumentCase{"Pixelize", "Pixelize", 200, 100, {}, {Effect("effect_pixelize", 200, 100, {6})}},
        ArgumentCase{"PixelizeSmall", "Pixelize", 30, 20, {}, {Effect("effect_pixelize", 30, 20, {4})}},
        ArgumentCase{"Swirled", "Swirled", 20, 10, {}, {Effect("effect_swirled", 20, 10, {30, 70, 100, 0.45})}},
        // (2 + (49 / 99) x 28) / 10; 180 degrees with 3.14.
        ArgumentCase{"Water", "Water", 20, 10, {},
                     {Effect("effect_water", 20, 10, {0.3, 0.7, 0.5, (2 + 49.0 / 99 * 28) / 10, 3.14})}},
        ArgumentCase{"Negative", "Negative", 20, 10, {}, {Effect("effect_invert", 20, 10, {1, 23, 1})}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatcherFixture, BlackAndWhiteBlurKeepsTheBlurItRanWithInTheRunsParameters)
{
    // The blur of -3 is raised to 1 before the engine sees it, and the raised value is written
    // back into the run's set. The row BlackAndWhiteBlurWithoutBlur shows the same limit for a
    // blur of 0.
    Run("B&W Blur", 4, 4, kSlider(0, -3));
    EXPECT_EQ((*last.defaultValue)[0], 1.0f);
}

TEST_F(DispatcherFixture, OverlayRowsLoadTheirTexturesOnEveryRunInTheirOrder)
{
    Run("Old Paper", 4, 4);
    // This run clears the requests of the one before, so the single request checked below shows
    // that the second run loaded its own texture.
    Run("Stenciler8", 4, 4);
    ASSERT_EQ(textures.requests.size(), 1u);
    EXPECT_EQ(textures.requests[0], QStringList{QStringLiteral("ms-appx:///Assets/overlays/paper8.jpg")});
}

TEST_F(DispatcherFixture, NoneCopiesTheSourceAndColorSplashAndUnknownTitlesLeaveTheDestination)
{
    Run("None", 3, 2);
    // The copy is the dispatcher's own work and takes no engine call.
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(dst, src);

    // "Glitter" is not a known effect. Neither the table nor the dispatcher may throw for it, and
    // the destination has to keep its fill of 2.
    for (const char* title : {"Color Splash", "Glitter"}) {
        Run(title, 3, 2);
        EXPECT_TRUE(engine.calls.empty()) << title;
        EXPECT_EQ(dst, std::vector<uint8_t>(src.size(), 2)) << title;
    }

    // A category name reached through the catalogue runs nothing either.
    Parametrs param;
    std::vector<uint8_t> source(4, 1), destination(4, 2);
    // ApplyEffect takes the item first and the category second, the reverse of
    // InitializeEffectsParams. The empty parameter set does no harm here, since no slider is read.
    dispatcher.ApplyEffect(0, 0, QPointF(1, 1), source, destination, param, true, kInstance);
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(destination, std::vector<uint8_t>(4, 2));
}

TEST_F(DispatcherFixture, RunsThatCannotBeDoneFailBeforeAnyEngineCall)
{
    // Runs one failing case and checks both the exception and the silence of the engine. The tag
    // argument serves for its type alone, which decltype hands to EXPECT_THROW; that macro also
    // accepts derived types.
    const auto expectFailure = [this](const char* what, const std::function<void()>& run, auto exceptionTag) {
        // Cases that call the dispatcher directly do not go through RunWith, so the calls are
        // cleared here as well.
        engine.calls.clear();
        EXPECT_THROW(run(), decltype(exceptionTag)) << what;
        EXPECT_TRUE(engine.calls.empty()) << what;
    };

    // Light Cross hands over three slider values, so removing the last one leaves the read of the
    // third out of range.
    expectFailure("a slider the effect reads is missing",
                  [&] { Run("Light Cross", 4, 4, [](Parametrs& p) { p.defaultValue->pop_back(); }); },
                  std::out_of_range(""));
    // Two-step effects check the second step's slider before the first step.
    expectFailure("the second step's slider is missing",
                  [&] { Run("B&W Blur", 4, 4, [](Parametrs& p) { p.defaultValue->pop_back(); }); },
                  std::out_of_range(""));
    expectFailure("a colour is missing", [&] { Run("Vignette", 4, 4, [](Parametrs& p) { p.colorBtns.reset(); }); },
                  std::out_of_range(""));
    // The weights go to the engine as a bare buffer with no length beside it, so their number has
    // to be checked before the call.
    expectFailure("fewer than 8 mixer weights",
                  [&] { Run("B&W", 4, 4, [](Parametrs& p) { p.colorList.resize(7); }); }, std::out_of_range(""));
    // Items count from 0, so the size of the category is the first index past its end. The 4-byte
    // buffers fit a 1 x 1 picture, which leaves the index as the one thing wrong.
    expectFailure("an item one past the end of its category",
                  [&] {
                      Parametrs param;
                      std::vector<uint8_t> source(4), destination(4);
                      dispatcher.ApplyEffect(int32_t(EfectCategoris::Categories()[6].size()), 6, QPointF(1, 1),
                                             source, destination, param, true, kInstance);
                  },
                  std::out_of_range(""));
    // Both buffers are empty and agree with 8 x 0, so it is the size itself that is refused and
    // not a mismatch.
    expectFailure("a zero height", [&] { Run("Fattal1", 8, 0); }, std::invalid_argument(""));
    // Half of a width of 1 is 0 in whole pixels, which leaves no quarter picture to work on.
    expectFailure("a picture too small for four quarters", [&] { Run("Popart Colors", 1, 5); },
                  std::invalid_argument(""));
    expectFailure("buffers of another size",
                  [&] {
                      Parametrs param;
                      // A 2 x 2 picture takes 16 bytes; the destination is one pixel short.
                      std::vector<uint8_t> source(16), destination(12);
                      dispatcher.ApplyEffectOfTitle(QStringLiteral("Sepia"), QPointF(2, 2), source, destination, param, true,
                                                    kInstance);
                  },
                  std::invalid_argument(""));
    // The switch is thrown in the edit, after the table has loaded its textures, so the load that
    // fails is the dispatcher's. Set before Run, it would make the table throw first. It stays on
    // for the rest of the test, which is why this case comes last.
    expectFailure("an overlay that does not decode",
                  [&] { Run("Comic", 4, 4, [this](Parametrs&) { textures.failing = true; }); },
                  std::runtime_error(""));
}

TEST_F(DispatcherFixture, AFailureCodeOfTheEngineFailsTheRun)
{
    // The tests above rely on the engine's default answer; this one makes it report an error code.
    engine.answer = Filterwerk::ERR_ARRAY_TOO_SHORT;
    try {
        Run("Sepia", 4, 4);
        // Without this line a run that throws nothing would pass. EXPECT_THROW would not do, as
        // the fields of the exception are checked too.
        FAIL() << "the run succeeded";
    } catch (const EffectEngineError& error) {
        // The error names the engine function that failed, not the title of the effect.
        EXPECT_EQ(error.Operation, "effect_sepia");
        EXPECT_EQ(error.Code, Filterwerk::ERR_ARRAY_TOO_SHORT);
    }
}

TEST_F(DispatcherFixture, TheWorkerFormRefusesACancelledRunAndTouchesNothing)
{
    CancellationTokenSource source;
    // The token is cancelled before the run starts, so the refusal has to come before any work.
    source.Cancel();
    Parametrs param;
    std::vector<uint8_t> from(4, 1), to(4, 2);
    EXPECT_THROW(dispatcher.ApplyEffectParalel(1, 0, QPointF(1, 1), from, to, param, source.Token(), true, kInstance),
                 OperationCanceledException);
    EXPECT_EQ(to, std::vector<uint8_t>(4, 2));

    // The recorded calls are not cleared in between, so finding exactly one call afterwards also
    // shows that the cancelled run made none. No buffer was named here, and both appear as tmp4,
    // the 4 bytes of one pixel.
    dispatcher.ApplyEffectParalel(23, 0, QPointF(1, 1), from, to, param, CancellationToken::None(), true, kInstance);
    EXPECT_TRUE(SameCalls(engine.calls, {Effect("effect_sepia", 1, 1, {0}, "tmp4", "tmp4")}));
}

}  // namespace
}  // namespace Quorbel::Tests
