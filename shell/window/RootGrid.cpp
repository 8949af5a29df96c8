/*
 * Keeps widgets as stacked layers in two lists: m_layers holds their order, m_onTop those drawn
 * above the rest whatever their index. Append and RemoveAt update both, as does a layer's
 * destroyed signal. A layer's rectangle depends only on its index and the grid's size and top
 * rooms.
 */
#include "shell/window/RootGrid.h"

namespace Quorbel {

RootGrid::RootGrid(QWidget* parent) : QWidget(parent)
{
    // The application's dark window colour, under every page and popup.
    setAutoFillBackground(true);
}

RootGrid::~RootGrid()
{
    // The layers go with the grid, after its lists have gone.
    for (QWidget* const layer : std::as_const(m_layers))
        disconnect(layer, &QObject::destroyed, this, nullptr);
}

void RootGrid::Append(QWidget* layer, bool staysOnTop)
{
    m_layers.removeAll(layer);
    m_layers.append(layer);
    // A layer deleted while it lies here leaves the grid.
    disconnect(layer, &QObject::destroyed, this, nullptr);
    connect(layer, &QObject::destroyed, this, [this, layer] {
        m_layers.removeAll(layer);
        m_onTop.removeAll(layer);
    });
    m_onTop.removeAll(layer);
    if (staysOnTop)
        m_onTop.append(layer);
    layer->setParent(this);
    layer->setGeometry(LayerRect(Count() - 1));
    layer->raise();
    // Raised in list order, so the on-top layer appended last ends uppermost.
    for (QWidget* const above : std::as_const(m_onTop))
        above->raise();
    layer->show();
}

QWidget* RootGrid::RemoveAt(int index)
{
    QWidget* layer = m_layers.takeAt(index);
    m_onTop.removeAll(layer);
    disconnect(layer, &QObject::destroyed, this, nullptr);
    layer->hide();
    // Ends the grid's ownership: the caller now holds a hidden widget without a parent. The index
    // must be valid, as takeAt does not check it.
    layer->setParent(nullptr);
    // With rooms 0 and 40, the former layer 1 is now layer 0, and its top moves from 40 to 0.
    if (index == 0)
        PlaceLayers();
    return layer;
}

int RootGrid::IndexOf(const QWidget* layer) const
{
    return static_cast<int>(m_layers.indexOf(const_cast<QWidget*>(layer)));
}

void RootGrid::SetTopRoom(int lowestLayer, int upperLayers)
{
    if (lowestLayer == m_lowestRoom && upperLayers == m_upperRoom)
        return;
    m_lowestRoom = lowestLayer;
    m_upperRoom = upperLayers;
    PlaceLayers();
}

QRect RootGrid::LayerRect(int index) const
{
    return rect().adjusted(0, index == 0 ? m_lowestRoom : m_upperRoom, 0, 0);
}

void RootGrid::PlaceLayers()
{
    for (int index = 0; index < Count(); ++index)
        m_layers[index]->setGeometry(LayerRect(index));
}

void RootGrid::resizeEvent(QResizeEvent*)
{
    PlaceLayers();
}

} // namespace Quorbel
