#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QPushButton;

namespace Quorbel {

// The yes/no question. Its answer is settled once: the confirm button gives
// true, every other way out (cancel, back, Escape, Enter, a tap outside)
// false.
class ConfirmActionPopup : public PopupControl {
    Q_OBJECT

public:
    ConfirmActionPopup(const QString& titleText, const QString& cancelText, const QString& confirmText);
    ConfirmActionPopup(const QString& titleText, const QString& messageText, const QString& confirmText,
                       const QString& cancelText);
    ~ConfirmActionPopup() override;

    // A cancel caption of "Cancel" is shown in the active language.
    static QCoro::Task<bool> Show(QString titleText, QString confirmText, QString cancelText = QStringLiteral("Cancel"));
    // The captions are shown as given.
    static QCoro::Task<bool> Show(QString titleText, QString messageText, QString confirmText, QString cancelText);

    // "Discard changes?" with "Discard" and "No": true when the user lets
    // the unsaved work go.
    static QCoro::Task<bool> AskToDiscardChanges();

    void Close(OnCloseEventArgs args = {}) override;

    const QString TitleText;
    const QString MessageText;
    const QString CancelText;
    const QString ConfirmText;

    QLabel* gTitle;
    QLabel* gMessage;
    QPushButton* btnCancel;
    QPushButton* btnConfirm;

signals:
    void onChanged(bool confirmed);
    // Once, with the answer.
    void Answered(bool confirmed);

private:
    void Build();
    void Complete(bool value);
    static QCoro::Task<bool> ShowAndWait(ConfirmActionPopup* popup);

    std::optional<bool> m_answer;
};

} // namespace Quorbel
