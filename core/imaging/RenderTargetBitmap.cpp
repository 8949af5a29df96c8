/*
 * Grabs a widget into an image and hands out its pixels. Neither step suspends, so the work is
 * finished when the call returns its task.
 */
#include "core/imaging/RenderTargetBitmap.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <stdexcept>

namespace Quorbel::Imaging {

QCoro::Task<void> RenderTargetBitmap::RenderAsync(QWidget* element) { return RenderAsync(element, 0, 0); }

QCoro::Task<void> RenderTargetBitmap::RenderAsync(QWidget* element, int scaledWidth, int scaledHeight)
{
    // Inside a coroutine this exception is stored in the task and surfaces when the task is
    // awaited.
    if (!element)
        throw std::invalid_argument("element: nothing to render");
    QImage picture = element->grab().toImage();
    // Each side falls back on its own: at a device pixel ratio of 1, a 100 x 50 widget asked for
    // 200 x 0 becomes 200 x 50.
    const int width = scaledWidth > 0 ? scaledWidth : picture.width();
    const int height = scaledHeight > 0 ? scaledHeight : picture.height();
    if (picture.size() != QSize(width, height))
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    SetPicture(std::move(picture));
    co_return;
}

QCoro::Task<IBuffer> RenderTargetBitmap::GetPixelsAsync() const
{
    const QImage& picture = Picture();
    co_return IBuffer(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
}

} // namespace Quorbel::Imaging
