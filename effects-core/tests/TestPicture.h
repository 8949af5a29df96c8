#pragma once
// A picture as the effects engine takes it, read from one of the repository's
// test photos.
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Quorbel::Tests {

struct TestPicture {
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;

    // tests/photos/<name>, its top `rows` rows (all of them when 0 or less).
    static TestPicture FromPhoto(const char* name, int rows = 0)
    {
        QImage image = QImage(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/tests/photos/") + QLatin1String(name))
                           .convertToFormat(QImage::Format_ARGB32);
        if (rows > 0 && rows < image.height()) {
            image = image.copy(0, 0, image.width(), rows);
        }
        TestPicture p{std::vector<uint8_t>(std::size_t(image.width()) * image.height() * 4), image.width(),
                      image.height()};
        for (int y = 0; y < image.height(); ++y) {
            std::memcpy(p.pixels.data() + std::size_t(y) * image.width() * 4, image.constScanLine(y),
                        std::size_t(image.width()) * 4);
        }
        return p;
    }
};

}  // namespace Quorbel::Tests
