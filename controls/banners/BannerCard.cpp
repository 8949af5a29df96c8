#include "controls/banners/BannerCard.h"

#include <QMouseEvent>

namespace Quorbel {

namespace {
// Below this a press that moved is still a tap.
constexpr double TapSlop = 10;
} // namespace

BannerCard::BannerCard(std::shared_ptr<BannerData> tag, QWidget* parent) : QLabel(parent), Tag(std::move(tag))
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    if (Tag)
        setText(Tag->message_title.isEmpty() ? Tag->orig_title : Tag->message_title);
}

void BannerCard::mousePressEvent(QMouseEvent* event)
{
    m_pressX = event->position().x();
    emit ManipulationStarted(mapToParent(event->position()).x());
    event->accept();
}

void BannerCard::mouseReleaseEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    if (std::abs(x - m_pressX) <= TapSlop) {
        emit Tapped(this);
        return;
    }
    emit ManipulationCompleted(mapToParent(event->position()).x());
}

} // namespace Quorbel
