#pragma once

#include "core/files/WFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// A picture whose neighbouring pixels all differ, so that a shift or a turn
// shows in every pixel.
inline QImage Sample(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x + y) % 256));
    return image;
}

// Saved as PNG under the test's temporary folder.
inline IO::WFile WritePicture(const QImage& image, const char* name)
{
    IO::WFile file(QStringLiteral("Temp/") + QString::fromLatin1(name));
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    return file;
}

inline QImage Read(const IO::WFile& file) { return QImage(file.FileFullPath()).convertToFormat(QImage::Format_ARGB32); }

} // namespace Quorbel::Testing
