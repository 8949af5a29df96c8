#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel::Social {

class BusyRing;

// Lets the signed-in user pick a new user name: the service first says
// whether the name is taken (and which free ones it suggests); a free one is
// then changed on the service and in the kept user record. Names are sent in
// lower case; one shorter than 3 characters is refused before anything is
// sent.
class ChangeUsernameDialog final : public PopupControl {
    Q_OBJECT

public:
    ChangeUsernameDialog();

    bool IsChanged = false;

    QLineEdit* EditUsernameTextBox;
    QPushButton* DoneButton;
    // Shown with the service's suggestions when the name is taken.
    QLabel* availableInfo;
    BusyRing* ProgressRing;

private:
    void NameSettingChangeDone_Click();
    QCoro::Task<void> CheckUserName();
    QCoro::Task<bool> ChangeName();

    QString currentUsername;
};

} // namespace Quorbel::Social
