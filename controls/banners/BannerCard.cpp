#include "controls/banners/BannerCard.h"

#include "shell/widgets/ImageControl.h"

#include <QMouseEvent>

namespace Quorbel {

namespace {
// Below this a press that moved is still a tap.
constexpr double TapSlop = 10;
} // namespace

BannerCard::BannerCard(std::shared_ptr<BannerData> tag, QWidget* parent)
    : QLabel(parent), Tag(std::move(tag)), m_picture(new ImageControl(this))
{
    // The card takes the presses: taps and swipes are the card's.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture covers the whole card, cut to its shape, however the card
    // grows: never a small picture in a dark box.
    m_picture->SetStretch(Platform::Stretch::UniformToFill);
    // The banner's title comes from the service: text, never markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    if (Tag)
        setText(Tag->message_title.isEmpty() ? Tag->orig_title : Tag->message_title);
    if (Tag && !Tag->image_url().isEmpty())
        m_picture->SetUrl(Tag->image_url());
}

void BannerCard::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    m_picture->setGeometry(rect());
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
