// The second operation families beside their closest OpenCV routines on the
// same pictures, one thread on both sides, at 12 MP (4000 x 3000) and at the
// working size (2048 x 2048).
//
// Engine2/<effect> runs the effect's core on engine images under each
// instruction-level cap (the second argument, isa); Engine2Cv/<routine> runs
// the OpenCV routine it is compared with. The pairs:
//   sharpen, emboss                      cv::filter2D 3 x 3
//   the warps                            cv::remap INTER_LINEAR
//   pyramid noise reduction              a three-level pyrDown / pyrUp pyramid
//   pixelize, coloured dots              cv::resize INTER_AREA
//   triangulation                        cv::Subdiv2D on the same points
//   oil paint                            a sliding windowed histogram (the mode
//                                        of the grey values) at the same radius
//   box-blur effects                     cv::blur
//   edge effects                         cv::Sobel
//   colour-space patterns                cv::cvtColor to HSV
//   gradient-domain HDR                  its time alone (the target is the
//                                        working size in under 2 s)
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/art/Delaunay.h"
#include "effects-engine/src/tone/HdrToneMapping.h"
#include "effects-engine/src/blur/LensBlur.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/art/LowPolyMosaic.h"
#include "effects-engine/src/noise/NoiseReduction.h"
#include "effects-engine/src/art/Painterly.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/art/Patterns.h"
#include "effects-engine/src/warp/Warps.h"
#include "IsaLevels.h"

namespace Filterwerk {
namespace {

// Registers benchmarks during static initialisation and times them later on one of two generated
// pictures. Registration stores a callable with a size index; when the library runs it, EngineCore
// or CvCore fetches the cached picture for that index, loops the callable over it, and finish adds
// the label and pixel rate. Engine cores get views onto cv::Mat pixels and OpenCV routines get the
// Mats themselves, so both sides read the same bytes. Triangulation has its own two runners
// because it works on a point list. Pictures, texture and remap maps are function statics built on
// first use, outside the timed loops.
struct Size2 {
    int32_t width, height;
};
// The position in this array is the benchmarks' size argument. A third size would also need a
// larger cache in picture(), a further index in the registration calls and a change to the map
// choice in remap_linear.
constexpr Size2 kSizes[] = {{4000, 3000}, {2048, 2048}};

// Smooth gradients, a few hard-edged discs and noise, in engine byte order.
const cv::Mat& picture(int index)
{
    // Kept until the program ends, so a picture is generated once per size and shared by
    // reference. The 12 MP one holds 4000 * 3000 * 4 = 48 million bytes. The index must be 0 or 1.
    static cv::Mat cache[2];
    cv::Mat& m = cache[index];
    if (m.empty()) {
        const Size2 s = kSizes[index];
        m.create(s.height, s.width, CV_8UC4);
        // The fixed seed gives the same noise on every run. The three draws per pixel come from
        // one sequence, so changing their number or order changes the whole picture.
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int32_t y = 0; y < s.height; ++y) {
            uint8_t* p = m.ptr<uint8_t>(y);
            for (int32_t x = 0; x < s.width; ++x) {
                // The pattern repeats every 500 pixels, with a disc of radius 150 in the middle of
                // each tile. At x = 740, y = 250, dx is -10 and dy is 0, which lies inside and
                // adds 90.
                const int dx = x % 500 - 250, dy = y % 500 - 250;
                const int disc = dx * dx + dy * dy < 150 * 150 ? 90 : 0;
                p[4 * x] = 255;
                // The sum runs from -12 to 199 + 90 + 12 = 301, so it has to saturate; a plain
                // cast would wrap bright discs round to dark values.
                p[4 * x + 1] = cv::saturate_cast<uint8_t>(x * 200 / s.width + disc + noise(rng));
                p[4 * x + 2] = cv::saturate_cast<uint8_t>(y * 200 / s.height + noise(rng));
                p[4 * x + 3] = cv::saturate_cast<uint8_t>(120 + disc - (x + y) * 60 / (s.width + s.height) + noise(rng));
            }
        }
    }
    return m;
}

const cv::Mat& texture()
{
    static cv::Mat t;
    if (t.empty()) {
        t.create(512, 512, CV_8UC4);
        // The upper bound is exclusive, so the four channels, the first byte included, hold 150 to
        // 254: a light, noisy texture.
        cv::randu(t, cv::Scalar::all(150), cv::Scalar::all(255));
    }
    return t;
}

// Makes no copy of the pixels: the view points into m, which must stay alive and keep its buffer
// while the view is in use. The const is cast away, so a write through a view of picture() would
// alter the cached input of later benchmarks. Rows come before columns in the initialiser, and the
// step is in bytes, 16000 for the 4000-pixel picture.
ImageView view_of(const cv::Mat& m)
{
    return ImageView{const_cast<uint8_t*>(m.data), m.rows, m.cols, static_cast<int32_t>(m.step)};
}

// Call it after the timing loop, when iterations() is the final count. One item is one pixel, so
// the reported rate is pixels per second and can be compared between the two sizes.
void finish(benchmark::State& state, int index, const char* isa = nullptr)
{
    const Size2 s = kSizes[index];
    state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) +
                   (isa != nullptr ? std::string(" ") + isa : std::string()));
    state.SetItemsProcessed(state.iterations() * int64_t{s.width} * s.height);
}

using Core = std::function<int32_t(const ImageView*, const ImageView*)>;

void EngineCore(benchmark::State& state, Core core)
{
    // The 1 is the position of the isa argument in the list given to ArgsProduct. The object is
    // declared first and lives to the end of the function, so it spans the loop and can still give
    // its name to finish.
    const BenchIsa::Scope isa(state, 1);
    const int index = static_cast<int>(state.range(0));
    const cv::Mat& src = picture(index);
    // The clone gives the core an output of the right size and type before timing starts, and its
    // pages have already been written, so the loop doesn't pay for first touching them.
    cv::Mat dst = src.clone();
    const ImageView s = view_of(src), d = view_of(dst);
    for (auto _ : state) {
        // Consuming the result and clobbering memory stop the optimiser from dropping a call whose
        // output isn't read again.
        benchmark::DoNotOptimize(core(&s, &d));
        benchmark::ClobberMemory();
    }
    finish(state, index, isa.name());
}

void register_engine(const std::string& name, Core core)
{
    // Registers one run per pair of size and instruction level. The order of the lists matters:
    // EngineCore reads the size as argument 0 and the level as argument 1, and ArgNames labels
    // them in the same order.
    benchmark::RegisterBenchmark(("Engine2/" + name).c_str(), EngineCore, core)
        ->ArgsProduct({{0, 1}, BenchIsa::levels()})
        ->ArgNames({"size", "isa"})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
}

using CvRoutine = std::function<void(const cv::Mat&, cv::Mat&)>;

// Unlike EngineCore, the routine allocates its own output. The Mat is kept between iterations, so
// OpenCV reuses the buffer as long as size and type stay the same; scratch Mats local to a routine
// are allocated again on each call and count towards its time.
void CvCore(benchmark::State& state, CvRoutine routine)
{
    const int index = static_cast<int>(state.range(0));
    const cv::Mat& src = picture(index);
    cv::Mat dst;
    // This call also builds whatever a routine keeps in statics, such as the filter2D kernel and
    // the fish-eye map, before the clock starts.
    routine(src, dst);  // warm up and size the output
    for (auto _ : state) {
        routine(src, dst);
        benchmark::ClobberMemory();
    }
    finish(state, index);
}

void register_cv(const std::string& name, CvRoutine routine)
{
    benchmark::RegisterBenchmark(("Engine2Cv/" + name).c_str(), CvCore, routine)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
}

// The fish-eye's mapping as an OpenCV map, so that remap does the same work
// of sampling every pixel bilinearly.
cv::Mat fisheye_map(const cv::Mat& src)
{
    cv::Mat map(src.size(), CV_32FC2);
    // The lens radius is 40 % of the shorter side: 1200 for 4000 x 3000 and 819.2 for 2048 x 2048.
    const float cx = src.cols / 2.0f, cy = src.rows / 2.0f, R = std::min(src.cols, src.rows) * 0.4f;
    for (int y = 0; y < src.rows; ++y) {
        for (int x = 0; x < src.cols; ++x) {
            const float dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
            // Inside the lens the sampling distance is r * r / R, which enlarges the centre: at 12
            // MP a pixel 600 from the centre reads from 300. At r = R the factor reaches 1, so the
            // mapping joins the untouched outside without a step.
            const float k = r < R && r > 0 ? (r / R) : 1.0f;
            map.at<cv::Vec2f>(y, x) = cv::Vec2f(cx + dx * k, cy + dy * k);
        }
    }
    return map;
}

// The points the low-poly effect would triangulate on the picture.
std::vector<float> feature_points(const cv::Mat& src, int count)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> ux(0.0f, src.cols - 1.0f), uy(0.0f, src.rows - 1.0f);
    std::vector<float> pts;
    for (int i = 0; i < count; ++i) {
        pts.push_back(std::floor(ux(rng)));
        pts.push_back(std::floor(uy(rng)));
    }
    return pts;
}

void EngineTriangulate(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    const cv::Mat& src = picture(index);
    const std::vector<float> pts = feature_points(src, 200000);
    for (auto _ : state) {
        // The point count is half the vector's length, 400000 / 2 = 200000, since each point takes
        // two floats.
        benchmark::DoNotOptimize(triangulate(0, 0, float(src.cols), float(src.rows), pts.data(),
                                             static_cast<int32_t>(pts.size() / 2)));
    }
    finish(state, index);
}

void CvSubdiv2D(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    const cv::Mat& src = picture(index);
    const std::vector<float> pts = feature_points(src, 200000);
    // The conversion to OpenCV's point type stays outside the loop, so only the triangulation
    // itself is timed.
    std::vector<cv::Point2f> cv_pts;
    for (size_t i = 0; i < pts.size(); i += 2) {
        cv_pts.emplace_back(pts[i], pts[i + 1]);
    }
    for (auto _ : state) {
        // Built afresh in each iteration because insert adds to the existing subdivision; a reused
        // object would find all the points already there. The rectangle must contain every point,
        // as insert raises an error for one outside.
        cv::Subdiv2D subdiv(cv::Rect(0, 0, src.cols, src.rows));
        subdiv.insert(cv_pts);
        std::vector<cv::Vec6f> triangles;
        subdiv.getTriangleList(triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    finish(state, index);
}

// The baseline of the oil paint: the mode of the grey values in the same
// 10 x 10 window around every pixel, kept in a histogram that slides along
// the row (one column in, one out) instead of being rebuilt.
void windowed_histogram_mode(const cv::Mat& s, cv::Mat& d)
{
    cv::Mat grey;
    cv::cvtColor(s, grey, cv::COLOR_BGRA2GRAY);
    d.create(s.size(), CV_8UC4);
    const int r = 5;
    for (int y = 0; y < s.rows; ++y) {
        // The window covers rows y - 5 to y + 4, cut off at the picture's edges: row 0 sees only
        // rows 0 to 4. These bounds stay fixed along a row, so a column is removed with exactly
        // the pixels it was added with.
        const int y0 = std::max(0, y - r), y1 = std::min(s.rows, y + r);
        int hist[256] = {};
        auto column = [&](int x, int sign) {
            for (int yy = y0; yy < y1; ++yy) {
                hist[grey.at<uint8_t>(yy, x)] += sign;
            }
        };
        // Loads columns 0 to 4, the window of x = 0, whose left half lies outside the picture.
        for (int x = 0; x < std::min(r, s.cols); ++x) {
            column(x, 1);
        }
        for (int x = 0; x < s.cols; ++x) {
            // Column x + 4 enters here. x = 0 is left out because its column 4 was counted in the
            // loop above; counting it twice would leave a remainder in the histogram for the rest
            // of the row.
            if (x + r - 1 < s.cols && x > 0) {
                column(x + r - 1, 1);
            }
            // Column x - 6 has just left the window. The first removal is at x = 6, where column 0
            // goes and columns 1 to 10 remain.
            if (x - r - 1 >= 0) {
                column(x - r - 1, -1);
            }
            int best = 0;
            for (int v = 1; v < 256; ++v) {
                // The strict comparison settles ties in favour of the darker value: with 30 pixels
                // each at 40 and 90, the result is 40.
                best = hist[v] > hist[best] ? v : best;
            }
            d.at<cv::Vec4b>(y, x) = cv::Vec4b(255, static_cast<uint8_t>(best), static_cast<uint8_t>(best),
                                              static_cast<uint8_t>(best));
        }
    }
}

int register_all()
{
    // Static because the lambdas use the kernels without capturing them and run long after this
    // function has returned. These weights sum to 1, so flat areas keep their value.
    static const int32_t kSharpen[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
    // The weights sum to 0, so a flat area convolves to 0 and only the difference along the
    // diagonal remains: 120 at the lower right and 100 at the upper left give 20.
    static const int32_t kEmboss[9] = {-1, 0, 0, 0, 0, 0, 0, 0, 1};
    const ImageView tex = view_of(texture());
    // The lambdas below capture a pointer to this view, so it must outlive register_all. Its
    // pixels belong to the static Mat in texture(), which stays in place as well.
    static ImageView overlay;
    overlay = tex;
    const ImageView* o = &overlay;

    // 3 x 3 convolutions
    register_engine("Sharpen", [](auto s, auto d) { return convolve3x3(s, d, kSharpen, 0, 0, 1.0f); });
    register_engine("Emboss", [](auto s, auto d) { return convolve3x3(s, d, kEmboss, 128, 0, 1.0f); });
    register_cv("filter2D_3x3", [](const cv::Mat& s, cv::Mat& d) {
        static const cv::Mat k = (cv::Mat_<float>(3, 3) << -1, -1, -1, -1, 9, -1, -1, -1, -1);
        cv::filter2D(s, d, CV_8U, k, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    });

    // warps
    register_engine("FishEye", [](auto s, auto d) { return apply_effect_fisheye(s, d, 50, 50, 80, nullptr); });
    register_engine("Caricature", [](auto s, auto d) { return apply_effect_caricature(s, d, 50, 50, 80, nullptr); });
    register_engine("Swirl", [](auto s, auto d) { return apply_effect_swirled(s, d, 50, 50, 80, 2.0f, nullptr); });
    register_engine("Water", [](auto s, auto d) { return apply_effect_water(s, d, 0.5f, 0.5f, 0.8f, 1.0f, 0.0f); });
    register_engine("Bathroom1", [](auto s, auto d) { return apply_effect_bathroom1(s, d); });
    register_engine("Bathroom2", [](auto s, auto d) { return apply_effect_bathroom2(s, d, 50, 50, 60); });
    register_engine("CylinderMirror", [](auto s, auto d) { return apply_effect_cylindermirror(s, d); });
    register_engine("Mirrors", [](auto s, auto d) { return apply_effect_mirrors(s, d, 0, 0, 20); });
    register_engine("TinyPlanet", [](auto s, auto d) { return apply_effect_tiny_planet(s, d, 1.0f, 30, nullptr); });
    register_engine("ShearStrokes", [](auto s, auto d) { return apply_effect_shear(s, d, 0, 0, 40, 1, nullptr); });
    register_engine("ShearJitter", [](auto s, auto d) { return apply_effect_shear(s, d, 4, 0, 0, 2, nullptr); });
    register_cv("remap_linear", [](const cv::Mat& s, cv::Mat& d) {
        static cv::Mat maps[2];
        // One map per size, chosen by width: 4000 takes the first slot and any other width the
        // second. Each is computed on the first call for its size, which is CvCore's warm-up.
        cv::Mat& map = maps[s.cols == 4000 ? 0 : 1];
        if (map.empty()) {
            map = fisheye_map(s);
        }
        cv::remap(s, d, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    });

    // noise reduction
    register_engine("NoiseReduction", [](auto s, auto d) {
        return apply_pyramid_noisereduction(s, d, 0.02f, 0.05f, 0.0f, 0.0f, 0.0f, 0, nullptr);
    });
    register_cv("pyramid_3_levels", [](const cv::Mat& s, cv::Mat& d) {
        cv::Mat c;
        cv::cvtColor(s, c, cv::COLOR_BGRA2BGR);
        // Signed 16-bit values are needed because the detail layers below are differences and can
        // be negative.
        c.convertTo(c, CV_16SC3);
        cv::Mat levels[4] = {c};
        for (int k = 1; k < 4; ++k) {
            cv::pyrDown(levels[k - 1], levels[k]);
        }
        cv::Mat up = levels[3];
        for (int k = 3; k >= 1; --k) {
            cv::Mat bigger;
            // The target size is passed explicitly because doubling doesn't restore an odd size.
            // The sizes here halve evenly three times, 4000 x 3000 down to 500 x 375.
            cv::pyrUp(up, bigger, levels[k - 1].size());
            cv::Mat detail;
            cv::Mat raw_up;
            cv::pyrUp(levels[k], raw_up, levels[k - 1].size());
            // The detail is what a level loses when it is replaced by its enlarged smaller
            // neighbour. Adding it to the enlarged running result carries the reconstruction up
            // one level, from the coarsest to full size.
            cv::subtract(levels[k - 1], raw_up, detail);
            cv::add(bigger, detail, up);
        }
        up.convertTo(d, CV_8UC3);
    });

    // blocks and cells
    register_engine("Pixelize8", [](auto s, auto d) { return apply_effect_pixelize(s, d, 8, nullptr); });
    register_engine("ColoredDots", [](auto s, auto d) {
        return apply_effect_colored_dots(s, d, 1.0f, true, 0, 0, 0, 0, 0, nullptr);
    });
    register_cv("resize_area_8", [](const cv::Mat& s, cv::Mat& d) {
        cv::Mat small;
        // Both sizes divide evenly by 8, so each small pixel is the mean of a whole 8 x 8 block:
        // 500 x 375 blocks at 12 MP, 256 x 256 at the working size. The nearest-neighbour resize
        // then spreads each mean back over its block.
        cv::resize(s, small, cv::Size(s.cols / 8, s.rows / 8), 0, 0, cv::INTER_AREA);
        cv::resize(small, d, s.size(), 0, 0, cv::INTER_NEAREST);
    });

    // triangulation and the mosaic
    benchmark::RegisterBenchmark("Engine2/Triangulate200k", EngineTriangulate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Engine2Cv/Subdiv2D200k", CvSubdiv2D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    register_engine("Polygonize", [](auto s, auto d) { return apply_effect_polygonize(s, d, 20.0f, 0, nullptr); });

    // oil paint
    register_engine("Oil", [](auto s, auto d) { return apply_effect_oil(s, d, 1.0f, 0, nullptr); });
    register_cv("windowed_histogram_mode", windowed_histogram_mode);

    // box blurs
    register_engine("Soften", [](auto s, auto d) { return apply_effect_soften(s, d, 10, 0, nullptr); });
    register_engine("SmartBlur", [](auto s, auto d) { return apply_effect_smartblur(s, d, 9, 50, 0, nullptr); });
    register_engine("Orton", [](auto s, auto d) { return apply_effect_orton(s, d, 3, 0, 255, 0, nullptr); });
    // The look as the effect page runs it: a window of 9 % of the shorter
    // side (271 rows at 12 MP, past the 16-bit sums) and its default fade.
    register_engine("OrtonLook", [](auto s, auto d) { return apply_effect_orton(s, d, 9, 32, 192, 45, nullptr); });
    register_engine("FocalSoften", [](auto s, auto d) {
        return apply_effect_focalsoften(s, d, 20, 50, 50, 40, 50, 1, 0, nullptr);
    });
    register_engine("FocalZoom", [](auto s, auto d) {
        return apply_effect_focalzoom(s, d, 20, 1000, 1000, 40, 50, 0, 0, nullptr);
    });
    register_engine("RadialBlur", [](auto s, auto d) { return apply_effect_radialblur(s, d, 15, 0, 30, 50, 50, nullptr); });
    register_engine("MotionBlur", [](auto s, auto d) {
        return apply_effect_motionblur(s, d, 10, 20, false, 0, 0, 0, 5, 0, nullptr);
    });
    register_engine("HdrLook", [](auto s, auto d) { return apply_effect_hdr(s, d, 10, 0.5f, 0.3f, 0, 0, nullptr); });
    // the HDR looks' own settings, both forms
    register_engine("HdrLook1", [](auto s, auto d) { return apply_effect_hdr(s, d, 23, 0.9f, 0.0f, 1, 0, nullptr); });
    register_engine("HdrLook2", [](auto s, auto d) { return apply_effect_hdr(s, d, 23, 0.9f, 0.0f, 2, 0, nullptr); });
    register_engine("LensBlur", [](auto s, auto d) { return apply_effect_lens_blur(s, d, 0, 30, 0, 30, 0, 3, nullptr); });
    register_engine("Halftone", [](auto s, auto d) { return apply_effect_halftonedots(s, d, 30, 40, 0, nullptr); });
    register_engine("Posterize", [](auto s, auto d) { return apply_effect_posterize(s, d, 8, 80, 0, nullptr); });
    register_cv("blur_2_passes", [](const cv::Mat& s, cv::Mat& d) {
        // The window grows with the width and is always odd, so it has a centre pixel. Integer
        // division comes first: 40000 / 1250 = 32 gives 65 at 12 MP, and 20480 / 1250 = 16 gives
        // 33 at the working size.
        const int k = (10 * s.cols / 1250) * 2 + 1;
        cv::blur(s, d, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(d, d, cv::Size(k, k), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    });

    // edge effects
    register_engine("Cartoonizer", [](auto s, auto d) { return apply_effect_cartoonizer(s, d, 2, 6, 0, 255, 5, 0, nullptr); });
    register_engine("Sketcher", [](auto s, auto d) {
        return apply_effect_sketcher(s, d, 2, 6, 100, 255, 0x202060, 0xF0E0C0, 0, 0, nullptr);
    });
    register_engine("Contours", [](auto s, auto d) { return apply_effect_contours(s, d, 60, 50, 50, 0, nullptr); });
    register_engine("NeonCola", [](auto s, auto d) { return apply_effect_neoncola(s, d, 60, 80, 50, 0, nullptr); });
    register_engine("Acquarello", [](auto s, auto d) { return apply_effect_acquarello(s, d, 20, 55, 50, 0, nullptr); });
    register_engine("Bleaching", [o](auto s, auto d) { return apply_effect_bleaching(s, d, 20, 70, 50, o, 0, nullptr); });
    register_engine("ComicBoom", [o](auto s, auto d) { return apply_effect_comicboom(s, d, 30, 50, o, 0, nullptr); });
    register_engine("GrannysPaper", [o](auto s, auto d) {
        return apply_effect_grannyspaper(s, d, 20, 60, 50, o, o, 0, nullptr);
    });
    register_engine("PastelPerfect", [o](auto s, auto d) {
        return apply_effect_pastelperfect(s, d, 20, 50, 50, o, 0, nullptr);
    });
    register_engine("Sketchup", [o](auto s, auto d) { return apply_effect_sketchup(s, d, 30, 50, 50, o, 0, nullptr); });
    register_engine("Stenciler", [o](auto s, auto d) {
        return apply_effect_stenciler(s, d, 0.4f, 2, 60, 1.5f, 0x802020, o, 0, nullptr);
    });
    // The stencil look as the page first shows it (a median window of 9 at 12 MP).
    register_engine("StencilerPage", [o](auto s, auto d) {
        return apply_effect_stenciler(s, d, 1.0f, 3, 128, 0.3f, 0xBB5500, o, 30, nullptr);
    });
    register_engine("Pencil", [](auto s, auto d) { return apply_effect_pencil(s, d, 2.0f, 0.02f, 0.3f, 0, nullptr); });
    register_cv("grey_sobel", [](const cv::Mat& s, cv::Mat& d) {
        cv::Mat grey, gx, gy;
        cv::cvtColor(s, grey, cv::COLOR_BGRA2GRAY);
        // A 3 x 3 Sobel on 8-bit input reaches 4 * 255 = 1020 in either direction, so the
        // gradients need signed 16 bits. The weighted sum of their absolute values then saturates
        // to 8 bits: 200 and 100 give 255.
        cv::Sobel(grey, gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
        cv::Sobel(grey, gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
        cv::addWeighted(cv::abs(gx), 1, cv::abs(gy), 1, 0, d, CV_8U);
    });

    // colour patterns
    register_engine("ColorGrid", [](auto s, auto d) { return apply_effect_color_grid(s, d, 94, 40, 50, 0, nullptr); });
    register_engine("PopArt", [](auto s, auto d) { return apply_effect_popart(s, d, 0, 90, 180, 270, 20, nullptr); });
    register_engine("PopArt2", [](auto s, auto d) { return apply_effect_popart2(s, d, 0, 90, 180, 270, 20, 35, nullptr); });
    register_engine("UnitedColors", [](auto s, auto d) {
        return apply_effect_unitedcolors(s, d, 0, 0xF0D020, 0x203080, 0, nullptr);
    });
    register_cv("cvtColor_hsv", [](const cv::Mat& s, cv::Mat& d) {
        cv::Mat bgr;
        // The HSV conversion takes three channels, so the fourth is dropped first and that step is
        // part of the measured time.
        cv::cvtColor(s, bgr, cv::COLOR_BGRA2BGR);
        cv::cvtColor(bgr, d, cv::COLOR_BGR2HSV_FULL);
    });

    // gradient-domain HDR: the solve at the picture's size
    register_engine("Fattal", [](auto s, auto d) {
        return apply_effect_fattal(s, d, 0.1f, 0.85f, 1.0f, 0.0f, 1, 0, 0, 0, nullptr);
    });
    register_engine("FattalWorkingSize1024", [](auto s, auto d) {
        return apply_effect_fattal(s, d, 0.1f, 0.85f, 1.0f, 0.0f, 1, 1024, 1024, 0, nullptr);
    });
    // the look's own call: a working width of 512 at the picture's aspect
    register_engine("FattalLook", [](auto s, auto d) {
        // The working height follows from the picture's aspect with integer division: 3000 * 512 /
        // 4000 = 384, and 512 for the square picture.
        return apply_effect_fattal(s, d, 0.1f, 0.9f, 1.0f, 0.0f, 1, 512, s->height * 512 / s->width, 0, nullptr);
    });
    return 0;
}

// Initialising this constant is what runs the registration, before the library looks up which
// benchmarks to run; register_all returns an int only to make that possible. The texture is filled
// at this point, while the pictures wait for the first benchmark that asks for them.
const int kRegistered = register_all();

}  // namespace
}  // namespace Filterwerk
