#pragma once

#include <QWidget>

namespace Quorbel {

// A grid whose children are layers that all fill it, the last child on top.
class RootGrid final : public QWidget {
    Q_OBJECT

public:
    explicit RootGrid(QWidget* parent = nullptr);

    void Append(QWidget* layer);
    QWidget* RemoveAt(int index);
    int IndexOf(const QWidget* layer) const;
    int Count() const { return static_cast<int>(m_layers.size()); }
    QWidget* At(int index) const { return m_layers.value(index); }
    QWidget* Top() const { return m_layers.isEmpty() ? nullptr : m_layers.last(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_layers;
};

} // namespace Quorbel
