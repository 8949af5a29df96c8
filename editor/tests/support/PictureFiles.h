#pragma once

#include "core/files/WFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// A picture whose every pixel differs from its neighbours; seed varies it.
inline QImage Picture(int w, int h, int seed = 0)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5) % 256, (90 + seed * 3) % 256));
    return image;
}

// A file of the test's own Temp folder holding bytes.
inline IO::WFile Write(const QByteArray& bytes, const QString& name)
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    QFile out(file.FileFullPath());
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return file;
}

// A PNG of the test's own Temp folder, with the origin record given.
inline IO::WFile WritePicture(const QImage& image, const QString& name, const QString& origin = {})
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    file.OriginSources = origin;
    return file;
}

} // namespace Quorbel::Testing
