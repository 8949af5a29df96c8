/*
 * Runs property animations in one parallel group and remembers what their properties held
 * beforehand. Adding an animation also adds an entry to m_baseValues; Begin fills in the values
 * and Stop writes them back. The reported state combines the group's own state with m_filling,
 * which marks a finished run whose end values are still in place.
 */
#include "platform/ui/Storyboard.h"

#include "platform/ui/Visibility.h"

#include <QGraphicsEffect>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QWidget>

#include <stdexcept>

namespace Quorbel::Platform {

Storyboard::Storyboard(QObject* parent)
    : QObject(parent)
{
    connect(&m_group, &QAbstractAnimation::finished, this, [this] {
        // Set before the signal, so that a slot calling Stop finds Filling; in the Stopped state
        // Stop would return without restoring anything.
        m_filling = true;
        emit Completed();
    });
}

QPropertyAnimation* Storyboard::AddDoubleAnimation(QObject* target, const QByteArray& property,
                                                   std::optional<double> from, double to,
                                                   std::chrono::milliseconds duration, const QEasingCurve& easing,
                                                   std::chrono::milliseconds beginTime)
{
    if (!target)
        throw std::invalid_argument("Storyboard: no target to animate");
    // Finds declared properties only, so a dynamic property set by name is refused here.
    if (target->metaObject()->indexOfProperty(property.constData()) < 0)
        throw std::invalid_argument("Storyboard: the target has no property " + property.toStdString());
    // Owned by the group (or the delay group that holds it).
    auto* animation = new QPropertyAnimation(target, property);
    if (from)
        animation->setStartValue(*from);
    animation->setEndValue(to);
    animation->setDuration(static_cast<int>(duration.count()));
    animation->setEasingCurve(easing);
    // The pause and the animation form one sequence inside the parallel group: a delay of 200 ms
    // and a duration of 300 ms end at 500 ms.
    if (beginTime.count() > 0) {
        auto* delayed = new QSequentialAnimationGroup;
        delayed->addPause(static_cast<int>(beginTime.count()));
        delayed->addAnimation(animation);
        m_group.addAnimation(delayed);
    } else {
        m_group.addAnimation(animation);
    }
    // The value stays invalid until Begin captures it, and Stop skips invalid ones.
    m_baseValues.push_back({target, property, {}});
    return animation;
}

QPropertyAnimation* Storyboard::AddOpacityAnimation(QWidget* element, std::optional<double> from, double to,
                                                    std::chrono::milliseconds duration, const QEasingCurve& easing,
                                                    std::chrono::milliseconds beginTime)
{
    if (!element)
        throw std::invalid_argument("Storyboard: no element to fade");
    SetOpacity(element, GetOpacity(element)); // makes sure the opacity effect exists
    // The target is the effect, not the widget. If the widget's effect is replaced, the old one is
    // deleted, its QPointer becomes null, and Begin and Stop pass over the entry.
    return AddDoubleAnimation(element->graphicsEffect(), "opacity", from, to, duration, easing, beginTime);
}

void Storyboard::Begin()
{
    // Captured only from Stopped. On a restart the properties hold animated values, and taking an
    // opacity of 0.4 midway through a fade from 1 would make Stop restore 0.4.
    if (GetCurrentState() == ClockState::Stopped) {
        for (auto& base : m_baseValues)
            if (base.target)
                base.value = base.target->property(base.property.constData());
    }
    m_filling = false;
    // start() does nothing on a group that is already running, so a restart has to stop it first.
    m_group.stop();
    m_group.start();
}

void Storyboard::Stop()
{
    // The captured values outlive a stop; without this return, a second Stop would overwrite
    // whatever had been set since.
    if (GetCurrentState() == ClockState::Stopped)
        return;
    m_group.stop();
    m_filling = false;
    for (const auto& base : m_baseValues)
        if (base.target && base.value.isValid())
            base.target->setProperty(base.property.constData(), base.value);
}

ClockState Storyboard::GetCurrentState() const
{
    // A paused group counts as Active too.
    if (m_group.state() != QAbstractAnimation::Stopped)
        return ClockState::Active;
    return m_filling ? ClockState::Filling : ClockState::Stopped;
}

} // namespace Quorbel::Platform
