#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

namespace Quorbel {

namespace Platform {
class Frame;
} // namespace Platform

class ShareTargetActivationPage;

// The window a picture shared from another program opens in, beside the
// main window, which keeps its page and its work. Its content is a plain
// frame: nothing of it is saved with the session, so the next start shows
// the main window as it was, and no back request of the main window reaches
// it. Closing the window ends the share (a request under way is cancelled);
// the share's own end, a post or its Close button, closes the window.
class ShareWindow final : public QWidget {
    Q_OBJECT

public:
    // Opens a new window on the shared picture, placed over the middle of
    // near (when it shows) or of the screen, a step aside from another share
    // window that shows there, and brings it to the front. The
    // window deletes itself when it closes.
    static ShareWindow* Open(const QString& path, const QWidget* near = nullptr);

    Platform::Frame* ContentFrame() const { return m_frame; }
    ShareTargetActivationPage* Page() const;

private:
    explicit ShareWindow(const QString& path);
    void PlaceOver(const QWidget* near);
    // Whether another share window already shows at about that place.
    bool TakenByAnotherShare(const QPoint& topLeft) const;

    Platform::Frame* m_frame;
};

} // namespace Quorbel
