#include "platform/ui/ApplicationStyle.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

namespace Quorbel::Platform {

namespace {

// The gap between a button's picture and its text, as the base style keeps it.
constexpr int IconSpacing = 4;

bool HasRightToLeftLetters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            return false;
        }
    });
}

} // namespace

ApplicationStyle::ApplicationStyle(QStyle* base) : QProxyStyle(base) {}

void ApplicationStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonLabel && button && painter && button->direction == Qt::RightToLeft
        && !button->icon.isNull() && !button->text.isEmpty()) {
        DrawRightToLeftButtonLabel(*button, *painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ApplicationStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                    bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    const auto* drawn = device && device->devType() == QInternal::Widget ? static_cast<const QWidget*>(device) : nullptr;
    QRect area = rect;
    if (drawn && drawn->layoutDirection() == Qt::RightToLeft) {
        const int side = flags & (Qt::AlignLeft | Qt::AlignRight);
        if (flags & Qt::TextForceLeftToRight) {
            // A label made its alignment absolute for its first letter's
            // direction; on a right-to-left widget it stands where the
            // interface's direction puts it.
            if (side == Qt::AlignLeft || side == Qt::AlignRight)
                flags ^= Qt::AlignLeft | Qt::AlignRight;
        } else if (const auto* button = qobject_cast<const QPushButton*>(drawn);
                   button && !button->icon().isNull() && side == Qt::AlignRight && !(flags & Qt::AlignAbsolute)) {
            // A styled push button's label, laid out by the base style, which
            // gives the text the room beside the picture but aligns it to the
            // end of the line, the far edge: it stands beside its picture,
            // as far from it as left to right.
            flags |= Qt::AlignAbsolute;
            area.translate(-IconSpacing / 2, 0);
        } else if (!(flags & Qt::AlignAbsolute) && (side == Qt::AlignLeft || side == Qt::AlignRight)) {
            // "Left" is the start of the line: on the right here, beside a
            // button's picture rather than at the far edge.
            flags = int(QStyle::visualAlignment(Qt::RightToLeft, Qt::Alignment(flags & Qt::AlignHorizontal_Mask)))
                    | (flags & ~Qt::AlignHorizontal_Mask);
        }
        // A text with no right-to-left letter (an English word the language
        // keeps, a number, a "#tag") reads left to right, its signs where a
        // reader expects them; any other reads as the interface does, with the
        // runs of Latin letters inside still left to right.
        flags &= ~(Qt::TextForceLeftToRight | Qt::TextForceRightToLeft);
        flags |= HasRightToLeftLetters(text) ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    }
    QProxyStyle::drawItemText(painter, area, flags, palette, enabled, text, textRole);
}

void ApplicationStyle::DrawRightToLeftButtonLabel(const QStyleOptionButton& button, QPainter& painter,
                                                  const QWidget* widget) const
{
    QRect area = button.rect;
    // A menu's arrow keeps the far end, on the left.
    if (button.features & QStyleOptionButton::HasMenu)
        area.setLeft(area.left() + proxy()->pixelMetric(PM_MenuButtonIndicator, &button, widget));
    int flags = Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, &button, widget))
        flags |= Qt::TextHideMnemonic;
    const QIcon::Mode mode = !(button.state & State_Enabled) ? QIcon::Disabled
                             : (button.state & State_HasFocus) ? QIcon::Active
                                                                : QIcon::Normal;
    const QIcon::State state = (button.state & State_On) ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = button.icon.pixmap(button.iconSize, painter.device()->devicePixelRatio(), mode, state);
    const QSize iconSize = pixmap.deviceIndependentSize().toSize();
    const int textWidth = button.fontMetrics.boundingRect(area, flags, button.text).width();
    const int labelWidth = iconSize.width() + IconSpacing + textWidth;
    // Laid out left to right: the pair centred, or from the start when it is
    // wider than the button; then mirrored.
    const int start = area.left() + std::max(0, (area.width() - labelWidth) / 2);
    QRect iconRect(start, area.top() + (area.height() - iconSize.height()) / 2, iconSize.width(), iconSize.height());
    QRect textRect(iconRect.right() + 1 + IconSpacing, area.top(), area.right() - iconRect.right() - IconSpacing,
                   area.height());
    iconRect = visualRect(Qt::RightToLeft, area, iconRect);
    textRect = visualRect(Qt::RightToLeft, area, textRect);
    // A pressed button's label moves as the base style moves it.
    if (button.state & (State_On | State_Sunken)) {
        const QPoint shift(proxy()->pixelMetric(PM_ButtonShiftHorizontal, &button, widget),
                           proxy()->pixelMetric(PM_ButtonShiftVertical, &button, widget));
        iconRect.translate(shift);
        textRect.translate(shift);
    }
    painter.drawPixmap(iconRect, pixmap);
    // Absolute: the text starts next to its picture, on its right.
    proxy()->drawItemText(&painter, textRect, flags | Qt::AlignRight | Qt::AlignAbsolute, button.palette,
                          button.state & State_Enabled, button.text, QPalette::ButtonText);
}

} // namespace Quorbel::Platform
