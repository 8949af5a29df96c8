/*
 * Shows a user's picture, name and user name in a centred popup, with an edit button when that
 * user is the one signed in. The constructor builds the widgets and then fills them through
 * SetCurrentUser, which decides whose record is shown and whether editing is offered. Editing
 * closes the popup, puts the signed-in user into a pipe and opens the settings page in a popup
 * frame with that pipe's name.
 */
#include "social/profile/UserPhotoWithDetailsPopup.h"
#include "texts/TextDirection.h"

#include "social/people/CommunityPageSupport.h"
#include "social/profile/ProfileListDelegate.h"

#include "api/users/User.h"
#include "core/pipes/Pipe.h"
#include "shell/popups/PopupFrame.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

UserPhotoWithDetailsPopup* UserPhotoWithDetailsPopup::Show(std::shared_ptr<User> user)
{
    auto* const popup = new UserPhotoWithDetailsPopup(std::move(user));
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    return popup;
}

UserPhotoWithDetailsPopup::UserPhotoWithDetailsPopup(std::shared_ptr<User> user, QWidget* parent)
    : PopupControl(parent)
{
    setObjectName(QStringLiteral("UserPhotoWithDetailsPopup"));
    QWidget* const box = Content();
    auto* const rows = new QVBoxLayout(box);
    rows->setContentsMargins(16, 12, 16, 16);
    auto* const top = new QHBoxLayout;
    top->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("✕"), box);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFlat(true);
    ThemeIcon::DressSign(*btnClose, QStringLiteral("window-close"), AppResources::gen_close());
    top->addWidget(btnClose);
    rows->addLayout(top);
    // The picture is shown, not pressed: a picture, not a button.
    userPicture = new QLabel(box);
    userPicture->setObjectName(QStringLiteral("userPicture"));
    userPicture->setAlignment(Qt::AlignCenter);
    userPicture->setFixedSize(PictureSize, PictureSize);
    userPicture->setAccessibleName(AppResources::profile_photo());
    userPicture->setToolTip(AppResources::profile_photo());
    rows->addWidget(userPicture, 0, Qt::AlignHCenter);
    txtName = new QLabel(box);
    txtName->setObjectName(QStringLiteral("txtName"));
    // Names are text that users chose; plain format shows any markup in them as typed, where the
    // label's default would try to detect and render it.
    txtName->setTextFormat(Qt::PlainText);
    QFont nameFont = txtName->font();
    nameFont.setBold(true);
    // A font of 10 points becomes 13.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    txtName->setFont(nameFont);
    txtName->setAlignment(Qt::AlignCenter);
    rows->addWidget(txtName);
    txtUsername = new QLabel(box);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    txtUsername->setTextFormat(Qt::PlainText);
    txtUsername->setAlignment(Qt::AlignCenter);
    rows->addWidget(txtUsername);
    btnEdit = new QPushButton(AppResources::gen_edit(), box);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    ThemeIcon::Dress(*btnEdit, QStringLiteral("edit-image"));
    btnEdit->hide();
    rows->addWidget(btnEdit, 0, Qt::AlignHCenter);
    // The side margins take 32 of the 40 extra pixels in width; the extra height is for the close
    // button, the two labels and the edit button.
    SetPopupSize(QSize(PictureSize + 40, PictureSize + 170));

    connect(btnClose, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnEdit, &QPushButton::clicked, this, &UserPhotoWithDetailsPopup::btnEdit_Click);
    // Must come last, since it writes to the labels and the edit button created above.
    SetCurrentUser(std::move(user));
}

void UserPhotoWithDetailsPopup::SetCurrentUser(std::shared_ptr<User> user)
{
    const std::shared_ptr<User> self = CommunityPageSupport::SignedInUser();
    // Compared by id because the same user may arrive as a different object. If either is null the
    // popup counts as someone else's and offers no editing.
    const bool own = self && user && self->id() == user->id();
    // For the user's own record the signed-in object replaces the one passed in. Otherwise the
    // argument is moved from, so code below must read currentUser and not user.
    currentUser = own ? self : std::move(user);
    btnEdit->setVisible(own);
    txtName->setText(currentUser ? TextDirection::WithoutControls(currentUser->name()) : QString());
    txtUsername->setText(currentUser ? currentUser->usernameShowXAml() : QString());
    if (currentUser)
        ProfileListDelegate::LoadAvatar(userPicture, currentUser->CurrentPhotoUrl(), QSize(PictureSize, PictureSize));
}

void UserPhotoWithDetailsPopup::btnEdit_Click()
{
    Close();
    // The pipe is filled before navigating, because the page receives only its name and looks
    // there for the record. The signed-in user is fetched anew at the click.
    IO::Pipe<std::shared_ptr<User>>(UserInfoPipeName).Write(CommunityPageSupport::SignedInUser());
    PopupFrame::CreatePopFrame()->Navigate(QStringLiteral("ProfileSettingsPageNew"),
                                           QVariantMap{{QStringLiteral("UserInfo"), UserInfoPipeName}});
}

} // namespace Quorbel
