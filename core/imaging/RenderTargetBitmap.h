#pragma once

#include "core/imaging/IBuffer.h"
#include "core/imaging/ImageSource.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace Quorbel::Imaging {

// A picture of a widget as it is drawn: what rendering a part of the user
// interface gives. Used on the UI thread.
class RenderTargetBitmap : public ImageSource {
    Q_OBJECT
public:
    RenderTargetBitmap() = default;

    // Draws element (and its children) at its own size; a null element
    // throws std::invalid_argument.
    QCoro::Task<void> RenderAsync(QWidget* element);
    // Draws element stretched to scaledWidth x scaledHeight pixels; a value
    // of 0 or less takes the element's own size for that side.
    QCoro::Task<void> RenderAsync(QWidget* element, int scaledWidth, int scaledHeight);

    // A new buffer with a copy of the rendered pixels.
    QCoro::Task<IBuffer> GetPixelsAsync() const;
};

} // namespace Quorbel::Imaging
