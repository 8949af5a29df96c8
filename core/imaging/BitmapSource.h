#pragma once

#include "core/imaging/ImageSource.h"

#include <QCoro/QCoroTask>

class QIODevice;

namespace Quorbel::Imaging {

// A bitmap that takes its pixels from an encoded picture (ImageDecoder's
// rules: upright, within the memory budget). A failed decode throws
// ImageDecodeException and leaves the bitmap as it was.
class BitmapSource : public ImageSource {
    Q_OBJECT
public:
    // Decodes the stream from its position to its end, on this thread.
    void SetSource(QIODevice& stream);
    // The same, decoding on the thread pool; the bitmap takes the picture
    // when the awaiting thread resumes (the calling thread, which needs an
    // event loop). The stream must stay open until the task ends; a file is
    // read on the pool, a sequential stream on this thread first.
    QCoro::Task<void> SetSourceAsync(QIODevice& stream);

protected:
    BitmapSource() = default;
};

} // namespace Quorbel::Imaging
