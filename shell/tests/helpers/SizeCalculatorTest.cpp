#include "shell/helpers/SizeCalculator.h"

#include <gtest/gtest.h>

using namespace Quorbel;

TEST(SizeCalculator, TilesFillTheWidth)
{
    const struct {
        double size, minItem, maxItem, minSpacing;
        double itemSize, itemSpacing;
    } cases[] = {
        {360, 100, 150, 4, 344.0 / 3, 4},
        {1000, 100, 150, 10, 100, 10},
        {500, 200, 220, 0, 220, 20},
        {90, 100, 200, 10, 200, 90},
        {400, 100, 150, 8, 368.0 / 3, 8},
        {400, 100, 110, 8, 110, 17.5},
        {1000, 100, 150, 8, 920.0 / 9, 8},
    };
    for (const auto& c : cases) {
        SizeCalculator calculator;
        calculator.SetMinItemSize(c.minItem);
        calculator.SetMaxItemSize(c.maxItem);
        calculator.SetMinItemSpacing(c.minSpacing);
        calculator.SetItemSize2MX(1.5);
        calculator.SetSize(c.size);
        EXPECT_DOUBLE_EQ(calculator.ItemSize(), c.itemSize) << c.size;
        EXPECT_DOUBLE_EQ(calculator.ItemSpacing(), c.itemSpacing) << c.size;
        EXPECT_DOUBLE_EQ(calculator.ItemSize2(), 1.5 * c.itemSize) << c.size;
    }
}

TEST(SizeCalculator, InputsClampAndLeaveOutputsWhenMeaningless)
{
    SizeCalculator calculator;
    // Negative sizes and spacings count as 0: a width cannot be below nothing.
    calculator.SetMinItemSize(-5);
    calculator.SetMaxItemSize(-1);
    calculator.SetMinItemSpacing(-3);
    calculator.SetSize(-10);
    EXPECT_EQ(calculator.MinItemSize(), 0);
    EXPECT_EQ(calculator.MaxItemSize(), 0);
    EXPECT_EQ(calculator.MinItemSpacing(), 0);
    EXPECT_EQ(calculator.Size(), 0);
    calculator.SetItemSize(-4);
    EXPECT_EQ(calculator.ItemSize(), 0);

    calculator.SetMinItemSize(100);
    calculator.SetMaxItemSize(150);
    calculator.SetMinItemSpacing(4);
    calculator.SetSize(360);
    const double itemSize = calculator.ItemSize();
    int sizeChanges = 0;
    QObject::connect(&calculator, &SizeCalculator::ItemSizeChanged, [&sizeChanges] { ++sizeChanges; });
    calculator.SetSize(0.0005);
    calculator.SetSize(360);
    calculator.SetMaxItemSize(50);
    EXPECT_EQ(calculator.ItemSize(), itemSize);
    EXPECT_EQ(sizeChanges, 0);
    calculator.SetMaxItemSize(150);
    calculator.SetSize(400);
    EXPECT_EQ(sizeChanges, 1);
    calculator.SetSize(360);

    // The second size from a function, and from the factor alone.
    calculator.SetMaxItemSize(150);
    calculator.SetItemSize2CalcFunc([](double size) { return size + 10; });
    calculator.SetItemSize2MX(2);
    EXPECT_DOUBLE_EQ(calculator.ItemSize2(), (itemSize + 10) * 2);
    calculator.SetItemSize2CalcFunc(nullptr);
    EXPECT_DOUBLE_EQ(calculator.ItemSize2(), itemSize * 2);
    calculator.SetItemSize2(7);
    EXPECT_DOUBLE_EQ(calculator.ItemSize2(), itemSize * 2);

    // No minimum at all: one tile, no endless count.
    SizeCalculator unbounded;
    unbounded.SetMaxItemSize(80);
    unbounded.SetSize(200);
    EXPECT_DOUBLE_EQ(unbounded.ItemSize(), 80);
    EXPECT_DOUBLE_EQ(unbounded.ItemSpacing(), 60);
}
