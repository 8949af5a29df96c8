/*
 * Keeps the state of a page over two community lists and carries out its searches and picks,
 * leaving the widgets to a derived class. Setters store a value and announce it with
 * PropertyChanged; putting a list on screen is a separate step, ShowModel, which GetRWKImages
 * takes itself and GetMyImages leaves to its caller. A tap ends in one of two ways: the photo
 * record goes into QuorbelImportPipe if that holds an entry, otherwise the picture is downloaded
 * and its file goes to DesinationPipe.
 */
#include "import/network/QuorbelImportBase.h"

#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "api/records/community/Photo.h"
#include "import/network/CloudPageRules.h"
#include "import/network/CommunityPhotoLists.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "texts/TextDirection.h"

#include <QLineEdit>
#include <QPointer>

namespace Quorbel::Import {

namespace {

// The static is created at the first call and handed out by reference, so SetClient replaces the
// one pointer that later calls read.
std::shared_ptr<Merovant>& InstalledClient()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

} // namespace

void QuorbelImportBase::SetClient(std::shared_ptr<Merovant> client)
{
    InstalledClient() = std::move(client);
}

QString QuorbelImportBase::SignedInUsername()
{
    // With no client installed the shared instance is asked instead, and callers get a text to
    // show even when nobody is signed in.
    const Merovant& client = InstalledClient() ? *InstalledClient() : Merovant::Instance();
    const std::shared_ptr<User>& user = client.GetCurrentUser();
    return user ? user->usernameShowXAml() : TextDirection::UserName(u"");
}

QuorbelImportBase::QuorbelImportBase(QWidget* parent) : BasePage(parent) {}

QuorbelImportBase::~QuorbelImportBase() = default;

void QuorbelImportBase::Init()
{
    m_username = SignedInUsername();
    emit PropertyChanged(QStringLiteral("Username"));
}

void QuorbelImportBase::LoadState(LoadStateEventArgs& e)
{
    DesinationPipe = CloudPageRules::ReadParameters(GetStateDictionary(e)).pipe;
}

void QuorbelImportBase::SetRWKVisibility(bool visible)
{
    m_rwkVisibility = visible;
    emit PropertyChanged(QStringLiteral("RWKVisibility"));
}

void QuorbelImportBase::SetQueryText(const QString& value)
{
    m_queryText = value;
    emit PropertyChanged(QStringLiteral("QueryText"));
}

void QuorbelImportBase::SetDataModel(std::shared_ptr<CommunityPhotoList> value)
{
    if (value == dataModel)
        return;
    dataModel = std::move(value);
    emit PropertyChanged(QStringLiteral("DataModel"));
}

void QuorbelImportBase::SetReworkableDataModel(std::shared_ptr<CommunityPhotoList> value)
{
    if (value == freeDataModel)
        return;
    freeDataModel = std::move(value);
    emit PropertyChanged(QStringLiteral("ReworkableDataModel"));
}

void QuorbelImportBase::GetMyImages()
{
    SetDataModel(MakeMyPhotosList());
}

void QuorbelImportBase::GetRWKImages(const QString& queryText)
{
    SetReworkableDataModel(MakeReworkableList(queryText));
    ShowModel(freeDataModel);
}

void QuorbelImportBase::SearchInRWK()
{
    const QString text = GetSearchInRWKTextBox()->text();
    // Enter on an unchanged text keeps the list that is there and sends nothing.
    if (text == m_queryText)
        return;
    SetQueryText(text);
    // The grid empties before the new search's first page comes.
    SetReworkableDataModel(nullptr);
    // Setting the list to null does not touch the grid, so the grid has to be told as well.
    ShowModel(nullptr);
    GetRWKImages(m_queryText);
}

QCoro::Task<void> QuorbelImportBase::ListViewBase_OnItemClick(std::shared_ptr<Photo> photo)
{
    if (!photo)
        co_return;
    // The page can go away during the download, and the indicator with it, so loading too may be
    // used after the await only once self has been checked.
    const QPointer<QuorbelImportBase> self(this);
    Quorbel::LoadingControl* const loading = GetLoadingControl();
    loading->SetIsVisible(true);
    loading->raise();
    if (QuorbelImportPipe.Any()) {
        // The opener asked for the photo itself, not its picture.
        QuorbelImportPipe.Clear();
        // The entry that served as the request is cleared first, so it does not stay in the pipe
        // beside the photo.
        QuorbelImportPipe.Write(photo);
        // DesinationPipe is typed for files, so an empty value is written through an untyped pipe
        // of the same name: its reader gets an entry, but no file.
        if (DesinationPipe)
            IO::Pipe<>(DesinationPipe->Name()).Write(std::any());
        GetNavigationHelper()->GoBack();
        co_return;
    }
    QuorbelImportPipe.Clear();
    PickedPhotoDownload copy;
    try {
        // No token is passed, so nothing in this method can cancel the download; a page closed
        // meanwhile is noticed by the checks on self.
        copy = co_await DownloadPickedPhoto(photo, std::nullopt);
    } catch (...) {
        if (self)
            loading->SetIsVisible(false);
        co_return;
    }
    if (!self)
        co_return;
    // After the message the page stays open with its indicator off, so another photo can be
    // tapped.
    if (!copy.File) {
        ShowMessage::ShowErrorMessage(FailureText::Of(copy.Failure));
        loading->SetIsVisible(false);
        co_return;
    }
    if (DesinationPipe)
        DesinationPipe->Write(*copy.File);
    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::quorbel_photos);
    GetNavigationHelper()->GoBack();
}

} // namespace Quorbel::Import
