#pragma once
// The plain pixel buffer that the effect tools hand to the effects engine:
// blue, green, red, alpha, 8 bits each, rows top to bottom without padding.
// The buffer always holds exactly width x height x 4 bytes; a size that does
// not match is refused at once rather than left for the engine or the PNG
// encoder to trip over.
#include "core/files/WFile.h"

#include <QIODevice>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Quorbel::Editor::Effects {

class MyImage {
public:
    // Takes the pixels over. Throws std::invalid_argument for a negative size
    // or a buffer whose length is not width x height x 4.
    MyImage(std::vector<uint8_t> buff, int32_t width, int32_t height);
    // Zero-filled pixels of width x height.
    MyImage(int32_t width, int32_t height);

    // width x height x 4, computed in 64 bits; throws std::invalid_argument
    // for a negative size.
    static uint64_t ByteLength(int32_t width, int32_t height);

    // A copy that shares nothing with this image.
    MyImage Clone() const;

    std::span<uint8_t> ImageBuffer() { return imageBuffer; }
    std::span<const uint8_t> ImageBuffer() const { return imageBuffer; }
    int32_t PixelWidth() const { return Width; }
    int32_t PixelHeight() const { return Height; }

    // Writes this image as PNG to a new temporary file and answers it.
    QCoro::Task<IO::WFile> SaveToTempFileAsPixelBufferAsync() const;
    // Writes buffer, as pixels of this image's size, as a PNG file: the data
    // goes to a temporary sibling that replaces the file only once complete,
    // so a failure leaves the old file as it was. The encoding runs on the
    // thread pool; buffer must stay alive and unchanged until the task ends.
    // A buffer of the wrong length fails with std::invalid_argument.
    QCoro::Task<void> SaveToFileAsPngAsync(std::span<const uint8_t> buffer, IO::WFile file) const;
    // Encodes buffer as PNG into stream, which stays open.
    QCoro::Task<void> WriteToStreamAsPngAsync(std::span<const uint8_t> buffer, QIODevice& stream) const;

private:
    QCoro::Task<QByteArray> EncodePngAsync(std::span<const uint8_t> buffer) const;

    std::vector<uint8_t> imageBuffer;
    int32_t Width = 0;
    int32_t Height = 0;
};

}  // namespace Quorbel::Editor::Effects
