#pragma once

#include <QIcon>
#include <QPushButton>

namespace Quorbel {

// A button that shows a picture, and another one while it is held down.
class ImageButton final : public QPushButton {
    Q_OBJECT

public:
    explicit ImageButton(QWidget* parent = nullptr);

    const QIcon& Source() const { return m_source; }
    void SetSource(const QIcon& source);
    // Without one, the button keeps its picture while pressed.
    const QIcon& PressedSource() const { return m_pressedSource; }
    void SetPressedSource(const QIcon& source);

private:
    void ShowSource();

    QIcon m_source;
    QIcon m_pressedSource;
};

} // namespace Quorbel
