#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <stdexcept>

namespace Quorbel::Imaging {

// What kept encoded bytes from giving a picture, so that every road that
// opens one can tell the user the same reason in the user's language.
enum class PictureFault {
    Damaged,       // the data of a known format could not be read
    Empty,         // no bytes at all
    NotAPicture,   // no picture format the program knows of
    FormatNotRead, // a picture format the program knows of but does not read (format() names it)
    TooLarge,      // more pixels than the memory budget allows (size() gives them)
    CutShort,      // a JPEG whose data stops before its end
    OutOfMemory,   // decoded, but there was no memory to hold the pixels
};

// Encoded bytes did not give a picture: not an image, damaged, cut short, or
// larger than the program may hold in memory. fault() says which, what() in
// words for the log.
class ImageDecodeException : public std::runtime_error {
public:
    explicit ImageDecodeException(const QString& message, PictureFault fault = PictureFault::Damaged, QSize size = {},
                                  QByteArray format = {})
        : std::runtime_error(message.toStdString()), m_fault(fault), m_size(size), m_format(std::move(format))
    {
    }

    PictureFault fault() const { return m_fault; }
    // The picture's size its header gives, for TooLarge.
    QSize size() const { return m_size; }
    // The format's common name ("TIFF", "WebP"), for FormatNotRead.
    const QByteArray& format() const { return m_format; }

private:
    PictureFault m_fault;
    QSize m_size;
    QByteArray m_format;
};

} // namespace Quorbel::Imaging
