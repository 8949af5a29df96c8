#include "import/cloud/DropBoxImportPageBase.h"

#include "api/answers/FailureText.h"
#include "api/outside/DropBoxDataModel.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "core/async/QueuedStart.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/CloudPageRules.h"
#include "import/cloud/UploadAnswer.h"
#include "import/network/CloudAccounts.h"
#include "import/network/DropboxListing.h"
#include "import/network/NetworkPick.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/AutoComplateTextBox.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"

#include <QAbstractButton>
#include <QPointer>

namespace Quorbel::Import {

DropBoxImportPageBase::DropBoxImportPageBase(QWidget* parent) : BasePage(parent) {}

DropBoxImportPageBase::~DropBoxImportPageBase() = default;

void DropBoxImportPageBase::DropBoxImportPageInit()
{
    if (QAbstractButton* back = BackButton())
        connect(back, &QAbstractButton::clicked, this, &DropBoxImportPageBase::OnBackKeyPressed);
}

void DropBoxImportPageBase::OnBackKeyPressed()
{
    BackKeyPressedEventArgs e;
    GoBack(e);
}

DropBoxDataModel* DropBoxImportPageBase::DataModel() const
{
    return m_models.IsEmpty() ? nullptr : m_models.Shown().model.get();
}

void DropBoxImportPageBase::LoadState(LoadStateEventArgs& e)
{
    CloudPageRules::Parameters opened = CloudPageRules::ReadParameters(GetStateDictionary(e));
    IsUpload = opened.isUpload;
    File = std::move(opened.file);
    DesinationPipe = std::move(opened.pipe);
    ImageNameText()->setText(CloudPageRules::ProposedUploadName());
    DropBoxAppBar()->setVisible(IsUpload);
    FireAndForget(Load());
}

QCoro::Task<void> DropBoxImportPageBase::Load()
{
    const QPointer<DropBoxImportPageBase> self(this);
    try {
        // The upload bar waits for the account: a sign-in may come first.
        DropBoxAppBar()->setVisible(false);
        const std::optional<QString> token = co_await SignedInToken(OutsideAccount::Dropbox);
        if (!self)
            co_return;
        if (!token) {
            ShowMessage::ShowPopup(ShowMessage::NetworkErrorText());
            GetNavigationHelper()->GoBack();
            co_return;
        }
        DropBoxAppBar()->setVisible(IsUpload);
        accessToken = *token;
        InitModel(QString());
    } catch (...) {
        // The sign-in could not run at all: there is nothing to show.
        if (self)
            GetNavigationHelper()->GoBack();
    }
}

void DropBoxImportPageBase::InitModel(const QString& path)
{
    m_path = path;
    std::shared_ptr<DropBoxDataModel> listing = MakeDropboxListing(path, accessToken);
    const std::weak_ptr<DropBoxDataModel> refused = listing;
    // Queued, so the refused load has ended in its error state before the
    // folder asks again.
    listing->SetTokenRefused(
        QueuedStart(this, [refused](DropBoxImportPageBase& page) { return page.SignInAgain(refused); }));
    m_models.Push(std::move(listing), path);
    SetDataModel(m_models.Shown().model);
}

QCoro::Task<void> DropBoxImportPageBase::SignInAgain(std::weak_ptr<DropBoxDataModel> refused)
{
    const QPointer<DropBoxImportPageBase> self(this);
    std::optional<QString> token;
    try {
        auto renewing = RenewedToken(OutsideAccount::Dropbox);
        token = co_await renewing;
    } catch (...) {
        // Said where the sign-in failed; the folder keeps its error state.
    }
    if (!self || !token)
        co_return;
    accessToken = *token;
    // The folder the user was in asks again with the new token; the folders
    // behind it carry it too for when they are shown again.
    for (const Stack::Level& level : m_models.Levels())
        level.model->Controller()->SetAuthorizationProparty({"Bearer", accessToken});
    if (const std::shared_ptr<DropBoxDataModel> listing = refused.lock()) {
        auto refreshing = listing->Refresh();
        co_await refreshing;
    }
}

void DropBoxImportPageBase::SetDataModel(std::shared_ptr<DropBoxDataModel> listing)
{
    if (listing)
        SetModel(PageModelFor(*listing));
    ShowListing(listing);
    emit PropertyChanged(QStringLiteral("DataModel"));
}

QCoro::Task<void> DropBoxImportPageBase::ListViewBase_OnItemClick(int row)
{
    const DropBoxDataModel* shown = DataModel();
    if (!shown || row < 0 || row >= shown->rowCount())
        co_return;
    const Content entry = shown->At(row);
    if (entry.is_dir) {
        // The grid empties at once; the folder's tiles come with its answer.
        SetDataModel(nullptr);
        InitModel(entry.path);
        co_return;
    }
    if (IsUpload)
        co_return;
    co_await PickFile(entry);
}

QCoro::Task<void> DropBoxImportPageBase::PickFile(Content entry)
{
    const QPointer<DropBoxImportPageBase> self(this);
    LoadingControl* const loading = LoadControl();
    if (!DesinationPipe)
        co_return;
    loading->SetIsVisible(true);
    loading->raise();
    try {
        const std::optional<IO::WFile> download = co_await entry.GetFileAsync(accessToken);
        std::optional<IO::WFile> copy;
        // The editor gets its own copy: the cache may evict its file while
        // the picture is still being edited.
        if (download && self)
            copy = co_await NetworkPick::PrivateCopyAsync(*download, download->OriginSources);
        if (!self)
            co_return;
        if (!copy) {
            ShowMessage::ShowPopup(ShowMessage::NetworkErrorText());
        } else {
            DesinationPipe->Write(*copy);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::dropbox);
            GetNavigationHelper()->GoBack();
        }
    } catch (...) {
        // Why the picture did not come: refused, failed, no picture.
        if (self)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    if (self)
        loading->SetIsVisible(false);
}

void DropBoxImportPageBase::GoBack(BackKeyPressedEventArgs& e)
{
    e.Handled = true;
    if (!m_models.Pop()) {
        GetNavigationHelper()->GoBack();
        return;
    }
    // Save goes into the folder the user sees.
    m_path = m_models.Shown().path;
    SetDataModel(m_models.Shown().model);
}

QCoro::Task<void> DropBoxImportPageBase::SaveBtn_Click()
{
    const QPointer<DropBoxImportPageBase> self(this);
    LoadingControl* const loading = LoadControl();
    loading->SetIsVisible(true);
    loading->raise();
    try {
        RequestController upload([](IUrlRequest& r) { return QuorbelRequestUrlConstructor::GetDropboxContentBaseUrl(r); },
                                 &QuorbelRequestUrlConstructor::GetUploadDropBoxUrl, BaseRequestController::Type::Post);
        upload.Parameters().Set("path", m_path);
        upload.SetAuthorizationProparty({"Bearer", accessToken});
        upload.FileProperty = BaseRequestController::FileTable{{File, ImageNameText()->text() + QStringLiteral(".png")}};
        const HttpAnswer answer = co_await upload.DoRequestAsync();
        if (self) {
            auto finishing = FinishCloudSaveAsync(answer, OutsideAccount::Dropbox, QPointer<BasePage>(self.data()),
                                                  [self](const QString& token) { self->accessToken = token; });
            co_await finishing;
        }
    } catch (...) {
        // No network or an unreadable picture: the page stays for another try.
        if (self)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    if (self)
        loading->SetIsVisible(false);
}

void DropBoxImportPageBase::Unload(const Platform::NavigationEventArgs& e)
{
    BasePage::Unload(e);
    m_models.Reset();
}

} // namespace Quorbel::Import
