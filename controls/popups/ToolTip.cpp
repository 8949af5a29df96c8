/*
 * Draws a text bubble with small arrows over a panel and keeps it in place as the panel changes
 * size. ToolTip_Loaded makes the bubble a child of the panel, outside its layout, and FollowParent
 * computes the geometry, either from the given position or from a target set with PointAt. An
 * event filter on the panel and the target calls FollowParent again when they change. A tap hides
 * the bubble and then runs the caller's action.
 */
#include "controls/popups/ToolTip.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {
// The height includes both arrow bands: 60 less 6 above and 6 below leaves a body of 48.
constexpr int BubbleHeight = 60;
// Room beside the text inside the bubble's margins.
constexpr int TextPadding = 8;
constexpr QSize ArrowSize{12, 6};
// Dark enough that the white text reads at better than 4.5 : 1.
const QColor BubbleColor(0x1f, 0x5f, 0xc4);
} // namespace

ToolTip::ToolTip(QWidget* parent) : QWidget(parent), toolTipMessage(new QLabel(this))
{
    // The arrows stand out of the bubble's body, above or below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8 + ArrowSize.height(), 8, 8 + ArrowSize.height());
    toolTipMessage->setWordWrap(true);
    toolTipMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(toolTipMessage);
    // These children paint nothing themselves. Their geometry and hidden state tell paintEvent
    // where to draw a triangle.
    for (QWidget*& arrow : Arrows) {
        arrow = new QWidget(this);
        arrow->setFixedSize(ArrowSize);
        arrow->setVisible(false);
    }
    if (parent)
        ParentElement = parent;
}

ToolTip::ToolTip(double possitionX, double possitionY, QWidget* root, const QString& text, int rowSpan,
                 std::function<void()> tapAction, ArrowPossition arrowPossition)
    : ToolTip(nullptr)
{
    PossitionX = possitionX;
    PossitionY = possitionY;
    ParentElement = root;
    SetText(text);
    RowSpan = rowSpan;
    TapAction = std::move(tapAction);
    SetArrowPossition(arrowPossition);
    // Comes last, because placing needs the position, the panel and the text set above.
    ToolTip_Loaded();
}

// Once placed, the tip is owned by root. If root has no layout, the tip is neither placed nor
// shown, has no parent, and belongs to the caller.
ToolTip* ToolTip::AddToolTip(QWidget* root, double possitionX, double possitionY, const QString& text, int rowSpan,
                             std::function<void()> tapAction, ArrowPossition arrowPossition)
{
    return new ToolTip(possitionX, possitionY, root, text, rowSpan, std::move(tapAction), arrowPossition);
}

bool ToolTip::IsPanel(const QWidget* widget)
{
    return widget && widget->layout();
}

void ToolTip::RemoveToolTip(QWidget* root)
{
    if (!IsPanel(root))
        return;
    for (ToolTip* tip : root->findChildren<ToolTip*>(QString(), Qt::FindDirectChildrenOnly))
        delete tip;
}

void ToolTip::SetText(const QString& text)
{
    m_text = text;
    toolTipMessage->setText(text);
    if (m_absolute)
        FollowParent();
}

// Values 0 to 2 are the arrows on the upper edge and 3 to 5 those on the lower edge; a value
// outside this range shows none.
void ToolTip::SetArrowPossition(ArrowPossition value)
{
    m_arrow = value;
    const int index = static_cast<int>(value);
    if (index >= 0 && index < 6)
        Arrows[index]->setVisible(true);
}

void ToolTip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed)
        ToolTip_Loaded();
}

void ToolTip::ToolTip_Loaded()
{
    QWidget* parent = ParentElement;
    if (!IsPanel(parent))
        return;
    // Set before show() below, whose showEvent would otherwise come back here and place the tip
    // again.
    m_placed = true;
    setFixedHeight(BubbleHeight);
    // Over the earlier children, outside the parent's layout.
    setParent(parent);
    m_absolute = true;
    parent->installEventFilter(this);
    FollowParent();
    raise();
    show();
}

void ToolTip::FollowParent()
{
    if (!ParentElement)
        return;
    // The bubble is as wide as its text (never wider than the space it is
    // given) and centred in that space, so that its middle arrow points at
    // what lies above or below the middle.
    const int side = static_cast<int>(PossitionX / 2);
    // Half of PossitionX is kept free on either side. In a panel 400 wide with PossitionX 40, side
    // is 20 and span 360; a text 100 wide gives a bubble of 100 + 16 + 16 = 132, starting at 20 +
    // 228 / 2 = 134.
    const int span = std::max(0, ParentElement->width() - 2 * side);
    const QMargins margins = layout()->contentsMargins();
    const int text = toolTipMessage->fontMetrics().horizontalAdvance(m_text) + 2 * toolTipMessage->margin();
    int width = std::min(span, text + margins.left() + margins.right() + 2 * TextPadding);
    // A widget cannot reach outside its parent: a bubble asked to start above
    // the panel starts at its top edge, its up arrow against what is above.
    int left = side + (span - width) / 2;
    int top = std::max(0, static_cast<int>(PossitionY));
    // Left, middle and right. For a width of 132 these are 8, 60 and 112; the last arrow, 12 wide,
    // ends 8 before the edge.
    int arrowX[3] = {8, width / 2 - 6, width - 20};
    // A target inside the panel replaces the position given by PossitionX and PossitionY. A down
    // arrow puts the bubble above the target, an up arrow right below it.
    if (m_target && ParentElement->isAncestorOf(m_target)) {
        const QRect target(m_target->mapTo(ParentElement, QPoint(0, 0)), m_target->size());
        const bool down = static_cast<int>(m_arrow) >= 3;
        const int parentWidth = ParentElement->width();
        width = std::min(parentWidth, text + margins.left() + margins.right() + 2 * TextPadding);
        // The bubble is centred on the target but held inside the panel, and the arrow makes up
        // the difference. With a panel of 400, a bubble of 132 and a target centre at 380, left is
        // cut from 314 to 268 and the arrow goes to 380 - 268 - 6 = 106.
        left = std::clamp(target.center().x() - width / 2, 0, std::max(0, parentWidth - width));
        top = std::max(0, down ? target.top() - BubbleHeight : target.bottom() + 1);
        const int x = std::clamp(target.center().x() - left - ArrowSize.width() / 2, 4,
                                 std::max(4, width - ArrowSize.width() - 4));
        arrowX[0] = arrowX[1] = arrowX[2] = x;
    }
    setGeometry(left, top, width, BubbleHeight);
    for (int i = 0; i < 6; ++i)
        Arrows[i]->move(arrowX[i % 3], i < 3 ? 0 : BubbleHeight - ArrowSize.height());
}

// The old target's filter is removed first, so its moves no longer count. A null target brings
// back the placement by position.
void ToolTip::PointAt(QWidget* target)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (target)
        target->installEventFilter(this);
    if (m_absolute)
        FollowParent();
}

void ToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(rect()).adjusted(0, ArrowSize.height(), 0, -ArrowSize.height()), 4, 4);
    for (int i = 0; i < 6; ++i) {
        if (Arrows[i]->isHidden())
            continue;
        const QRectF area = Arrows[i]->geometry();
        const bool up = i < 3;
        QPolygonF arrow;
        arrow << QPointF(area.left(), up ? area.bottom() + 1 : area.top())
              << QPointF(area.center().x(), up ? area.top() : area.bottom() + 1)
              << QPointF(area.right() + 1, up ? area.bottom() + 1 : area.top());
        bubble.addPolygon(arrow);
    }
    painter.fillPath(bubble.simplified(), BubbleColor);
}

// Only watches: returning false lets the panel and the target handle their events as usual.
bool ToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (m_absolute && watched == ParentElement && event->type() == QEvent::Resize)
        FollowParent();
    else if (m_absolute && watched == m_target && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        FollowParent();
    return false;
}

// Accepted so that the press does not go on to the panel beneath.
void ToolTip::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ToolTip::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    Grid_Tapped();
}

// The tip is hidden, not deleted, and keeps its place for a later show. Without an action the tap
// just hides it.
void ToolTip::Grid_Tapped()
{
    setVisible(false);
    if (TapAction)
        TapAction();
}

} // namespace Quorbel
