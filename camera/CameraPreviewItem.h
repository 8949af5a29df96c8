#pragma once

#include <QGraphicsObject>
#include <QImage>

namespace Quorbel::PhotoChooser {

// The live camera picture on the page's canvas: the session's latest frame
// drawn into the item's bounds. Mirroring and the preview's turn are the
// item's transform.
class CameraPreviewItem final : public QGraphicsObject {
    Q_OBJECT

public:
    explicit CameraPreviewItem(QGraphicsItem* parent = nullptr) : QGraphicsObject(parent) {}

    void SetFrame(const QImage& frame);
    const QImage& Frame() const { return m_frame; }
    void SetArea(const QSizeF& size);

    QRectF boundingRect() const override { return {{0, 0}, m_size}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QImage m_frame;
    QSizeF m_size;
};

} // namespace Quorbel::PhotoChooser
