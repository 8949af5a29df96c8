// engine2_gallery <picture> <texture> <output folder>
//
// Runs every effect of the second operation families once on the picture
// (textures for the paper looks come from the second file) and writes one PNG
// per effect into the folder, named <family>_<effect>.png. A tool for looking
// at the results by eye; it is not part of the engine.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/tone/HdrToneMapping.h"
#include "effects-engine/src/blur/LensBlur.h"
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/art/LowPolyMosaic.h"
#include "effects-engine/src/noise/NoiseReduction.h"
#include "effects-engine/src/art/Painterly.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/art/Patterns.h"
#include "effects-engine/src/warp/Warps.h"

using namespace Filterwerk;

namespace {

// An engine image (alpha, red, green, blue) held in an OpenCV matrix.
struct EngineImage {
    // A cv::Mat copy shares its pixels, so copying an EngineImage does not duplicate the picture;
    // clone() is needed for that.
    cv::Mat mat;
    // The view only points into mat and must not outlive it. ImageView takes the height before the
    // width, and step is the row length in bytes, padding included.
    ImageView view() const { return ImageView{mat.data, mat.rows, mat.cols, static_cast<int32_t>(mat.step)}; }
};

// Reads a picture, scales it to the given width with its proportions kept and reorders it for the
// engine. A file that cannot be read gives an EngineImage with an empty mat, which main checks
// for.
EngineImage load(const std::string& path, int width)
{
    cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
    if (bgr.empty()) {
        return {};
    }
    // Worked out before the resize replaces bgr, and multiplied before dividing so that integer
    // division does not drop the ratio: 4000 x 3000 at width 640 gives 3000 * 640 / 4000 = 480.
    const int height = bgr.rows * width / bgr.cols;
    cv::resize(bgr, bgr, cv::Size(width, height), 0, 0, cv::INTER_AREA);
    cv::Mat bgra;
    // The file is read without alpha; this conversion adds a fourth channel set to 255, so the
    // engine gets an opaque picture.
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    cv::Mat argb(bgra.size(), CV_8UC4);
    // Pairs of source and target channel: alpha 3 to 0, red 2 to 1, green 1 to 2, blue 0 to 3.
    const int order[] = {3, 0, 2, 1, 1, 2, 0, 3};  // engine byte k := BGRA byte order
    cv::mixChannels(&bgra, 1, &argb, 1, order, 4);
    return {argb};
}

// Undoes the channel order of load, because imwrite expects blue first and alpha last. The image
// itself is left as it was, since the swap goes into a new matrix.
void save(const EngineImage& image, const std::filesystem::path& file)
{
    cv::Mat bgra(image.mat.size(), CV_8UC4);
    const int order[] = {0, 3, 1, 2, 2, 1, 3, 0};
    cv::mixChannels(&image.mat, 1, &bgra, 1, order, 4);
    cv::imwrite(file.string(), bgra);
}

}  // namespace

// Returns 2 for a wrong command line, 1 when an input cannot be read or at least one effect
// reports an error, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <picture> <texture> <output folder>\n", argv[0]);
        return 2;
    }
    const EngineImage picture = load(argv[1], 640);
    const EngineImage texture = load(argv[2], 512);
    if (picture.mat.empty() || texture.mat.empty()) {
        std::fprintf(stderr, "cannot read the pictures\n");
        return 1;
    }
    const std::filesystem::path folder = argv[3];
    // An existing folder is fine here, and its pictures of the same names are overwritten. A
    // folder that cannot be created throws.
    std::filesystem::create_directories(folder);
    // The paper effects capture a pointer to this view, so it and texture have to live until the
    // loop below has finished.
    const ImageView tex_view = texture.view();
    const ImageView* tex = &tex_view;

    using Core = std::function<int32_t(const ImageView*, const ImageView*)>;
    // Each entry pairs a name with a lambda that fixes the settings, which brings effects with
    // differing parameter lists to the one Core signature. The name becomes both the file name and
    // the label on the sheet, so it must be unique: a second entry of the same name would
    // overwrite the first one's PNG.
    const std::vector<std::pair<std::string, Core>> effects = {
        {"lineart_cartoon", [](auto s, auto d) { return apply_effect_cartoonizer(s, d, 2, 6, 0, 255, 5, 0, nullptr); }},
        {"lineart_sketch_grey", [](auto s, auto d) {
             return apply_effect_sketcher(s, d, 2, 6, 100, 255, 0, 0xFFFFFF, 1, 0, nullptr);
         }},
        {"lineart_sketch_colour", [](auto s, auto d) {
             return apply_effect_sketcher(s, d, 2, 6, 100, 255, 0x202060, 0xF0E0C0, 0, 0, nullptr);
         }},
        {"lineart_contours", [](auto s, auto d) { return apply_effect_contours(s, d, 60, 50, 50, 0, nullptr); }},
        {"lineart_neon", [](auto s, auto d) { return apply_effect_neoncola(s, d, 60, 80, 50, 0, nullptr); }},
        {"paper_acquarello", [](auto s, auto d) { return apply_effect_acquarello(s, d, 20, 55, 50, 0, nullptr); }},
        {"paper_bleaching", [tex](auto s, auto d) { return apply_effect_bleaching(s, d, 20, 70, 50, tex, 0, nullptr); }},
        {"paper_comicboom", [tex](auto s, auto d) { return apply_effect_comicboom(s, d, 30, 50, tex, 0, nullptr); }},
        {"paper_grannyspaper", [tex](auto s, auto d) {
             // This effect takes two textures; the tool has just one, so it is passed for both.
             return apply_effect_grannyspaper(s, d, 20, 60, 50, tex, tex, 0, nullptr);
         }},
        {"paper_pastel", [tex](auto s, auto d) { return apply_effect_pastelperfect(s, d, 20, 50, 50, tex, 0, nullptr); }},
        {"paper_sketchup", [tex](auto s, auto d) { return apply_effect_sketchup(s, d, 30, 50, 50, tex, 0, nullptr); }},
        {"paper_stencil", [tex](auto s, auto d) {
             return apply_effect_stenciler(s, d, 0.4f, 2, 60, 1.5f, 0x802020, tex, 0, nullptr);
         }},
        {"patterns_halftone", [](auto s, auto d) { return apply_effect_halftonedots(s, d, 30, 40, 0, nullptr); }},
        {"patterns_dots", [](auto s, auto d) {
             return apply_effect_colored_dots(s, d, 3.0f, true, 0, 0, 20, 0x101010, 0, nullptr);
         }},
        {"patterns_colorgrid", [](auto s, auto d) { return apply_effect_color_grid(s, d, 94, 40, 50, 0, nullptr); }},
        {"patterns_popart", [](auto s, auto d) { return apply_effect_popart(s, d, 0, 90, 180, 270, 20, nullptr); }},
        {"patterns_popart2", [](auto s, auto d) { return apply_effect_popart2(s, d, 0, 90, 180, 270, 20, 35, nullptr); }},
        {"patterns_united", [](auto s, auto d) { return apply_effect_unitedcolors(s, d, 0, 0xF0D020, 0x203080, 0, nullptr); }},
        {"patterns_pixelize", [](auto s, auto d) { return apply_effect_pixelize(s, d, 12, nullptr); }},
        {"painterly_pencil", [](auto s, auto d) { return apply_effect_pencil(s, d, 2.0f, 0.02f, 0.3f, 0, nullptr); }},
        {"painterly_oil", [](auto s, auto d) { return apply_effect_oil(s, d, 1.0f, 0, nullptr); }},
        {"painterly_posterize", [](auto s, auto d) { return apply_effect_posterize(s, d, 8, 80, 0, nullptr); }},
        {"lowpoly_polygonize", [](auto s, auto d) { return apply_effect_polygonize(s, d, 40.0f, 0, nullptr); }},
        {"lensblur_octagon", [](auto s, auto d) { return apply_effect_lens_blur(s, d, 0, 30, 0, 24, 0, 3, nullptr); }},
        {"lensblur_triangle", [](auto s, auto d) { return apply_effect_lens_blur(s, d, 0, 30, 0, 24, 2, 3, nullptr); }},
        {"noise_pyramid", [](auto s, auto d) {
             return apply_pyramid_noisereduction(s, d, 0.02f, 0.05f, 0.0f, 0.0f, 0.0f, 0, nullptr);
         }},
        {"warps_caricature", [](auto s, auto d) { return apply_effect_caricature(s, d, 50, 50, 80, nullptr); }},
        {"warps_fisheye", [](auto s, auto d) { return apply_effect_fisheye(s, d, 50, 50, 80, nullptr); }},
        {"warps_swirl", [](auto s, auto d) { return apply_effect_swirled(s, d, 50, 50, 80, 3.0f, nullptr); }},
        {"warps_water", [](auto s, auto d) { return apply_effect_water(s, d, 0.5f, 0.5f, 0.8f, 1.0f, 0.0f); }},
        {"warps_bathroom1", [](auto s, auto d) { return apply_effect_bathroom1(s, d); }},
        {"warps_bathroom2", [](auto s, auto d) { return apply_effect_bathroom2(s, d, 50, 50, 60); }},
        {"warps_cylinder", [](auto s, auto d) { return apply_effect_cylindermirror(s, d); }},
        {"warps_mirrors", [](auto s, auto d) { return apply_effect_mirrors(s, d, 0, 0, 0); }},
        {"warps_tinyplanet", [](auto s, auto d) { return apply_effect_tiny_planet(s, d, 1.0f, 30, nullptr); }},
        {"warps_shear_cross", [](auto s, auto d) { return apply_effect_shear(s, d, 0, 0, 40, 1, nullptr); }},
        {"warps_shear_lines", [](auto s, auto d) { return apply_effect_shear(s, d, 1, 45, 40, 1, nullptr); }},
        {"warps_shear_jitter", [](auto s, auto d) { return apply_effect_shear(s, d, 4, 0, 0, 2, nullptr); }},
        {"hdr_fattal", [](auto s, auto d) {
             return apply_effect_fattal(s, d, 0.1f, 0.85f, 1.0f, 0.0f, 1, 0, 0, 0, nullptr);
         }},
        {"blurs_soften", [](auto s, auto d) { return apply_effect_soften(s, d, 10, 0, nullptr); }},
        {"blurs_smartblur", [](auto s, auto d) { return apply_effect_smartblur(s, d, 9, 50, 0, nullptr); }},
        {"blurs_orton", [](auto s, auto d) { return apply_effect_orton(s, d, 3, 0, 255, 0, nullptr); }},
        {"blurs_focalsoften", [](auto s, auto d) {
             return apply_effect_focalsoften(s, d, 20, 50, 50, 40, 50, 1, 0, nullptr);
         }},
        {"blurs_focalzoom", [](auto s, auto d) {
             return apply_effect_focalzoom(s, d, 20, 320, 200, 40, 50, 0, 0, nullptr);
         }},
        {"blurs_radial", [](auto s, auto d) { return apply_effect_radialblur(s, d, 15, 0, 30, 50, 50, nullptr); }},
        {"blurs_motion", [](auto s, auto d) {
             return apply_effect_motionblur(s, d, 30, 20, false, 0, 0, 0, 5, 0, nullptr);
         }},
        {"blurs_hdr", [](auto s, auto d) { return apply_effect_hdr(s, d, 10, 0.5f, 0.3f, 0, 0, nullptr); }},
        {"blurs_sharpen", [](auto s, auto d) {
             // The weights sum to 9 - 8 = 1, so flat areas keep their value while differences
             // grow: a centre of 110 among neighbours of 100 becomes 990 - 800 = 190.
             static const int32_t k[9] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
             return convolve3x3(s, d, k, 0, 0, 1.0f);
         }},
        {"blurs_emboss", [](auto s, auto d) {
             // The weights sum to 0, so a flat area cancels out and just the difference between
             // two opposite corners remains.
             static const int32_t k[9] = {-1, 0, 0, 0, 0, 0, 0, 0, 1};
             return convolve3x3(s, d, k, 128, 0, 2.0f);
         }},
    };
    // A failing effect is counted and reported, but the run goes on so that the others still get
    // their pictures.
    int failures = 0;
    // A contact sheet of every result, four to a row, for a quick look.
    const int cell_w = 320, cell_h = picture.mat.rows * cell_w / picture.mat.cols + 18, per_row = 4;
    // Rounds the row count up so that a partly filled last row has room: 49 effects need (49 + 3)
    // / 4 = 13 rows.
    cv::Mat sheet(cell_h * static_cast<int>((effects.size() + per_row - 1) / per_row), cell_w * per_row, CV_8UC3,
                  cv::Scalar(40, 40, 40));
    int index = 0;
    for (const auto& [name, core] : effects) {
        // A deep copy gives the effect an output of the right size and keeps picture untouched for
        // the next one. Where an effect fails without writing, the saved PNG therefore shows the
        // input.
        EngineImage out{picture.mat.clone()};
        const ImageView src = picture.view();
        const ImageView dst = out.view();
        const int32_t code = core(&src, &dst);
        if (code != 0) {
            std::fprintf(stderr, "%s: result %d\n", name.c_str(), code);
            ++failures;
        }
        save(out, folder / (name + ".png"));
        // Reading the PNG back yields three channels in OpenCV's order, the type of the sheet, and
        // shows what was really written to disk.
        cv::Mat bgr = cv::imread((folder / (name + ".png")).string(), cv::IMREAD_COLOR);
        cv::resize(bgr, bgr, cv::Size(cell_w, cell_h - 18), 0, 0, cv::INTER_AREA);
        // Index 5 with cells of 320 x 258 lands in column 1, row 1: x = 320 and y = 258 + 18 =
        // 276, just below its label strip.
        const cv::Rect cell((index % per_row) * cell_w, (index / per_row) * cell_h + 18, cell_w, cell_h - 18);
        // Size and type must match the cell exactly; otherwise copyTo would allocate a new matrix
        // for the temporary and leave the sheet unchanged.
        bgr.copyTo(sheet(cell));
        // The point is the left end of the text's baseline, so 5 pixels above the picture puts the
        // name inside the label strip.
        cv::putText(sheet, name, cv::Point(cell.x + 4, cell.y - 5), cv::FONT_HERSHEY_SIMPLEX, 0.45,
                    cv::Scalar(255, 255, 255), 1);
        ++index;
    }
    cv::imwrite((folder / "_sheet.png").string(), sheet);
    std::printf("%zu pictures in %s\n", effects.size(), folder.c_str());
    return failures == 0 ? 0 : 1;
}
