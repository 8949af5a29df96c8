/*
 * Holds CutOutStraightPixels to the straight ARGB bytes QImage::convertToFormat gives for the same
 * premultiplied picture, and to std::invalid_argument for a buffer too short or a picture in
 * another format.
 */
#include "retouch/cutout/CutOutStraightPixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <random>
#include <vector>

namespace Quorbel::Editor {
namespace {

// Every premultiplied value under every alpha, then random pixels on rows
// long enough for Qt's vector paths; rows too few to be cut into bands and
// enough to be.
TEST(CutOutStraightPixelsTest, GivesQtsOwnStraightBytes)
{
    std::mt19937 random(5);
    for (const QSize size : {QSize(256, 256), QSize(1031, 97), QSize(7, 3)}) {
        SCOPED_TRACE(size.width());
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                // At width 256 the row is the alpha and the column the channel value, so channels
                // above their alpha are tried too; at the other widths the modulo keeps each
                // channel at or below its alpha.
                const uint32_t alpha = size.width() == 256 ? uint32_t(y) : random() % 256;
                const auto channel = [&] { return size.width() == 256 ? uint32_t(x) : random() % (alpha + 1); };
                row[x] = alpha << 24 | channel() << 16 | channel() << 8 | channel();
            }
        }
        const QImage expected = picture.convertToFormat(QImage::Format_ARGB32);
        std::vector<uint8_t> straight(std::size_t(size.width()) * size.height() * 4);
        CutOutStraightPixels(picture, straight);
        int differ = 0;
        // QImage rows have their own stride while the output is packed tight, so rows are compared
        // one by one; differ counts rows, not bytes.
        for (int y = 0; y < size.height(); ++y)
            differ += std::memcmp(expected.constScanLine(y), straight.data() + std::size_t(y) * size.width() * 4,
                                  std::size_t(size.width()) * 4) != 0;
        EXPECT_EQ(differ, 0) << "rows unlike Qt's";
    }
    // A 4 by 4 picture needs 64 bytes.
    std::vector<uint8_t> short_(10);
    EXPECT_THROW(CutOutStraightPixels(QImage(4, 4, QImage::Format_ARGB32_Premultiplied), short_),
                 std::invalid_argument);
    std::vector<uint8_t> fits(64);
    EXPECT_THROW(CutOutStraightPixels(QImage(4, 4, QImage::Format_ARGB32), fits), std::invalid_argument);
}

} // namespace
} // namespace Quorbel::Editor
