#pragma once

#include <QImage>
#include <QWidget>

namespace Quorbel::Editor {

// A camera picture fitted into the widget, its aspect kept: the live
// preview's frames or the photo under review. The turn, the scale and the
// left-right mirror apply about the centre, in that order reversed: the
// picture is mirrored first, then turned and scaled.
class CameraImageView final : public QWidget {
    Q_OBJECT

public:
    explicit CameraImageView(QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return m_image; }
    void SetMirrored(bool mirrored);
    bool IsMirrored() const { return m_mirrored; }
    // Clockwise degrees.
    void SetRotation(double degrees);
    double Rotation() const { return m_rotation; }
    void SetScale(double scale);
    double Scale() const { return m_scale; }

    // What the widget shows, at its own size.
    QImage Rendered() const;

signals:
    void Pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Paint(QPainter& painter) const;

    QImage m_image;
    bool m_mirrored = false;
    double m_rotation = 0;
    double m_scale = 1;
};

} // namespace Quorbel::Editor
