#pragma once
// Builds calls of any static from its slot-table entry: the parameter list
// of the table gives the kinds and names, the caller gives the values.
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "effects-engine/src/statics/SlotTable.h"
#include "effects-engine/src/statics/StaticCall.h"

namespace Filterwerk::Test {

struct Param {
    std::string type;  // "int", "float", "bool" or "byte[]"
    std::string name;
};

// The entry's parameter list after the common six (for whole-list statics,
// the list itself).
std::vector<Param> parse_params(const SlotEntry& entry);
bool has_common_six(const SlotEntry& entry);
// The kind letters the list stands for, the common six included.
std::string expected_kinds(const SlotEntry& entry);

// The arrays and values of one call. Arrays live here, so the call's pointers
// stay valid while the plan does.
struct CallPlan {
    int32_t width = 0;
    int32_t height = 0;
    int32_t dst_width = 0;
    int32_t dst_height = 0;
    std::vector<uint8_t> src;
    std::vector<uint8_t> dst;
    // Per byte[] parameter after the common six (overlays, colors).
    std::vector<std::vector<uint8_t>> arrays;
    // Values of the parameters after the common six, by index; arrays use
    // their entry in `arrays` and the given sizes follow the list.
    std::vector<double> values;
    // Length overrides for the arrays: -1 keeps the array's size.
    int64_t src_length = -1, dst_length = -1;
    std::vector<int64_t> array_lengths;
    bool null_src = false, null_dst = false;
    std::vector<bool> null_arrays;
};

// A plan with sensible defaults: a random picture, overlays of 5 x 4, eight
// colours, ints 50, floats 0.5, bools true, fade 0, not interruptable.
CallPlan default_plan(const SlotEntry& entry, int32_t width, int32_t height, uint32_t seed);
// Random parameters of every kind, extremes included, and random overlay
// sizes.
CallPlan random_plan(const SlotEntry& entry, int32_t width, int32_t height, std::mt19937& random);

// NaN, both infinities, the largest and smallest floats and denormals of
// both signs: values that a float parameter can carry and that range checks
// written as comparisons let through or overflow on.
std::span<const float> edge_floats();
// Gives each float parameter one of edge_floats() with a chance of one in
// three (the robustness plan draws them on top of random_plan).
void draw_edge_floats(const SlotEntry& entry, CallPlan& plan, std::mt19937& random);
// The indices in CallPlan::values of the float parameters.
std::vector<size_t> float_params(const SlotEntry& entry);

// Sets the parameter of that name (no effect when the static has none).
void set_value(const SlotEntry& entry, CallPlan& plan, const std::string& name, double value);

// A new instance identifier of the public interface (its flags initialised)
// with its interrupt raised; -1 when none is free. The caller releases it.
int32_t interrupted_instance();
// Makes the plan's call interruptable through instance id.
void set_instance(const SlotEntry& entry, CallPlan& plan, int32_t id);
bool has_param(const SlotEntry& entry, const std::string& name);

StaticCall make_call(const SlotEntry& entry, CallPlan& plan);
// Runs the static through the public interface.
int32_t invoke(const SlotEntry& entry, CallPlan& plan);

}  // namespace Filterwerk::Test
