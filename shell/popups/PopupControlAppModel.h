#pragma once

#include "shell/window/BackKeyPressedEventArgs.h"
#include "shell/window/IRootGridActiveElement.h"
#include "shell/popups/OnCloseEventArgs.h"
#include "shell/popups/PopupAlignment.h"

#include <QCoro/QCoroTask>

#include <QMetaObject>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace Quorbel {

// A popup laid on the root grid over a tap area that covers the window. While
// it is the top layer it takes back requests (back closes it), Escape (close)
// and Enter (close with Ok); a tap on the area outside the content closes it.
// A closed popup leaves the grid and deletes itself, but not while a modal
// dialog that one of its widgets opened is running: it closes once that
// dialog has gone.
class PopupControlAppModel : public QWidget, public IRootGridActiveElement {
    Q_OBJECT

public:
    explicit PopupControlAppModel(QWidget* parent = nullptr);
    ~PopupControlAppModel() override;

    // Lays the popup on the root grid; the content is centred unless the
    // alignment says otherwise.
    void ShowOnRoot(Qt::Alignment alignment = Qt::AlignCenter);
    // Lays the popup on the root grid at the full height and slides the
    // content in from its side (OpenAnimation); ends when the slide has.
    QCoro::Task<void> ShowOnRoot(HorizontalAlignment horizontal);
    // Lays the popup on the root grid and slides the content up from 500
    // below its place; ends when the slide has.
    QCoro::Task<void> ShowOnRoot(HorizontalAlignment horizontal, VerticalAlignment vertical);
    // The content slides in sideways, from the left for a left-aligned popup
    // and from the right otherwise; ends when the slide has (200 ms).
    QCoro::Task<void> OpenAnimation();
    // Starts sliding the content out to its side and returns; the popup
    // stays on the grid and OnClose is not raised.
    void CloseAnimation();
    // Animates the popup away (about a third of a second), then raises OnClose
    // and, unless a handler cancelled, leaves the grid.
    virtual void Close(OnCloseEventArgs args = {});
    bool IsOpen() const { return m_open; }
    bool IsClosing() const { return m_closing && m_closing->state() == QAbstractAnimation::Running; }

    // A self-closing message: the tap area still covers the window but is
    // not dimmed.
    bool isMessage = false;
    // While it is open, neither going nor gone, a popup is all the keyboard
    // reaches of the window, with what lies above it: Tab does not reach the
    // layers below it, a dimmed page in sight around a centred question as
    // much as one hidden under a full-screen browser, and a screen reader is
    // not offered the hidden ones (RootGridPresenter::SetCoversLowerLayers).
    // A popup that leaves the page in use under it (a message) says it does
    // not.
    bool coversWhatLiesUnder = true;

    // The widget that holds what the popup shows; taps outside it close.
    QWidget* Content() const { return m_content; }

    void RootGridItemActived(QWidget* element) override;
    void RootGridItemDeactived(QWidget* element) override;

signals:
    void OnClose(Quorbel::OnCloseEventArgs& e);
    void Closed(bool ok);

protected:
    // The effect a closing popup fades through, made on first use and never
    // fully opaque (where Qt would not draw an effect of the content inside
    // it). A popup at rest has none: every paint would go through it.
    QGraphicsOpacityEffect* FadeEffect();
    // The closing fade, through FadeEffect(), for the caller's animation group.
    QPropertyAnimation* FadeOut();
    // Whether a key event sent to the object is one for this popup: one sent to
    // a widget of the popup's own window. A dialog the popup opened is a window
    // of its own, so its keys (Enter in a file dialog) stay its own.
    bool IsKeyOfOwnWindow(const QObject* watched) const;
    // Keeps a plain Enter from the shortcuts of the page beneath (its Done),
    // so that it reaches the popup on top as a key press. True when taken.
    bool KeepEnterFromPageShortcuts(QObject* watched, QEvent* event) const;
    // While a modal dialog opened from inside this popup runs, keeps close for
    // when the dialog has gone and answers true: deleting the popup then would
    // delete the dialog inside its own event loop.
    bool CloseAfterRunningDialog(std::function<void()> close);
    // Messages leave the page undimmed; other popups dim it.
    int TapAreaAlpha() const { return isMessage ? 0 : 100; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click ends the click that opened the
    // popup (Qt hands it over as a double click, which a widget takes as a
    // press): it closes nothing.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A closing popup lets the pointer through to the page under it while it
    // fades, so that a click given as it goes is not lost; a cancelled close
    // takes the pointer again.
    void LetPointerThrough(bool through);
    // The animation a popup of its own closing plays: the popup is closing
    // while it runs, and a back request then jumps it to its end.
    void FollowClosing(QAbstractAnimation* closing) { m_closing = closing; }
    // Keeps the content above a strip of that height at the popup's foot (a
    // bar of buttons there), and places it anew.
    void KeepFootClear(int height);

private:
    void CurrentModel_BackKeyPressd(QObject* sender, BackKeyPressedEventArgs& e);
    void PlaceContent();
    // Tells the root grid whether the popup covers the layers under it now.
    void FollowCover();
    void StartOpening(QPoint offset);
    QPropertyAnimation* SlideOut();
    int SideOffset() const { return (m_alignment & Qt::AlignLeft) ? -320 : 320; }
    void FinishClose(OnCloseEventArgs args);

    QWidget* m_content;
    QPointer<QGraphicsOpacityEffect> m_opacity;
    QPointer<QAbstractAnimation> m_closing;
    QPointer<QPropertyAnimation> m_opening;
    QPointer<QPropertyAnimation> m_slidingOut;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    // Sides the content fills instead of its own size.
    Qt::Orientations m_stretch;
    QMetaObject::Connection m_backConnection;
    bool m_listening = false;
    bool m_open = false;
    bool m_closeAfterDialog = false;
    int m_footClear = 0;
};

} // namespace Quorbel
