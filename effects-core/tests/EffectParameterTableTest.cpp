// The parameter sets the table gives each effect, and the page state a few
// effects change.
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/tests/EffectTestSupport.h"

#include <stdexcept>

namespace Quorbel::Tests {
namespace {

using namespace Qt::StringLiterals;

// Gives each test a new table, page and texture source. The table remembers earlier choices and
// changes the page, so the order of the Fill calls within a test matters.
class ParameterTable : public ::testing::Test {
protected:
    // Looks the title up in the catalogue and fills an empty set by index, which also exercises
    // the lookup. The set comes back by value, while effects on the page and the table stay for
    // the next call.
    Parametrs Fill(const QString& title)
    {
        Parametrs param;
        const auto [m, i] = EfectCategoris::GetEffectIndex(title);
        // Item 0 is not the place of an effect, so a title that resolves to it is reported, though
        // the fill still goes ahead.
        EXPECT_NE(i, 0) << title.toStdString();
        table.InitializeEffectsParams(m, i, param);
        return param;
    }

    TestOverlayTextures textures;
    TestPage page;
    EffectParameterTable table{page, textures};
};

TEST_F(ParameterTable, EffectsWithoutSettingsGetTheCommonDefaults)
{
    // The optional parts are joined with ||, so a single one that is present fails the check for
    // that title.
    for (const QString& title : {u"Sepia"_s, u"Tiny Planet"_s, u"Negative"_s, u"Oil"_s, u"Chopped"_s}) {
        const Parametrs param = Fill(title);
        const std::string name = title.toStdString();
        EXPECT_FALSE(param.namesSlider || param.defaultValue || param.minValue || param.maxValue) << name;
        EXPECT_FALSE(param.radioBtnName || param.radioBtnNameTwo || param.btnValues) << name;
        EXPECT_FALSE(param.brush || param.brushButneList || param.colorBtns || param.sliderName) << name;
        EXPECT_TRUE(param.isChek) << name;
        EXPECT_FALSE(param.isNoteSetings) << name;
    }
    EXPECT_TRUE(Fill(u"Color Splash"_s).isNoteSetings);
}

TEST_F(ParameterTable, EveryArrayIsOverwrittenSoNothingOfTheLastEffectSurvives)
{
    Parametrs param;
    table.InitializeEffectsParamsOfTitle(u"Vignette"_s, param);
    // Vignette has to fill these first; otherwise their absence after Lens Blur would prove
    // nothing.
    ASSERT_TRUE(param.brush && param.colorBtns && param.radioBtnName);
    EXPECT_EQ(*param.colorBtns, std::vector<int32_t>{0xFFFFFF});
    // Moved away from its default so that the next fill can be seen to restore it.
    param.isChek = false;

    table.InitializeEffectsParamsOfTitle(u"Lens Blur"_s, param);
    EXPECT_FALSE(param.brush);
    EXPECT_FALSE(param.colorBtns);
    EXPECT_TRUE(param.isChek);
    EXPECT_EQ(*param.radioBtnName, (std::vector<QString>{u"Shape"_s, u"Octagon"_s, u"Discrete"_s}));
    EXPECT_EQ(*param.namesSlider, (std::vector<QString>{u"Lightness"_s, u"Radius"_s}));
    EXPECT_EQ(*param.defaultValue, (std::vector<float>{25, 25}));
}

TEST_F(ParameterTable, RowsKeepTheirValuesRangesAndLabelsAsGiven)
{
    // "Blur" the effect, not the category of that name.
    Parametrs blur;
    // The arguments are category 1, item 2.
    table.InitializeEffectsParams(1, 2, blur);
    EXPECT_EQ(*blur.defaultValue, (std::vector<float>{31, 20}));
    EXPECT_EQ(*blur.minValue, (std::vector<int32_t>{0, 0, 0}));
    // The ranges have three entries for two sliders: their length need not follow the number of
    // default values.
    EXPECT_EQ(*blur.maxValue, (std::vector<int32_t>{100, 100, 100}));

    // A default beyond its range is stored as it stands.
    const Parametrs stenciler = Fill(u"Stenciler1"_s);
    EXPECT_EQ((*stenciler.defaultValue)[0], 128.0f);
    EXPECT_EQ((*stenciler.maxValue)[0], 100);
    EXPECT_EQ(*stenciler.colorBtns, std::vector<int32_t>{0xBB5500});
    // The brush shows the same colour as colorBtns, with 0xBB5500 split into red BB, green 55 and
    // blue 00.
    EXPECT_EQ((*stenciler.brush)[0]->color(), QColor(0xBB, 0x55, 0x00));

    // Labels are compared letter by letter, uneven spacing included: "Mask1" stands beside "Mask
    // 2", so tidying one in the table breaks this test.
    EXPECT_EQ(*Fill(u"Cartoonizer"_s).namesSlider,
              (std::vector<QString>{u"Mask1"_s, u"Mask 2"_s, u"Magic 1"_s, u"Magic 2"_s, u"Median"_s, u"Fade"_s}));
    EXPECT_EQ((*Fill(u"Sketcher1"_s).namesSlider)[0], u"Mask 1"_s);
    EXPECT_EQ((*Fill(u"Popart"_s).namesSlider)[3], u"Hue4"_s);
    EXPECT_EQ((*Fill(u"Fattal2"_s).namesSlider)[0], u"Magic"_s);

    const Parametrs mirror = Fill(u"Mirror"_s);
    EXPECT_EQ(*mirror.radioBtnNameTwo,
              (std::vector<std::vector<QString>>{{u"horizontal"_s, u"vertical"_s}, {u"Mode1"_s, u"Mode2"_s}}));
    // One choice for each group, counted from 1, so {1, 1} selects "horizontal" and "Mode1". The
    // dispatcher hands them on counted from 0: its Mirror row turns {2, 1} into 1, 0.
    EXPECT_EQ(*mirror.btnValues, (std::vector<int32_t>{1, 1}));

    const Parametrs bw = Fill(u"B&W"_s);
    // A fatal check, because the next line reads element 6.
    ASSERT_EQ(bw.brush->size(), 8u);
    EXPECT_EQ((*bw.brush)[6]->color(), QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(*bw.btnValues, std::vector<int32_t>{1});
    EXPECT_FALSE(bw.colorBtns);
    EXPECT_TRUE(table.sunlesstanIsworq);

    Parametrs shears;
    // A leftover choice from another effect, which the fill has to put back to 0.
    shears.rbtnValue = 3;
    table.InitializeEffectsParamsOfTitle(u"Shears"_s, shears);
    EXPECT_EQ(*shears.namesSlider, (std::vector<QString>{u"Size"_s, u"Angle"_s}));
    EXPECT_EQ(shears.rbtnValue, 0);
    EXPECT_TRUE(table.ShearEffectIsworq);
}

TEST_F(ParameterTable, ACentreEffectMovesTheCursorFromItsSecondChoiceOn)
{
    page.centre = QPointF(12, 34);
    // The first choice copies the page's centre into the set but does not move the cursor.
    const Parametrs first = Fill(u"Caricature"_s);
    EXPECT_EQ(first.effectCursorX, 12);
    EXPECT_EQ(first.effectCursorY, 34);
    EXPECT_TRUE(page.cursorPlacedAt.empty());

    // The second choice of the same title places the cursor, once, at the centre the page reports.
    Fill(u"Caricature"_s);
    EXPECT_EQ(page.cursorPlacedAt, std::vector<QPointF>{QPointF(12, 34)});
    // Each effect remembers its own first choice.
    Fill(u"Water"_s);
    // Still 1: this is the first choice of Water, whatever was chosen before it.
    EXPECT_EQ(page.cursorPlacedAt.size(), 1u);
    // One for each of the three fills, whether or not the cursor was moved.
    EXPECT_EQ(page.collapsed, 3);
}

TEST_F(ParameterTable, FocalZoomStartsAtTheMiddleInPercent)
{
    page.centre = QPointF(12, 34);
    // The page's centre of (12, 34) is passed over in favour of 50, 50, which the dispatcher later
    // turns into pixels of the level it runs on.
    const Parametrs param = Fill(u"Focal Zoom"_s);
    EXPECT_EQ(param.effectCursorX, 50);
    EXPECT_EQ(param.effectCursorY, 50);
    EXPECT_TRUE(page.pageParametrs.mipmapMode);
    Fill(u"Focal Zoom"_s);
    EXPECT_EQ(page.cursorPlacedAt, std::vector<QPointF>{QPointF(50, 50)});
}

TEST_F(ParameterTable, ThePreviewHintIsClearedOnEveryChoiceAndSetOnThePagesOwnSet)
{
    Fill(u"Fan"_s);
    // The hint is read from the page's own set, not from the one that Fill returns.
    EXPECT_TRUE(page.pageParametrs.mipmapMode);
    Fill(u"Sepia"_s);
    // Sepia does not ask for the hint, so the value left by Fan has to be gone.
    EXPECT_FALSE(page.pageParametrs.mipmapMode);
    // The four-colour look sets it from its second choice on.
    Fill(u"Popart Colors"_s);
    EXPECT_FALSE(page.pageParametrs.mipmapMode);
    Fill(u"Popart Colors"_s);
    EXPECT_TRUE(page.pageParametrs.mipmapMode);
}

TEST_F(ParameterTable, PageStateOfSingleEffects)
{
    const Parametrs none = Fill(u"None"_s);
    EXPECT_TRUE(none.isNoteSetings);
    EXPECT_EQ(page.noneResets, 1);

    Fill(u"Spotted"_s);
    EXPECT_EQ(page.blendMode, 11);

    Fill(u"Motion"_s);
    EXPECT_EQ(table.sliderNameChek, u"Colorize"_s);

    const Parametrs gradient = Fill(u"Gradient Color"_s);
    // A fatal check, because element 3 is read next.
    ASSERT_EQ(gradient.brushButneList->size(), 5u);
    const auto stops = (*gradient.brushButneList)[3]->stops();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0].second, QColor(0xEC, 0x74, 0x39));
    EXPECT_EQ(stops[1].second, QColor(0x65, 0x05, 0x9E));
    EXPECT_EQ(*gradient.colorBtns, (std::vector<int32_t>{0xFB4877, 0x09DFE1}));
    EXPECT_TRUE(table.gradientColorIsClick);
    // The alpha passes through the channels of a colour, so it is compared with a small tolerance.
    EXPECT_NEAR(table.gradientBrushChanges.stops()[0].second.alphaF(), 0.8, 0.01);
}

TEST_F(ParameterTable, OverlayEffectsLoadTheirTexturesInOrder)
{
    const Parametrs param = Fill(u"Old Paper"_s);
    // Both textures come from one request, and the order of the names decides which is
    // picselsWB[0] and which is picselsWB[1]. The dispatcher's Old Paper row expects them in that
    // order, as ov0 and ov1.
    ASSERT_EQ(textures.requests.size(), 1u);
    EXPECT_EQ(textures.requests[0], (QStringList{u"ms-appx:///Assets/overlays/strokes.png"_s,
                                                 u"ms-appx:///Assets/overlays/papertexture.png"_s}));
    EXPECT_EQ(param.picselsWB, (std::vector{textures.textures[0], textures.textures[1]}));
}

TEST_F(ParameterTable, FailuresLeaveTheParameterSetAsItWas)
{
    Parametrs param;
    // Starting from a filled set makes a partial overwrite visible; with an empty one, a set that
    // was merely cleared would pass.
    table.InitializeEffectsParamsOfTitle(u"Vintage"_s, param);
    const Parametrs before = param;

    // The item is out of range here and the category in the next call; both have to be refused
    // before anything is written.
    EXPECT_THROW(table.InitializeEffectsParams(1, 8, param), std::out_of_range);
    EXPECT_THROW(table.InitializeEffectsParams(7, 1, param), std::out_of_range);
    textures.failing = true;
    // The title is valid, so this failure comes from loading the texture, and it too has to happen
    // before the set is changed.
    EXPECT_THROW(table.InitializeEffectsParamsOfTitle(u"Comic"_s, param), std::runtime_error);
    EXPECT_EQ(param, before);
}

TEST_F(ParameterTable, AnswersThePagesFullSizeSourceLevel)
{
    Parametrs param;
    // The answer is the page's own source level itself, not a copy of its pixels.
    EXPECT_EQ(table.InitializeEffectsParamsParalel(0, 3, param), page.source);
    page.source.reset();
    // Unlike a bad index or a failed texture load, this failure comes after the fill, so a caller
    // that catches it is left with the new effect's values.
    EXPECT_THROW(table.InitializeEffectsParams(0, 2, param), std::out_of_range);
    // The set is filled before the missing level is noticed.
    EXPECT_EQ((*param.namesSlider)[0], u"Brightness"_s);
}

}  // namespace
}  // namespace Quorbel::Tests
