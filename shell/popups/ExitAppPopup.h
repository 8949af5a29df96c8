#pragma once

#include "shell/popups/PopupControlAppModel.h"

#include "core/async/TaskCompletionSource.h"

#include <QCoro/QCoroTask>

#include <functional>

class QLabel;
class QPushButton;

namespace Quorbel {

// Asks whether to leave the program when back has nowhere to go. At most
// one is open; every way of closing it answers, true only through the
// confirm button.
class ExitAppPopup final : public PopupControlAppModel {
    Q_OBJECT

public:
    ExitAppPopup();

    // Consumes the back request. A second call while one is open answers
    // false at once and opens nothing.
    static QCoro::Task<bool> Show(BackKeyPressedEventArgs& e);
    static bool IsExitAppPopupOpened;
    // The same without a task: answered runs once with the answer (false when
    // a popup was open already).
    static void Show(BackKeyPressedEventArgs& e, std::function<void(bool)> answered);

    void Close(OnCloseEventArgs args = {}) override;

    QPushButton* btnCancel;
    QPushButton* btnConfirm;

signals:
    void onChanged(QObject* sender, bool answer);
    void Answered(bool answer);

private:
    void btnCancel_Click();
    void btnConfirm_Click();

    TaskCompletionSource<bool> taskCompletionSource;
    QLabel* gTitle;
    bool m_answer = false;
    bool m_answered = false;
};

} // namespace Quorbel
