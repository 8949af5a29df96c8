// The face entries reach the engine with their own arguments, "None" copies,
// and the sub-tool entries run nothing.
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceEffectDispatch.h"
#include "retouch/face-tool/FaceEffectParams.h"

#include <gtest/gtest.h>

#include <numeric>
#include <variant>
#include <vector>

namespace Quorbel::Editor::FaceTool {
namespace {

using Tests::EngineArg;
using Tests::RecordingEffectsEngine;

// Keeps the arguments in call order but drops those that hold no double, such as the buffer names,
// so a test can compare the numeric arguments as one list and check the buffers separately.
std::vector<double> Numbers(const std::vector<EngineArg>& args)
{
    std::vector<double> numbers;
    for (const EngineArg& arg : args) {
        if (const double* n = std::get_if<double>(&arg.value)) {
            numbers.push_back(*n);
        }
    }
    return numbers;
}

struct DispatchCase {
    // Looked up in the catalogue to find the entry's position, so it must match a catalogue title
    // exactly.
    const char* title;
    // Changes the preset set before the run, as the settings panel would.
    void (*tune)(Parametrs&);
    const char* operation;  // nullptr: no engine call
    // The numbers after the two sizes: the effect's arguments, then the
    // interruption permission and the instance identifier.
    std::vector<double> numbers;
};

TEST(FaceEffectDispatch, EachEntryCallsItsOperationWithThePureEffect)
{
    // The second Face Fix row pins truncation: a slider at 7.9 reaches the engine as 7, where
    // rounding would give 8. The last two numbers of each engine row, 1 and 7, are the true and
    // the 7 passed to ApplyEffect below.
    const std::vector<DispatchCase> cases = {
        {"Face Fix", [](Parametrs&) {}, "effect_smartblur", {15, 60, 0, 1, 7}},
        {"Face Fix", [](Parametrs& p) { p.defaultValue = std::vector<float>{7.9f}; }, "effect_smartblur",
         {7, 60, 0, 1, 7}},
        {"Suntan", [](Parametrs& p) { p.rbtnValue = 2; }, "effect_sunlesstan", {2, 0, 1, 7}},
        // The parameter set is not read: nothing in it changes the call.
        {"Teeth whiten", [](Parametrs& p) { p.rbtnValue = 3; }, "effect_teethWhiten", {0, 1, 7}},
        {"Red eye", [](Parametrs&) {}, nullptr, {}},
        {"Color Eye", [](Parametrs&) {}, nullptr, {}},
        {"Blemish Fix", [](Parametrs&) {}, nullptr, {}},
    };
    constexpr int w = 6;
    constexpr int h = 4;
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingEffectsEngine engine;
        // 6 * 4 * 4 gives 96 bytes holding 1 to 96, so no source byte equals the 0xAB (171)
        // filling the destination and a stray copy would show.
        std::vector<uint8_t> src(w * h * 4);
        std::iota(src.begin(), src.end(), uint8_t(1));
        std::vector<uint8_t> dst(src.size(), 0xAB);
        // The recorder reports a named buffer as a string, which is how the checks below tell
        // source from destination. The names go with the data pointers, so neither vector may be
        // reallocated after this.
        engine.Name(src.data(), "src");
        engine.Name(dst.data(), "dst");
        // The lookup answers menu first, then item. InitializeEffectsParams takes them in that
        // order, but ApplyEffect takes the item first.
        const auto [menu, item] = FaceCatalogue::GetEffectIndex(QString::fromLatin1(c.title));
        Parametrs p;
        // The preset comes before tune, otherwise it would overwrite the case's own change.
        FaceEffectParams::InitializeEffectsParams(menu, item, p);
        c.tune(p);
        // The fractions must be cut off: 6.7 by 4.2 has to arrive as 6 by 4, the size the buffers
        // were made for.
        const auto answered =
            FaceEffectDispatch(engine).ApplyEffect(item, menu, QPointF(w + 0.7, h + 0.2), src, dst, p, true, 7);
        EXPECT_EQ(answered.data(), dst.data());
        if (!c.operation) {
            EXPECT_TRUE(engine.calls.empty());
            EXPECT_EQ(dst, std::vector<uint8_t>(src.size(), 0xAB)) << "the destination stays as it was";
            continue;
        }
        // Stops the test here when nothing was recorded, since front() on an empty list is
        // undefined.
        ASSERT_EQ(engine.calls.size(), 1u);
        const auto& call = engine.calls.front();
        EXPECT_EQ(call.name, c.operation);
        EXPECT_EQ(std::get<std::string>(call.args[0].value), "src");
        EXPECT_EQ(std::get<std::string>(call.args[3].value), "dst");
        std::vector<double> expected{w, h, w, h};
        expected.insert(expected.end(), c.numbers.begin(), c.numbers.end());
        EXPECT_EQ(Numbers(call.args), expected);
    }
}

TEST(FaceEffectDispatch, NoneCopiesAndAFailedEngineRunStillAnswersItsDestination)
{
    RecordingEffectsEngine engine;
    // The 24 bytes run from 9 to 32 and the destination starts at zero, so the two match only if
    // the copy really took place.
    std::vector<uint8_t> src(3 * 2 * 4);
    std::iota(src.begin(), src.end(), uint8_t(9));
    std::vector<uint8_t> dst(src.size(), 0);
    const FaceEffectDispatch dispatch(engine);
    dispatch.ApplyEffect(0, 0, QPointF(3, 2), src, dst, Parametrs(), true, -1);
    EXPECT_EQ(dst, src);
    EXPECT_TRUE(engine.calls.empty());

    // An interrupted run answers a code; what the engine left is the result.
    engine.answer = -3;
    Parametrs p;
    FaceEffectParams::InitializeEffectsParams(0, 4, p);
    const auto answered = dispatch.ApplyEffect(4, 0, QPointF(3, 2), src, dst, p, true, 2);
    EXPECT_EQ(answered.data(), dst.data());
    // The count covers the whole test: the "None" run added nothing, so this one call is Face
    // Fix's.
    EXPECT_EQ(engine.calls.size(), 1u);
}

TEST(FaceEffectDispatch, RefusesWhatItCannotRunBeforeCallingTheEngine)
{
    RecordingEffectsEngine engine;
    const FaceEffectDispatch dispatch(engine);
    std::vector<uint8_t> src(4 * 4 * 4), dst(4 * 4 * 4);
    Parametrs faceFix;
    FaceEffectParams::InitializeEffectsParams(0, 4, faceFix);
    // Items run from 0 to 6, so 7 is the first one past the end; the next line does the same with
    // menu 1, as there is only menu 0.
    EXPECT_THROW(dispatch.ApplyEffect(7, 0, QPointF(4, 4), src, dst, faceFix, true, 1), std::out_of_range);
    EXPECT_THROW(dispatch.ApplyEffect(4, 1, QPointF(4, 4), src, dst, faceFix, true, 1), std::out_of_range);
    // 4 by 3 pixels need 48 bytes and the buffers hold 64. Room to spare is still refused: the
    // size must match the buffers.
    EXPECT_THROW(dispatch.ApplyEffect(4, 0, QPointF(4, 3), src, dst, faceFix, true, 1), std::invalid_argument);
    Parametrs empty;
    // The list is present but has no first value for Face Fix to read, which is a different case
    // from an unset one.
    empty.defaultValue = std::vector<float>{};
    EXPECT_THROW(dispatch.ApplyEffect(4, 0, QPointF(4, 4), src, dst, empty, true, 1), std::out_of_range);
    // One check after all four refusals is enough, because any call let through would still be on
    // record.
    EXPECT_TRUE(engine.calls.empty());
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool
