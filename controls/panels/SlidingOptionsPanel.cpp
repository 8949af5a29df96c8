/*
 * Docks a panel to the bottom edge of its parent and slides it by animating one property. Each
 * animation step writes TranslateY, whose setter stores the offset and calls Place to compute the
 * geometry; a resize of the parent, seen through an event filter, ends in Place as well. Show and
 * Hide do nothing until AttachTo has built the two storyboards.
 */
#include "controls/panels/SlidingOptionsPanel.h"

#include "platform/ui/Storyboard.h"

#include <QEvent>

namespace Quorbel::Controls {

using namespace std::chrono_literals;

SlidingOptionsPanel::SlidingOptionsPanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void SlidingOptionsPanel::SetTranslateY(double y)
{
    SettingsTr.TranslateY = y;
    Place();
}

bool SlidingOptionsPanel::isSettingsPanelVisible()
{
    trY = SettingsTr.TranslateY;
    return trY == 0;
}

void SlidingOptionsPanel::Show()
{
    if (!_Show)
        return;
    // The opposite move is paused first, or both would write TranslateY at once.
    if (_Hide->GetCurrentState() == Platform::ClockState::Active)
        _Hide->Pause();
    _Show->Begin();
}

void SlidingOptionsPanel::Hide()
{
    if (!_Hide)
        return;
    if (_Show->GetCurrentState() == Platform::ClockState::Active)
        _Show->Pause();
    _Hide->Begin();
}

void SlidingOptionsPanel::AttachTo(QWidget* parentGrid)
{
    _Show = new Platform::Storyboard(this);
    _Show->AddDoubleAnimation(this, "TranslateY", std::nullopt, 0, 200ms);
    _Hide = new Platform::Storyboard(this);
    _Hide->AddDoubleAnimation(this, "TranslateY", std::nullopt, HiddenY, 200ms);
    // Out of view from the start, not only once a first move has run.
    SettingsTr.TranslateY = HiddenY;
    ChangeParentGrid(parentGrid);
    show();
}

void SlidingOptionsPanel::ChangeParentGrid(QWidget* parentGrid)
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(parentGrid);
    if (parentGrid) {
        parentGrid->installEventFilter(this);
        // setParent leaves a widget hidden, so it is shown again and raised above its siblings.
        show();
        raise();
    }
    Place();
}

bool SlidingOptionsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Place();
    return QWidget::eventFilter(watched, event);
}

void SlidingOptionsPanel::Place()
{
    QWidget* grid = parentWidget();
    if (!grid)
        return;
    // With a hint of 120, a minimum of 150 and a grid 600 high, h is 150: y is 450 at translation
    // 0 and 1450 at 1000, below the grid's edge.
    const int h = std::min(std::max(sizeHint().height(), minimumHeight()), grid->height());
    setGeometry(0, grid->height() - h + int(SettingsTr.TranslateY), grid->width(), h);
}

} // namespace Quorbel::Controls
