#pragma once

#include "platform/ui/Stretch.h"

#include <QImage>
#include <QWidget>

namespace Quorbel::Platform {

// Shows a picture under a stretch mode (Uniform unless set otherwise),
// clipped to the widget.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    const QImage& Source() const { return m_source; }
    void SetSource(const QImage& source);

    Platform::Stretch Stretch() const { return m_stretch; }
    void SetStretch(Platform::Stretch stretch);

    // Where the picture is drawn, in widget coordinates.
    QRectF PictureRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_source;
    Platform::Stretch m_stretch = Platform::Stretch::Uniform;
};

} // namespace Quorbel::Platform
