#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace Quorbel {

enum class ArrowPossition { UpLeft = 0, UpCenter = 1, UpRight = 2, DownLeft = 3, DownCenter = 4, DownRight = 5 };

// The program's hint bubble: a short text 60 high with an arrow on one of six
// places of its edge, laid over a panel (a widget with a layout) with
// PossitionX / 2 free on each side and PossitionY above; the bubble takes the
// width of its text, centred in the space between. A tap hides it, is not
// passed on, and runs TapAction. A parent that is no panel never shows it.
class ToolTip final : public QWidget {
    Q_OBJECT

public:
    // Placed when it is first shown (a bubble declared in a layout).
    explicit ToolTip(QWidget* parent = nullptr);
    // Placed at once.
    ToolTip(double possitionX, double possitionY, QWidget* root, const QString& text, int rowSpan = 0,
            std::function<void()> tapAction = {}, ArrowPossition arrowPossition = ArrowPossition::UpCenter);

    static ToolTip* AddToolTip(QWidget* root, double possitionX, double possitionY, const QString& text,
                               int rowSpan = 0, std::function<void()> tapAction = {},
                               ArrowPossition arrowPossition = ArrowPossition::UpCenter);
    // Removes every bubble that is a direct child of a panel.
    static void RemoveToolTip(QWidget* root);
    static bool IsPanel(const QWidget* widget);

    QString Text() const { return m_text; }
    void SetText(const QString& text);
    ArrowPossition GetArrowPossition() const { return m_arrow; }
    // Shows the arrow of the value (an earlier arrow stays); a value outside
    // the six shows none.
    void SetArrowPossition(ArrowPossition value);
    // Points the arrows at a widget inside the panel: the bubble stands just
    // below it (above it for a down arrow), as near its centre as the panel
    // allows, with the arrow's tip under the widget's centre; it follows the
    // widget when the widget moves or changes size.
    void PointAt(QWidget* target);

    double PossitionX = 0;
    double PossitionY = 0;
    int RowSpan = 0;
    QPointer<QWidget> ParentElement;
    std::function<void()> TapAction;

    QLabel* toolTipMessage;
    // upLeft, upCenter, upRight, downLeft, downCenter, downRight.
    QWidget* Arrows[6];

    void Grid_Tapped();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ToolTip_Loaded();
    void FollowParent();

    QPointer<QWidget> m_target;
    QString m_text;
    ArrowPossition m_arrow = ArrowPossition::UpCenter;
    bool m_placed = false;
    bool m_absolute = false;
};

} // namespace Quorbel
