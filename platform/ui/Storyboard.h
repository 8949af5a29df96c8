#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QVariant>

#include <chrono>
#include <optional>
#include <vector>

class QPropertyAnimation;
class QWidget;

namespace Quorbel::Platform {

enum class ClockState {
    Active,  // running
    Filling, // ran to its end and holds the end values
    Stopped, // never begun, or stopped: the animated values are back as they were
};

// A group of property animations that run together. Begin starts (or
// restarts) them; at the end they hold their values and Completed is raised;
// Stop ends them and puts every animated property back to the value it had
// when the storyboard began.
class Storyboard : public QObject {
    Q_OBJECT

public:
    explicit Storyboard(QObject* parent = nullptr);

    // Animates a double (Q_PROPERTY) of target to `to`, from `from` or from
    // its value when the animation starts, after beginTime.
    QPropertyAnimation* AddDoubleAnimation(QObject* target, const QByteArray& property, std::optional<double> from,
                                           double to, std::chrono::milliseconds duration,
                                           const QEasingCurve& easing = QEasingCurve::Linear,
                                           std::chrono::milliseconds beginTime = {});
    // Animates the opacity of element (see SetOpacity).
    QPropertyAnimation* AddOpacityAnimation(QWidget* element, std::optional<double> from, double to,
                                            std::chrono::milliseconds duration,
                                            const QEasingCurve& easing = QEasingCurve::Linear,
                                            std::chrono::milliseconds beginTime = {});

    // How often the whole storyboard runs; -1 repeats until stopped.
    void SetRepeatCount(int count) { m_group.setLoopCount(count); }

    void Begin();
    void Stop();
    void Pause() { m_group.pause(); }
    void Resume() { m_group.resume(); }

    ClockState GetCurrentState() const;

signals:
    void Completed();

private:
    struct BaseValue {
        QPointer<QObject> target;
        QByteArray property;
        QVariant value;
    };

    QParallelAnimationGroup m_group;
    std::vector<BaseValue> m_baseValues;
    bool m_filling = false;
};

} // namespace Quorbel::Platform
