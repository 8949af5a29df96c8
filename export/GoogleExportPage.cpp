/*
 * Takes a picture from a navigation parameter to a public photo and on to a share dialog, as a
 * chain of coroutines. LoadState starts LoadAndReport, which awaits GoogleExportPage_Loaded; that
 * checks the endpoint and the sign-in before Upload posts the file, and OpenGoogleShare then loads
 * the dialog. From there the browser's events drive the page: Watch connects them, and IsUpload or
 * a failed load disconnects them and goes back. The page can be destroyed during a wait, so the
 * coroutines that use it afterwards hold a QPointer and test it first.
 */
#include "export/GoogleExportPage.h"

#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/uploads/PostsUnderWay.h"
#include "api/signin/ISignInGate.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "controls/web/WebPageView.h"
#include "controls/web/WebViewControl.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/NavigationHelper.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

#include <memory>
#include <stdexcept>

namespace Quorbel {

namespace {

// A missing key and a value of nothing but spaces both come back empty, so callers need one
// isEmpty test for "not configured".
QString Setting(const QString& key)
{
    QString value;
    if (!LocalStorageManager::TryGetValue(key, value))
        return {};
    return value.trimmed();
}

// Asked afresh at each call: GoogleExportPage_Loaded needs the state before and after the sign-up.
// No session at all counts as signed out.
bool IsSignedIn()
{
    const IUserSession* session = IUserSession::Current();
    return session && session->IsRegistered();
}

// The platform's own dialog, answered before the loading goes on.
QCoro::Task<void> ShowNotRegistered(QWidget* parent)
{
    const auto box = std::make_unique<QMessageBox>(QMessageBox::Information, QString(),
                                                   AppResources::you_are_not_registered(), QMessageBox::Ok, parent);
    auto closing = qCoro(box.get(), &QDialog::finished);
    // open() returns at once; the wait for finished is what holds the caller until the user has
    // answered.
    box->open();
    co_await std::move(closing);
}

} // namespace

void GoogleExportPage::RegisterPageType()
{
    Platform::PageRegistry::Register<GoogleExportPage>(PageType);
}

QUrl GoogleExportPage::ShareEndpoint()
{
    // Strict parsing turns a malformed setting into an empty address instead of a repaired one.
    // The test below is the one the browser's filter applies, so an endpoint the browser would
    // refuse counts as none.
    const QUrl endpoint(Setting(ShareEndpointKey), QUrl::StrictMode);
    return WebViewControl::IsAllowedAddress(endpoint) ? endpoint : QUrl();
}

QString GoogleExportPage::HomeAddress()
{
    // Lower case on both ways out, because IsUpload compares whole strings with an address that is
    // already lowered. The match is exact: a home ending in "/" is not met by the same address
    // with a query behind it.
    const QString home = Setting(HomeAddressKey);
    if (!home.isEmpty())
        return home.toLower();
    const QUrl endpoint = ShareEndpoint();
    if (endpoint.isEmpty())
        return {};
    // RemovePath takes the leading slash as well, so it is put back: a browser reports the root of
    // a site with it, and the comparison in IsUpload would fail without it.
    return (endpoint.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                .toString()
            + QLatin1Char('/'))
        .toLower();
}

QUrl GoogleExportPage::ShareAddress(const QUrl& endpoint, const QString& uri)
{
    QUrl address = endpoint;
    // Replaces whatever query the endpoint had. The encoding keeps the picture's address one
    // single value: "a/b?c&d" becomes "url=a%2Fb%3Fc%26d", where a bare "&" would start a second
    // parameter.
    address.setQuery(QStringLiteral("url=") + QString::fromLatin1(QUrl::toPercentEncoding(uri)), QUrl::StrictMode);
    return address;
}

QString GoogleExportPage::NotSetUpText()
{
    return LocalizedText("error_share_google_not_set_up",
                         "Sharing to Google+ is not set up: no share address is configured.");
}

GoogleExportPage::GoogleExportPage(QWidget* parent)
    : BasePage(parent), GoogleBrowser(nullptr), LoadedBar(nullptr)
{
    setObjectName(QStringLiteral("ThisPage"));
    SetPageTitle(QStringLiteral("Google+"));
    InitializeComponent();
}

GoogleExportPage::~GoogleExportPage()
{
    // The browser's filter reaches into this page: the browser goes while
    // the page is whole.
    Watch(false);
    delete GoogleBrowser;
    GoogleBrowser = nullptr;
}

void GoogleExportPage::InitializeComponent()
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("LayoutRoot"));
    m_grid = grid;
    // The dialog runs on a profile of its own; the page hears where it is
    // about to go, and it follows only the web's own schemes.
    GoogleBrowser = new WebPageView(
        WebPageView::Profile::Own,
        [this](const QUrl& address, bool mainFrame) {
            // Only the main frame can end the sharing; addresses of inner frames are still
            // filtered below. The signal runs its slots before the filter answers, so IsUpload may
            // already have left the page here, and the return uses none of its members.
            if (mainFrame)
                emit NavigationStarting(address);
            return WebViewControl::IsAllowedAddress(address);
        },
        grid);
    GoogleBrowser->setObjectName(QStringLiteral("GoogleBrowser"));
    auto* layout = new QVBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GoogleBrowser);
    // Created after the browser, so it is stacked above it. It is in no layout; eventFilter sizes
    // it by hand.
    LoadedBar = new LoadingControl(grid);
    LoadedBar->setObjectName(QStringLiteral("LoadedBar"));
    LoadedBar->SetIsVisible(true);
    SetPageContent(grid);
    // Last, since eventFilter uses LoadedBar as soon as the grid is shown or resized.
    grid->installEventFilter(this);
}

bool GoogleExportPage::eventFilter(QObject* watched, QEvent* event)
{
    // The busy indicator lies over the whole page.
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        LoadedBar->setGeometry(m_grid->rect());
    return BasePage::eventFilter(watched, event);
}

void GoogleExportPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    // Without a usable "File" the member keeps its value; if that is empty, Upload reports the
    // error.
    if (const QVariant file = parameters.value(QStringLiteral("File")); file.canConvert<IO::WFile>())
        File = file.value<IO::WFile>();
    FireAndForget(LoadAndReport());
}

QCoro::Task<void> GoogleExportPage::LoadAndReport()
{
    const QPointer<GoogleExportPage> self = this;
    auto loading = GoogleExportPage_Loaded();
    co_await loading;
    if (!self)
        co_return;
    // Set before the signal, so that a slot asking IsLoadFinished already gets true. A failed or
    // refused upload ends here too.
    m_loadFinished = true;
    emit LoadFinished();
}

QCoro::Task<void> GoogleExportPage::GoogleExportPage_Loaded()
{
    const QPointer<GoogleExportPage> self = this;
    try {
        // Publishing makes a public photo: without a dialog to share it in,
        // nothing is published.
        if (ShareEndpoint().isEmpty()) {
            LoadedBar->SetIsVisible(false);
            ShowMessage::ShowErrorMessage(NotSetUpText());
            co_return;
        }
        if (IsSignedIn()) {
            auto uploading = Upload();
            co_await uploading;
            co_return;
        }
        bool signedUp = false;
        if (const std::shared_ptr<ISignInGate> gate = ISignInGate::Current()) {
            auto signing = gate->SignUp(false);
            signedUp = co_await signing;
        }
        if (!self)
            co_return;
        // Both have to hold: the gate's answer alone does not start an upload, the session must be
        // registered as well.
        if (signedUp && IsSignedIn()) {
            LoadedBar->SetIsVisible(true);
            auto uploading = Upload();
            co_await uploading;
            co_return;
        }
        LoadedBar->SetIsVisible(false);
        auto telling = ShowNotRegistered(window());
        // Nothing of the page is used after this wait, so no check of self follows.
        co_await telling;
    } catch (const std::exception&) {
        // Nothing more to say: the page stays as it is.
    }
}

QCoro::Task<void> GoogleExportPage::Upload()
{
    const QPointer<GoogleExportPage> self = this;
    try {
        // Ends in the catch below, which hides the busy indicator and shows the general message.
        if (!File)
            throw std::runtime_error("no picture to share");
        using Url = QuorbelRequestUrlConstructor;
        // One stamp for the field and the file name, so the service can match them.
        const QString stamp = QString::number(Url::TimeStamp());
        // The stamp goes out twice: 1700 would be sent as the field "1700" and as the file name
        // "1700_uploadimage.png".
        RequestController request(&Url::GetUploadImageToQuorbelUrl, RequestController::Type::Post);
        // The form refuses a null value: the empty fields go as empty texts.
        request.PostParam = RequestParameters{{QStringLiteral("title"), QStringLiteral("")},
                                              {QStringLiteral("desc"), QStringLiteral("")},
                                              {QStringLiteral("itemCategory"), QStringLiteral("photo")},
                                              {QStringLiteral("is_public"), QStringLiteral("1")},
                                              {QStringLiteral("timestamp"), stamp}};
        request.FileProperty = BaseRequestController::FileTable{{*File, stamp + QStringLiteral("_uploadimage.png")}};
        // A run that ends before the answer leaves a record of the post,
        // which the next start reports.
        auto sending = PostsUnderWay::Send(request, QString(), QStringLiteral("photo"));
        const HttpAnswer answer = co_await sending;
        if (!self)
            co_return;
        const ResponceHandler<Photo> handler(answer);
        const std::shared_ptr<Photo>& photo = handler.Result();
        // An answer can fail with or without a photo record. The record's own message is shown
        // where there is one, otherwise an empty text is passed on.
        if (handler.Error() || !photo) {
            LoadedBar->SetIsVisible(false);
            ShowMessage::ShowErrorMessage(photo ? photo->message() : QString());
            co_return;
        }
        // A photo without an address cannot be shared.
        if (photo->urlR640x640().isEmpty())
            throw std::runtime_error("the published photo has no address");
        Uri = photo->urlR640x640();
        OpenGoogleShare(Uri.toString());
        // Raises the count of the user held in memory, 12 to 13 for instance, without asking the
        // service again.
        if (const IUserSession* session = IUserSession::Current())
            if (const std::shared_ptr<User> user = session->SignedInUser())
                user->set_Photos_count(user->Photos_count() + 1);
    } catch (const std::exception&) {
        // The exception may have come out of the wait, when the page can already be gone.
        if (self) {
            LoadedBar->SetIsVisible(false);
            ShowMessage::ShowErrorMessage();
        }
    }
}

void GoogleExportPage::OpenGoogleShare(const QString& uri)
{
    // The indicator covers the browser, so it has to go before the dialog can be used.
    LoadedBar->SetIsVisible(false);
    GoogleBrowser->Load(ShareAddress(ShareEndpoint(), uri));
    Watch(true);
}

void GoogleExportPage::Watch(bool on)
{
    // Keeps the connections single: a second connect would run each handler twice per event.
    if (on == m_watching)
        return;
    m_watching = on;
    if (!on) {
        disconnect(this, &GoogleExportPage::NavigationStarting, this, nullptr);
        if (GoogleBrowser)
            disconnect(GoogleBrowser, &WebPageView::LoadEnded, this, nullptr);
        return;
    }
    connect(this, &GoogleExportPage::NavigationStarting, this, &GoogleExportPage::GoogleBrowser_NavigationStarting);
    connect(GoogleBrowser, &WebPageView::LoadEnded, this, [this](const QUrl& address, bool succeeded) {
        if (succeeded)
            GoogleBrowser_NavigationCompleted(address);
        else
            GoogleBrowser_NavigationFailed(address);
    });
}

void GoogleExportPage::IsUpload(const QString& url)
{
    try {
        const QString home = HomeAddress();
        if (home.isEmpty() || url != home)
            return;
        ShowMessage::ShowPopup(AppResources::gen_success());
        // Before going back, so that a later event for the same address, such as the end of the
        // load after its start, cannot report success or go back a second time.
        Watch(false);
        GoBackFromPage();
    } catch (const std::exception&) {
        // The dialog stays; the user can still leave it.
    }
}

void GoogleExportPage::GoogleBrowser_NavigationStarting(const QUrl& url)
{
    // Checked at the start as well as at the end of a load, so a redirect to the home address
    // counts before that page has loaded.
    IsUpload(url.toString().toLower());
}

void GoogleExportPage::GoogleBrowser_NavigationCompleted(const QUrl& url)
{
    IsUpload(url.toString().toLower());
}

void GoogleExportPage::GoogleBrowser_NavigationFailed(const QUrl& url)
{
    // Going back may take the page away, so the address is copied into a local and self is tested
    // before the last check.
    const QPointer<GoogleExportPage> self = this;
    const QString address = url.toString().toLower();
    try {
        // The service's own sign-up pages may fail on their way; the dialog
        // carries on from them.
        const bool signUpPage = address.contains(QLatin1String("signup"))
                                || address.contains(QLatin1String("registration"))
                                || address.contains(QLatin1String("register"));
        if (!signUpPage) {
            ShowMessage::ShowErrorMessage();
            Watch(false);
            GoBackFromPage();
        }
    } catch (const std::exception&) {
        // The check below still runs.
    }
    if (self)
        IsUpload(address);
}

void GoogleExportPage::GoBackFromPage()
{
    // Without a helper the page stays open, though no longer watched.
    if (NavigationHelper* helper = GetNavigationHelper())
        helper->GoBack();
}

} // namespace Quorbel
