/*
 * Draws a picture cropped by a rounded frame and keeps it covering that frame while it is panned,
 * zoomed and turned. Two transforms are kept apart: m_itemCt mirrors the whole item, m_ct places
 * the picture inside the frame. Mouse drags and the wheel both become a ManipulationDelta, and
 * CorrectSize then recomputes the scale and limits the pan. A new picture is shown in the editing
 * look first and fitted by a queued img_SizeChanged.
 */
#include "composition/collage/ImageBorder.h"
#include "composition/collage/ManipulationDelta.h"
#include "composition/collage/PhotoSelector.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Editor::Collage {

ImageBorder::ImageBorder(QGraphicsItem* parent) : QGraphicsObject(parent), m_animMirror(new QVariantAnimation(this))
{
    m_animMirror->setDuration(MirrorMilliseconds);
    m_animMirror->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animMirror, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_itemCt.ScaleX = value.toDouble();
        ApplyItemTransform();
    });
    setAcceptedMouseButtons(Qt::LeftButton);
}

ImageBorder::~ImageBorder() = default;

void ImageBorder::ApplyItemTransform()
{
    m_itemCt.CenterX = m_psize.width() / 2;
    m_itemCt.CenterY = m_psize.height() / 2;
    setTransform(m_itemCt.ToTransform());
}

void ImageBorder::SetImageSource(QImage picture)
{
    m_image = std::move(picture);
    // The picture may come from the selector's own callback, so the selector is discarded rather
    // than deleted on the spot.
    if (m_selector && !m_image.isNull()) {
        m_selector->Discard();
        m_selector = nullptr;
    }
    ClipOff();
    update();
    // The picture element takes the picture's size once laid out.
    const QSizeF size = m_image.deviceIndependentSize();
    // The size is captured with the call, so two pictures set in quick succession each bring their
    // own and the later one is applied last. Qt drops the queued call if the item is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this, size] { img_SizeChanged(size); }, Qt::QueuedConnection);
}

void ImageBorder::Border_SizeChanged(QSizeF size)
{
    prepareGeometryChange();
    m_psize = size;
    m_ct.CenterX = size.width() / 2;
    m_ct.CenterY = size.height() / 2;
    if (m_selector)
        m_selector->SetSize(size);
    ApplyItemTransform();
    // With a picture present the item stays raised until img_SizeChanged. The fit is not redone
    // here; CorrectSize does that with the next picture size, gesture or quarter turn.
    if (IsReady())
        ClipOff();
}

void ImageBorder::img_SizeChanged(QSizeF size)
{
    ClipOn();
    if (size.width() * size.height() != 0)
        m_csize = size;
    CorrectSize();
}

void ImageBorder::ClipOn()
{
    m_editing = false;
    setZValue(Z);
    update();
}

void ImageBorder::ClipOff()
{
    m_editing = true;
    setZValue(EditingZ);
    update();
}

void ImageBorder::SetRadius(double rad)
{
    m_radius = rad;
    update();
}

double ImageBorder::CornerRadius() const
{
    // Dividing by 200 takes the percentage of half the side: radius 50 on a 400 by 300 frame gives
    // 50 / 200 * 300 = 75, and 100 gives 150, fully round short ends.
    return m_radius / 200 * std::min(m_psize.width(), m_psize.height());
}

// Works in the picture's own axes, where the turned frame needs a box of bw by bh to be covered.
// For a 400 by 300 frame, an 800 by 400 picture, a turn of 90 degrees and zoom 1, the box is 300
// by 400, the scale is max(0.375, 1) = 1, and the pan may reach 250 along the picture's width and
// 0 along its height.
void ImageBorder::CorrectSize()
{
    const double angle = m_ct.Rotation * std::numbers::pi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double pw = m_psize.width();
    const double ph = m_psize.height();
    const double cw = m_csize.width();
    const double ch = m_csize.height();
    // A picture or frame not measured yet keeps its placement.
    if (!IsReady() || pw * ph * cw * ch == 0)
        return;
    const double bw = pw * std::abs(c) + ph * std::abs(s);
    const double bh = ph * std::abs(c) + pw * std::abs(s);
    m_ct.ScaleX = m_ct.ScaleY = std::max(bw / cw, bh / ch) * m_ks;
    const double slackX = (m_ct.ScaleX * cw - bw) / 2;
    const double slackY = (m_ct.ScaleX * ch - bh) / 2;
    // The pan is turned back by the picture's angle, limited there and turned forward again. In
    // the example above, a pan of (260, 30) becomes u = 30, v = -260; v is limited to 0 and the
    // result is (0, 30).
    const double u = c * m_ct.TranslateX + s * m_ct.TranslateY;
    const double v = c * m_ct.TranslateY - s * m_ct.TranslateX;
    const double cu = std::clamp(u, -slackX, slackX);
    const double cv = std::clamp(v, -slackY, slackY);
    // A pan within its limits is left as it is, so repeated calls add no rounding drift.
    if (cu != u || cv != v) {
        m_ct.TranslateX = c * cu - s * cv;
        m_ct.TranslateY = s * cu + c * cv;
    }
    update();
}

QTransform ImageBorder::PictureTransform() const
{
    // The picture lies centred in the frame before its own transform.
    return QTransform::fromTranslate((m_psize.width() - m_csize.width()) / 2, (m_psize.height() - m_csize.height()) / 2) *
           m_ct.ToTransform();
}

void ImageBorder::_ManipulationDelta(const ManipulationDelta& delta)
{
    // The finger's shift seen from the picture, then through its transform.
    const QTransform toPicture = (PictureTransform() * sceneTransform()).inverted() * m_ct.ToTransform();
    // Subtracting the mapped origin removes the translation part of the matrix, leaving a pure
    // direction and length.
    const QPointF shift = toPicture.map(delta.Translation) - toPicture.map(QPointF(0, 0));
    m_ct.TranslateX += shift.x();
    m_ct.TranslateY += shift.y();
    // The zoom is kept relative to the covering scale, so a lower limit of 1 means the picture
    // cannot be shrunk below covering the frame.
    m_ks = std::clamp(m_ks * delta.Scale, 1.0, MaxZoom);
    m_ct.Rotation += delta.Rotation;
    CorrectSize();
}

bool ImageBorder::IsMirroring() const
{
    return m_animMirror->state() == QAbstractAnimation::Running;
}

void ImageBorder::Mirror()
{
    m_animMirror->stop();
    m_animMirror->setStartValue(m_itemCt.ScaleX);
    m_animMirror->setEndValue(m_itemCt.ScaleX > 0 ? -1.0 : 1.0);
    m_animMirror->start();
}

void ImageBorder::Rotate()
{
    // Mirroring reverses how a turn looks, so the sign flips with it and the user sees the same
    // direction either way.
    const int sign = m_itemCt.ScaleX < 0 ? 1 : -1;
    // Moves to the next quarter in the chosen direction, also from an odd angle. Unmirrored at 100
    // degrees: 100 - 360 = -260, -260 / 90 truncates to -2, one less is -3, giving -270, which is
    // the same as 90.
    const int a = int(std::trunc(std::fmod(m_ct.Rotation, 360) + 360 * sign)) % 360;
    m_ct.Rotation = (a / 90 + sign) * 90;
    CorrectSize();
}

void ImageBorder::Delete()
{
    // Stopped first, as a running flip would overwrite the reset item transform. The picture's own
    // m_ct and m_ks are kept and apply to the next picture.
    m_animMirror->stop();
    m_itemCt = {};
    ApplyItemTransform();
    m_image = QImage();
    if (!m_selector) {
        m_selector = new PhotoSelector(this);
        m_selector->SetSize(m_psize);
        m_selector->Chosen = [this](QImage picture, IO::WFile) { SetImageSource(std::move(picture)); };
    }
    update();
}

QRectF ImageBorder::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_psize);
}

void ImageBorder::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath frame;
    frame.addRoundedRect(boundingRect(), CornerRadius(), CornerRadius());
    if (!IsReady()) {
        // The placeholder background of a frame without a picture.
        painter->fillPath(frame, QColor(0x4D, 0x4D, 0x4F));
        return;
    }
    const QRectF picture(QPointF(0, 0), m_csize);
    painter->save();
    // The clip is set before the picture's transform, so the rounded corners belong to the frame
    // and do not turn or scale with the picture.
    painter->setClipPath(frame);
    painter->setTransform(PictureTransform(), true);
    painter->drawImage(picture, m_image);
    painter->restore();
    if (m_editing) {
        // The whole picture, to show what the frame crops.
        painter->save();
        painter->setOpacity(0.5);
        painter->setTransform(PictureTransform(), true);
        painter->drawImage(picture, m_image);
        painter->restore();
    }
}

void ImageBorder::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsReady()) {
        // An ignored press goes on to the items beneath and does not make this one the mouse
        // grabber, so no drag of an empty frame follows.
        event->ignore();
        return;
    }
    m_lastScenePos = event->scenePos();
}

void ImageBorder::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    ManipulationDelta delta;
    // Each move reports only the step since the last event, in scene coordinates, as
    // _ManipulationDelta expects.
    delta.Translation = event->scenePos() - m_lastScenePos;
    m_lastScenePos = event->scenePos();
    _ManipulationDelta(delta);
}

void ImageBorder::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    const std::optional<ManipulationDelta> delta = ManipulationDelta::FromWheel(*event);
    if (!IsReady() || !delta) {
        event->ignore();
        return;
    }
    _ManipulationDelta(*delta);
}

} // namespace Quorbel::Editor::Collage
