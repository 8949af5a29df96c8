#pragma once

#include <QWidget>

namespace Quorbel {

// A grid whose children are layers that all fill it, the last child on top;
// a layer appended as staying on top is drawn above every other layer, also
// above those appended after it, while it keeps its place in the order (a
// message stays readable over a popup that opens while it shows; the popup is
// still the top layer that the back key closes). A layer deleted while it
// lies in the grid leaves it.
class RootGrid final : public QWidget {
    Q_OBJECT

public:
    explicit RootGrid(QWidget* parent = nullptr);
    ~RootGrid() override;

    void Append(QWidget* layer, bool staysOnTop = false);
    QWidget* RemoveAt(int index);
    int IndexOf(const QWidget* layer) const;
    int Count() const { return static_cast<int>(m_layers.size()); }
    QWidget* At(int index) const { return m_layers.value(index); }
    QWidget* Top() const { return m_layers.isEmpty() ? nullptr : m_layers.last(); }
    bool StaysOnTop(const QWidget* layer) const { return m_onTop.contains(layer); }

    // Room kept free at the top of the grid: for the lowest layer, and for
    // every layer above it.
    void SetTopRoom(int lowestLayer, int upperLayers);
    int LowestLayerTopRoom() const { return m_lowestRoom; }
    int UpperLayersTopRoom() const { return m_upperRoom; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect LayerRect(int index) const;
    void PlaceLayers();

    QList<QWidget*> m_layers;
    QList<QWidget*> m_onTop;
    int m_lowestRoom = 0;
    int m_upperRoom = 0;
};

} // namespace Quorbel
