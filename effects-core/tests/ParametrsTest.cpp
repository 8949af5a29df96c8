// The effect parameter set and the copy a worker run takes of it.
#include <gtest/gtest.h>

#include "effects-core/Parametrs.h"

namespace Quorbel {
namespace {

// Sets the fields to values that can be told from a fresh set's, such as isChek false and
// isNoteSetings true, so a clone that fell back to a default would show. The tests change or clear
// parts of it afterwards.
Parametrs Filled()
{
    Parametrs p;
    p.mipmapMode = true;
    p.rbtnValue = 3;
    p.colorList = {10, 20, 30, 40, 50, 60, 70, 80};
    p.effectCursorX = 12.5;
    p.effectCursorY = 80;
    p.radioBtnName = std::vector<QString>{QStringLiteral("Soft"), QStringLiteral("Hard")};
    p.radioBtnNameTwo = std::vector<std::vector<QString>>{{QStringLiteral("A"), QStringLiteral("B")},
                                                          {QStringLiteral("C"), QStringLiteral("D")}};
    p.btnValues = std::vector<int32_t>{2, 1};
    p.sliderName = QStringLiteral("Amount");
    p.namesSlider = std::vector<QString>{QStringLiteral("Fade")};
    p.defaultValue = std::vector<float>{40};
    p.minValue = std::vector<int32_t>{0, 1};
    p.maxValue = std::vector<int32_t>{100, 2};
    p.brush = std::vector{std::make_shared<QBrush>(Qt::red)};
    p.brushButneList = std::vector{std::make_shared<QLinearGradient>(0, 0, 1, 1)};
    p.colorBtns = std::vector<int32_t>{0xFF0000};
    p.isChek = false;
    p.isNoteSetings = true;
    // Buffers that fit the sizes below: 16 bytes are 2 x 2 pixels and 4 bytes a single one. The
    // contents, 7 and 9, tell them apart.
    p.picselsWB = {std::make_shared<std::vector<uint8_t>>(16, 7), std::make_shared<std::vector<uint8_t>>(4, 9)};
    p.picselsWBWidth = {2, 1};
    p.picselsWBHight = {2, 1};
    return p;
}

TEST(Parametrs, FreshSetHoldsPlaceholders)
{
    const Parametrs p;
    // The slider arrays of a fresh set are present and have four entries each, so code that reads
    // them by index finds something even before an effect fills them in.
    EXPECT_EQ(p.namesSlider->size(), 4u);
    EXPECT_EQ(p.defaultValue, (std::vector<float>{125, 125, 230, 547}));
    EXPECT_EQ(p.minValue, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(p.maxValue, (std::vector<int32_t>{150, 800, 300, 490}));
    EXPECT_EQ(p.colorList, std::vector<uint8_t>(8, 0));
    EXPECT_TRUE(p.isChek);
    EXPECT_FALSE(p.isNoteSetings);
    // One overlay entry of a single byte with width and height 0: the list is not empty, but its
    // only entry is no usable picture.
    ASSERT_EQ(p.picselsWB.size(), 1u);
    EXPECT_EQ(p.picselsWB[0]->size(), 1u);
    EXPECT_EQ(p.picselsWBWidth, std::vector<int32_t>{0});
    EXPECT_EQ(p.picselsWBHight, std::vector<int32_t>{0});
    // Unlike the slider arrays, these optional fields start out absent; a single one holding a
    // value would fail the line.
    EXPECT_FALSE(p.radioBtnNameTwo || p.btnValues || p.brush || p.colorBtns || p.sliderName);
}

TEST(Parametrs, CloneIsTheRunsOwnCopy)
{
    Parametrs source = Filled();
    const Parametrs copy = source.Clone();
    // Equality is checked before anything changes, so the differences found further down can come
    // only from the edits to source.
    EXPECT_TRUE(copy == source);

    // Later changes on the page's set do not reach the run's copy...
    (*source.defaultValue)[0] = 99;
    (*source.btnValues)[0] = 1;
    (*source.colorBtns)[0] = 0x00FF00;
    source.colorList[0] = 0;
    (*source.radioBtnNameTwo)[1][0] = QStringLiteral("Z");
    // Shortens only the source's list. The copy has a list of its own, and its shared pointer
    // keeps the second overlay alive.
    source.picselsWB.pop_back();
    EXPECT_EQ(copy.defaultValue, std::vector<float>{40});
    EXPECT_EQ(copy.btnValues, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(copy.colorBtns, std::vector<int32_t>{0xFF0000});
    EXPECT_EQ(copy.colorList[0], 10);
    // The nested list is copied to its full depth: changing an inner name in the source leaves "C"
    // in the copy.
    EXPECT_EQ((*copy.radioBtnNameTwo)[1][0], QStringLiteral("C"));
    EXPECT_EQ(copy.picselsWB.size(), 2u);

    // ...while brushes and overlay pixels are the same objects.
    EXPECT_EQ((*copy.brush)[0], (*source.brush)[0]);
    // Shared pointers compare by address. Cloning therefore costs no pixel copies, but a write to
    // these bytes would be seen by both sets, so they have to be treated as read-only.
    EXPECT_EQ(copy.picselsWB[0], source.picselsWB[0]);
}

TEST(Parametrs, CloneOfClearedArrays)
{
    // Starts from a filled set so that the cleared arrays are the only ones absent and the rest
    // can still be checked.
    Parametrs source = Filled();
    source.namesSlider.reset();
    source.defaultValue.reset();
    source.minValue.reset();
    source.maxValue.reset();
    source.radioBtnNameTwo.reset();
    source.brush.reset();
    const Parametrs copy = source.Clone();
    const Parametrs fresh;
    // Absent slider arrays come back as the placeholders, other arrays stay absent.
    EXPECT_EQ(copy.namesSlider, fresh.namesSlider);
    // The clone holds {125, 125, 230, 547} here, neither the 40 that was cleared nor an absent
    // value, so cloning does not preserve the absence of a slider array.
    EXPECT_EQ(copy.defaultValue, fresh.defaultValue);
    EXPECT_EQ(copy.minValue, fresh.minValue);
    EXPECT_EQ(copy.maxValue, fresh.maxValue);
    EXPECT_FALSE(copy.radioBtnNameTwo);
    EXPECT_FALSE(copy.brush);
    // An array that was not cleared is still copied as it stands, next to those that were
    // replaced.
    EXPECT_EQ(copy.radioBtnName, source.radioBtnName);
}

}  // namespace
}  // namespace Quorbel
