/*
 * Computes the panel's and the content's geometry from scale, full size and anchor; each setter
 * ends in Place, so they can be called in any order.
 */
#include "effects/menu/ChooserFoldPanel.h"

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

ChooserFoldPanel::ChooserFoldPanel(QWidget* parent) : QFrame(parent) {}

void ChooserFoldPanel::SetScale(double scale)
{
    m_scale = std::clamp(scale, 0.0, 1.0);
    Place();
}

void ChooserFoldPanel::SetFullSize(QSize size)
{
    m_fullSize = size;
    Place();
}

void ChooserFoldPanel::SetAnchor(QPoint bottomLeft)
{
    m_anchor = bottomLeft;
    Place();
}

void ChooserFoldPanel::SetContent(QWidget* content)
{
    m_content = content;
    if (m_content)
        m_content->setParent(this);
    Place();
}

void ChooserFoldPanel::Place()
{
    const int width = int(std::lround(m_fullSize.width() * m_scale));
    const int height = int(std::lround(m_fullSize.height() * m_scale));
    setGeometry(m_anchor.x(), m_anchor.y() - height, width, height);
    // The content is shifted up by the hidden height, keeping its lower left corner on the
    // panel's. At full height 200 and scale 0.25 the panel is 50 high and the content starts at
    // -150.
    if (m_content)
        m_content->setGeometry(0, height - m_fullSize.height(), m_fullSize.width(), m_fullSize.height());
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
