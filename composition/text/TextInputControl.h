#pragma once

#include "composition/text/TextChangEventArgs.h"
#include "controls/popups/PopupControl.h"
#include "core/files/WFile.h"

#include <QCoro/QCoroTask>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel::Text {

// The full-screen text entry over the edited picture: Done hands the typed
// text over once (an empty one too), Close drops it. The pressed button is
// disabled at once, so a second press before the popup has gone does nothing.
class TextInputControl : public PopupControl {
    Q_OBJECT

public:
    TextInputControl();

    void SetText(const QString& value);
    QString Text() const;
    // Decodes the picture and shows it behind the text box when ready; a
    // picture that does not decode leaves the background empty.
    void SetBackground(const IO::WFile& value);
    // Whether the background picture has arrived.
    bool HasBackground() const;

    void Done_Click();
    void Close_Click();
    // Gives the text box the keyboard focus (there is no on-screen keyboard
    // to follow on the desktop).
    void Grid_Tapped();

    // Installs one process-wide text input for the editor and the add page.
    static void Install();

    QLabel* BackgroundImage = nullptr;
    QLineEdit* SetTextBox = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* DoneButton = nullptr;

signals:
    void TextChanged(QObject* sender, const Quorbel::Text::TextChangEventArgs& e);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> LoadBackground(IO::WFile file);
    void ShowBackground();

    QImage m_background;
};

} // namespace Quorbel::Text
