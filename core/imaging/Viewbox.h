#pragma once

#include <QPointer>
#include <QWidget>

namespace Quorbel::Imaging {

// A box that fits one child into itself: the child keeps the proportions of
// its size hint, is made as large as the box allows and is centred; a child
// without a size hint fills the box. The box owns its child (Qt parent).
class Viewbox : public QWidget {
    Q_OBJECT
public:
    explicit Viewbox(QWidget* parent = nullptr) : QWidget(parent) {}

    QWidget* Child() const { return m_child; }
    // Makes child the box's only child (the earlier one is deleted) and lays
    // it out.
    void SetChild(QWidget* child);
    // Places the child in the box's current size now.
    void UpdateLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_child;
};

} // namespace Quorbel::Imaging
