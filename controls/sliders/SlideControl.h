#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace Quorbel {

// Slides its content sideways under the finger and snaps it to whole pages
// of Step pixels: a flick faster than FlickSpeed goes on to the next page in
// its direction, a slower release to the nearest page. Pages left of the
// start have negative indices; the offset has no limit at either end.
class SlideControl : public QWidget {
    Q_OBJECT

public:
    static constexpr double FlickSpeed = 200;
    static constexpr int SnapMs = 300;

    explicit SlideControl(QWidget* parent = nullptr);

    // The page offset nearest to x or, for a flick, the next one in its
    // direction.
    static double SnapTarget(double x, double speed, double step);
    // A finger that rested before lifting counts as slow.
    static double ReleaseSpeed(double speed, double secondsSinceLastMove);
    // Truncated toward zero: -240 of 480 is still page 0.
    static int IndexFor(double x, double step);

    double Step = 480;

    // Moves the content at once; the page index stays as it is.
    double Position() const { return m_position; }
    void set_Position(double value);
    int StepIndex() const { return stepindex; }
    // Announces a new index; the content does not move.
    void set_StepIndex(int value);

    void SetContent(QWidget* content);
    QWidget* Content() const { return m_content; }
    bool IsSnapping() const;

    // Milliseconds of a steady clock; tests set their own.
    using Clock = std::function<qint64()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

signals:
    void StepIndexChaged(QObject* sender);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ManipulationStarted(double x);
    void ManipulationDelta(double x);
    void ManipulationCompleted();
    void Sb_Completed();

    QPointer<QWidget> m_content;
    QVariantAnimation* m_snap;
    double m_position = 0;
    int stepindex = 0;
    qint64 dt = 0;
    double speed = 0;
    double m_lastX = 0;
    Clock m_clock;
};

} // namespace Quorbel
