/*
 * Turns a slot table entry's text list of parameters into arguments filled with test data and
 * calls the entry with them. A plan is built first by default_plan or random_plan, may then be
 * altered by set_value, set_instance or draw_edge_floats, and is last pushed by make_call and run
 * by invoke. The position in parse_params ties the steps together: plan.values[i] belongs to
 * parameter i whatever its type, while plan.arrays holds only extra byte arrays, in order of
 * appearance. Output lands in plan.dst, because the call gets pointers into the plan.
 */
#include "support/StaticInvoker.h"

#include <limits>
#include <sstream>

#include "effects-engine/src/statics/EffectsWrapperStatics.h"
#include "support/TestImages.h"

namespace Filterwerk::Test {

// Splits at commas, then at white space, so blanks around a comma do no harm. An item without
// words is dropped: an empty list gives no parameters.
std::vector<Param> parse_params(const SlotEntry& entry)
{
    std::vector<Param> params;
    std::stringstream list(entry.params);
    std::string item;
    while (std::getline(list, item, ',')) {
        std::stringstream words(item);
        Param p;
        words >> p.type >> p.name;
        if (!p.type.empty()) {
            params.push_back(p);
        }
    }
    return params;
}

// True where the source and destination arrays with their widths and heights come before the
// listed parameters. Where it is false, the list itself names every argument.
bool has_common_six(const SlotEntry& entry)
{
    return entry.flag != Flag::Table && std::string(entry.name) != "effect_colors_preserved";
}

std::string expected_kinds(const SlotEntry& entry)
{
    // One letter per pushed argument, in make_call's order; an array takes two, its length and its
    // pointer. With the common arguments in front, "int a, float b" gives "upiiuoii" + "if". The
    // two functions must change together.
    std::string kinds = has_common_six(entry) ? "upiiuoii" : "";
    const std::vector<Param> params = parse_params(entry);
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        if (p.type == "byte[]") {
            // The whole-list destination is written to.
            kinds += (p.name == "dst") ? "uo" : "up";
        } else {
            kinds += p.type == "int" ? 'i' : p.type == "float" ? 'f' : 'b';
        }
    }
    return kinds;
}

namespace {

std::vector<uint8_t> picture(int32_t width, int32_t height, uint32_t seed)
{
    // The cast comes first so that the product is computed in size_t, not in int32_t.
    return random_bytes(static_cast<size_t>(width) * height * 4, seed);
}

// Sizes plan.values for the whole list and adds one array per extra byte[] parameter. With a null
// random each picture is 5 x 4, so 80 bytes, and the plan depends on the seed alone.
void fill_arrays(const SlotEntry& entry, CallPlan& plan, std::mt19937* random, uint32_t seed)
{
    const std::vector<Param> params = parse_params(entry);
    plan.values.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        // Without the common arguments, the byte[] parameters stand for plan.src and plan.dst, so
        // they get no entry in plan.arrays.
        if (p.type != "byte[]" || !has_common_six(entry)) {
            continue;
        }
        if (p.name == "colors") {
            // Eight bytes, and no width or height is written for them.
            plan.arrays.push_back(random_bytes(8, seed + 7));
        } else {
            std::uniform_int_distribution<int> side(1, 9);
            const int32_t w = random != nullptr ? side(*random) : 5;
            const int32_t h = random != nullptr ? side(*random) : 4;
            plan.arrays.push_back(picture(w, h, seed + 11 + static_cast<uint32_t>(i)));
            // The two parameters right after a picture must be its width and height. A list that
            // ends sooner would make these writes run past plan.values.
            plan.values[i + 1] = w;
            plan.values[i + 2] = h;
        }
    }
    // A negative length means the array's real size; a test sets another value to pass a length
    // that differs from it.
    plan.array_lengths.assign(plan.arrays.size(), -1);
    plan.null_arrays.assign(plan.arrays.size(), false);
}

// The width and height that follow an array of pictures (the overlays, the
// tone mapper's working plane): fill_arrays sets them to the array's size.
bool is_array_size(const std::string& name)
{
    return name.find("overlay") != std::string::npos || name.starts_with("working_plane_");
}

// The pencil's stages work on planes of their own widths for a picture of
// the plan's size: the field (2 W + 2 cells a row), which the field stage
// writes and the strokes stage reads, and the strokes (as wide), which the
// strokes stage writes and the rows read. Their bytes are random where they
// are read.
void shape_pencil_planes(const SlotEntry& entry, CallPlan& plan, uint32_t seed, bool random_destination)
{
    // Must run after the values are filled in: it replaces the size parameters of the strokes,
    // which the general loop may have set to something else. For a picture 7 wide the planes are 2
    // x 7 + 2 = 16 cells a row.
    const std::string name = entry.name;
    const int32_t w = plan.width, h = plan.height;
    const auto plane = [&](int32_t cells, uint32_t from) {
        return random_destination ? picture(cells, h, from) : std::vector<uint8_t>(picture(cells, h, from).size(), 0);
    };
    if (name == "effect_pencil_field") {
        plan.dst_width = 2 * w + 2;
        plan.dst = plane(plan.dst_width, seed + 1);
    } else if (name == "effect_pencil_strokes") {
        // w was taken before this line, so the destination below is still measured from the
        // picture's width and not from the widened one.
        plan.width = 2 * w + 2;
        plan.src = picture(plan.width, h, seed);
        plan.dst_width = 2 * w + 2;
        plan.dst = plane(plan.dst_width, seed + 1);
    } else if (name == "effect_pencil_rows") {
        const std::vector<Param> params = parse_params(entry);
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i].name == "strokes") {
                // Relies on the strokes being the first byte[] parameter of the list, hence index
                // 0.
                plan.arrays[0] = picture(2 * w + 2, h, seed + 13);
                plan.values[i + 1] = 2 * w + 2;
                plan.values[i + 2] = h;
            }
        }
    }
}

}  // namespace

bool has_param(const SlotEntry& entry, const std::string& name)
{
    for (const Param& p : parse_params(entry)) {
        if (p.name == name) {
            return true;
        }
    }
    return false;
}

void set_value(const SlotEntry& entry, CallPlan& plan, const std::string& name, double value)
{
    // A name that is not in the list changes nothing and reports nothing; has_param tells
    // beforehand whether it is there.
    const std::vector<Param> params = parse_params(entry);
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].name == name) {
            plan.values[i] = value;
        }
    }
}

int32_t interrupted_instance()
{
    IEffectsWrapperStatics& statics = effects_wrapper_statics();
    statics.initInterruptFlags();
    const int32_t id = statics.obtainEffectInstanceIdentifier();
    // A negative identifier is handed back with nothing interrupted, so the caller has to check it
    // before relying on the interruption.
    if (id >= 0) {
        statics.interruptEffectInstance(id);
    }
    return id;
}

void set_instance(const SlotEntry& entry, CallPlan& plan, int32_t id)
{
    // Both are needed, as default_plan leaves the call uninterruptable with instance -1. An entry
    // without these parameters keeps its plan as it was.
    set_value(entry, plan, "interruptable", 1);
    set_value(entry, plan, "instanceID", id);
}

CallPlan default_plan(const SlotEntry& entry, int32_t width, int32_t height, uint32_t seed)
{
    CallPlan plan;
    plan.width = plan.dst_width = width;
    plan.height = plan.dst_height = height;
    plan.src = picture(width, height, seed);
    plan.dst = std::vector<uint8_t>(plan.src.size(), 0);
    fill_arrays(entry, plan, nullptr, seed);
    const std::vector<Param> params = parse_params(entry);
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        // The sizes from fill_arrays must survive this loop: a 5 x 4 array of 80 bytes announced
        // as 50 x 50 would claim 10,000. The tests by name come before those by type, since a
        // named parameter would otherwise get its type's general value.
        if (p.type == "byte[]" || (is_array_size(p.name) && p.type == "int")) {
            continue;
        }
        if (p.name == "fade") {
            plan.values[i] = 0;
        } else if (p.name == "interruptable") {
            plan.values[i] = 0;
        } else if (p.name == "instanceID") {
            plan.values[i] = -1;
        } else if (p.name == "first_row") {
            // A row form's rows from the top: the whole picture.
            plan.values[i] = 0;
        } else if (p.type == "int") {
            plan.values[i] = 50;
        } else if (p.type == "float") {
            plan.values[i] = 0.5;
        } else {
            plan.values[i] = 1;
        }
    }
    shape_pencil_planes(entry, plan, seed, false);
    return plan;
}

CallPlan random_plan(const SlotEntry& entry, int32_t width, int32_t height, std::mt19937& random)
{
    CallPlan plan;
    plan.width = plan.dst_width = width;
    plan.height = plan.dst_height = height;
    // Every draw comes from the caller's generator in a fixed order, so the same generator state
    // gives the same plan again. Adding or moving a draw changes all later plans of a seeded test.
    const uint32_t seed = random();
    plan.src = picture(width, height, seed);
    plan.dst = picture(width, height, seed + 1);
    // Only these entries get a destination size of their own, 1 to 12 a side; for the others it
    // first equals the source's.
    if (std::string(entry.name).starts_with("resizeImage_8888")) {
        std::uniform_int_distribution<int> side(1, 12);
        plan.dst_width = side(random);
        plan.dst_height = side(random);
        plan.dst.assign(static_cast<size_t>(plan.dst_width) * plan.dst_height * 4, 0);
    }
    fill_arrays(entry, plan, &random, seed);
    std::uniform_int_distribution<int> pick(0, 19);
    std::uniform_int_distribution<int> small_int(-20, 300);
    std::uniform_real_distribution<float> small_float(-3.0f, 3.0f);
    std::uniform_real_distribution<float> wide_float(-400.0f, 400.0f);
    const std::vector<Param> params = parse_params(entry);
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        if (p.type == "byte[]" || (is_array_size(p.name) && p.type == "int")) {
            continue;
        }
        const int choice = pick(random);
        if (p.name == "instanceID") {
            plan.values[i] = -1;
        } else if (p.name == "interruptable") {
            plan.values[i] = choice % 2;
        } else if (p.type == "int") {
            // Of 20 choices, 0 and 1 give the int32_t limits, 2 and 3 give -2 and -3, and the
            // other 16 a value from -20 to 300.
            plan.values[i] = choice == 0 ? INT32_MIN : choice == 1 ? INT32_MAX : choice < 4 ? -choice : small_int(random);
        } else if (p.type == "float") {
            // Choices 3 to 9 draw from the wide range and 10 to 19 from the narrow one, so half of
            // the values lie within 3 of zero.
            plan.values[i] = choice == 0 ? 1e9 : choice == 1 ? -1e9 : choice == 2 ? 0.0 : choice < 10 ? wide_float(random)
                                                                                                    : small_float(random);
        } else {
            plan.values[i] = choice % 2;
        }
    }
    shape_pencil_planes(entry, plan, seed, true);
    return plan;
}

std::span<const float> edge_floats()
{
    using limits = std::numeric_limits<float>;
    // Static, because the returned span only points at the values and must stay valid after the
    // return.
    static const float values[] = {limits::quiet_NaN(), -limits::quiet_NaN(), limits::infinity(),
                                   -limits::infinity(),  limits::max(),         limits::lowest(),
                                   limits::min(),        -limits::min(),        limits::denorm_min(),
                                   -limits::denorm_min()};
    return values;
}

std::vector<size_t> float_params(const SlotEntry& entry)
{
    // Positions in the whole list, usable directly in plan.values: "int a, float b" gives 1, not
    // 0.
    std::vector<size_t> indices;
    const std::vector<Param> params = parse_params(entry);
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].type == "float") {
            indices.push_back(i);
        }
    }
    return indices;
}

void draw_edge_floats(const SlotEntry& entry, CallPlan& plan, std::mt19937& random)
{
    const std::span<const float> edges = edge_floats();
    // Three times as many choices as the ten edges: 0 to 9 pick an edge and 10 to 29 keep the
    // planned value, so about one float in three is replaced.
    std::uniform_int_distribution<size_t> pick(0, 3 * edges.size() - 1);
    for (const size_t i : float_params(entry)) {
        if (const size_t choice = pick(random); choice < edges.size()) {
            plan.values[i] = edges[choice];
        }
    }
}

// The call receives pointers into the plan's vectors, so the plan must outlive it and no vector
// may be resized in between.
StaticCall make_call(const SlotEntry& entry, CallPlan& plan)
{
    StaticCall call;
    auto length = [](const std::vector<uint8_t>& a, int64_t override_length) {
        // An override changes only the length announced, not the array. A 4-byte destination grown
        // by 64 guard bytes can so still be passed as 4.
        return static_cast<uint32_t>(override_length >= 0 ? override_length : static_cast<int64_t>(a.size()));
    };
    const std::vector<Param> params = parse_params(entry);
    if (has_common_six(entry)) {
        call.push(length(plan.src, plan.src_length));
        // A null array keeps its length argument. The cast to const marks an input, 'p' in
        // expected_kinds, while the destination's plain pointer is its 'o'.
        call.push(static_cast<const uint8_t*>(plan.null_src ? nullptr : plan.src.data()));
        call.push(plan.width);
        call.push(plan.height);
        call.push(length(plan.dst, plan.dst_length));
        call.push(plan.null_dst ? nullptr : plan.dst.data());
        call.push(plan.dst_width);
        call.push(plan.dst_height);
    }
    // Counts the byte[] parameters passed so far, which matches the order in which fill_arrays
    // added them.
    size_t array = 0;
    for (size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        const double v = plan.values[i];
        if (p.type == "byte[]") {
            if (!has_common_six(entry)) {
                // the whole list of effect_colors_preserved: src, then dst
                const bool is_dst = p.name == "dst";
                std::vector<uint8_t>& a = is_dst ? plan.dst : plan.src;
                call.push(length(a, is_dst ? plan.dst_length : plan.src_length));
                if (is_dst) {
                    call.push(plan.null_dst ? nullptr : a.data());
                } else {
                    call.push(static_cast<const uint8_t*>(plan.null_src ? nullptr : a.data()));
                }
                continue;
            }
            call.push(length(plan.arrays[array], plan.array_lengths[array]));
            call.push(static_cast<const uint8_t*>(plan.null_arrays[array] ? nullptr : plan.arrays[array].data()));
            ++array;
        } else if (!has_common_six(entry) && (p.name == "src_width" || p.name == "src_height")) {
            // Taken from the plan's own size; whatever plan.values holds at this position is not
            // used.
            call.push(p.name == "src_width" ? plan.width : plan.height);
        } else if (p.type == "int") {
            // An int parameter's value must lie within int32_t, for the cast is undefined beyond
            // it. A double holds all int32_t values exactly, the limits included.
            call.push(static_cast<int32_t>(v));
        } else if (p.type == "float") {
            call.push(static_cast<float>(v));
        } else {
            call.push(v != 0);
        }
    }
    return call;
}

int32_t invoke(const SlotEntry& entry, CallPlan& plan)
{
    // Built anew on each call, so changes made to the plan since the last one, such as a resized
    // destination, take effect.
    const StaticCall call = make_call(entry, plan);
    return entry.through(effects_wrapper_statics(), call);
}

}  // namespace Filterwerk::Test
