#pragma once

#include "api/signin/LoginStateEventArgs.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel {
class VectorResource;
namespace Platform {
class ImageView;
}
} // namespace Quorbel

namespace Quorbel::Social {

// The own account's sign-up: display name, user name, password and e-mail,
// and a profile picture if the user picks one (the default avatar stands in
// until then).
// The form is checked before anything is sent, in that order, and the first
// fault is said on the page; a refusal of the service is said there too, with
// the form kept. The button stays disabled while the request runs, so a
// double click signs up once. A new account goes into the pipe the opener
// named ("LoginStatusPipe") and raises the client's sign-in events; with
// "isCanGoBack" the page then goes back.
class RegisterPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "RegisterPage";
    static void RegisterPageType();

    // The first fault of the form, as the page says it; nothing for a form
    // that may be sent.
    static std::optional<QString> Check(const QString& name, const QString& username, const QString& password,
                                        const QString& email);

    // The community web site's host ("CommunityWebHost"), whose "/terms"
    // page the terms link opens.
    static inline const QString WebHostKey = QStringLiteral("CommunityWebHost");
    static inline const QString DefaultWebHost = QStringLiteral("quorbel.com");
    static QString TermsAddress();

    explicit RegisterPage(QWidget* parent = nullptr);

    QLineEdit* DisplayNameTextBox;
    QLineEdit* UsernameTextBox;
    QLineEdit* PasswTextBox;
    QLineEdit* EmailTextBox;
    QPushButton* RegisterButton;
    QLabel* MessageText;
    // Opens the photo chooser; the picture comes back through choosePicPipe.
    QPushButton* PictureButton;
    Platform::ImageView* ProfileImage;
    VectorResource* DefAvatar;
    // Opens the community's terms of service in the browser.
    QPushButton* TermsLink;

    // The chosen profile picture, sent with the sign-up; none until chosen.
    const std::optional<IO::WFile>& File() const { return m_file; }
    bool IsPhotoUploaded() const { return m_isPhotoUploaded; }
    const IO::Pipe<IO::WFile> choosePicPipe{QStringLiteral("choosePicPipe")};

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;

private:
    QCoro::Task<void> SignUpButton_Click();
    void Say(const QString& message);
    // Takes what the chooser left in choosePicPipe; the last picture stays.
    void ListenOpenCropPipe();

    QString m_pipe;
    bool isCanGoBack = false;
    std::optional<IO::WFile> m_file;
    bool m_isPhotoUploaded = false;
};

} // namespace Quorbel::Social
