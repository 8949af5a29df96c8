#pragma once

#include <QColor>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace Quorbel::Controls {

// The waiting indicator of the magic effects: two rings of dots and a pill
// outline of dots, each drawn in red and in blue, with the colour swept from
// red to blue and back, dot by dot, until Hide (the cycle under way ends
// first). Only opacities and stacking change while it runs. The steps are
// driven by a timer of the widget's own, so nothing of a run outlives it.
class MagicLoading : public QWidget {
    Q_OBJECT

public:
    struct DotGrid {
        QColor color;
        QPointF margin;
        std::vector<QPointF> dots; // top-left corners of 12 x 12 dots
        std::vector<double> opacity;
        int zIndex = 0;
    };

    explicit MagicLoading(QWidget* parent = nullptr);

    // Runs the animation until Hide; a Show while a run is going starts the
    // next run once that one has ended.
    void Show();
    void Hide() { IsShow = false; }
    bool IsRunning() const { return m_running; }

    // In the order they are stacked in by default.
    DotGrid BigRedGrid, SmallRedGrid, BigBlueGrid, SmallBlueGrid, ElRedGrid, ElBlueGrid;
    bool IsShow = false;

    QSize sizeHint() const override { return {140, 150}; }

signals:
    void RunEnded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Draw();
    void Start();
    void Step();
    void SetZ(int rings, int blueRings, int pill, int bluePill);

    QTimer m_tick;
    bool m_running = false;
    bool m_showAgain = false;
    bool m_sweepingBack = false; // from blue back to red
    int m_dot = 0;               // the next dot of the sweep under way
};

} // namespace Quorbel::Controls
