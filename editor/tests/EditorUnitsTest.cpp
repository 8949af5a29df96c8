/*
 * Checks the editor's plain computing parts without opening a window: byte and integer conversion,
 * size fitting, the undo history and the flip and rotate transform. Expected values are fixed
 * numbers, except for the transform, where a small pixel-by-pixel model written here says where a
 * source pixel must land. The history tests compare file paths, so the files they name need not
 * exist.
 */
#include "editor/core/Convertr.h"
#include "editor/core/EditorHistory.h"
#include "editor/core/Resizer.h"
#include "editor/toolpages/FlipRotateTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace Quorbel::Editor {
namespace {

TEST(ConvertrTest, BytesAndIntegersRoundTripAndLengthsAreChecked)
{
    // The first byte of a group of four is the lowest, so 10 20 30 40 becomes 0x40302010. The last
    // byte, 0xFF, lands in the sign position, which is why the results are compared as unsigned.
    const std::array<std::uint8_t, 12> bytes{0x10, 0x20, 0x30, 0x40, 0, 0, 0, 0, 0, 0, 0, 0xFF};
    std::array<std::int32_t, 3> ints{};
    Convertr::ConvertForeByteToInt(bytes, ints);
    EXPECT_EQ(std::uint32_t(ints[0]), 0x40302010u);
    EXPECT_EQ(ints[1], 0);
    EXPECT_EQ(std::uint32_t(ints[2]), 0xFF000000u);
    std::array<std::uint8_t, 12> back{};
    Convertr::ConvertIntToForeByte(ints, back);
    EXPECT_EQ(back, bytes);

    Convertr::ConvertForeByteToInt({}, {});
    // Two integers need eight bytes. The targets hold 9 and 0 beforehand, so the checks after the
    // throws show that the first element was not written.
    const std::array<std::uint8_t, 7> seven{1, 2, 3, 4, 5, 6, 7};
    std::array<std::int32_t, 2> two{9, 9};
    EXPECT_THROW(Convertr::ConvertForeByteToInt(seven, two), std::invalid_argument);
    EXPECT_EQ(two[0], 9);
    std::array<std::uint8_t, 7> out{};
    EXPECT_THROW(Convertr::ConvertIntToForeByte(two, out), std::invalid_argument);
    EXPECT_EQ(out[0], 0);
}

TEST(ResizerTest, NewSizeKeepsWholeHundredthsOfTheLimitingSide)
{
    // The ratio of the sides is cut to two decimals before use. For 4000 x 3000 the height limits:
    // 4/3 becomes 1.33, and 1500 * 1.33 is 1995. For 3001 x 2000 the width limits: 0.666 becomes
    // 0.66, and 2000 * 0.66 is 1320. A picture within the limit keeps its size.
    struct Case {
        int wd, ht;
        QSize max;
        QSizeF expected;
    } const cases[] = {
        {800, 600, {2000, 1500}, {800, 600}},
        {2000, 1500, {2000, 1500}, {2000, 1500}},
        {4000, 3000, {2000, 1500}, {1995, 1500}},
        {3000, 2000, {2000, 1333}, {1999, 1333}},
        {3001, 2000, {2000, 1333}, {2000, 1320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wd << "x" << c.ht);
        EXPECT_EQ(Resizer::NewSize(c.wd, c.ht, c.max), c.expected);
    }
    // Fractions of the size are cut, so 10.9 x 3.2 gives 10 x 3, and the new pixels are fully
    // transparent.
    const QImage blank = Resizer::NewBitmap(QImage(4, 4, QImage::Format_ARGB32), QSizeF(10.9, 3.2));
    EXPECT_EQ(blank.size(), QSize(10, 3));
    EXPECT_EQ(blank.pixel(5, 1), 0u);
}

IO::WFile File(const char* name) { return IO::WFile(QString::fromLatin1(name)); }

std::vector<QString> Paths(const EditorHistory& history)
{
    std::vector<QString> paths;
    for (const IO::WFile& file : history.Files())
        paths.push_back(file.FilePath());
    return paths;
}

TEST(EditorHistoryTest, ResultsFollowTheCurrentEntryAndDropTheRedoTail)
{
    EditorHistory history;
    EXPECT_THROW(history.Current(), std::out_of_range);
    history.Reset(File("A"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Add(File("B")));
    EXPECT_TRUE(history.Add(File("C")));
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Undo());
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.Current().FilePath(), "A");
    // A tool handing back the current file keeps the redo tail.
    EXPECT_FALSE(history.Add(File("A")));
    EXPECT_EQ(Paths(history), (std::vector<QString>{"A", "B", "C"}));
    EXPECT_TRUE(history.Redo());
    EXPECT_TRUE(history.Redo());
    EXPECT_FALSE(history.Redo());
    history.Undo();
    history.Undo();
    // Adding while at A removes B and C, which were still ahead as redo entries, and makes D
    // current.
    EXPECT_TRUE(history.Add(File("D")));
    EXPECT_EQ(Paths(history), (std::vector<QString>{"A", "D"}));
    EXPECT_EQ(history.CurrentIndex(), 1);

    // Index 7 is past the two entries, so the history settles on the last one instead of failing.
    history.Restore({File("X"), File("Y")}, 7);
    EXPECT_EQ(history.Current().FilePath(), "Y");
}

// A 3 x 2 picture with a different colour in every pixel.
QImage Sample()
{
    // Red is 10, 50 or 90 by column and green 20 or 120 by row, so a pixel in the wrong place
    // cannot match by chance.
    QImage image(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(40 * x + 10, 100 * y + 20, 7));
    return image;
}

// Where source pixel (x, y) of a w x h picture lands: mirrors first, then r
// clockwise quarter turns.
QPoint Expected(int x, int y, int w, int h, int r, bool mx, bool my)
{
    if (mx)
        x = w - 1 - x;
    if (my)
        y = h - 1 - y;
    // Brings negative turns into 0 to 3, since % keeps the sign in C++: -3 becomes -3 + 4 = 1
    // turn.
    for (int turn = 0; turn < ((r % 4) + 4) % 4; ++turn) {
        // The new x must be worked out before y is overwritten. In a 3 x 2 picture (0, 0) goes to
        // (1, 0); then the sides swap, because the next turn starts from a 2 x 3 picture.
        const int nx = h - 1 - y;
        y = x;
        x = nx;
        std::swap(w, h);
    }
    return {x, y};
}

TEST(FlipRotateTransformTest, ResultMovesEveryPixelByTurnsAndMirrors)
{
    const QImage source = Sample();
    // The range takes in negative turns and two full circles, so the transform has to wrap the
    // count as the model does.
    for (int r = -3; r <= 8; ++r) {
        for (const bool mx : {false, true}) {
            for (const bool my : {false, true}) {
                SCOPED_TRACE(testing::Message() << "r=" << r << " mx=" << mx << " my=" << my);
                const QImage result = FlipRotateTransform{r, mx, my}.Apply(source);
                // An odd turn swaps the sides. For negative odd r the remainder is -1, which still
                // counts as true.
                ASSERT_EQ(result.size(), r % 2 ? QSize(2, 3) : QSize(3, 2));
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 3; ++x)
                        EXPECT_EQ(result.pixel(Expected(x, y, 3, 2, r, mx, my)), source.pixel(x, y));
            }
        }
    }
}

} // namespace
} // namespace Quorbel::Editor
