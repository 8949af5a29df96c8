/*
 * Keeps the face tool's entries in one constant table and answers lookups on it. The table is
 * built on the first call and lives until the program ends, so references to its entries stay
 * valid. The search by title and the lookup by position read the same table, so an index pair from
 * the first is always accepted by the second.
 */
#include "retouch/face-tool/FaceCatalogue.h"

#include <stdexcept>

namespace Quorbel::Editor::FaceTool {
namespace {

QString Picture(const char* name)
{
    return QStringLiteral("ms-appx:///Assets/effects/") + QString::fromLatin1(name);
}

}  // namespace

const std::vector<FaceCatalogue::Menu>& FaceCatalogue::EfectCategoris()
{
    // The outer braces hold one menu, the inner ones its entries; inserting an entry shifts the
    // index of those after it.
    static const std::vector<Menu> menus{{
        {None, QStringLiteral("effect_none"), {}, {}, std::nullopt},
        {BlemishFix, QStringLiteral("effect_blemish_fix"), Picture("effect_face_blamish_fix.png"),
         QStringLiteral("BlemishFixPage"), std::nullopt},
        {RedEye, QStringLiteral("effect_red_eye"), Picture("effect_face_redeye.png"), QStringLiteral("RedEye_Page"),
         std::nullopt},
        {ColorEye, QStringLiteral("effect_color_eye"), Picture("effect_face_eye_color.png"),
         QStringLiteral("ColorEye_Page"), std::nullopt},
        {FaceFix, QStringLiteral("effect_face_fix"), Picture("effect_face_fix.png"), {}, FaceBrush{60, 75, 1}},
        {Suntan, QStringLiteral("effect_sun_tan"), Picture("effect_face_sunten.png"), {}, FaceBrush{60, 75, 1}},
        {TeethWhiten, QStringLiteral("effect_teeth_whiten"), Picture("effect_tweet_whiten.png"), {},
         FaceBrush{20, 85, 1}},
    }};
    return menus;
}

const FaceEntry& FaceCatalogue::Entry(int32_t mIndex, int32_t iIndex)
{
    const auto& menus = EfectCategoris();
    if (mIndex < 0 || static_cast<std::size_t>(mIndex) >= menus.size()) {
        throw std::out_of_range("no such face menu");
    }
    const Menu& menu = menus[static_cast<std::size_t>(mIndex)];
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= menu.size()) {
        throw std::out_of_range("no such face entry");
    }
    return menu[static_cast<std::size_t>(iIndex)];
}

std::pair<int32_t, int32_t> FaceCatalogue::GetEffectIndex(const QString& title)
{
    const auto& menus = EfectCategoris();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        for (std::size_t i = 0; i < menus[m].size(); ++i) {
            if (menus[m][i].Key == title) {
                return {static_cast<int32_t>(m), static_cast<int32_t>(i)};
            }
        }
    }
    // This is also the position of "None", so the answer alone does not reveal an unknown title:
    // "Red eye" gives (0, 2), "red eye" gives (0, 0).
    return {0, 0};
}

bool FaceCatalogue::IsBrushEffect(const QString& title)
{
    // These are the titles whose table entries carry a FaceBrush; the two lists must change
    // together.
    return title == FaceFix || title == Suntan || title == TeethWhiten;
}

}  // namespace Quorbel::Editor::FaceTool
