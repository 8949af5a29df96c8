/*
 * Ties the height and opacity of a banner widget to the scroll offset of a list beside it. The
 * constructor finds the banner, its full height, its opacity effect and the scroll area, then
 * hooks the vertical scroll bar and the viewport's events. A scroll change passes the old and new
 * offsets through Next, which touches no members, and Apply puts the result on the widget. A touch
 * takes a second path, an animation that writes the same m_banner state, while m_animationRunning
 * keeps the scroll path out until it ends.
 */
#include "controls/behaviors/ResizeBannerOnScrollBehavior.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quorbel {

ResizeBannerOnScrollBehavior::Banner ResizeBannerOnScrollBehavior::Next(Banner banner, double previousOffset,
                                                                         double offset, double maxHeight)
{
    const double delta = offset - previousOffset;
    // Scrolling down takes delta off the height, stopping at zero: with maxHeight 200, moving from
    // 0 to 50 leaves 150.
    if (delta > 0) {
        if (!banner.height)
            banner.height = std::max(maxHeight - delta, 0.0);
        else if (*banner.height > delta)
            banner.height = std::max(*banner.height - delta, 0.0);
        else
            banner.height = 0.0;
    } else if (banner.height && offset <= maxHeight && *banner.height <= maxHeight) {
        // Scrolling up gives height back only once the offset is within maxHeight: with maxHeight
        // 200 and a folded banner, moving from 300 to 180 has delta -120 and yields 120.
        banner.height = *banner.height < maxHeight ? std::max(*banner.height - delta, 0.0) : maxHeight;
    }
    // The division below needs a positive maxHeight; otherwise the opacity stays as passed in. A
    // height of 150 out of 200 gives 1 - 50 * 0.15 / 200 = 0.9625.
    if (maxHeight > 0) {
        const double height = banner.height.value_or(maxHeight);
        banner.opacity = std::clamp(1 - (maxHeight - height) * (1 - FoldedOpacity) / maxHeight, FoldedOpacity, 1.0);
    }
    return banner;
}

ResizeBannerOnScrollBehavior::ResizeBannerOnScrollBehavior(QWidget* associated) : QObject(associated)
{
    QWidget* const parent = associated->parentWidget();
    if (!parent)
        return;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->objectName().contains(BannerName)) {
            elem = widget;
            break;
        }
    }
    if (!elem)
        throw std::runtime_error(associated->objectName().toStdString()
                                 + " miss child with name 'bannerToHide' to apply behavior.");
    // The banner's full height is what it asks for when nothing holds it.
    m_maxHeight = elem->maximumHeight() < QWIDGETSIZE_MAX ? elem->maximumHeight() : elem->sizeHint().height();
    // Lists that share one banner share its fade: a widget holds one effect
    // and deletes the one it held when given another.
    m_opacity = qobject_cast<QGraphicsOpacityEffect*>(elem->graphicsEffect());
    if (!m_opacity) {
        m_opacity = new QGraphicsOpacityEffect(elem);
        elem->setGraphicsEffect(m_opacity);
    }
    m_opacity->setOpacity(1.0);

    m_scroller = GetScrollViewer(associated);
    if (!m_scroller)
        return;
    connect(m_scroller->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ResizeBannerOnScrollBehavior::childRootScroll_ViewChanging);
    // Qt delivers touch events only to widgets with this attribute, and a scroll area receives
    // them on its viewport, so the filter sits there too.
    m_scroller->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    m_scroller->viewport()->installEventFilter(this);
}

QAbstractScrollArea* ResizeBannerOnScrollBehavior::GetScrollViewer(QWidget* element)
{
    if (!element)
        return nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(element))
        return area;
    // The property is followed before the children are searched, so a widget it names decides the
    // result even when no scroll area is found there.
    if (auto* named = qobject_cast<QWidget*>(element->property(ScrollAreaProperty).value<QObject*>()))
        return GetScrollViewer(named);
    for (QObject* child : element->children())
        if (auto* found = GetScrollViewer(qobject_cast<QWidget*>(child)))
            return found;
    return nullptr;
}

void ResizeBannerOnScrollBehavior::childRootScroll_ViewChanging(int offset)
{
    if (m_animationRunning || !elem)
        return;
    // The banner's new height moves the content, which must not come back
    // here as another scroll.
    const QSignalBlocker quiet(m_scroller->verticalScrollBar());
    const Banner next = Next(m_banner, previousoff, offset, m_maxHeight);
    previousoff = offset;
    Apply(next);
}

void ResizeBannerOnScrollBehavior::Apply(const Banner& banner)
{
    m_banner = banner;
    if (banner.height)
        elem->setFixedHeight(static_cast<int>(std::lround(*banner.height)));
    m_opacity->setOpacity(banner.opacity);
}

bool ResizeBannerOnScrollBehavior::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::TouchBegin)
        ChildRootScroll_DirectManipulationStarted();
    return QObject::eventFilter(watched, event);
}

void ResizeBannerOnScrollBehavior::ChildRootScroll_DirectManipulationStarted()
{
    // Only a banner folded to under one pixel expands, and only at offset 0; an unset height means
    // no scroll has shrunk it yet.
    if (!elem || m_animationRunning || !m_banner.height || *m_banner.height >= 1
        || m_scroller->verticalScrollBar()->value() != 0)
        return;
    m_opacity->setOpacity(1.0);
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(ExpandMs);
    animation->setStartValue(*m_banner.height);
    animation->setEndValue(m_maxHeight);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_banner.height = value.toDouble();
        if (elem)
            elem->setFixedHeight(static_cast<int>(std::lround(value.toDouble())));
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_banner = {m_maxHeight, 1.0};
        m_animationRunning = false;
    });
    // Set before the start, so that childRootScroll_ViewChanging ignores offset changes while the
    // banner grows.
    m_animationRunning = true;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Quorbel
