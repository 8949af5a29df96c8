#pragma once
// A picture as the effects engine takes it, read from one of the repository's
// test photos, and the real engine that the tests run and resize it with.
#include "effects-core/EffectsEngine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Quorbel::Tests {

inline Filterwerk::IEffectsWrapperStatics& Engine()
{
    return *Editor::Effects::EffectsEngine::Statics();
}

struct TestPicture {
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;

    // The picture at `path`, its top `rows` rows (all of them when 0 or less).
    static TestPicture FromFile(const QString& path, int rows = 0)
    {
        QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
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

    // tests/photos/<name>, its top `rows` rows.
    static TestPicture FromPhoto(const char* name, int rows = 0)
    {
        return FromFile(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/tests/photos/") + QLatin1String(name), rows);
    }

    // The effects' own test photo (150 x 100), effects-core/tests/data/coffee.png.
    static TestPicture Coffee()
    {
        return FromFile(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/effects-core/tests/data/coffee.png"));
    }

    // This picture brought to width x height by the engine's own resize.
    TestPicture Resized(int32_t toWidth, int32_t toHeight) const
    {
        TestPicture to{std::vector<uint8_t>(std::size_t(toWidth) * toHeight * 4), toWidth, toHeight};
        EXPECT_EQ(Engine().resizeImage_8888(uint32_t(pixels.size()), pixels.data(), width, height,
                                            uint32_t(to.pixels.size()), to.pixels.data(), toWidth, toHeight),
                  0);
        return to;
    }
};

}  // namespace Quorbel::Tests
