#pragma once

#include "api/answers/UnsettledChange.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"
#include "platform/ui/Page.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Quorbel {

class Merovant;

// The page a picture shared from another program opens on ("quorbel --share
// PICTURE"), in a window of its own (ShareWindow): a signed-out user signs in
// here, then gives a description, the Reworkable and private options and
// posts the picture to the community as a new photo. After a successful post
// the page tells the user and, 1.5 s later, ends the share; Close ends it at
// once. The page takes no back requests: its window's close and Close leave
// it.
class ShareTargetActivationPage final : public Platform::Page {
    Q_OBJECT

public:
    static constexpr const char* PageType = "ShareTargetActivationPage";
    static constexpr int ExitDelayMs = 1500;
    static void RegisterPageType();

    // The client the page signs in and reads the user with; the program's
    // own unless replaced (tests give one of their own).
    static void SetClient(std::shared_ptr<Merovant> client);

    explicit ShareTargetActivationPage(QWidget* parent = nullptr);
    ~ShareTargetActivationPage() override;

    // The working copy that is uploaded; unset until a shared picture was
    // read.
    const std::optional<IO::WFile>& FileToShare() const { return m_fileToShare; }
    const std::optional<QString>& FileProblem() const { return m_fileProblem; }

    void OnNavigatedTo(const Platform::NavigationEventArgs& e) override;
    // Reads the signed-in user and shows the sign-in or the share section.
    QCoro::Task<void> ShareTargetActivationPage_Loaded();
    // The parameter is the shared picture's path; reads it and picks the
    // section.
    QCoro::Task<void> ReadShare(QString path);

    QCoro::Task<void> btnLogin_Click();
    // Posts the picture; true when the service took it, or holds it after
    // its answer never came. A post that may have gone is looked for on the
    // service before Post is offered again, and a later Post sends only when
    // the service does not have it.
    QCoro::Task<bool> Upload();
    QCoro::Task<void> btnPost_Click();
    void Border_Tapped();
    void gridMessage_Tapped();
    void tbDesc_TextChanged();
    void rbReworkable_Checked();

    void SetLoading(bool isVisible);
    void ShowMessage(const QString& message);

    // The named elements.
    QWidget* loginSection = nullptr;
    QWidget* shareSection = nullptr;
    QWidget* gridMessage = nullptr;
    QWidget* gridLoading = nullptr;
    QLabel* txtMessage = nullptr;
    QPushButton* btnPost = nullptr;
    QCheckBox* rbReworkable = nullptr;
    QCheckBox* rbPrivate = nullptr;
    QLineEdit* tbDesc = nullptr;
    QLabel* imgFielToShare = nullptr;
    QLineEdit* tbUsername = nullptr;
    QLineEdit* tbPassword = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    // The share is over: posted, or closed by the user.
    void ShareEnded();

private:
    void InitializeComponent();
    static Merovant& Client();

    std::optional<IO::WFile> m_fileToShare;
    // Why the shared file does not open, shown instead of the sign-in.
    std::optional<QString> m_fileProblem;
    std::shared_ptr<CancellationTokenSource> m_cancallation;
    // Asks the service about the unsettled post, saying what it does.
    QCoro::Task<UnsettledChange::Outcome> SettlePost();
    UnsettledChange m_unsettledPost;
    bool m_foundAfterCheck = false;
};

} // namespace Quorbel
