// The effect tools' pixel buffer: its size always matches its pixels, copies
// share nothing, and its PNG files keep straight alpha and never end half
// written.
#include <gtest/gtest.h>

#include "core/async/TaskOutcome.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/MyImage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <limits>
#include <stdexcept>

namespace Quorbel::Editor::Effects {
namespace {

TEST(MyImage, RefusesBuffersThatDoNotMatchTheSize)
{
    // A length is accepted only if it equals width x height x 4 and neither side is negative: 3 x
    // 2 x 4 is 24, so 23 and 25 are both refused. A zero side with no bytes is a valid empty
    // image.
    struct Case {
        std::size_t length;
        int32_t width;
        int32_t height;
        bool accepted;
    };
    // 65536 x 16384 x 4 is 2^32: a 32-bit product would wrap to 0.
    const Case cases[] = {
        {24, 3, 2, true}, {0, 0, 5, true}, {23, 3, 2, false}, {25, 3, 2, false},
        {0, 65536, 16384, false}, {0, -1, 0, false}, {8, 2, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        if (c.accepted) {
            const MyImage image(std::vector<uint8_t>(c.length), c.width, c.height);
            EXPECT_EQ(image.ImageBuffer().size(), c.length);
        } else {
            // The pair -1 x 0 multiplies to 0 and so matches its empty buffer; only a check of the
            // sign itself can refuse it.
            EXPECT_THROW(MyImage(std::vector<uint8_t>(c.length), c.width, c.height), std::invalid_argument);
        }
    }
    EXPECT_EQ(MyImage::ByteLength(65536, 16384), uint64_t(1) << 32);
    // The constructor that takes only a size has no buffer to compare, yet must refuse a negative
    // side too.
    EXPECT_THROW(MyImage(-2, 3), std::invalid_argument);
    // Without a buffer the image makes its own, 3 x 2 x 4 = 24 bytes, all zero and therefore fully
    // transparent.
    const MyImage blank(3, 2);
    EXPECT_EQ(std::vector<uint8_t>(blank.ImageBuffer().begin(), blank.ImageBuffer().end()),
              std::vector<uint8_t>(24, 0));
}

TEST(MyImage, CloneSharesNothing)
{
    MyImage original(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}, 2, 1);
    MyImage copy = original.Clone();
    // Writes through the copy's own view; a shared buffer would show 99 in the original as well.
    copy.ImageBuffer()[0] = 99;
    EXPECT_EQ(original.ImageBuffer()[0], 1);
    EXPECT_EQ(copy.ImageBuffer()[1], 2);
    EXPECT_EQ(copy.PixelWidth(), 2);
    EXPECT_EQ(copy.PixelHeight(), 1);
}

TEST(MyImage, TemporaryPngKeepsStraightAlpha)
{
    // An opaque blue pixel and a half-transparent red one, blue-green-red-alpha.
    const MyImage image(std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}, 2, 1);
    auto saving = image.SaveToTempFileAsPixelBufferAsync();
    const auto outcome = Testing::Settle(saving);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    const QImage decoded(outcome.Value().FileFullPath(), "PNG");
    ASSERT_EQ(decoded.size(), QSize(2, 1));
    // qRgba takes red first while the buffer holds blue first, so the bytes 255, 0, 0, 255 must
    // read back as blue.
    EXPECT_EQ(decoded.pixel(0, 0), qRgba(0, 0, 255, 255));
    // With premultiplied alpha stored as if it were straight, red would come back near 128 instead
    // of 255.
    EXPECT_EQ(decoded.pixel(1, 0), qRgba(255, 0, 0, 128));
    // 3780 dots per metre is 96 dots per inch (96 / 0.0254 = 3779.5); PNG stores whole dots per
    // metre, hence the tolerance of one.
    EXPECT_NEAR(decoded.dotsPerMeterX(), 3780, 1);
}

TEST(MyImage, WrongBufferFailsAndKeepsTheOldFile)
{
    const MyImage image(2, 2);
    const IO::WFile file(QStringLiteral("Temp/result.png"));
    ASSERT_TRUE(Testing::Settle(image.SaveToFileAsPngAsync(image.ImageBuffer(), file)).IsCompletedSuccessfully());
    QFile written(file.FileFullPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    // Closed so that the same QFile can be opened again after the failed save; opening a QFile
    // that is already open fails.
    written.close();

    // One byte short of the 16 that a 2 x 2 image needs.
    const std::vector<uint8_t> shortBuffer(15);
    const auto failed = Testing::Settle(image.SaveToFileAsPngAsync(shortBuffer, file));
    // The mismatch arrives as a faulted outcome, not as an exception thrown at the caller.
    ASSERT_TRUE(failed.IsFaulted());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);

    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Testing::Settle(image.WriteToStreamAsPngAsync(shortBuffer, stream)).IsFaulted());
    // The length has to be checked before the first byte goes out, since a stream, unlike a file,
    // has no old content to fall back on. The stream also stays open, because closing it is left
    // to the caller.
    EXPECT_EQ(stream.size(), 0);
    EXPECT_TRUE(stream.isOpen());
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
