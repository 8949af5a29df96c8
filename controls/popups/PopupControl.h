#pragma once

#include "shell/popups/PopupControlAppModel.h"

#include <QPointer>

class QAbstractAnimation;
class QKeyEvent;
class QPropertyAnimation;

namespace Quorbel {

// The base of the program's overlay popups, on the shell's root-grid popup:
// it adds the placement choices (full screen, alignment, a slide-in from the
// popup's own side), a close without animation, and a key handler that
// popups extend. While the keyboard focus is in a text field Enter belongs to
// the field, so a closing popup never takes typed text with it.
class PopupControl : public PopupControlAppModel {
    Q_OBJECT

public:
    // Fails with std::invalid_argument "Model not initialized" before the
    // application model exists.
    explicit PopupControl(QWidget* parent = nullptr);

    virtual void ShowOnRoot(bool isFullScreen = false, HorizontalAlignment horizontal = HorizontalAlignment::Center,
                            VerticalAlignment vertical = VerticalAlignment::Center, bool openAnimation = false);
    // Slides the popup out towards its side (down or up for a popup against
    // the bottom or the top edge, unless it is left-aligned) while the
    // overlay fades, then raises OnClose; with closeWithoutAnimation OnClose
    // is raised before Close returns. A second Close of a popup that is
    // closing or closed raises nothing.
    void Close(OnCloseEventArgs args = {}) override;
    // Takes the popup off the root grid without raising anything.
    void RemoveFromRoot();

    // The popup's own size (its content); an empty size lets it size itself.
    void SetPopupSize(QSize size);
    QSize PopupSize() const;
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    HorizontalAlignment Horizontal() const { return m_horizontal; }
    VerticalAlignment Vertical() const { return m_vertical; }

    bool IsFullScreen = false;
    bool closeWithoutAnimation = false;

protected:
    // Keys while the popup is on top; answers whether the key was taken.
    // Enter outside a text field closes with Ok.
    virtual bool CoreWindow_KeyDown(QKeyEvent* key);
    // Follows the window: a full-screen popup fills it.
    virtual void PopupControl_VisibleBoundsChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // True while a text field inside the popup has the keyboard focus.
    bool TextFieldHasFocus() const;

private:
    void Relayout();
    void OpenAnimation();
    void FinishClose(OnCloseEventArgs args);

    HorizontalAlignment m_horizontal = HorizontalAlignment::Center;
    VerticalAlignment m_vertical = VerticalAlignment::Center;
    QSize m_declaredSize;
    bool m_closed = false;
    QPointer<QPropertyAnimation> m_slideIn;
};

} // namespace Quorbel
