#pragma once

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <memory>

namespace ToolTesting {

// A picture of this folder's data/ (read only).
inline QImage DataPicture(const QString& name)
{
    return QImage(QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/platform/tests/tool-libraries/data/") + name);
}

// The picture PNG-encoded in an open, rewound buffer, as a page's file stream.
inline std::unique_ptr<QBuffer> PngStream(const QImage& picture)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    picture.save(buffer.get(), "PNG");
    buffer->seek(0);
    return buffer;
}

inline double MeanLuma(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        }
    return sum / (static_cast<double>(image.width()) * image.height());
}

} // namespace ToolTesting
