/*
 * Keeps a content item covering a frame while it is dragged, zoomed and turned. Mouse and wheel
 * input becomes a ManipulationDelta, which _ManipulationDelta adds to m_ct; Apply makes that the
 * item's transform, and CorrectSize then clamps the shift at once and, where the scale is too
 * small, animates it up. Both animations also write m_ct and call Apply. A quarter turn is
 * corrected when it finishes, a resize once control is back in the event loop.
 */
#include "composition/collage/ZoomControl.h"
#include "composition/collage/GridItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMetaObject>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Editor::Collage {

ZoomControl::ZoomControl(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_animScale(new QVariantAnimation(this)), m_rotating(new QVariantAnimation(this))
{
    m_animScale->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animScale, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_ct.ScaleX = m_ct.ScaleY = value.toDouble();
        Apply();
    });
    m_rotating->setDuration(QuarterTurnMilliseconds);
    m_rotating->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_rotating, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_ct.Rotation = value.toDouble();
        Apply();
    });
    connect(m_rotating, &QVariantAnimation::finished, this, &ZoomControl::CorrectSize);
    setAcceptedMouseButtons(Qt::LeftButton);
}

ZoomControl::~ZoomControl() = default;

void ZoomControl::SetCT(const Platform::CompositeTransform& value)
{
    // The centre in value does not count: Apply puts the frame's own in its place.
    m_ct = value;
    Apply();
}

void ZoomControl::Apply()
{
    // Scaled and turned about the frame's centre.
    m_ct.CenterX = m_size.width() / 2;
    m_ct.CenterY = m_size.height() / 2;
    setTransform(m_ct.ToTransform());
}

void ZoomControl::SetSize(QSizeF size)
{
    if (size == m_size)
        return;
    prepareGeometryChange();
    m_size = size;
    PlaceContent();
    Apply();
    // After the layout that changed the size has settled.
    QMetaObject::invokeMethod(this, &ZoomControl::CorrectSize, Qt::QueuedConnection);
}

void ZoomControl::SetContent(QGraphicsItem* content)
{
    delete m_content;
    m_content = content;
    if (m_content)
        m_content->setParentItem(this);
    PlaceContent();
}

void ZoomControl::PlaceContent()
{
    if (!m_content)
        return;
    const QRectF bounds = m_content->boundingRect();
    // Content 300 wide in a frame 100 wide lies at -100, overhanging by 100 on both sides;
    // subtracting left and top allows for bounds that do not start at 0.
    m_content->setPos((m_size.width() - bounds.width()) / 2 - bounds.left(),
                      (m_size.height() - bounds.height()) / 2 - bounds.top());
}

bool ZoomControl::IsAnimating() const
{
    return m_animScale->state() == QAbstractAnimation::Running || m_rotating->state() == QAbstractAnimation::Running;
}

void ZoomControl::_ManipulationDelta(const ManipulationDelta& delta)
{
    // Stays false unless the correction below has to move the content.
    m_isPoki = false;
    // The finger's shift seen from the space the translation lives in: into
    // the control, then through its own transform.
    const QTransform toTranslation = sceneTransform().inverted() * m_ct.ToTransform();
    // Taking off the mapped origin leaves the shift alone, without the transform's own offset.
    const QPointF shift = toTranslation.map(delta.Translation) - toTranslation.map(QPointF(0, 0));
    m_ct.TranslateX += shift.x();
    m_ct.TranslateY += shift.y();
    m_ct.ScaleX *= delta.Scale;
    m_ct.ScaleY *= delta.Scale;
    m_ct.Rotation += delta.Rotation;
    Apply();
    CorrectSize();
}

void ZoomControl::CorrectSize()
{
    if (!EsiminchEnabled || !m_content)
        return;
    const double cw = m_content->boundingRect().width();
    const double ch = m_content->boundingRect().height();
    // Content or frame of no area has no covering scale.
    if (cw * ch * m_size.width() * m_size.height() == 0)
        return;
    const double angle = m_ct.Rotation * std::numbers::pi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double w = m_size.width();
    const double h = m_size.height();
    // The box around the frame as seen in the content's turned axes: a 200 by 100 frame at 90°
    // needs 100 by 200. Content of 200 by 100 at scale 1 then falls short in height, so needed is
    // 2, while its width leaves a slack of 50 each way.
    const double bw = w * std::abs(c) + h * std::abs(s);
    const double bh = h * std::abs(c) + w * std::abs(s);
    const double k = m_ct.ScaleX;
    double needed = 0;
    double slackX = 0;
    double slackY = 0;
    if (k * cw < bw)
        needed = bw / cw;
    else
        slackX = (k * cw - bw) / 2;
    if (k * ch < bh)
        needed = std::max(needed, bh / ch);
    else
        slackY = (k * ch - bh) / 2;
    if (needed > 0)
        BeginAnimScale(needed);
    // The shift is turned into the content's axes, held within the slack there and turned back. An
    // axis that falls short has no slack, so its shift goes to 0.
    const double u = c * m_ct.TranslateX + s * m_ct.TranslateY;
    const double v = c * m_ct.TranslateY - s * m_ct.TranslateX;
    const double cu = std::clamp(u, -slackX, slackX);
    const double cv = std::clamp(v, -slackY, slackY);
    if (cu == u && cv == v)
        return;
    const double x = c * cu - s * cv;
    const double y = s * cu + c * cv;
    // Needs the old shift still in m_ct to compare with x and y.
    SetIsPoki(x, y);
    m_ct.TranslateX = x;
    m_ct.TranslateY = y;
    Apply();
}

void ZoomControl::BeginAnimScale(double value)
{
    // A running animation ignores start, so it is stopped first. Going from 1 to 1.5 takes 40 ms.
    m_animScale->stop();
    m_animScale->setStartValue(m_ct.ScaleX);
    m_animScale->setEndValue(value);
    m_animScale->setDuration(std::max(1, int(std::abs(m_ct.ScaleX - value) * ScaleAnimationPerUnit)));
    m_animScale->start();
}

void ZoomControl::SetIsPoki(double x, double y)
{
    double dx = 50;
    double dy = 50;
    if (const QGraphicsItem* parent = parentItem()) {
        dx = parent->boundingRect().width() / 10;
        dy = parent->boundingRect().height() / 10;
    }
    m_isPoki = std::abs(x - m_ct.TranslateX) > dx / 5 || std::abs(y - m_ct.TranslateY) > dy / 5;
}

void ZoomControl::Rotate()
{
    int sign = -1;
    if (const auto* item = dynamic_cast<const GridItem*>(parentItem()); item && item->CT().ScaleX < 0)
        sign = 1;
    // Adding a full turn in the direction of sign makes the division by 90 round against it, so
    // one more quarter lands on the next multiple. Unmirrored, 30 becomes -330, q is -3 and the
    // end is -360; mirrored, 30 stays 30 and ends at 90.
    const int a = int(std::trunc(std::fmod(m_ct.Rotation, 360) + 360 * sign)) % 360;
    const int q = a / 90;
    m_rotating->stop();
    m_rotating->setStartValue(double(a));
    m_rotating->setEndValue(double((q + sign) * 90));
    m_rotating->start();
}

QRectF ZoomControl::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void ZoomControl::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void ZoomControl::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsMooving) {
        event->ignore();
        return;
    }
    // Kept in scene coordinates, because the item's own shift with each drag.
    m_lastScenePos = event->scenePos();
}

void ZoomControl::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsMooving)
        return;
    ManipulationDelta delta;
    delta.Translation = event->scenePos() - m_lastScenePos;
    m_lastScenePos = event->scenePos();
    _ManipulationDelta(delta);
}

void ZoomControl::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (!IsMooving) {
        event->ignore();
        return;
    }
    const std::optional<ManipulationDelta> delta = ManipulationDelta::FromWheel(*event);
    if (!delta) {
        event->ignore();
        return;
    }
    _ManipulationDelta(*delta);
}

} // namespace Quorbel::Editor::Collage
