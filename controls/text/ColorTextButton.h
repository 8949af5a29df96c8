#pragma once

#include <QAbstractButton>
#include <QColor>

namespace Quorbel {

// A tappable text in one colour on a rounded background of another (none
// when transparent). Painted directly: hashtag sections and navigation
// cards hold many of them, and a style sheet per button costs more than the
// rest of their layout.
class ColorTextButton final : public QAbstractButton {
    Q_OBJECT

public:
    ColorTextButton(const QString& text, QColor textColor, QColor background, QWidget* parent = nullptr);

    QColor TextColor() const { return m_textColor; }
    QColor Background() const { return m_background; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int HorizontalPadding = 8;
    static constexpr int VerticalPadding = 4;
    QColor m_textColor;
    QColor m_background;
};

} // namespace Quorbel
