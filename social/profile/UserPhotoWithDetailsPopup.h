#pragma once

#include "controls/popups/PopupControl.h"

#include <QCoro/QCoroTask>

#include <memory>

class QLabel;
class QPushButton;

namespace Quorbel {

class User;

// A user's picture at its full size with the user's names, centred over the
// page. On the signed-in user's own picture it offers Edit, which closes the
// popup and opens the profile settings in a popup frame
// ("ProfileSettingsPageNew" with "UserInfo", the name of a pipe that holds
// the signed-in user).
class UserPhotoWithDetailsPopup final : public PopupControl {
    Q_OBJECT

public:
    static inline const QString UserInfoPipeName = QStringLiteral("UserPhotoWithDetailsUserInfoPipe");
    static constexpr int PictureSize = 300;

    static UserPhotoWithDetailsPopup* Show(std::shared_ptr<User> user);

    explicit UserPhotoWithDetailsPopup(std::shared_ptr<User> user, QWidget* parent = nullptr);

    const std::shared_ptr<User>& CurrentUser() const { return currentUser; }

    QLabel* userPicture;
    QLabel* txtName;
    QLabel* txtUsername;
    QPushButton* btnClose;
    QPushButton* btnEdit;

private:
    // The signed-in user's own record stands in for an equal id, so the
    // popup shows what the account holds now.
    void SetCurrentUser(std::shared_ptr<User> user);
    void btnEdit_Click();

    std::shared_ptr<User> currentUser;
};

} // namespace Quorbel
