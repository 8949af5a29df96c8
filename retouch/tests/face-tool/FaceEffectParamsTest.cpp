// The face presets: what each entry offers, that a preset never keeps the
// previous entry's settings, and the flags the page takes from it.
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceEffectParams.h"

#include <gtest/gtest.h>

namespace Quorbel::Editor::FaceTool {
namespace {

struct PresetCase {
    const char* title;
    bool hasSettings;
    // Compared with the slider names and the default values alike, as each slider needs one of
    // both.
    std::size_t sliders;
    std::size_t colours;
    FacePreset flags;
};

TEST(FaceEffectParams, EachEntryGetsItsOwnSettingsAndFlags)
{
    const std::vector<PresetCase> cases = {
        {"None", false, 0, 0, {false, false, false}},
        {"Blemish Fix", false, 0, 0, {false, false, false}},
        {"Red eye", false, 0, 0, {false, false, false}},
        {"Color Eye", false, 0, 0, {false, false, false}},
        {"Face Fix", true, 1, 0, {true, true, false}},
        {"Suntan", true, 0, 5, {true, true, true}},
        {"Teeth whiten", false, 0, 0, {true, true, false}},
    };
    ASSERT_EQ(FaceCatalogue::EfectCategoris().size(), 1u);
    // Ties the table to the catalogue's length, so a new entry without a row here fails the test.
    ASSERT_EQ(FaceCatalogue::EfectCategoris().front().size(), cases.size());
    // Shared by all rows, so the order matters: Suntan has to drop Face Fix's slider, and Teeth
    // whiten has to drop Suntan's five colours.
    Parametrs p;
    // Each run follows the one before on the same set, as the page's do.
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.title);
        const auto [menu, item] = FaceCatalogue::GetEffectIndex(QString::fromLatin1(c.title));
        // Closes the circle from title to position and back to the same title.
        EXPECT_EQ(FaceCatalogue::Entry(menu, item).Key, c.title);
        // Set before each preset so that the check below can tell a value left alone from one that
        // was reset.
        p.rbtnValue = 3;
        const FacePreset flags = FaceEffectParams::InitializeEffectsParams(menu, item, p);
        EXPECT_EQ(p.isNoteSetings, !c.hasSettings);
        EXPECT_TRUE(p.isChek);
        // An unset list counts as 0 here, so these three checks accept either an unset or an empty
        // one.
        EXPECT_EQ(p.namesSlider ? p.namesSlider->size() : 0, c.sliders);
        EXPECT_EQ(p.defaultValue ? p.defaultValue->size() : 0, c.sliders);
        EXPECT_EQ(p.brush ? p.brush->size() : 0, c.colours);
        // Unlike the counts above, these must be unset; an empty list would fail.
        EXPECT_FALSE(p.radioBtnName || p.radioBtnNameTwo || p.btnValues || p.brushButneList || p.colorBtns);
        EXPECT_EQ(p.rbtnValue, 3) << "the chosen colour is not the preset's";
        EXPECT_EQ(flags.mipmapMode, c.flags.mipmapMode);
        EXPECT_EQ(flags.collapseBlend, c.flags.collapseBlend);
        EXPECT_EQ(flags.sunlesstanIsworq, c.flags.sunlesstanIsworq);
    }
}

TEST(FaceEffectParams, FaceFixAfterSuntanHasItsSliderAndNoColours)
{
    Parametrs p;
    FaceEffectParams::InitializeEffectsParams(0, 5, p);
    // Guards the dereferences below; the first and last colours then pin the order of the palette
    // as well as its ends.
    ASSERT_TRUE(p.brush);
    EXPECT_EQ(p.brush->front()->color(), QColor(0x7C, 0x3A, 0x2E));
    EXPECT_EQ(p.brush->back()->color(), QColor(0x7C, 0x63, 0x2E));
    FaceEffectParams::InitializeEffectsParams(0, 4, p);
    EXPECT_FALSE(p.brush);
    ASSERT_TRUE(p.namesSlider && p.defaultValue && p.minValue && p.maxValue);
    // The default, minimum and maximum lists run in parallel, one element per slider: here 15
    // within 0 to 100.
    EXPECT_EQ(*p.defaultValue, std::vector<float>{15});
    EXPECT_EQ(*p.minValue, std::vector<int32_t>{0});
    EXPECT_EQ(*p.maxValue, std::vector<int32_t>{100});
    EXPECT_EQ(p.namesSlider->front(), QStringLiteral("Max Blur"));
}

TEST(FaceEffectParams, APositionOutsideTheCatalogueLeavesTheSetAlone)
{
    Parametrs p;
    // Filled with Face Fix first, so the set has settings to lose if a refused call cleared it
    // before checking the position.
    FaceEffectParams::InitializeEffectsParams(0, 4, p);
    const Parametrs before = p;
    EXPECT_THROW(FaceEffectParams::InitializeEffectsParams(0, 7, p), std::out_of_range);
    EXPECT_THROW(FaceEffectParams::InitializeEffectsParams(1, 0, p), std::out_of_range);
    EXPECT_THROW(FaceEffectParams::InitializeEffectsParams(0, -1, p), std::out_of_range);
    // Compared once after the three refusals, since a change made by any of them would still show.
    EXPECT_EQ(p, before);
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool
