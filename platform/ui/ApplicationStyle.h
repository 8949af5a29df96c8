#pragma once

#include <QProxyStyle>

class QStyleOptionButton;

namespace Quorbel::Platform {

// The program's style: the one it is given (Fusion), except that a push
// button's picture and text right to left take the mirrored places of left to
// right. The base style lays the pair out centred but then aligns the text
// away from its picture, to the far edge, where a text as wide as the button
// loses its last letters. And a text on a right-to-left widget stands where
// that direction starts a line; it reads right to left, also when it starts
// with a Latin word, unless it holds no right-to-left letter at all.
class ApplicationStyle final : public QProxyStyle {
    Q_OBJECT

public:
    explicit ApplicationStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    void DrawRightToLeftButtonLabel(const QStyleOptionButton& button, QPainter& painter,
                                    const QWidget* widget) const;
};

} // namespace Quorbel::Platform
