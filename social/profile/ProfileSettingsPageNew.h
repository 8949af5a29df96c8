#pragma once

#include "api/answers/UnsettledChange.h"
#include "api/signin/NetworkType.h"
#include "api/urls/RequestParameters.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Quorbel {

class IKeyring;
class SocialAccountsManager;
class User;

namespace Network::DataModel {
class DataModelCollection;
}

// The signed-in user's account page: avatar (choose, crop, upload, remove),
// user name, name, e-mail, about text, the password popup, the linked outside
// accounts in their brand colours, the mature-content switch (changed only
// after the account's password is confirmed), Done and Cancel.
//
// Opened with "UserInfo": the name of a pipe that holds the user's record; a
// page restored without that record goes back. A chosen picture goes to the
// "CropPage" and comes back through the crop pipe on a later activation.
//
// Done sends only the fields that changed; only an accepted update leaves the
// page, so a refused one keeps what the user typed.
class ProfileSettingsPageNew final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "ProfileSettingsPageNew";
    static void RegisterPageType();
    static inline const QString ChoosePicPipeName = QStringLiteral("select photo for user Settings");
    static inline const QString CropPipeName = QStringLiteral("Crop user Avatar Pipe");
    // The grey of an account that holds no token.
    static inline const QString NotLinkedColour = QStringLiteral("#ff999999");

    // Where links and unlinks go and where their tokens are read; the
    // program's own unless a test sets others. Null restores those.
    static void SetAccounts(std::function<SocialAccountsManager&()> manager, std::shared_ptr<IKeyring> keyring);

    explicit ProfileSettingsPageNew(QWidget* parent = nullptr);
    ~ProfileSettingsPageNew() override;

    const std::shared_ptr<User>& UserInfo() const { return userInfo; }
    void SetUserInfo(std::shared_ptr<User> value);

    // The colour of each account's button: its brand colour while a token is
    // stored, else grey.
    QString FacebookBackground() const;
    QString GoogleBackground() const;
    QString MicrosoftBackground() const;
    QString DropboxBackground() const;
    QString InstagramBackground() const;
    QString Background(NetworkType provider) const;
    bool IsLinked(NetworkType provider) const { return linked.contains(static_cast<int>(provider)); }
    // Reads which accounts hold a token, then repaints the buttons.
    QCoro::Task<void> ReadLinkedAccounts();

    QCoro::Task<void> btnDone_Click();
    void btnCancel_Click();
    QCoro::Task<void> SocialButton_Click(const QString& tag);
    QCoro::Task<void> HandleSocials(NetworkType type, bool isConnected);
    void tbPassword_Tapped();
    // Opens the password question; the switch follows the account's flag,
    // which changes only once the service has accepted the password.
    void MatureSwitch_Click();
    void choosePhotoItemAvatar_Click();
    QCoro::Task<void> removeItemAvatar_Click();
    void ShowAvatarRequesting(bool requesting);
    QCoro::Task<void> UploadAvatar(IO::WFile file);
    bool AvatarRequesting() const { return avatarRequesting; }

    QPushButton* btnAvatar;
    QWidget* avatarRing;
    QMenu* avatarFlyout;
    QAction* choosePhotoItemAvatar;
    QAction* removeItemAvatar;
    QLineEdit* tbUserName;
    QLineEdit* tbName;
    QLineEdit* tbEmail;
    QLineEdit* tbAbout;
    QLineEdit* tbPassword;
    QCheckBox* MatureSwitch;
    QPushButton* btnFacebook;
    QPushButton* btnGoogle;
    QPushButton* btnOnedrive;
    QPushButton* btnDropbox;
    QPushButton* btnInstagram;
    QPushButton* btnCancel;
    QPushButton* btnDone;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an upload or a removal, then shows the picture it stored.
    QCoro::Task<void> ChangeAvatar(QCoro::Task<bool> change);
    void ShowUser();
    void ShowAvatar();
    void ShowMature();
    void PaintAccounts();
    void ListenChoosePicPipe();
    void ListenCropPipe();
    // The first rule the typed profile breaks, or nothing.
    QString ValidationError() const;

    const IO::Pipe<IO::WFile> choosePicPipe{ChoosePicPipeName};
    const IO::Pipe<IO::WFile> CropPipe{CropPipeName};
    std::shared_ptr<User> userInfo;
    // The pipe the record came in (the openers' shared one).
    QString userInfoPipe;
    // Where the page keeps its record for the frame's rebuild of it when the
    // crop page comes back, and for the session: a pipe of its own, since a
    // keep while the page is open would leave a stale record in the shared
    // one, for the next page opened through it to read.
    const QString keptRecordPipe;
    QSet<int> linked;
    bool avatarRequesting = false;
    bool restoredWithoutRecord = false;
    Network::DataModel::DataModelCollection* emptyModel;
    QPointer<IDataModel> emptyAdapter;
    // An edit that went out without an answer, with the fields it sent.
    UnsettledChange m_unsettledEdit;
    RequestParameters m_unsettledFields;
    const std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
