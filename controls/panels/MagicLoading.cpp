#include "controls/panels/MagicLoading.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

namespace Quorbel::Controls {
namespace {

constexpr double Pi = std::numbers::pi;
const QColor Red(0xDD, 0x23, 0x7D);
const QColor Blue(0x16, 0xD5, 0xF1);

void AddDot(MagicLoading::DotGrid& grid, double x, double y, double opacity)
{
    grid.dots.emplace_back(x, y);
    grid.opacity.push_back(opacity);
}

} // namespace

MagicLoading::MagicLoading(QWidget* parent) : QWidget(parent)
{
    for (DotGrid* grid : {&BigRedGrid, &SmallRedGrid, &ElRedGrid})
        grid->color = Red;
    for (DotGrid* grid : {&BigBlueGrid, &SmallBlueGrid, &ElBlueGrid})
        grid->color = Blue;
    ElRedGrid.margin = ElBlueGrid.margin = QPointF(-38, 0);
    Draw();
    m_tick.setInterval(std::chrono::milliseconds(1));
    connect(&m_tick, &QTimer::timeout, this, &MagicLoading::Step);
}

void MagicLoading::Draw()
{
    double a = Pi / 2;
    for (auto [big, small, opacity] : {std::tuple{&BigRedGrid, &SmallRedGrid, 1.0}, std::tuple{&BigBlueGrid, &SmallBlueGrid, 0.0}}) {
        for (int n = 0; n < 90; ++n) {
            AddDot(*big, -50 * std::cos(a), -50 * std::sin(a), opacity);
            AddDot(*small, -25 * std::cos(a), -25 * std::sin(a), opacity);
            a += Pi / 45;
        }
    }
    // The pill: an arc to the right side, down it, the lower half circle, up
    // the left side and the arc back to the top. The turning points are
    // found by counting the arc steps (20 to reach the side, 60 to reach
    // the other side).
    a = Pi / 2;
    int k = 0;
    int arcSteps = 0;
    double d = 0;
    double x = -12 * std::cos(a);
    double s = -12 * std::sin(a);
    for (int step = 0; step < 180; ++step) {
        if (arcSteps == 20 && k != 50) {
            ++k;
            d = 1.6 * k;
        } else if (arcSteps >= 60 && k != 0) {
            --k;
            d = 1.6 * k;
        } else {
            a += Pi / 40;
            ++arcSteps;
            x = -12 * std::cos(a);
            s = -12 * std::sin(a);
        }
        AddDot(ElRedGrid, x, d + s, 1);
        AddDot(ElBlueGrid, x, d + s, 0);
    }
    SetZ(12, 101, 1, 10);
}

void MagicLoading::SetZ(int rings, int blueRings, int pill, int bluePill)
{
    BigRedGrid.zIndex = SmallRedGrid.zIndex = rings;
    BigBlueGrid.zIndex = SmallBlueGrid.zIndex = blueRings;
    ElRedGrid.zIndex = pill;
    ElBlueGrid.zIndex = bluePill;
    update();
}

void MagicLoading::Show()
{
    if (m_running) {
        m_showAgain = true;
        return;
    }
    Start();
}

void MagicLoading::Start()
{
    m_running = true;
    IsShow = true;
    m_sweepingBack = false;
    m_dot = 0;
    m_tick.start();
}

// Three dots of the sweep under way a step; a sweep from red to blue is
// followed by one back, and a run ends after a sweep back once told to.
void MagicLoading::Step()
{
    const double red = m_sweepingBack ? 1 : 0;
    const double blue = 1 - red;
    for (const int end = std::min(m_dot + 3, 90); m_dot < end; ++m_dot) {
        const int i = 2 * m_dot + 1;
        ElRedGrid.opacity[i] = ElRedGrid.opacity[i - 1] = red;
        ElBlueGrid.opacity[i] = ElBlueGrid.opacity[i - 1] = blue;
        BigRedGrid.opacity[m_dot] = SmallRedGrid.opacity[m_dot] = red;
        BigBlueGrid.opacity[m_dot] = SmallBlueGrid.opacity[m_dot] = blue;
    }
    update();
    if (m_dot < 90)
        return;
    m_dot = 0;
    if (!m_sweepingBack) {
        SetZ(12, 101, 1, 10);
        m_sweepingBack = true;
        return;
    }
    SetZ(101, 12, 10, 1);
    m_sweepingBack = false;
    if (IsShow)
        return;
    m_tick.stop();
    m_running = false;
    emit RunEnded();
    if (std::exchange(m_showAgain, false))
        Start();
}

void MagicLoading::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    std::vector<const DotGrid*> grids = {&BigRedGrid, &SmallRedGrid, &BigBlueGrid, &SmallBlueGrid, &ElRedGrid, &ElBlueGrid};
    std::stable_sort(grids.begin(), grids.end(), [](const DotGrid* l, const DotGrid* r) { return l->zIndex < r->zIndex; });
    // The rings around the middle, the pill standing in their centre.
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (const DotGrid* grid : grids) {
        const bool pill = grid == &ElRedGrid || grid == &ElBlueGrid;
        const QPointF origin = pill ? centre + QPointF(-3, -19) : centre + QPointF(-6, -6);
        for (std::size_t n = 0; n < grid->dots.size(); ++n) {
            if (grid->opacity[n] <= 0)
                continue;
            QColor c = grid->color;
            c.setAlphaF(float(grid->opacity[n]));
            painter.setBrush(c);
            painter.drawEllipse(QRectF(origin + grid->dots[n] * (pill ? 0.4 : 1), QSizeF(12, 12) * (pill ? 0.5 : 1)));
        }
    }
}

} // namespace Quorbel::Controls
