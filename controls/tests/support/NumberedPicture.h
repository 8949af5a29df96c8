#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

namespace Quorbel::Testing {

// A picture of the stand-in photo service: a coloured rectangle with its
// number in the middle, as PNG bytes. Each number has its own colour.
inline QByteArray NumberedPicturePng(int i, QSize size, int fontPixels)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 67 % 360, 150, 210));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(fontPixels);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace Quorbel::Testing
