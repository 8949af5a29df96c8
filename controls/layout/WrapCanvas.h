#pragma once

#include <QWidget>

namespace Quorbel {

// A surface that lines its children up left to right, wrapping to a new line
// when the next child would pass the right edge, from the children's actual
// sizes. It re-runs whenever it or a child changes size or a child is shown
// or hidden; a hidden child keeps its place and takes no room. Its minimum
// height becomes the bottom of the last line.
class WrapCanvas : public QWidget {
    Q_OBJECT

public:
    explicit WrapCanvas(QWidget* parent = nullptr);

    // Places the children now; nothing while the canvas has no width.
    void WP_LayoutUpdated();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace Quorbel
