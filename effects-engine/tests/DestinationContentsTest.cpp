// What a static writes does not depend on what its destination held before
// the call, except for the statics that take the destination as an input:
// a frame may leave the destination unwritten (or hand it over in the
// caller's order) only where the core writes every pixel before it reads
// one, or keeps the source's pixels in the rows an interrupt stops it short
// of. Each static runs with the same plans on two destinations of different
// bytes, also with its interrupt raised before it starts; a call it refuses
// is left out (a refusal writes nothing, so the destination keeps either
// set of bytes).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"
#include "effects-engine/src/statics/SlotTable.h"
#include "support/StaticInvoker.h"
#include "support/TestImages.h"

namespace Filterwerk {
namespace {

// The statics whose destination is an input by their definition.
const std::set<std::string> kDestinationIsInput = {"effect_colors_preserved", "fade_Effects",
                                                   "pyramid_noisereduction"};

// The statics that write a working plane, not a picture: an interrupted one
// leaves the plane unfinished, and the stage after it, given the same
// instance, stops too and keeps the source's pixels.
const std::set<std::string> kPlaneWriters = {"effect_fattal_luminance", "effect_pencil_field",
                                             "effect_pencil_strokes"};

// The bytes of a static's result in its destination: all of them, but for
// the line range of the cartoon, which is one pixel.
size_t result_bytes(const SlotEntry& entry, size_t destination_bytes)
{
    return std::string(entry.name) == "effect_cartoonizer_levels" ? 4 : destination_bytes;
}

TEST(DestinationContents, OnlyTheStaticsThatTakeItReadTheDestination)
{
    const int32_t stopped = Filterwerk::Test::interrupted_instance();
    ASSERT_GE(stopped, 0);
    size_t compared = 0;
    for (const SlotEntry& entry : slot_table()) {
        if (entry.run == nullptr || entry.flag == Flag::Table || kDestinationIsInput.count(entry.name) != 0) {
            continue;
        }
        std::mt19937 random(std::hash<std::string>{}(entry.name) + 1);
        for (const auto& [width, height] : {std::pair{37, 11}, std::pair{131, 67}}) {
            std::vector<std::pair<std::string, Filterwerk::Test::CallPlan>> plans;
            plans.emplace_back("default", Filterwerk::Test::default_plan(entry, width, height, 5));
            if (Filterwerk::Test::has_param(entry, "fade")) {
                Filterwerk::Test::CallPlan faded = Filterwerk::Test::default_plan(entry, width, height, 6);
                Filterwerk::Test::set_value(entry, faded, "fade", 37);
                plans.emplace_back("fade 37", std::move(faded));
            }
            for (int run = 0; run < 2; ++run) {
                Filterwerk::Test::CallPlan plan = Filterwerk::Test::random_plan(entry, width, height, random);
                Filterwerk::Test::set_value(entry, plan, "interruptable", 0);
                plans.emplace_back("random " + std::to_string(run), std::move(plan));
            }
            for (const int32_t fade : {0, 37}) {
                if (!Filterwerk::Test::has_param(entry, "interruptable") || kPlaneWriters.count(entry.name) != 0 ||
                    (fade != 0 && !Filterwerk::Test::has_param(entry, "fade"))) {
                    continue;
                }
                Filterwerk::Test::CallPlan interrupted = Filterwerk::Test::default_plan(entry, width, height, 7);
                Filterwerk::Test::set_value(entry, interrupted, "fade", fade);
                Filterwerk::Test::set_instance(entry, interrupted, stopped);
                plans.emplace_back("interrupted, fade " + std::to_string(fade), std::move(interrupted));
            }
            for (auto& [what, plan] : plans) {
                Filterwerk::Test::CallPlan other = plan;
                plan.dst.assign(plan.dst.size(), 0);
                other.dst = Filterwerk::Test::random_bytes(other.dst.size(), 77);
                const int32_t code = Filterwerk::Test::invoke(entry, plan);
                const int32_t other_code = Filterwerk::Test::invoke(entry, other);
                const std::string where = std::string(entry.name) + " " + std::to_string(width) + "x" +
                                          std::to_string(height) + " " + what;
                EXPECT_EQ(code, other_code) << where;
                if (code != OK) {
                    continue;
                }
                const size_t bytes = result_bytes(entry, plan.dst.size());
                EXPECT_TRUE(std::equal(plan.dst.begin(), plan.dst.begin() + static_cast<std::ptrdiff_t>(bytes),
                                       other.dst.begin()))
                    << where << " reads the destination it was given";
                ++compared;
            }
        }
    }
    effects_wrapper_statics().releaseEffectInstanceIdentifier(stopped);
    EXPECT_GT(compared, 100u);
}

}  // namespace
}  // namespace Filterwerk
