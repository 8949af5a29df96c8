#include "composition/collage/ItemCarrier.h"

#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "import/chooser/CollageFunctions.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QVariantAnimation>

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Quorbel::Editor::Collage {

ItemCarrier::ItemCarrier(QGraphicsItem* fe) : QGraphicsObject(fe->parentItem()), m_fe(fe), m_anim(new QVariantAnimation(this))
{
    // The base class takes over the parent, and with it the scene; an item at top level has no
    // parent, so the carrier must be added to the scene itself.
    if (!fe->parentItem() && fe->scene())
        fe->scene()->addItem(this);
    // Position, size and transform are read once, so later changes to the item do not move the
    // carrier.
    m_feTransform = fe->transform();
    m_size = fe->boundingRect().size();
    setPos(fe->pos());
    // Without mouse buttons or hover the carrier does not intercept input meant for the items
    // under it.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setZValue(CarrierZ);
    setOpacity(0.5);
    m_anim->setDuration(GlideMilliseconds);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    FireAndForget(Initialize());
}

ItemCarrier* ItemCarrier::UnderFinger(QGraphicsItem* fe, QPointF scenePos)
{
    auto* carrier = new ItemCarrier(fe);
    const QPointF r = carrier->Offset(fe->mapFromScene(scenePos));
    carrier->m_ct.ScaleX = carrier->m_ct.ScaleY = 0.5;
    carrier->m_ct.TranslateX = r.x();
    carrier->m_ct.TranslateY = r.y();
    carrier->Apply();
    carrier->m_mooving = true;
    return carrier;
}

// The point p is in the item's own coordinates. The carrier counts as moving only after the glide
// has finished, whereas UnderFinger sets that at once.
ItemCarrier* ItemCarrier::GlidingTo(QGraphicsItem* fe, QPointF p)
{
    auto* carrier = new ItemCarrier(fe);
    carrier->Apply();
    QVariantAnimation* anim = carrier->m_anim;
    anim->setStartValue(QPointF(0, 0));
    anim->setEndValue(carrier->Offset(p));
    connect(anim, &QVariantAnimation::valueChanged, carrier, [carrier](const QVariant& value) {
        const QPointF at = value.toPointF();
        carrier->m_ct.TranslateX = at.x();
        carrier->m_ct.TranslateY = at.y();
        carrier->Apply();
    });
    connect(anim, &QVariantAnimation::finished, carrier, [carrier] { carrier->m_mooving = true; });
    anim->start();
    return carrier;
}

ItemCarrier::~ItemCarrier()
{
    *m_alive = false;
}

QPointF ItemCarrier::Offset(QPointF p) const
{
    // From the item's centre to the point, as the item's transform turns it.
    const QPointF q(p.x() - m_size.width() / 2, p.y() - m_size.height() / 2);
    // Subtracting the mapped origin drops the transform's translation. With no transform, a 200 by
    // 100 item and the point (150, 20) give (50, -30).
    return m_feTransform.map(q) - m_feTransform.map(QPointF(0, 0));
}

void ItemCarrier::Apply()
{
    m_ct.CenterX = m_size.width() / 2;
    m_ct.CenterY = m_size.height() / 2;
    setTransform(m_ct.ToTransform());
}

QCoro::Task<void> ItemCarrier::Initialize()
{
    // The coroutine holds its own reference to the flag, so it can still read it after the
    // destructor has set it to false.
    const std::shared_ptr<bool> alive = m_alive;
    auto waiting = Delay(std::chrono::milliseconds(SnapshotDelayMilliseconds));
    co_await waiting;
    // A drag that ended meanwhile needs no picture.
    if (!*alive || !scene())
        co_return;
    try {
        // Rounded up so that a fractional edge still gets a pixel: a width of 99.2 is rendered 100
        // wide.
        m_image = Controls::CollageFunctions::TryRender(m_fe, int(std::ceil(m_size.width())),
                                                        int(std::ceil(m_size.height())));
    } catch (const std::invalid_argument&) {
        // An item of no area leaves the carrier empty.
    }
    update();
}

void ItemCarrier::_ManipulationDelta(const ManipulationDelta& delta)
{
    // The finger's shift into the carrier and through its own transform;
    // pinch and turn are not followed.
    const QTransform toTranslation = sceneTransform().inverted() * m_ct.ToTransform();
    const QPointF shift = toTranslation.map(delta.Translation) - toTranslation.map(QPointF(0, 0));
    m_ct.TranslateX += shift.x();
    m_ct.TranslateY += shift.y();
    Apply();
}

void ItemCarrier::Stop()
{
    // deleteLater lets Stop be called from a handler of the carrier's own signals. Callers must
    // drop their pointer afterwards.
    m_anim->stop();
    if (scene())
        scene()->removeItem(this);
    setParentItem(nullptr);
    deleteLater();
}

QRectF ItemCarrier::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void ItemCarrier::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The item's own transform is applied while painting, because the carrier's transform holds
    // only its movement and scale.
    painter->setTransform(m_feTransform, true);
    painter->drawImage(boundingRect(), m_image);
}

} // namespace Quorbel::Editor::Collage
