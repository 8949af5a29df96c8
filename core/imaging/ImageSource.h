#pragma once

#include <QImage>
#include <QObject>

namespace Quorbel::Imaging {

// Something an image element can show: a picture in the program's pixel
// format (ImageDecoder::PixelFormat, straight alpha). Held through
// std::shared_ptr and used on the thread that made it, the UI thread for
// anything shown. A source that holds nothing yet is 0 x 0.
class ImageSource : public QObject {
    Q_OBJECT
public:
    ~ImageSource() override = default;

    int PixelWidth() const { return m_picture.width(); }
    int PixelHeight() const { return m_picture.height(); }
    // The pixels. A copy shares them (QImage sharing), so a writeable
    // bitmap's later writes show in it as well; take .copy() for a snapshot.
    const QImage& Picture() const { return m_picture; }

signals:
    // The pixels changed: a picture was set, or a writeable bitmap was
    // invalidated after its pixels were written.
    void Changed();

protected:
    ImageSource() = default;
    // Takes picture, converted to the pixel format, and announces it.
    void SetPicture(QImage picture);

private:
    QImage m_picture;
};

} // namespace Quorbel::Imaging
