#pragma once

#include "composition/collage/CanvasPlacement.h"
#include "platform/ui/CompositeTransform.h"

#include <QGraphicsObject>
#include <QSizeF>

#include <cstdint>

class QVariantAnimation;

namespace Quorbel::Editor::Collage {

// A free-form item that holds any content clipped to its own rectangle:
// normally clipped at its own stacking Z, lifted and unclipped while it is
// edited. It can be mirrored (animated, about its centre) and emptied,
// after which it shows a PhotoSelector and fills itself with the picture
// chosen there, inside a ZoomControl. Instances are named GridItem0,
// GridItem1, … in the order made.
class GridItem : public QGraphicsObject, public CanvasPlacement {
    Q_OBJECT

public:
    static constexpr double EditingZ = 101;
    static constexpr int MirrorMilliseconds = 333;

    explicit GridItem(QGraphicsItem* parent = nullptr);
    ~GridItem() override;

    const Platform::CompositeTransform& CT() const { return m_ct; }

    QSizeF Size() const { return m_size; }
    void SetSize(QSizeF size);
    // The content item, owned by the item and laid over its rectangle.
    QGraphicsItem* Content() const { return m_content; }
    void SetContent(QGraphicsItem* content);

    bool IsClipped() const { return flags() & ItemClipsChildrenToShape; }
    void ClipOn();
    void ClipOff();
    double Radius() const { return m_radius; }
    void SetRadius(double rad) { m_radius = rad; }
    bool IsMirroring() const;
    void Mirror();
    // The content gives way to a PhotoSelector, the transform to none.
    void Delete();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void Apply();
    void Fill(const QImage& picture);

    static inline std::int64_t n = 0;
    Platform::CompositeTransform m_ct;
    QSizeF m_size;
    QGraphicsItem* m_content = nullptr;
    double m_radius = 0;
    QVariantAnimation* m_animMirror;
    QVariantAnimation* m_transparenting;
};

} // namespace Quorbel::Editor::Collage
