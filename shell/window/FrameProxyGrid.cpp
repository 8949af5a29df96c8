/*
 * Creates the frame as a child of the grid, which therefore deletes it, and fills the grid with
 * it.
 */
#include "shell/window/FrameProxyGrid.h"

#include <QVBoxLayout>

namespace Quorbel {

FrameProxyGrid::FrameProxyGrid(const QString& frameName, QWidget* parent)
    : QWidget(parent), Frame(new CoreFrame(frameName, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame);
}

} // namespace Quorbel
