// The engine as the program calls it beside OpenCV, on one picture, one
// thread each, at 12 MP (4000 x 3000) only:
//   Public/<static>   the engine's public call (the statics interface the
//                     library's factory hands out), caller's arrays in the
//                     caller's byte order, under each instruction-level cap
//   Frame/<form>      a call frame around a core that does nothing, under
//                     each instruction-level cap: the usual frame (the
//                     source's picture, the destination's copy, both
//                     conversions), that of the statics whose core writes
//                     every destination pixel (no copy), that of the statics
//                     that run in place in the destination (no picture of
//                     the source); and the frame of the statics that work in
//                     the caller's order around a core that copies every
//                     row, the least such a core does (that frame converts
//                     nothing, so around an empty core it would time no work)
//   Box199/...        the box blur on the 199 x 199 box
//   Ref/<routine>     the OpenCV routine each is compared with, and a memcpy
//                     of the picture's bytes
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <random>
#include <vector>

#include "Filterwerk/EffectsWrapper.h"
#include "effects-engine/primitives/CallFrame.h"
#include "effects-engine/src/statics/CallerOrderFrame.h"
#include "effects-engine/src/statics/EffectsWrapperStatics.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/statics/StaticFrame.h"
#include "IsaLevels.h"

namespace Filterwerk {
namespace {

constexpr int32_t kWidth = 4000, kHeight = 3000;
constexpr uint32_t kBytes = uint32_t{kWidth} * kHeight * 4;

// Gradients with noise in blue, green, red, alpha; opaque.
const std::vector<uint8_t>& picture()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(kBytes);
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> noise(0, 31);
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                uint8_t* p = &b[(static_cast<size_t>(y) * kWidth + x) * 4];
                p[0] = static_cast<uint8_t>(x * 200 / kWidth + noise(rng));
                p[1] = static_cast<uint8_t>(y * 200 / kHeight + noise(rng));
                p[2] = static_cast<uint8_t>((x + y) * 200 / (kWidth + kHeight) + noise(rng));
                p[3] = 255;
            }
        }
        return b;
    }();
    return bytes;
}

void label(benchmark::State& state, const char* isa = nullptr)
{
    state.SetLabel(isa != nullptr ? isa : "");
    state.SetBytesProcessed(state.iterations() * int64_t{kBytes});
}

template <class Call>
void PublicCall(benchmark::State& state, Call call)
{
    const BenchIsa::Scope isa(state, 0);
    IEffectsWrapperStatics& statics = effects_wrapper_statics();
    const std::vector<uint8_t>& in = picture();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        const int32_t code = call(statics, in.data(), out.data());
        if (code != OK) {
            state.SkipWithError("the static refused the call");
            break;
        }
        benchmark::ClobberMemory();
    }
    label(state, isa.name());
}

void PublicSharpen(benchmark::State& state)
{
    PublicCall(state, [](IEffectsWrapperStatics& s, const uint8_t* in, uint8_t* out) {
        return s.effect_Sharpen(kBytes, in, kWidth, kHeight, kBytes, out, kWidth, kHeight, 0, 1.0f, 0, false, 0);
    });
}

void PublicBlackAndWhite(benchmark::State& state)
{
    PublicCall(state, [](IEffectsWrapperStatics& s, const uint8_t* in, uint8_t* out) {
        return s.effect_blackandwhite(kBytes, in, kWidth, kHeight, kBytes, out, kWidth, kHeight, 0, 0, false, 0);
    });
}

StaticCall frame_call(const uint8_t* in, uint8_t* out)
{
    StaticCall call;
    call.push(kBytes);
    call.push(in);
    call.push(kWidth);
    call.push(kHeight);
    call.push(kBytes);
    call.push(out);
    call.push(kWidth);
    call.push(kHeight);
    return call;
}

void FrameWithSpec(benchmark::State& state, const FrameSpec& spec)
{
    const BenchIsa::Scope isa(state, 0);
    const std::vector<uint8_t>& in = picture();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        StaticCall call = frame_call(in.data(), out.data());
        benchmark::DoNotOptimize(run_frame(call, spec, [](FrameImages&) { return 0; }));
        benchmark::ClobberMemory();
    }
    label(state, isa.name());
}

void FrameUsual(benchmark::State& state) { FrameWithSpec(state, FrameSpec{}); }

void FrameUnwritten(benchmark::State& state)
{
    FrameSpec spec;
    spec.start = DestinationStart::Unwritten;
    FrameWithSpec(state, spec);
}

void FrameSourceInDestination(benchmark::State& state)
{
    FrameSpec spec;
    spec.source_in_destination = true;
    FrameWithSpec(state, spec);
}

void FrameCallerOrder(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 0);
    const std::vector<uint8_t>& in = picture();
    std::vector<uint8_t> out(in.size());
    const auto copy_rows = [](const ImageView* source, const ImageView* destination, const ImageView*,
                              InterruptFlag, PixelOrder) {
        for (int32_t y = 0; y < source->height; ++y) {
            std::memcpy(destination->row(y), source->row(y), static_cast<size_t>(source->width) * 4);
        }
        return 0;
    };
    for (auto _ : state) {
        StaticCall call = frame_call(in.data(), out.data());
        if (run_in_either_order(call, copy_rows) != OK) {
            state.SkipWithError("the frame refused the call");
            break;
        }
        benchmark::ClobberMemory();
    }
    if (std::memcmp(out.data(), in.data(), in.size()) != 0) {
        state.SkipWithError("the frame's core did not reach the destination");
    }
    label(state, isa.name());
}

void Box199Engine(benchmark::State& state)
{
    const BenchIsa::Scope isa(state, 0);
    const std::vector<uint8_t>& in = picture();
    std::vector<uint8_t> out(in.size());
    const ImageView s = array_view(in.data(), kWidth, kHeight), d = array_view(out.data(), kWidth, kHeight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(box_blur(&s, &d, 0, 0, 199, 199, nullptr, 0, 1, nullptr));
        benchmark::ClobberMemory();
    }
    label(state, isa.name());
}

cv::Mat source_mat() { return cv::Mat(kHeight, kWidth, CV_8UC4, const_cast<uint8_t*>(picture().data())); }

template <class Routine>
void Reference(benchmark::State& state, Routine routine)
{
    const cv::Mat src = source_mat();
    cv::Mat dst;
    routine(src, dst); // sizes the output once
    for (auto _ : state) {
        routine(src, dst);
        benchmark::ClobberMemory();
    }
    label(state);
}

void RefSharpen(benchmark::State& state)
{
    Reference(state, [](const cv::Mat& s, cv::Mat& d) {
        static const cv::Mat k = (cv::Mat_<float>(3, 3) << -1, -1, -1, -1, 9, -1, -1, -1, -1);
        cv::filter2D(s, d, CV_8U, k, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    });
}

// The grey plane alone, and the grey written back into four channels: the
// form of the engine's result.
void RefGrey(benchmark::State& state)
{
    Reference(state, [](const cv::Mat& s, cv::Mat& d) { cv::cvtColor(s, d, cv::COLOR_BGRA2GRAY); });
}

void RefGreyFourChannels(benchmark::State& state)
{
    cv::Mat grey;
    Reference(state, [&](const cv::Mat& s, cv::Mat& d) {
        cv::cvtColor(s, grey, cv::COLOR_BGRA2GRAY);
        cv::cvtColor(grey, d, cv::COLOR_GRAY2BGRA);
    });
}

void RefBox199(benchmark::State& state)
{
    Reference(state, [](const cv::Mat& s, cv::Mat& d) {
        cv::blur(s, d, cv::Size(199, 199), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    });
}

void RefMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t>& in = picture();
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    label(state);
}

#define PUBLIC_BENCH(name, function)                                                                    \
    BENCHMARK(function)->Name(name)->ArgsProduct({BenchIsa::levels()})->ArgNames({"isa"})->Unit(      \
        benchmark::kMillisecond)->MinTime(0.3)
#define REF_BENCH(name, function) BENCHMARK(function)->Name(name)->Unit(benchmark::kMillisecond)->MinTime(0.3)

PUBLIC_BENCH("Public/Sharpen", PublicSharpen);
PUBLIC_BENCH("Public/BlackAndWhite", PublicBlackAndWhite);
PUBLIC_BENCH("Box199/Engine", Box199Engine);
PUBLIC_BENCH("Frame/Usual", FrameUsual);
PUBLIC_BENCH("Frame/Unwritten", FrameUnwritten);
PUBLIC_BENCH("Frame/SourceInDestination", FrameSourceInDestination);
PUBLIC_BENCH("Frame/CallerOrder", FrameCallerOrder);
REF_BENCH("Ref/Sharpen", RefSharpen);
REF_BENCH("Ref/Grey", RefGrey);
REF_BENCH("Ref/GreyFourChannels", RefGreyFourChannels);
REF_BENCH("Box199/OpenCV", RefBox199);
REF_BENCH("Ref/Memcpy", RefMemcpy);

} // namespace
} // namespace Filterwerk
