#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace Quorbel::Imaging {

// The decode of a picture about to be opened, started on the thread pool as
// soon as its path is known, so that it runs while the window and the pages
// that will show the picture are still being built. The opener reads the file
// as always and takes the decode of exactly the bytes it read; when there is
// none (another file, a file changed since, a decode that failed), it
// decodes them itself as before. One picture is read ahead at a time, and
// taking it lets it go.
class PictureReadAhead {
public:
    // Decodes a file's bytes as its opener would; a failure throws.
    using Decoder = std::function<QImage(const QByteArray& bytes)>;

    // Whether a picture at this path needs decoding at all (one its opener
    // holds decoded already does not).
    using Needed = std::function<bool(const QString& path)>;

    // How pictures are decoded ahead, and which; without a decoder Start
    // does nothing.
    static void SetDecoder(Decoder decoder, Needed needed = {});
    // Reads the file at path and decodes it on the pool, in place of what
    // was read ahead before; the same unchanged file already under way is
    // left running.
    static void Start(const QString& path);
    // The decode of these bytes of path, waited for if it is running, or
    // nothing. Blocks the calling thread while it waits.
    static std::optional<QImage> Take(const QString& path, const QByteArray& bytes);
    // As Take, but the caller's coroutine is suspended instead of blocked.
    static QCoro::Task<std::optional<QImage>> TakeAsync(QString path, QByteArray bytes);
    // Lets go of what was read ahead, untaken.
    static void Drop();
};

} // namespace Quorbel::Imaging
