/*
 * Turns touches on the view's viewport into scrolling, overpan and a refresh request. The event
 * filter drives the Manipulation methods, while the frame timer checks the offset against the
 * threshold and, with m_autoRefresh, completes the pull itself. The drawn offset adds
 * m_translation, set by the finger, to m_heldOffset, set by a refresh; FollowPull and PlaceContent
 * bring both to the screen. A held refresh ends in RefreshCompleted, whose animation leads to
 * ScrollBackFinished, where touches are followed again.
 */
#include "controls/lists/PullToRefresh.h"

#include "foundation/helpers/ICommand.h"
#include "texts/AppResources.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorbel {

namespace {

qint64 SteadyNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

PullToRefresh::PullToRefresh(QAbstractItemView& view, std::function<bool()> hasRefreshSubscribers)
    : QObject(&view), m_view(view), m_viewport(view.viewport()), m_hasRefreshSubscribers(std::move(hasRefreshSubscribers)),
      m_indicator(new QWidget(&view)), m_indicatorLayout(new QVBoxLayout(m_indicator)),
      m_text(new QLabel(AppResources::refresh_pull(), m_indicator)),
      m_pullThreshold(std::numeric_limits<double>::quiet_NaN()), m_scrollBack(new QVariantAnimation(this)),
      m_clock(SteadyNow)
{
    m_indicator->setObjectName(QStringLiteral("RefreshIndicator"));
    m_text->setObjectName(QStringLiteral("DefaultRefreshIndicatorContent"));
    m_text->setAlignment(Qt::AlignCenter);
    m_indicatorLayout->setContentsMargins(0, 0, 0, 0);
    m_indicatorLayout->addWidget(m_text);
    m_indicator->setFixedHeight(IndicatorHeight);
    m_indicator->hide();
    m_view.viewport()->setObjectName(QStringLiteral("ScrollerContent"));
    // Qt delivers touch events only to widgets with this attribute; without it the filter would
    // see no pull.
    m_view.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The scroll bar must count pixels, since ManipulationDelta subtracts the finger's distance
    // from its value.
    m_view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view.viewport()->installEventFilter(this);
    m_view.installEventFilter(this);

    m_frames.setInterval(FrameMs);
    connect(&m_frames, &QTimer::timeout, this, &PullToRefresh::CompositionTarget_Rendering);
    m_scrollBack->setDuration(ScrollBackMs);
    connect(m_scrollBack, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_heldOffset = value.toDouble();
        FollowPull();
    });
    connect(m_scrollBack, &QVariantAnimation::finished, this, &PullToRefresh::ScrollBackFinished);
}

PullToRefresh::~PullToRefresh() = default;

void PullToRefresh::set_RefreshIndicatorContent(QWidget* value)
{
    if (m_customContent && m_customContent != value)
        m_customContent->deleteLater();
    m_customContent = value;
    m_text->setVisible(value == nullptr);
    if (value)
        m_indicatorLayout->addWidget(value);
}

// The factor comes to the indicator's height over the largest overpan. In a 600-pixel viewport
// that is 56 / 60, so an overpan of 48 draws the content 44.8 pixels down, the default threshold.
double PullToRefresh::ContentOffset() const
{
    return m_heldOffset + m_translation * (1 + m_overpanMultiplier);
}

double PullToRefresh::VerticalOffset() const
{
    return m_view.verticalScrollBar()->value();
}

double PullToRefresh::ThresholdDistance() const
{
    // The view has no zoom: the factor is always 1.
    return std::isnan(m_pullThreshold) ? m_indicator->height() * DEFAULT_REFRESH_INDICATOR_THRESHOLD_RATIO
                                       : m_pullThreshold;
}

void PullToRefresh::Write(const QString& text)
{
    if (!m_customContent)
        m_text->setText(text);
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view) {
        if (event->type() == QEvent::Show)
            UpdateCompositionAnimations();
        else if (event->type() == QEvent::Resize && m_refreshActivatable)
            UpdateCompositionAnimations();
        return false;
    }
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::Move:
        // The scroll area lays its viewport out again now and then; a pull
        // keeps the content where the finger has it.
        if (m_contentRest && m_view.viewport()->pos() != m_placed)
            PlaceContent();
        return false;
    case QEvent::TouchBegin: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->device() && touch->device()->type() == QInputDevice::DeviceType::TouchScreen)
            m_pointerPressed = true;
        // A touch that begins while a refresh holds the content starts no manipulation, so its
        // later moves do nothing.
        if (m_contentManipulation && !touch->points().isEmpty())
            ManipulationStarted(touch->points().constFirst().globalPosition().y());
        // Qt sends the rest of a touch only when its beginning was accepted.
        event->accept();
        return true;
    }
    case QEvent::TouchUpdate: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (m_manipulating && !touch->points().isEmpty())
            ManipulationDelta(touch->points().constFirst().globalPosition().y());
        return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto* touch = static_cast<QTouchEvent*>(event);
        // Worked out before m_manipulating is cleared below. m_travel is the greatest distance so
        // far, so a finger that moved away and came back is no tap.
        const bool tapped = m_manipulating && m_travel < TapSlop && event->type() == QEvent::TouchEnd
                            && !touch->points().isEmpty();
        if (m_manipulating) {
            m_manipulating = false;
            m_translation = 0;
            ManipulationCompleted();
            FollowPull();
        }
        if (tapped)
            Tap(touch->points().constFirst().position());
        return true;
    }
    default:
        return false;
    }
}

void PullToRefresh::ManipulationStarted(double y)
{
    if (!m_pointerPressed)
        return;
    m_pointerPressed = false;
    m_manipulating = true;
    m_startY = y;
    m_travel = 0;
    m_startScroll = m_view.verticalScrollBar()->value();
    UpdateCompositionAnimations();
    const bool atTop = VerticalOffset() < INITIAL_VERTICALOFFSET_THRESHOLD;
    if (atTop)
        m_frames.start();
    UpdateRefreshableStatus(atTop, true);
}

// From scroll 0, a finger 40 pixels down wants -40: the bar stays at 0 and the overpan is 40, if
// m_maxOverpan allows it. From scroll 100 it wants 60 and only scrolls.
void PullToRefresh::ManipulationDelta(double y)
{
    // The finger scrolls the list; what it pulls past the top is overpan,
    // which only a pull that began at the top gets.
    m_travel = std::max(m_travel, std::abs(y - m_startY));
    const double wanted = m_startScroll - (y - m_startY);
    m_view.verticalScrollBar()->setValue(std::max(0, static_cast<int>(std::lround(wanted))));
    m_translation = m_refreshActivatable ? std::clamp(-wanted, 0.0, m_maxOverpan) : 0.0;
    FollowPull();
}

// The filter consumes the touches, so Qt makes no mouse events from them; the click has to be sent
// by hand.
void PullToRefresh::Tap(const QPointF& at)
{
    QWidget* const viewport = m_view.viewport();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

// Each frame at or past the threshold renews the activation time. Below it the pull stays armed
// for 1000 ms: last renewed at 5000, it still holds at 6000 and is disarmed by a frame at 6016.
// With m_autoRefresh the first frame at the threshold already ends the pull.
void PullToRefresh::CompositionTarget_Rendering()
{
    if (!m_refreshActivatable)
        return;
    const double pull = ContentOffset();
    const double threshold = ThresholdDistance();
    const qint64 now = m_clock();
    double progress = 0;
    if (pull >= threshold) {
        m_lastRefreshActivation = now;
        m_refreshActivated = true;
        progress = 1.0;
        UpdateCompositionAnimations();
        if (!m_autoRefresh)
            Write(AppResources::refresh_release());
    } else if (m_lastRefreshActivation) {
        if (now - *m_lastRefreshActivation <= DEACTIVATION_TIMEOUT_MSEC) {
            progress = 1.0;
        } else {
            m_refreshActivated = false;
            m_lastRefreshActivation.reset();
            // The pull is never negative and is below the threshold here, so the divisor is above
            // zero.
            progress = pull / threshold;
            UpdateCompositionAnimations();
            Write(AppResources::refresh_pull());
        }
    } else {
        progress = pull / threshold;
    }
    emit PullProgressChanged({progress, true});

    if (m_refreshActivated && m_autoRefresh && m_manipulating) {
        AddOverpanSuppressors();
        m_isAutoRefreshing = true;
        UpdateCompositionAnimations();
        // The finger's manipulation ends here; its completion raises the
        // refresh while the held space keeps the indicator in view.
        Write(AppResources::refresh_refreshing());
        // Cleared before the completion, so that the finger's further moves and its release are
        // ignored.
        m_manipulating = false;
        m_translation = 0;
        ManipulationCompleted();
        FollowPull();
    }
}

// Keeps the content at the threshold distance once the overpan is zeroed. A scroll-back still
// running would overwrite m_heldOffset, so it is stopped first.
void PullToRefresh::AddOverpanSuppressors()
{
    m_scrollBack->stop();
    m_suppressorsShown = true;
    m_heldOffset = ThresholdDistance();
}

void PullToRefresh::RemoveOverpanSuppressors()
{
    if (!m_suppressorsShown)
        return;
    m_suppressorsShown = false;
    m_heldOffset = 0;
}

void PullToRefresh::ManipulationCompleted()
{
    m_frames.stop();
    if (m_refreshActivated) {
        std::optional<RefreshRequestedEventArgs> args;
        if (m_hasRefreshSubscribers()) {
            // A handler may keep its deferral longer than this object lives; completing it then
            // does nothing.
            QPointer<PullToRefresh> self(this);
            args.emplace(m_autoRefresh ? std::function<void()>([self] {
                if (self)
                    self->RefreshCompleted();
            })
                                       : std::function<void()>());
            // The arguments live on the stack, so handlers may use the pointer only until the
            // signal returns; the deferral is shared and can outlive them.
            emit RefreshRequested(&*args);
        }
        if (m_autoRefresh) {
            m_contentManipulation = false;
            // Only a handler that took a deferral ends the refresh later;
            // without one (or with nobody listening, the command alone)
            // the held space goes at once rather than staying open.
            if (!args || !args->WasDeferralRetrieved())
                RefreshCompleted();
        }
        if (m_refreshCommand && m_refreshCommand->CanExecute(QVariant()))
            m_refreshCommand->Execute(QVariant());
    }
    // While a refresh is held, m_contentManipulation is false and keeps the static values up in
    // the update below, although this flag ends here.
    m_isAutoRefreshing = false;
    m_refreshActivated = false;
    m_lastRefreshActivation.reset();
    UpdateCompositionAnimations();
    if (m_contentManipulation) {
        const bool atTop = VerticalOffset() < INITIAL_VERTICALOFFSET_THRESHOLD;
        UpdateRefreshableStatus(atTop, atTop);
    }
}

// Runs the held space from its present value, such as 44.8, down to 0 in 250 ms. The flag tells
// ScrollBackFinished that this run ends a refresh.
void PullToRefresh::RefreshCompleted()
{
    m_isSuppressingOverpan = true;
    m_scrollBack->stop();
    m_scrollBack->setStartValue(m_heldOffset);
    m_scrollBack->setEndValue(0.0);
    m_scrollBack->start();
}

void PullToRefresh::ScrollBackFinished()
{
    if (!m_isSuppressingOverpan)
        return;
    // Both flags change before UpdateCompositionAnimations, which derives the static values from
    // them.
    m_isSuppressingOverpan = false;
    m_contentManipulation = true;
    RemoveOverpanSuppressors();
    m_view.verticalScrollBar()->setValue(0);
    UpdateCompositionAnimations();
    UpdateRefreshableStatus(true, true);
}

// With force, the text and a progress of 0 go out again even for an unchanged state, so a new pull
// does not keep the last one's.
void PullToRefresh::UpdateRefreshableStatus(bool value, bool force)
{
    if (value == m_refreshActivatable && !force)
        return;
    m_refreshActivatable = value;
    Write(value ? AppResources::refresh_pull() : AppResources::refresh_release_then_pull());
    emit PullProgressChanged({0, value});
}

void PullToRefresh::UpdateCompositionAnimations()
{
    const double indicatorHeight = m_indicator->height();
    const double viewportHeight = m_view.viewport()->height();
    // Without a height m_maxOverpan would be 0 and the ratios would divide by it. Until the first
    // usable height m_propertySet stays empty, which makes FollowPull return.
    if (viewportHeight <= 0)
        return;
    if (!m_propertySet)
        m_propertySet.emplace(QHash<QString, double>{{QStringLiteral("PullRatio"), 0.0},
                                                     {QStringLiteral("PullProgress"), 0.0}});
    // At the largest overpan the content has come down by the indicator's
    // whole height.
    m_maxOverpan = viewportHeight * MAX_SCROLLVIEWER_OVERPAN_RATIO;
    m_overpanMultiplier = indicatorHeight / m_maxOverpan - 1;
    const bool held = m_isAutoRefreshing || m_isSuppressingOverpan || !m_contentManipulation;
    m_staticRatio = held ? DEFAULT_REFRESH_INDICATOR_THRESHOLD_RATIO : 0;
    m_thresholdOverpan = std::isnan(m_pullThreshold) ? m_maxOverpan * DEFAULT_REFRESH_INDICATOR_THRESHOLD_RATIO
                                                     : m_pullThreshold;
    m_staticProgress = (held || m_refreshActivated) ? 1 : 0;
    FollowPull();
}

void PullToRefresh::FollowPull()
{
    if (!m_propertySet)
        return;
    (*m_propertySet)[QStringLiteral("PullRatio")] = std::clamp(m_translation / m_maxOverpan + m_staticRatio, 0.0, 1.0);
    (*m_propertySet)[QStringLiteral("PullProgress")] =
        std::clamp(m_translation / m_thresholdOverpan + m_staticProgress, 0.0, 1.0);

    PlaceContent();
}

// With the rest at y 0 and an offset of 45, the content goes to 45 and the 56-pixel indicator to
// -11, so its lower edge meets the content.
void PullToRefresh::PlaceContent()
{
    QWidget* const content = m_view.viewport();
    const int offset = static_cast<int>(std::lround(ContentOffset()));
    // A position we did not set is the scroll area's own layout: its rest.
    if (!m_contentRest || content->pos() != m_placed)
        m_contentRest = content->pos();
    // Stored before the move, which can deliver a Move event at once; the filter takes a position
    // other than m_placed for a new layout and would place the content again.
    m_placed = *m_contentRest + QPoint(0, offset);
    content->move(m_placed);
    const QRect area = m_view.contentsRect();
    m_indicator->setGeometry(area.left(), m_contentRest->y() + offset - m_indicator->height(), area.width(),
                             m_indicator->height());
    m_indicator->setVisible(offset > 0);
    m_indicator->raise();
    // With the rest forgotten, the filter leaves Move events alone and the next pull starts from
    // wherever the scroll area has its viewport then.
    if (offset == 0)
        m_contentRest.reset();
}

} // namespace Quorbel
