#include "effects-core/EfectCategoris.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Quorbel {

namespace {

struct Element {
    const char* title;
    const char* textKey;
};

using RawCategory = std::vector<Element>;

const std::array<RawCategory, 7> kCatalogue{{
    {
        {"FX", "effect_none"},
        {"None", "effect_none"},
        {"Light Cross", "effect_light_cross"},
        {"B&W", "effect_bw"},
        {"Twilight", "effect_twilight"},
        {"Seafoam", "effect_seafoam"},
        {"Dodger", "effect_dodger"},
        {"Drama", "effect_drama"},
        {"Retro", "effect_retro"},
        {"Cinerama", "effect_cinerama"},
        {"Warm Amber", "effect_warming_amber"},
        {"Warm Color", "effect_warm_color"},
        {"Sunny", "effect_sunny"},
        {"Film", "effect_film"},
        {"Film B&W", "effect_film_bw"},
        {"Vintage", "effect_vintage"},
        {"Vintage Ivory", "effect_vintage_ivory"},
        {"Lomo", "effect_lomo"},
        {"Orton", "effect_orton"},
        {"Crisp", "effect_crisp"},
        {"Vibrant", "effect_vibrant"},
        {"Crossprocess", "effect_cross_process"},
        {"Crossprocessing", "effect_cross_processing"},
        {"Sepia", "effect_sepia"},
        {"B&W Blur", "effect_bw_blur"},
        {"B&W Vintage", "effect_bw_vintage"},
        {"B&W Cross", "effect_bw_cross"},
        {"B&W HDR", "effect_bw_hdr"},
        {"HDR 1", "effect_hdr1"},
        {"HDR 2", "effect_hdr2"},
        {"Vignette", "effect_vignette"},
        {"Sharpen", "effect_sharpen"},
        {"Noise Reduction", "effect_noise_reduction"},
    },
    {
        {"Blur", "effect_none"},
        {"None", "effect_none"},
        {"Blur", "effect_blur"},
        {"Lens Blur", "effect_lens_blur"},
        {"Smart Blur", "effect_smart_blur"},
        {"Motion blur", "effect_motion"},
        {"Focal Zoom", "effect_focal_zoom"},
        {"Radial Blur", "effect_radial_blur"},
    },
    {
        {"Artistic", "effect_none"},
        {"None", "effect_none"},
        {"Polygon", "effect_polygon"},
        {"Halftone Dots", "effect_halftone_dots"},
        {"Motion", "effect_motion_blur"},
        {"Poster", "effect_posterize"},
        {"Cartoonizer", "effect_cartoonizer"},
        {"Comic", "effect_comic_boom"},
        {"Old Paper", "effect_oldpaper"},
        {"Gouache", "effect_gouache"},
        {"Pastel", "effect_pastel"},
        {"Sketcher", "effect_sketcher"},
        {"Sketcher1", "effect_sketcher1"},
        {"Sketcher2", "effect_sketcher2"},
        {"Pencil", "effect_pencil"},
        {"Contours", "effect_contours"},
        {"WaterColor", "effect_water_color"},
        {"Oil", "effect_oil"},
        {"Neon", "effect_neon_cola"},
        {"Emboss", "effect_emboss"},
        {"Shears", "effect_shear"},
        {"Fattal1", "effect_fattal1"},
        {"Fattal2", "effect_fattal2"},
    },
    {
        {"Pop Art", "effect_none"},
        {"None", "effect_none"},
        {"Spotted", "effect_color_dots"},
        {"Off Grid", "effect_color_grid"},
        {"Gradient Color", "effect_color_gradient"},
        {"Holga1", "effect_holgaart1"},
        {"Holga2", "effect_holgaart2"},
        {"Colors 1", "effect_united_colors1"},
        {"Colors 2", "effect_united_colors2"},
        {"Colors 3", "effect_united_colors3"},
        {"Colors 4", "effect_united_colors4"},
        {"Popart Colors", "effect_pop_art_united_colors"},
        {"Popart", "effect_popart1"},
    },
    {
        {"Paper", "effect_none"},
        {"None", "effect_none"},
        {"Stenciler1", "effect_stenciler1"},
        {"Stenciler2", "effect_stenciler2"},
        {"Stenciler3", "effect_stenciler3"},
        {"Stenciler4", "effect_stenciler4"},
        {"Stenciler5", "effect_stenciler5"},
        {"Stenciler6", "effect_stenciler6"},
        {"Stenciler7", "effect_stenciler7"},
        {"Stenciler8", "effect_stenciler8"},
    },
    {
        {"Distort", "effect_none"},
        {"None", "effect_none"},
        {"Tiny Planet", "effect_tiny_planet"},
        {"Mirror", "effect_mirrors"},
        {"Pixelize", "effect_pixelize"},
        {"Caricature", "effect_caricature"},
        {"Fish Eye", "effect_fish_eye"},
        {"Swirled", "effect_swirled"},
        {"Cylinder Mirror", "effect_cylinder_mirror"},
        {"Chopped", "effect_bathroom1"},
        {"Fan", "effect_bathroom2"},
        {"Water", "effect_water"},
    },
    {
        {"Colors", "effect_none"},
        {"None", "effect_none"},
        {"Color Splash", "effect_color_splash"},
        {"Invert", "effect_invert"},
        {"Negative", "effect_negative"},
    },
}};

int32_t ReadIndex(const QVariantMap& map, const char* key)
{
    const auto found = map.constFind(QString::fromLatin1(key));
    bool ok = false;
    const int32_t value = found == map.constEnd() ? 0 : found->toInt(&ok);
    if (!ok) {
        throw std::invalid_argument(std::string("the effect selection has no number under \"") + key + "\"");
    }
    return value;
}

}  // namespace

const std::vector<EfectCategoris::Category>& EfectCategoris::Categories()
{
    static const std::vector<Category> categories = [] {
        std::vector<Category> built;
        built.reserve(kCatalogue.size());
        for (const RawCategory& raw : kCatalogue) {
            Category& category = built.emplace_back();
            category.reserve(raw.size());
            for (const Element& element : raw) {
                category.push_back({QString::fromUtf8(element.title), QString::fromUtf8(element.textKey)});
            }
        }
        return built;
    }();
    return categories;
}

const EfectCategorisEntry& EfectCategoris::Entry(int32_t mIndex, int32_t iIndex)
{
    const auto& categories = Categories();
    if (mIndex < 0 || static_cast<std::size_t>(mIndex) >= categories.size()) {
        throw std::out_of_range("there is no effect category " + std::to_string(mIndex));
    }
    const Category& category = categories[static_cast<std::size_t>(mIndex)];
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= category.size()) {
        throw std::out_of_range("effect category " + std::to_string(mIndex) + " has no item " + std::to_string(iIndex));
    }
    return category[static_cast<std::size_t>(iIndex)];
}

std::pair<int32_t, int32_t> EfectCategoris::GetEffectIndex(const QString& effectName)
{
    const auto& categories = Categories();
    for (std::size_t m = 0; m < categories.size(); ++m) {
        for (std::size_t i = 0; i < categories[m].size(); ++i) {
            if (categories[m][i].Key == effectName) {
                return {static_cast<int32_t>(m), static_cast<int32_t>(i)};
            }
        }
    }
    return {0, 0};
}

std::pair<int32_t, int32_t> EfectCategoris::SelectionOfDefoultParams(const QVariantMap& defoultParams)
{
    const int32_t position = ReadIndex(defoultParams, "menu");
    const int32_t mIndex = ReadIndex(defoultParams, "item");
    if (position < 0) {
        throw std::out_of_range("there is no effect at menu position " + std::to_string(position));
    }
    // Validates both; the menu position counts without the header.
    Entry(mIndex, position + 1);
    return {mIndex, position + 1};
}

}  // namespace Quorbel
