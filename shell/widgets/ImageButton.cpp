/*
 * Swaps the icon of a flat push button between two pictures, choosing again on each press, release
 * and change of either picture.
 */
#include "shell/widgets/ImageButton.h"

namespace Quorbel {

ImageButton::ImageButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    connect(this, &QPushButton::pressed, this, &ImageButton::ShowSource);
    connect(this, &QPushButton::released, this, &ImageButton::ShowSource);
}

void ImageButton::SetSource(const QIcon& source)
{
    m_source = source;
    ShowSource();
}

void ImageButton::SetPressedSource(const QIcon& source)
{
    m_pressedSource = source;
    ShowSource();
}

void ImageButton::ShowSource()
{
    // A null pressed picture falls back to the normal one.
    setIcon(isDown() && !m_pressedSource.isNull() ? m_pressedSource : m_source);
}

} // namespace Quorbel
