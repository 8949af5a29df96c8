#include "shell/app/RootGrid.h"

namespace Quorbel {

RootGrid::RootGrid(QWidget* parent) : QWidget(parent)
{
    // The application's dark window colour, under every page and popup.
    setAutoFillBackground(true);
}

void RootGrid::Append(QWidget* layer)
{
    m_layers.removeAll(layer);
    m_layers.append(layer);
    layer->setParent(this);
    layer->setGeometry(rect());
    layer->raise();
    layer->show();
}

QWidget* RootGrid::RemoveAt(int index)
{
    QWidget* layer = m_layers.takeAt(index);
    layer->hide();
    layer->setParent(nullptr);
    return layer;
}

int RootGrid::IndexOf(const QWidget* layer) const
{
    return static_cast<int>(m_layers.indexOf(const_cast<QWidget*>(layer)));
}

void RootGrid::resizeEvent(QResizeEvent*)
{
    for (QWidget* layer : m_layers)
        layer->setGeometry(rect());
}

} // namespace Quorbel
