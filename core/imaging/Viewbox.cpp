/*
 * Keeps one child centred and in proportion, placing it anew on each child change and resize.
 */
#include "core/imaging/Viewbox.h"

#include <QResizeEvent>

namespace Quorbel::Imaging {

void Viewbox::SetChild(QWidget* child)
{
    // Without this return, setting the same child again would delete it and then use it.
    if (m_child == child)
        return;
    delete m_child.data();
    m_child = child;
    if (child) {
        child->setParent(this);
        child->show();
    }
    UpdateLayout();
}

void Viewbox::UpdateLayout()
{
    if (!m_child)
        return;
    const QSize box = size();
    const QSize hint = m_child->sizeHint();
    if (!hint.isValid() || hint.isEmpty()) {
        m_child->setGeometry(rect());
        return;
    }
    // A 50 x 50 hint in a 200 x 100 box becomes 100 x 100, placed at x 50, y 0.
    const QSize fitted = hint.scaled(box, Qt::KeepAspectRatio);
    m_child->setGeometry((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2, fitted.width(),
                         fitted.height());
}

void Viewbox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateLayout();
}

} // namespace Quorbel::Imaging
