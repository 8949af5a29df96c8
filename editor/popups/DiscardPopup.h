#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>
#include <optional>

class QPushButton;

namespace Quorbel::Editor {

// Asks whether the changes should be discarded. Every click raises
// onChanged; the first one settles the answer of Show.
class DiscardPopup : public PopupControl {
    Q_OBJECT

public:
    DiscardPopup();

    QCoro::Task<bool> Show();

    void DiscardButton_Click();
    void close_butt_Click();

    QPushButton* CancelBtn = nullptr;
    QPushButton* ResizeBtn = nullptr; // the discard button

signals:
    void onChanged(bool discard);
    void Answered(bool discard);

private:
    void Complete(bool discard);

    std::optional<bool> m_answer;
};

} // namespace Quorbel::Editor
