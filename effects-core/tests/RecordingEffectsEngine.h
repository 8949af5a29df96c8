/*
 * Image operations share one path: the override folds each length and pointer pair into a single
 * EngineArg through Array, turns the other parameters into numbers, and hands the list to Record,
 * which appends it to calls under m_lock and returns answer. HoldCalls and ReleaseCalls work a
 * gate inside Record, and the destructor opens that gate and waits until the calls counted in
 * m_inside have left. Names must be entered before the calls they describe, because the lookup
 * happens while the argument list is built. No destination buffer is written, so a test checks the
 * recorded calls and not pixels.
 */
#pragma once
// An effects engine that runs nothing and records every call: the operation's
// name and its arguments, arrays named by the test (or "tmp" and their byte
// count when the caller made them itself) and numbers as doubles. Each
// operation answers 0, or the code a test sets. A test can hold the calls
// (they wait on their worker threads) to act before anything is made.
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Quorbel::Tests {

// A number or an array's name.
struct EngineArg {
    // Integers, floats and bools all come here, and the constraint keeps pointers out so that text
    // goes to the constructors below. A literal 0 lands here too, as int is an exact match while
    // const char* would need a null pointer conversion. true is stored as 1.0. A float is widened
    // without rounding, so 0.1f is kept as about 0.10000000149 and does not equal the double 0.1;
    // the expected value for a float parameter has to start out as a float as well.
    template <class T>
        requires std::is_arithmetic_v<T>
    EngineArg(T number) : value(static_cast<double>(number))
    {
    }
    // Lets a bare literal stand in a list of arguments: going from const char* to std::string and
    // on to EngineArg would take two user-defined conversions, and an implicit conversion may use
    // only one. The text is copied, so the pointer need not stay valid afterwards, but it must not
    // be null because a std::string is built from it.
    EngineArg(const char* name) : value(std::string(name)) {}
    // Taken by value and moved into the variant, so the text Array builds for an unnamed buffer
    // ends up here without a further copy of its characters.
    EngineArg(std::string name) : value(std::move(name)) {}

    // The active alternative tells the two kinds apart: index 0 is a number, index 1 an array's
    // name. Reading the wrong one with std::get throws std::bad_variant_access, so a test that
    // walks the arguments has to know, or ask, which kind stands at each position.
    std::variant<double, std::string> value;
};

// One entry of RecordingEffectsEngine::calls. It is a plain aggregate, which is what lets Record
// build it in place from a braced name and argument list.
struct EngineCall {
    // Holds the literal each override passes to Record, spelled like the method itself. Several
    // operations have argument lists of the same shape, so this name is what tells such calls
    // apart.
    std::string name;
    // Kept in parameter order, but a length and its pointer become one entry, so positions run
    // behind the parameter list: effect_color_grid has 14 parameters and leaves 12 entries. Where
    // the destination has a size, entries 0 to 5 are source, source width, source height,
    // destination, destination width and destination height, and the operation's own settings
    // start at 6.
    std::vector<EngineArg> args;
};

// Its mutex and condition variable make the object neither copyable nor movable, so code under
// test has to be given a pointer or reference to it. The object must outlive those uses, because
// the reference counting below is a fixed answer and keeps nothing alive.
class RecordingEffectsEngine final : public Filterwerk::IEffectsWrapperStatics {
public:
    // Arrays at this address are recorded as name.
    void Name(const void* address, std::string name) { m_names[address] = std::move(name); }

    // Blocks until the calls already inside Record have left. A call that has not yet reached
    // Record is not counted, so no thread may start a new one once destruction begins; joining the
    // workers or letting their tasks finish first gives that guarantee.
    ~RecordingEffectsEngine()
    {
        // A held call still waiting would otherwise touch a freed engine.
        ReleaseCalls();
        // Taken only after ReleaseCalls has returned, since that method locks m_lock itself and a
        // std::mutex must not be locked twice by the same thread.
        std::unique_lock lock(m_lock);
        // The wait gives up m_lock while it sleeps, which is what lets the released calls get
        // through Record. With three calls held, m_inside goes 3, 2, 1, 0 and only the last step
        // lets destruction go on; with no call inside, the condition is true at once and nothing
        // waits.
        m_changed.wait(lock, [this] { return m_inside == 0; });
    }

    // Until Release, every call waits before it is recorded.
    void HoldCalls()
    {
        // Record runs everything after its gate under this same lock. Once HoldCalls returns, a
        // call has therefore either been recorded in full or will stop at the gate; none is caught
        // halfway.
        const std::lock_guard lock(m_lock);
        // No notification follows, because raising the flag cannot make either waiting condition
        // true. Holding twice is the same as holding once: this is a flag and not a count, so a
        // single ReleaseCalls ends it.
        m_held = true;
    }
    // Lets the waiting calls through and leaves the gate open until the next HoldCalls. The calls
    // then pass one at a time in whatever order their threads regain the lock, so a test that
    // holds several cannot expect calls to list them in order of arrival. Without a hold in force
    // this changes nothing, which is why the destructor can call it in either state.
    void ReleaseCalls()
    {
        {
            // The inner scope ends the lock before the notification, so a woken thread does not
            // run straight into a mutex this thread still owns. The flag itself has to change
            // under the lock, or a call could test it, miss the change and then sleep through the
            // wake-up.
            const std::lock_guard lock(m_lock);
            m_held = false;
        }
        // Several workers may be waiting at the same gate, and notify_one would wake just one of
        // them and leave the rest asleep with the gate open.
        m_changed.notify_all();
    }

    // Record appends here under m_lock, which a test cannot take because it is private. Read or
    // clear the list when no call can be running, for example after the workers have been joined.
    // A held call is missing from it until it has been released and has passed the gate.
    std::vector<EngineCall> calls;
    // One value serves as the result of whichever operation runs next, and it stays until it is
    // changed. Record reads it after the gate, so a value set while calls are held is what those
    // calls return. It also feeds the identifier and interrupt queries: with 5 here an effect
    // returns 5, obtainEffectInstanceIdentifier hands out 5, and isInterrupted says true.
    int32_t answer = 0;

    // Gives the same refusal for whatever interface is asked for and leaves the output pointer as
    // it was, so a caller must look at the result before using that pointer. Like the other object
    // queries down to GetTrustLevel, it bypasses Record: it is not listed in calls, is not stopped
    // by HoldCalls, and ignores answer.
    int32_t QueryInterface(const char*, void**) override { return Filterwerk::ERR_NOT_BUILT; }
    // A constant and not a count: after two calls the result is still 1. Callers cannot use it to
    // learn how many references exist.
    uint32_t AddRef() override { return 1; }
    // Never reaches zero and never deletes, so an engine that is a local variable or a member of a
    // fixture survives callers that release it. Whoever constructed it also ends its life.
    uint32_t Release() override { return 1; }
    // Reports an empty list, 0 names and a null array, so there is nothing for the caller to walk
    // or free. Both output pointers are written without a check and must not be null.
    int32_t GetIids(uint32_t* count, const char* const** names) override
    {
        *count = 0;
        *names = nullptr;
        // A fixed 0, so a test that sets answer to an error code does not make this query fail as
        // well.
        return 0;
    }
    // Hands out the constant from the wrapper's own header, so a caller that compares class names
    // against that constant finds a match. The text is not owned by this object.
    const char* GetRuntimeClassName() override { return Filterwerk::kRuntimeClassName; }
    int32_t GetTrustLevel() override { return 0; }

    // Recorded with an empty argument list. The method returns nothing, so whatever answer holds
    // is dropped here, as it is in the two other void operations.
    void initInterruptFlags() override { Record("initInterruptFlags", {}); }
    // The identifier handed out is simply answer, so with the default each caller gets 0 and two
    // callers cannot be told apart by it. To see an identifier travel through later calls, set
    // answer to, say, 7 before this call and back to 0 afterwards; otherwise the effects that
    // follow return 7 too.
    int32_t obtainEffectInstanceIdentifier() override { return Record("obtainEffectInstanceIdentifier", {}); }
    void releaseEffectInstanceIdentifier(int32_t id) override
    {
        // The identifier is entry 0 and the only one. It is not checked against earlier obtain
        // calls, so a double or unmatched release shows up in the list and nowhere else.
        Record("releaseEffectInstanceIdentifier", { Number(id) });
    }
    // No flag is stored: the call leaves a record, and isInterrupted is not changed by it. It also
    // passes the same gate as the effects, so a thread that interrupts while calls are held waits
    // in Record until another thread releases them.
    void interruptEffectInstance(int32_t id) override { Record("interruptEffectInstance", { Number(id) }); }
    // Turns the shared code into a yes or no: 0 means not interrupted, and any other value,
    // negative ones included, means interrupted. With the default an operation looks uninterrupted
    // even after interruptEffectInstance was recorded for the same identifier. Each poll adds an
    // entry to calls, which matters to a test that counts entries.
    bool isInterrupted(int32_t id) override { return Record("isInterrupted", { Number(id) }) != 0; }

    // Shows the layout the other sized operations build on: 8 parameters give 6 entries, with
    // source at 0 and destination at 3. It takes no identifier, so the last entry is the
    // destination height, and code that reads an identifier from args.back() must leave this
    // operation out.
    int32_t resizeImage_8888(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height) override
    {
        return Record("resizeImage_8888",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height) });
    }
    // Gives 15 entries, with cell_size at 6, the bool center_to_image at 7 as 0 or 1, and fade at
    // 12. background_color is a signed 32-bit value, so a colour with its top bit set is recorded
    // as a negative number: the bits 0xFF000000 appear as -16777216.
    int32_t effect_colored_dots(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float cell_size, bool center_to_image,
        int32_t hue, int32_t saturation, int32_t screen, int32_t background_color, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_colored_dots",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(cell_size), Number(center_to_image), Number(hue), Number(saturation),
                Number(screen), Number(background_color), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // The four settings at 6 to 9 are integers, cell_size among them, whereas effect_colored_dots
    // takes a float under that name. After them come interruptable at 10 and the identifier at 11,
    // the usual closing pair.
    int32_t effect_color_grid(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t cell_size, int32_t line_width,
        int32_t dissolve, int32_t hue_shift, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_color_grid",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(cell_size), Number(line_width), Number(dissolve), Number(hue_shift),
                Number(interruptable), Number(instanceID) });
    }
    // scale at 6 is a float and distance at 7 an integer. No fade is recorded because the
    // operation has none, so interruptable already stands at 8.
    int32_t effect_tiny_planet(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float scale, int32_t distance,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_tiny_planet",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(scale), Number(distance), Number(interruptable), Number(instanceID) });
    }
    // The one operation here whose destination comes without a width and height: the list stops
    // after entry 3. There is no interruptable flag or identifier either, so a recorded call
    // cannot be tied to an effect instance through its arguments.
    int32_t effect_colors_preserved(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst) override
    {
        return Record("effect_colors_preserved",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst) });
    }
    // Five floats fill entries 6 to 10 and the integer fade follows at 11, for 14 entries in all.
    // A test that expects lumo_sigma as 0.1 must write 0.1f, because the recorded double is the
    // widened float.
    int32_t pyramid_noisereduction(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float lumo_sigma, float chromo_sigma,
        float details, float contrast, float saturation, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("pyramid_noisereduction",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lumo_sigma), Number(chromo_sigma), Number(details), Number(contrast),
                Number(saturation), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // blurSize, blurMinSize and blurMaxSize stand at 6 to 8 and the centre at 9 and 10.
    // effect_RadialBlur_rows keeps these positions and adds its row after them, so one check of
    // entries 6 to 10 fits both.
    int32_t effect_RadialBlur(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float blurSize, float blurMinSize,
        float blurMaxSize, float centerXInPercent, float centerYInPercent, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_RadialBlur",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blurSize), Number(blurMinSize), Number(blurMaxSize),
                Number(centerXInPercent), Number(centerYInPercent), Number(interruptable), Number(instanceID) });
    }
    // fade comes first among the settings here, at entry 6, and not next to interruptable as in
    // many of its neighbours. The thresholds follow at 7 and 8, R at 9, shape at 10 and multi at
    // 11, so a shared helper that finds fade by counting back from the end would read multi
    // instead.
    int32_t effect_lens_blur(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, int32_t threshold_lm,
        int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_lens_blur",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(threshold_lm), Number(threshold_rm), Number(R), Number(shape),
                Number(multi), Number(interruptable), Number(instanceID) });
    }
    // All five settings, entries 6 to 10, are floats, and the list has 13 entries. phase at 10 is
    // the last before the closing pair.
    int32_t effect_water(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centreXPercent,
        float centreYPercent, float radiusPercent, float wavebloom, float phase, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_water",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centreXPercent), Number(centreYPercent), Number(radiusPercent),
                Number(wavebloom), Number(phase), Number(interruptable), Number(instanceID) });
    }
    // Entry 6 is n, in the place where operations such as effect_drama have fade. Both lists have
    // 9 entries of the same kinds, so comparing arguments without the operation's name would not
    // tell them apart.
    int32_t effect_pixelize(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t n, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_pixelize",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(n), Number(interruptable), Number(instanceID) });
    }
    // The shortest list that carries a setting: fade at 6, interruptable at 7, the identifier at
    // 8. effect_retro, effect_sunny, effect_sepia and others record this very shape, so a table of
    // names and one expected list can cover them.
    int32_t effect_drama(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_drama",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_retro(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_retro",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Two bools stand side by side, inv at 8 and interruptable at 9, and both are recorded as 0 or
    // 1. Giving them different values in a test is the way to notice if they are swapped.
    // deltaSatur comes before hue here, while effect_coloreye takes hue first.
    int32_t effect_invert(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float deltaSatur, float hue, bool inv,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_invert",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(deltaSatur), Number(hue), Number(inv), Number(interruptable),
                Number(instanceID) });
    }
    // density at 6 is a float and fade at 7 an integer, 10 entries in all. effect_oil has the same
    // shape, with scale in place of density.
    int32_t effect_polygonize(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float density, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_polygonize",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(density), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_sunny(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_sunny",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_crisp4(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_crisp4",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_vibrant12(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_vibrant12",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_teethWhiten(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_teethWhiten",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // shape is an integer at 6, and angle, distance and scale are floats at 7 to 9. Note that
    // angle and distance are integers in effect_motionblur, and in the opposite order.
    int32_t effect_shear(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t shape, float angle,
        float distance, float scale, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_shear",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(shape), Number(angle), Number(distance), Number(scale),
                Number(interruptable), Number(instanceID) });
    }
    // Its name breaks the effect_ pattern, so a filter on that prefix passes over it, as it does
    // over pyramid_noisereduction and the two resizes. The list itself has the same 9 entries as
    // effect_drama.
    int32_t fade_Effects(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("fade_Effects",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // An integer bias at 6, a float scale at 7 and fade at 8. effect_embossConvolution has an
    // identical signature, which leaves the recorded name as the only sign of which of the two was
    // called.
    int32_t effect_Sharpen(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t bias, float scale,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_Sharpen",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(bias), Number(scale), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // The centre and radius at 6 to 8 are integers here, unlike the float centre and radius, named
    // as percentages, that effect_fishEye and its relatives take at the same positions.
    int32_t effect_redeye(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t centerX, int32_t centerY,
        int32_t radius, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_redeye",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerX), Number(centerY), Number(radius), Number(interruptable),
                Number(instanceID) });
    }
    // hue and deltaSaturation are floats at 6 and 7, x and y integers at 8 and 9, and radius a
    // float again at 10. Since the record turns them all into doubles, the list does not show
    // which type a parameter had.
    int32_t effect_coloreye(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float hue, float deltaSaturation,
        int32_t x, int32_t y, float radius, int32_t pointcount, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_coloreye",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(hue), Number(deltaSaturation), Number(x), Number(y), Number(radius),
                Number(pointcount), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_Warming_Amber(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_Warming_Amber",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_Seafoam(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_Seafoam",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Input levels stand at 6 and 7, output levels at 8 and 9, gamma at 10. desaturate at 11 is an
    // integer and not a bool, so a value of 2 is recorded as 2 and not squeezed to 1. The list has
    // 15 entries.
    int32_t effect_Film(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float lowLevel, float highLevel,
        float lowOutputLevel, float highOutputLevel, float gamma, int32_t desaturate, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_Film",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lowLevel), Number(highLevel), Number(lowOutputLevel),
                Number(highOutputLevel), Number(gamma), Number(desaturate), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // The four hues at 6 to 9 are neighbours of one type, which the compiler cannot tell apart if
    // a caller mixes them up; different values for each make the order visible in the record.
    int32_t effect_popart(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float hue1, float hue2, float hue3,
        float hue4, float deltaSaturatio, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_popart",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(hue1), Number(hue2), Number(hue3), Number(hue4), Number(deltaSaturatio),
                Number(interruptable), Number(instanceID) });
    }
    // Matches effect_popart up to entry 10 and then inserts position at 11, which moves
    // interruptable to 12 and the identifier to 13.
    int32_t effect_popart2(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float hue1, float hue2, float hue3,
        float hue4, float deltaSaturatio, float position, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_popart2",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(hue1), Number(hue2), Number(hue3), Number(hue4), Number(deltaSaturatio),
                Number(position), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_embossConvolution(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t bias, float scale,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_embossConvolution",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(bias), Number(scale), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // Centre at 6 and 7, radius at 8, 11 entries. effect_fishEye and effect_caricature record the
    // same shape, and the matching _rows operations put first_row directly after the radius.
    int32_t effect_bathroom2(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent,
        float centerYInPercent, float radiusInPercent, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_bathroom2",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent),
                Number(interruptable), Number(instanceID) });
    }
    // Has no settings of its own: after the two images come just interruptable at 6 and the
    // identifier at 7. effect_cylinderMirror is laid out the same way.
    int32_t effect_bathroom1(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_bathroom1",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_cylinderMirror(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_cylinderMirror",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(interruptable), Number(instanceID) });
    }
    // Centre and radius as in effect_fishEye, with angle added at 9, so the closing pair sits at
    // 10 and 11.
    int32_t effect_swirled(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent,
        float centerYInPercent, float radiusInPercent, float angle, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_swirled",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent),
                Number(angle), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_fishEye(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent,
        float centerYInPercent, float radiusInPercent, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_fishEye",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_caricature(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent,
        float centerYInPercent, float radiusInPercent, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_caricature",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent),
                Number(interruptable), Number(instanceID) });
    }
    // flipMode at 6 comes before mode at 7, both plain integers, and offsetPercent follows at 8.
    // The record keeps an out-of-range mode as given, since nothing here checks values.
    int32_t effect_mirrors(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t flipMode, int32_t mode,
        int32_t offsetPercent, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_mirrors",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(flipMode), Number(mode), Number(offsetPercent), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_sepia(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_sepia",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_oil(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float scale, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_oil",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(scale), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // lines, brightness, contrast and fade stand at 6 to 9. effect_contours and effect_neoncola
    // share this shape; effect_bleaching and effect_sketchup start the same way but put an overlay
    // between contrast and fade.
    int32_t effect_acquarello(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_acquarello",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_blackandwhite(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t mode, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_blackandwhite",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(mode), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Entry 6 is an array and not a number, so it holds text: the name given to the colors
    // address, or for an unnamed 256-byte table "tmp256". Asking that entry for a double would
    // throw. Its 13 parameters become 10 entries because three lengths are folded away.
    int32_t effect_blackandwhite_8(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, uint32_t colors_length,
        const uint8_t* colors, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_blackandwhite_8",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Array(colors_length, colors), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // A third array joins the two images: overlay at 9, with its width and height at 10 and 11,
    // then fade at 12. 18 parameters leave 15 entries. effect_pastelperfect and effect_sketchup
    // use the same layout.
    int32_t effect_bleaching(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
        int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_bleaching",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast), Array(overlay_length, overlay),
                Number(overlay_width), Number(overlay_height), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // Six integers follow the images: the centre at 6 and 7, then radius, amount, method and fade
    // up to 11. Swapping two of them would still compile, so distinct test values are what makes a
    // mix-up show.
    int32_t effect_blemishfix(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t center_x, int32_t center_y,
        int32_t radius, int32_t amount, int32_t method, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_blemishfix",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(center_x), Number(center_y), Number(radius), Number(amount), Number(method),
                Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Entries 6 to 11 are dog1_width, dog2_width, lower_intensity, upper_intensity, median_width
    // and fade. effect_cartoonizer_rows repeats these six at the same positions before adding its
    // own, so expectations for the whole picture can be extended for the rows.
    int32_t effect_cartoonizer(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t dog1_width,
        int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t median_width, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_cartoonizer",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(dog1_width), Number(dog2_width), Number(lower_intensity),
                Number(upper_intensity), Number(median_width), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_cinerama(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_cinerama",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Has no contrast, so overlay stands at 8 and its size at 9 and 10, one place earlier than in
    // effect_bleaching. fade follows at 11.
    int32_t effect_comicboom(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_comicboom",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Array(overlay_length, overlay),
                Number(overlay_width), Number(overlay_height), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_contours(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_contours",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    // Easy to confuse with effect_crossprocessing just below: this one has only mode at 6 and fade
    // at 7, while the other puts the floats contrast and amount in front and has mode at 8.
    int32_t effect_crossprocess(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t mode, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_crossprocess",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(mode), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_crossprocessing(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float contrast, float amount,
        int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_crossprocessing",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(contrast), Number(amount), Number(mode), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // hist_s and saturation are floats at 6 and 7, fade an integer at 8, for 11 entries.
    int32_t effect_custom_enhance(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float hist_s, float saturation,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_custom_enhance",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(hist_s), Number(saturation), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_dusk(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float vignette, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_dusk",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(vignette), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Records 16 entries: alfa, beta, saturation and noise at 6 to 9, mode at 10, the internal
    // size at 11 and 12, fade at 13. effect_fattal_luminance and effect_fattal_rows divide these
    // settings between them, so an expected list for this call does not fit either one.
    int32_t effect_fattal(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float alfa, float beta,
        float saturation, float noise, int32_t mode, int32_t internal_width, int32_t internal_height, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_fattal",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(alfa), Number(beta), Number(saturation), Number(noise), Number(mode),
                Number(internal_width), Number(internal_height), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // Seven integers run from blur at 6 to fade at 12. effect_focalzoom has the same positions,
    // with blend_mode where this one has mode, at 11.
    int32_t effect_focalsoften(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t blur, int32_t center_x,
        int32_t center_y, int32_t radius, int32_t hardness, int32_t mode, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_focalsoften",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blur), Number(center_x), Number(center_y), Number(radius), Number(hardness),
                Number(mode), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_focalzoom(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t blur, int32_t center_x,
        int32_t center_y, int32_t radius, int32_t hardness, int32_t blend_mode, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_focalzoom",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blur), Number(center_x), Number(center_y), Number(radius), Number(hardness),
                Number(blend_mode), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Has 22 parameters and four arrays, so 18 entries: the overlays stand at 9 and 12, each
    // followed by its width and height, and fade at 15. If both overlays are unnamed and equally
    // long, they get the same "tmp" text and a swap would not show; naming their addresses tells
    // them apart.
    int32_t effect_grannyspaper(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, uint32_t overlay1_length, const uint8_t* overlay1, int32_t overlay1_width,
        int32_t overlay1_height, uint32_t overlay2_length, const uint8_t* overlay2, int32_t overlay2_width,
        int32_t overlay2_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_grannyspaper",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast),
                Array(overlay1_length, overlay1), Number(overlay1_width), Number(overlay1_height),
                Array(overlay2_length, overlay2), Number(overlay2_width), Number(overlay2_height), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_halftonedots(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t radius, int32_t contrast,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_halftonedots",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(radius), Number(contrast), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // blur is an integer at 6, unsharp and saturation floats at 7 and 8, mode and fade integers at
    // 9 and 10.
    int32_t effect_hdr(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t blur, float unsharp,
        float saturation, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_hdr",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blur), Number(unsharp), Number(saturation), Number(mode), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_holgaart1(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t left, int32_t right,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_holgaart1",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(left), Number(right), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // Starts like effect_holgaart1 with left and right at 6 and 7, then adds v at 8 and an overlay
    // at 9 to 11. fade therefore stands at 12, against 8 in the shorter operation.
    int32_t effect_holgaart4(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t left, int32_t right,
        int32_t v, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_holgaart4",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(left), Number(right), Number(v), Array(overlay_length, overlay),
                Number(overlay_width), Number(overlay_height), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // v at 6 is a float here, although effect_holgaart4 and effect_motionblur have an integer
    // under that name. contrast and amount are floats too, at 7 and 8.
    int32_t effect_lomo(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float v, float contrast, float amount,
        int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_lomo",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(v), Number(contrast), Number(amount), Number(mode), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    // Gives 16 entries: distance and angle at 6 and 7, the bool colorize at 8, then hue, s, v,
    // noise and fade up to 13. hue, s and v are recorded as passed even when colorize is false, so
    // a test sees what the caller sent and not what would be used.
    int32_t effect_motionblur(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t distance, int32_t angle,
        bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_motionblur",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(distance), Number(angle), Number(colorize), Number(hue), Number(s),
                Number(v), Number(noise), Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_neoncola(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_neoncola",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    // blur_width, lower_intensity, upper_intensity and fade are all integers, at 6 to 9.
    int32_t effect_orton(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t blur_width,
        int32_t lower_intensity, int32_t upper_intensity, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_orton",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blur_width), Number(lower_intensity), Number(upper_intensity), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_pastelperfect(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
        int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_pastelperfect",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast), Array(overlay_length, overlay),
                Number(overlay_width), Number(overlay_height), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // length is a float setting of the effect, at 7, and has nothing to do with a buffer's size,
    // which is why it goes through Number and not Array. amount stands at 6, details at 8 and fade
    // at 9.
    int32_t effect_pencil(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float amount, float length,
        float details, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_pencil",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(amount), Number(length), Number(details), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    // colors is a plain integer here, at 6, though effect_blackandwhite_8 uses that name for an
    // array. details at 7 is an integer as well, while effect_pencil takes it as a float.
    int32_t effect_posterize(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t colors, int32_t details,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_posterize",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(colors), Number(details), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_sharpen_dodger(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_sharpen_dodger",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Opens with the same four entries as effect_cartoonizer, 6 to 9, and then differs: color1 and
    // color2 at 10 and 11, mode at 12, fade at 13. The colours are signed, so a set top bit gives
    // a negative number.
    int32_t effect_sketcher(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t dog1_width,
        int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t color1, int32_t color2,
        int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_sketcher",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(dog1_width), Number(dog2_width), Number(lower_intensity),
                Number(upper_intensity), Number(color1), Number(color2), Number(mode), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_sketchup(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t lines, int32_t brightness,
        int32_t contrast, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
        int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_sketchup",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(lines), Number(brightness), Number(contrast), Array(overlay_length, overlay),
                Number(overlay_width), Number(overlay_height), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_smartblur(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t max_blur, int32_t amount,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_smartblur",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(max_blur), Number(amount), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_soften(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t blur, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_soften",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blur), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // The overlay stands at 11 here, after five settings of which fade_borders at 6 and gamma at 9
    // are floats. fade_borders and fade, at 14, are separate parameters. 20 parameters leave 17
    // entries.
    int32_t effect_stenciler(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float fade_borders,
        int32_t median_width, int32_t intensity_shift, float gamma, int32_t color, uint32_t overlay_length,
        const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_stenciler",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade_borders), Number(median_width), Number(intensity_shift), Number(gamma),
                Number(color), Array(overlay_length, overlay), Number(overlay_width), Number(overlay_height),
                Number(fade), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_sunlesstan(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t mode, int32_t fade,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_sunlesstan",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(mode), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // Takes contrast at 6 before brightness at 7, the reverse of effect_contours, effect_neoncola
    // and effect_acquarello. An argument list copied from one of those would compile and still be
    // wrong, which the recorded order brings to light.
    int32_t effect_tranquil(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t contrast, int32_t brightness,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_tranquil",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(contrast), Number(brightness), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_unitedcolors(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t mode, int32_t color1,
        int32_t color2, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_unitedcolors",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(mode), Number(color1), Number(color2), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // color, radius, algorithm and fade are integers at 6 to 9. The record takes an unknown
    // algorithm number like any other, and the result still depends on answer alone.
    int32_t effect_vignette(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t color, int32_t radius,
        int32_t algorithm, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_vignette",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(color), Number(radius), Number(algorithm), Number(fade),
                Number(interruptable), Number(instanceID) });
    }
    int32_t effect_vintage(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float amount, int32_t mode,
        int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_vintage",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(amount), Number(mode), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    int32_t effect_vintage_ivory(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t fade, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_vintage_ivory",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(fade), Number(interruptable), Number(instanceID) });
    }
    // draw_round_corner is an integer at 7, so the number a caller passes is kept as it is and not
    // reduced to 0 or 1. color stands at 6 and fade at 8.
    int32_t effect_yestercolor(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t color,
        int32_t draw_round_corner, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_yestercolor",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(color), Number(draw_round_corner), Number(fade), Number(interruptable),
                Number(instanceID) });
    }
    // The _rows operations take the settings of their whole-picture counterparts and add
    // first_row, here at 11, just before interruptable. Array looks up exact addresses, so a
    // destination pointer that starts partway into a named picture is not found and is recorded by
    // its length: a 4000-byte band appears as "tmp4000".
    int32_t effect_RadialBlur_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float blurSize, float blurMinSize, float blurMaxSize, float centerXInPercent, float centerYInPercent, int32_t first_row,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_RadialBlur_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(blurSize), Number(blurMinSize), Number(blurMaxSize), Number(centerXInPercent), Number(centerYInPercent), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    // Equals effect_fishEye up to the radius at 8, then has first_row at 9, for 12 entries.
    // effect_caricature_rows and effect_bathroom2_rows follow the same layout.
    int32_t effect_fishEye_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent, float centerYInPercent, float radiusInPercent, int32_t first_row,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_fishEye_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_caricature_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent, float centerYInPercent, float radiusInPercent, int32_t first_row,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_caricature_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    int32_t effect_bathroom2_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent, float centerYInPercent, float radiusInPercent, int32_t first_row,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_bathroom2_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    // angle stays at 9 as in effect_swirled, which puts first_row at 10 and not at 9 as in
    // effect_fishEye_rows.
    int32_t effect_swirled_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float centerXInPercent, float centerYInPercent, float radiusInPercent, float angle, int32_t first_row,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_swirled_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(centerXInPercent), Number(centerYInPercent), Number(radiusInPercent), Number(angle), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    // Of the cartoonizer settings only dog1_width and dog2_width appear here, at 6 and 7, followed
    // by first_row at 8. The remaining ones are recorded by effect_cartoonizer_rows.
    int32_t effect_cartoonizer_levels(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t dog1_width, int32_t dog2_width,
        int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_cartoonizer_levels",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(dog1_width), Number(dog2_width), Number(first_row), Number(interruptable),
                Number(instanceID) });
    }
    // After the six settings shared with effect_cartoonizer come line_low at 12, line_high at 13
    // and first_row at 14, which makes 17 entries against 14. The two line values are parameters
    // of this operation alone, so a test learns from this record what the caller passed for them.
    int32_t effect_cartoonizer_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t dog1_width, int32_t dog2_width,
        int32_t lower_intensity, int32_t upper_intensity, int32_t median_width, int32_t fade, int32_t line_low,
        int32_t line_high, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_cartoonizer_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(dog1_width), Number(dog2_width), Number(lower_intensity), Number(upper_intensity),
                Number(median_width), Number(fade), Number(line_low), Number(line_high), Number(first_row),
                Number(interruptable), Number(instanceID) });
    }
    // Keeps the positions of effect_motionblur up to fade at 13 and adds first_row at 14, 17
    // entries in all.
    int32_t effect_motionblur_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t distance, int32_t angle,
        bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade, int32_t first_row,
        bool interruptable, int32_t instanceID) override
    {
        return Record("effect_motionblur_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(distance), Number(angle), Number(colorize), Number(hue), Number(s), Number(v),
                Number(noise), Number(fade), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    // picture_height at 6 is separate from the destination height at 5, and first_row follows at
    // 7. As with resizeImage_8888 there is no interruptable flag or identifier, so args.back() is
    // the row here.
    int32_t resizeImage_8888_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t picture_height,
        int32_t first_row) override
    {
        return Record("resizeImage_8888_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(picture_height), Number(first_row) });
    }
    // Carries alfa, beta, noise and mode at 6 to 9. saturation and fade are absent because
    // effect_fattal_rows takes them, and the internal size of effect_fattal has no parameter in
    // either of the two.
    int32_t effect_fattal_luminance(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float alfa, float beta, float noise,
        int32_t mode, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_fattal_luminance",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(alfa), Number(beta), Number(noise), Number(mode), Number(interruptable),
                Number(instanceID) });
    }
    // working_plane is a third array, at 8, with its size at 9 and 10. If a test has named that
    // buffer's address, the same name here and as the destination of effect_fattal_luminance shows
    // that one call's output is the other's input; unnamed, only equal byte counts hint at it.
    int32_t effect_fattal_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float saturation, int32_t fade,
        uint32_t working_plane_length, const uint8_t* working_plane, int32_t working_plane_width,
        int32_t working_plane_height, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_fattal_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(saturation), Number(fade), Array(working_plane_length, working_plane),
                Number(working_plane_width), Number(working_plane_height), Number(first_row), Number(interruptable),
                Number(instanceID) });
    }
    // Takes none of the settings of effect_pencil: first_row stands at 6 directly after the
    // images, and the list has 9 entries.
    int32_t effect_pencil_field(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, int32_t first_row, bool interruptable,
        int32_t instanceID) override
    {
        return Record("effect_pencil_field",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(first_row), Number(interruptable), Number(instanceID) });
    }
    // length and details, floats at 6 and 7, are recorded here, while amount and fade belong to
    // effect_pencil_rows. first_row is at 8.
    int32_t effect_pencil_strokes(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, float length, float details,
        int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_pencil_strokes",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Number(length), Number(details), Number(first_row), Number(interruptable),
                Number(instanceID) });
    }
    // strokes is an input array at 6 with its size at 7 and 8, ahead of amount at 9 and fade at
    // 10. 17 parameters leave 14 entries, since three lengths are folded into their arrays.
    int32_t effect_pencil_rows(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height,
        uint32_t dst_length, uint8_t* dst, int32_t dst_width, int32_t dst_height, uint32_t strokes_length,
        const uint8_t* strokes, int32_t strokes_width, int32_t strokes_height, float amount, int32_t fade,
        int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return Record("effect_pencil_rows",
            { Array(src_length, src), Number(src_width), Number(src_height), Array(dst_length, dst), Number(dst_width),
                Number(dst_height), Array(strokes_length, strokes), Number(strokes_width), Number(strokes_height),
                Number(amount), Number(fade), Number(first_row), Number(interruptable), Number(instanceID) });
    }

private:
    // The double converts implicitly to EngineArg on return. Each type used above, bool, int32_t
    // and float, fits a double exactly, so a recorded number can be compared with == as long as
    // the expected value began as the same type.
    template <class T> static EngineArg Number(T value) { return static_cast<double>(value); }

    // Runs on the calling thread while the argument list is being built, before Record takes
    // m_lock. The name is therefore fixed before a held call starts to wait: naming a buffer
    // during the hold does not change what that call records. It also means that names are to be
    // entered while no other thread is making calls.
    EngineArg Array(uint32_t length, const uint8_t* address) const
    {
        // Matches the start address only and never looks at the contents. Source and destination
        // with the same address get the same name, so work done in place is visible. A null
        // pointer is looked up like any other key.
        const auto found = m_names.find(address);
        // A name hides the length, so the size of a named array does not appear in the record. An
        // unnamed one shows nothing else: 32 bytes give "tmp32", and a null pointer with length 0
        // gives "tmp0" unless null itself was named.
        return found != m_names.end() ? found->second : "tmp" + std::to_string(length);
    }

    // The single place where calls are held, listed and answered. The steps from counting to
    // reading answer run under m_lock, apart from the sleep at the gate, so entries from several
    // threads never interleave. The caller's thread does the waiting: a test that holds calls and
    // then makes one on the only thread able to release them would wait forever.
    int32_t Record(const char* name, std::vector<EngineArg> args)
    {
        // A unique_lock and not a lock_guard, because the condition variable has to unlock and
        // relock it while the call waits.
        std::unique_lock lock(m_lock);
        // Counted before the gate, so that a call asleep there is already visible to the
        // destructor. Counting after the wait would let the engine be destroyed under it.
        ++m_inside;
        // Passes straight through when nothing is held. The condition is tested again after each
        // wake-up, so a spurious one, or the notification another call sends on leaving, does not
        // let a held call slip past.
        m_changed.wait(lock, [this] { return !m_held; });
        // Happens after the gate, so a test that finds calls empty during a hold knows nothing has
        // been recorded yet, not that nothing was called. The name is copied into a std::string
        // and the arguments are moved.
        calls.push_back({ name, std::move(args) });
        // Comes after the entry has been stored: once the count is 0, no call has anything left to
        // add to the list.
        --m_inside;
        // Held calls and the destructor sleep on the same condition variable, so notify_one might
        // wake a call and leave the destructor asleep. Sending it with m_lock still held matters
        // too: the destructor cannot leave its wait until this method has read answer and given up
        // the lock.
        m_changed.notify_all();
        return answer;
    }

    // Guards m_held, m_inside and the appends to calls. It is not recursive, so no method may call
    // Record, HoldCalls or ReleaseCalls while holding it.
    std::mutex m_lock;
    // Shared by two conditions, the gate opening for Record and the count reaching zero for the
    // destructor. That is why both senders use notify_all.
    std::condition_variable m_changed;
    // Starts open, so a test that never holds anything sees each call recorded straight away.
    bool m_held = false;
    // Counts calls between entering Record and having stored their entry, including those asleep
    // at the gate. It rises and falls once per call, so it is 0 whenever the engine is idle.
    int m_inside = 0;
    // Keyed by address alone, so naming the same address again replaces the earlier name, and a
    // buffer later allocated at the address of a freed one inherits its name. The map does not own
    // the arrays or keep them alive.
    std::map<const void*, std::string> m_names;
};

} // namespace Quorbel::Tests
