/*
 * Shows one shared picture and posts it, with a sign-in in front when no user is signed in.
 * Navigation starts ReadShare, which checks and decodes the file, writes a JPEG copy and then has
 * the sign-in or the share section shown. A post runs from btnPost_Click through Upload and, where
 * its answer was lost, through SettlePost, which asks whether the service has it. The coroutines
 * hold a QPointer to the page and test it after a wait before they touch members again, because
 * the page can be destroyed meanwhile. Sign-in and upload share one cancellation member.
 */
#include "home/share/ShareTargetActivationPage.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/records/community/PhotoUploadResponse.h"
#include "api/uploads/PostedCheck.h"
#include "api/uploads/PostsUnderWay.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/IOException.h"
#include "core/files/StorageFolders.h"
#include "core/imaging/ImageDecoder.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/ThemeIcon.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/pictures/PictureFailureText.h"
#include "texts/AppResources.h"

#include <QDateTime>
#include <QLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(QuorbelShare, "quorbel.share")

namespace Quorbel {

namespace {

std::shared_ptr<Merovant>& InstalledClient()
{
    static std::shared_ptr<Merovant> client;
    return client;
}

// The shared picture as the page shows it, at most: the window leaves room
// below it for the description, the options and the buttons.
constexpr QSize PreviewSize(420, 320);

// The fallback is read as UTF-8 and shows when the resources have no string for the key.
QString Text(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback));
}

QString SomethingWrong()
{
    return Text("something_wrong", "Something went wrong.");
}

QString NetworkError()
{
    return Text("error_message_network", "A network error occurred");
}

} // namespace

void ShareTargetActivationPage::RegisterPageType()
{
    Platform::PageRegistry::Register<ShareTargetActivationPage>(QString::fromLatin1(PageType));
}

void ShareTargetActivationPage::SetClient(std::shared_ptr<Merovant> client)
{
    InstalledClient() = std::move(client);
}

// Falls back to the shared instance while no client is installed; SetClient with a null pointer
// brings that fallback back.
Merovant& ShareTargetActivationPage::Client()
{
    return InstalledClient() ? *InstalledClient() : Merovant::Instance();
}

ShareTargetActivationPage::ShareTargetActivationPage(QWidget* parent) : Platform::Page(parent)
{
    InitializeComponent();
}

// The source is null until a sign-in or a post has been started; one still running is told to
// stop.
ShareTargetActivationPage::~ShareTargetActivationPage()
{
    if (m_cancallation)
        m_cancallation->Cancel();
}

// The two sections, the loading overlay and the message all begin hidden, so until the file has
// been read only Close shows. Later steps only switch visibility; no widget is built after this.
void ShareTargetActivationPage::InitializeComponent()
{
    auto* const layout = new QVBoxLayout(this);

    loginSection = new QWidget(this);
    auto* const login = new QVBoxLayout(loginSection);
    tbUsername = new QLineEdit(loginSection);
    tbUsername->setPlaceholderText(AppResources::profile_txt_login());
    tbPassword = new QLineEdit(loginSection);
    tbPassword->setPlaceholderText(AppResources::gen_password());
    tbPassword->setEchoMode(QLineEdit::Password);
    btnLogin = new QPushButton(AppResources::btn_signin(), loginSection);
    login->addWidget(new QLabel(AppResources::share_sign_in_hint(), loginSection));
    login->addWidget(tbUsername);
    login->addWidget(tbPassword);
    login->addWidget(btnLogin);
    loginSection->setVisible(false);

    shareSection = new QWidget(this);
    auto* const share = new QVBoxLayout(shareSection);
    imgFielToShare = new QLabel(shareSection);
    imgFielToShare->setAlignment(Qt::AlignCenter);
    imgFielToShare->setMinimumSize(240, 240);
    tbDesc = new QLineEdit(shareSection);
    tbDesc->setPlaceholderText(AppResources::say_something());
    rbReworkable = new QCheckBox(AppResources::gen_reworkable(), shareSection);
    rbPrivate = new QCheckBox(AppResources::gen_private(), shareSection);
    btnPost = new QPushButton(AppResources::post(), shareSection);
    share->addWidget(imgFielToShare, 1);
    share->addWidget(tbDesc);
    share->addWidget(rbReworkable);
    share->addWidget(rbPrivate);
    share->addWidget(btnPost);
    shareSection->setVisible(false);

    gridLoading = new QWidget(this);
    auto* const loading = new QVBoxLayout(gridLoading);
    cancelButton = new QPushButton(AppResources::gen_cancel(), gridLoading);
    loading->addWidget(new QLabel(AppResources::loading(), gridLoading));
    loading->addWidget(cancelButton);
    gridLoading->setVisible(false);

    // The message is a button with a label inside, so that a click anywhere on it puts it away.
    gridMessage = new QPushButton(this);
    auto* const message = new QVBoxLayout(gridMessage);
    txtMessage = new QLabel(gridMessage);
    // Messages can carry text from the service's answer; as plain text, markup in it is shown and
    // not rendered.
    txtMessage->setTextFormat(Qt::PlainText);
    txtMessage->setWordWrap(true);
    // Lets clicks on the text through to the button that holds it.
    txtMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    message->addWidget(txtMessage);
    gridMessage->setVisible(false);

    // Ends the share whatever shows, also when the file did not open.
    closeButton = new QPushButton(AppResources::gen_close(), this);

    ThemeIcon::Dress(*btnLogin, QStringLiteral("system-log-in"));
    ThemeIcon::Dress(*btnPost, QStringLiteral("document-send"));
    ThemeIcon::Dress(*cancelButton, QStringLiteral("dialog-cancel"));
    ThemeIcon::Dress(*closeButton, QStringLiteral("window-close"));

    // What shows stands in the middle of the window, Close at its foot.
    layout->addStretch();
    layout->addWidget(loginSection);
    layout->addWidget(shareSection);
    layout->addWidget(gridLoading);
    layout->addWidget(gridMessage);
    layout->addStretch();
    layout->addWidget(closeButton, 0, Qt::AlignRight);

    connect(static_cast<QPushButton*>(gridMessage), &QPushButton::clicked, this, [this] { gridMessage_Tapped(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { Border_Tapped(); });
    connect(btnPost, &QPushButton::clicked, this, [this] { FireAndForget(btnPost_Click()); });
    connect(rbReworkable, &QCheckBox::toggled, this, [this] { rbReworkable_Checked(); });
    connect(tbDesc, &QLineEdit::textChanged, this, [this] { tbDesc_TextChanged(); });
    connect(btnLogin, &QPushButton::clicked, this, [this] { FireAndForget(btnLogin_Click()); });
    // Wired straight to the signal: Close asks nothing and cancels nothing itself. A request in
    // progress is stopped by the destructor once the page is destroyed.
    connect(closeButton, &QPushButton::clicked, this, &ShareTargetActivationPage::ShareEnded);
    // click() does nothing on a disabled button, so Return pressed again during a sign-in starts
    // no second one.
    connect(tbPassword, &QLineEdit::returnPressed, btnLogin, &QPushButton::click);
}

void ShareTargetActivationPage::OnNavigatedTo(const Platform::NavigationEventArgs& e)
{
    Platform::Page::OnNavigatedTo(e);
    FireAndForget(ReadShare(e.Parameter.toString()));
}

// The path is taken by value: the caller's temporary is gone once this suspends, and the path is
// still needed after the wait.
QCoro::Task<void> ShareTargetActivationPage::ReadShare(QString path)
{
    const QPointer<ShareTargetActivationPage> self(this);
    // What is wrong with the file is said at once, before any sign-in: there
    // is nothing to post.
    auto checking = PictureFailureText::ProblemOf(path);
    const QString problem = co_await checking;
    if (!self)
        co_return;
    if (!problem.isEmpty()) {
        qCWarning(QuorbelShare) << "the shared file does not open:" << path << problem;
        // With this set, gridMessage_Tapped leaves the message standing, and the return below
        // keeps both sections hidden, so Close is all that is left to use.
        m_fileProblem = problem;
        ShowMessage(problem);
        co_return;
    }
    std::optional<QImage> image;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw IO::UnauthorizedAccessException(file.errorString(), path);
        const QByteArray bytes = file.readAll();
        // A file that breaks off is still accepted with what could be decoded. Its note can be
        // tapped away, since m_fileProblem stays empty.
        image = Imaging::ImageDecoder::Decode(bytes, Imaging::ImageDecoder::Completeness::AsFarAsItGoes);
        if (Imaging::ImageDecoder::IsCutShort(bytes))
            ShowMessage(PictureFailureText::CutShortNote());
    } catch (const std::exception& error) {
        m_fileProblem = PictureFailureText::For(error, path);
        ShowMessage(*m_fileProblem);
        co_return;
    }
    // Only the preview is scaled; the working copy below is made from the full picture. A picture
    // of 4000 by 3000 shows as 420 by 315, and one of 100 by 100 is enlarged to 320 by 320.
    imgFielToShare->setPixmap(QPixmap::fromImage(
        image->scaled(PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The working copy is a JPEG, so that what is sent is what its part says
    // it is, whatever format was shared.
    const QDir folder(IO::StorageFolders::TemporaryFolder().Path());
    folder.mkpath(QStringLiteral("."));
    // The time stamp in the name gives a later share a file of its own.
    const QString copy =
        folder.filePath(QStringLiteral("%1_uploadimage.jpg").arg(QuorbelRequestUrlConstructor::TimeStamp()));
    // RGB32 drops the alpha channel, which JPEG cannot hold; 95 is the quality on Qt's scale of 0
    // to 100. If the copy cannot be written, m_fileToShare stays empty and Upload throws before it
    // builds a request.
    if (image->convertToFormat(QImage::Format_RGB32).save(copy, "JPEG", 95))
        m_fileToShare = IO::WFile(copy);
    else
        qCWarning(QuorbelShare) << "cannot write the working copy" << copy;
    // Comes last, so that a section is offered only once the picture has been read and its copy
    // tried.
    auto loading = ShareTargetActivationPage_Loaded();
    co_await loading;
}

QCoro::Task<void> ShareTargetActivationPage::ShareTargetActivationPage_Loaded()
{
    const QPointer<ShareTargetActivationPage> self(this);
    // The user signed in during this run, else the one of the user file.
    std::shared_ptr<User> user = Client().GetCurrentUser();
    try {
        if (!user) {
            auto reading = Client().GetUser();
            user = co_await reading;
        }
    } catch (const std::exception& error) {
        // Not the end of the share: the user stays null and the sign-in section shows.
        qCWarning(QuorbelShare) << "the signed-in user could not be read:" << error.what();
    }
    if (!self)
        co_return;
    // A user whose key is empty or only blanks counts as signed out.
    if (user && !user->key.trimmed().isEmpty())
        shareSection->setVisible(true);
    else
        loginSection->setVisible(true);
}

// Locks the text fields while a request runs. The buttons that start a request are switched off
// and on by their own click handlers, which call this alongside.
void ShareTargetActivationPage::SetLoading(bool isVisible)
{
    gridLoading->setVisible(isVisible);
    for (QLineEdit* const field : {tbDesc, tbUsername, tbPassword})
        field->setEnabled(!isVisible);
}

void ShareTargetActivationPage::ShowMessage(const QString& message)
{
    txtMessage->setText(message);
    // A button does not grow with the layout it holds: it is given the
    // height its wrapped text needs, so that no line is cut.
    QLayout* const lines = gridMessage->layout();
    // The message may still be hidden here, with a width from before its layout; the label's
    // minimum width keeps the height from being worked out for a narrower column than the text can
    // take.
    const int width = std::max(gridMessage->width(), txtMessage->minimumSizeHint().width());
    // Set anew for each message, so a short one after a long one does not keep the tall button.
    gridMessage->setMinimumHeight(lines->hasHeightForWidth() ? lines->totalHeightForWidth(width)
                                                             : lines->totalSizeHint().height());
    gridMessage->setVisible(true);
}

void ShareTargetActivationPage::gridMessage_Tapped()
{
    // A file that does not open leaves nothing else to show.
    if (!m_fileProblem)
        gridMessage->setVisible(false);
}

// Only asks for the stop. The coroutine that waits on the request ends by its own path and puts
// the controls back.
void ShareTargetActivationPage::Border_Tapped()
{
    if (m_cancallation)
        m_cancallation->Cancel();
}

// On success this switches sections within the same page, without a navigation; on failure the
// typed name and password stay in their fields for another try.
QCoro::Task<void> ShareTargetActivationPage::btnLogin_Click()
{
    const QPointer<ShareTargetActivationPage> self(this);
    btnLogin->setEnabled(false);
    SetLoading(true);
    const QString username = tbUsername->text().trimmed();
    // The client sends the password trimmed, as every sign-in does; one of
    // blanks alone is refused here.
    const QString password = tbPassword->text();
    if (username.isEmpty() || password.trimmed().isEmpty()) {
        ShowMessage(AppResources::msg_username_password_required());
        // This early return has to undo both locks itself, as the lines at the end are not
        // reached.
        SetLoading(false);
        btnLogin->setEnabled(true);
        co_return;
    }
    // There are three ends: signedIn set, message set, or neither, which is a sign-in the result
    // calls canceled and which shows nothing.
    std::optional<QString> message;
    bool signedIn = false;
    try {
        // The overlay's Cancel stops this request as it stops a post.
        m_cancallation = std::make_shared<CancellationTokenSource>();
        auto signing = Client().SignInAsync(NetworkType::Site, username, password, m_cancallation->Token());
        const LoginStateEventArgs result = co_await signing;
        // A failure that brought an answer is told as something wrong; one without an answer is
        // told as a network error.
        if (result.Success)
            signedIn = true;
        else if (!result.Canceled)
            message = result.Responce ? SomethingWrong() : NetworkError();
    } catch (const std::exception& error) {
        qCWarning(QuorbelShare) << "sign-in failed:" << error.what();
        message = NetworkError();
    }
    if (!self)
        co_return;
    // The picture was read before the sign-in, so showing the section is enough; nothing is loaded
    // again.
    if (signedIn) {
        loginSection->setVisible(false);
        shareSection->setVisible(true);
    } else if (message) {
        ShowMessage(*message);
    }
    btnLogin->setEnabled(true);
    SetLoading(false);
}

// The tag in the text and the box follow each other. Typing "#REWORKABLE" checks the box, whose
// handler finds the tag already there and leaves the text alone. Deleting the tag by hand does not
// clear the box.
void ShareTargetActivationPage::tbDesc_TextChanged()
{
    if (tbDesc->text().toLower().contains(QLatin1String("#reworkable")) && !rbReworkable->isChecked())
        rbReworkable->setChecked(true);
}

// Setting the text here calls tbDesc_TextChanged in turn. When the box is checked that handler
// finds nothing to do, which ends the exchange after one round.
void ShareTargetActivationPage::rbReworkable_Checked()
{
    QString text = tbDesc->text();
    if (rbReworkable->isChecked()) {
        if (text.toLower().contains(QLatin1String("#reworkable")))
            return;
        // "My cat" becomes "My cat #Reworkable ", and an empty or blank text becomes the tag
        // alone; the space at the end lets the user type on.
        tbDesc->setText(text.trimmed().isEmpty() ? QStringLiteral("#Reworkable ")
                                                 : text + QStringLiteral(" #Reworkable "));
        return;
    }
    // One change of the text: a text changed half way (one spelling gone,
    // the other still there) would check the box again.
    text.remove(QStringLiteral("#Reworkable"));
    text.remove(QStringLiteral("#reworkable "));
    // "My cat #Reworkable " comes back as "My cat": the trim takes the blanks that stood around
    // the tag.
    tbDesc->setText(text.trimmed());
}

// Answers true when the post is on the service, whether its own answer said so or a later check
// found it. On false the reason has been shown already, except after a cancel or when the page has
// gone, so the caller adds no message.
QCoro::Task<bool> ShareTargetActivationPage::Upload()
{
    const QPointer<ShareTargetActivationPage> self(this);
    // Belongs to this try alone: btnPost_Click reads it to decide whether the check's message
    // stays or the usual one replaces it.
    m_foundAfterCheck = false;
    // A post whose answer never came goes out again only when the service
    // does not have it.
    if (m_unsettledPost.IsUnsettled()) {
        auto settling = SettlePost();
        const UnsettledChange::Outcome outcome = co_await settling;
        // Made ends here as posted, without a second upload. Unknown ends as not posted, with the
        // message SettlePost has shown. Only Send goes on to the upload below.
        if (!self || outcome != UnsettledChange::Outcome::Send)
            co_return self && outcome == UnsettledChange::Outcome::Made;
    }
    PostedCheck::Sent sent;
    // C++ allows no co_await inside a catch block, so the exception is kept here and the check
    // that has to wait for the service runs after the handlers.
    std::exception_ptr failure;
    try {
        if (!m_fileToShare)
            throw std::runtime_error("no shared picture to post");
        const QString stamp = QString::number(QuorbelRequestUrlConstructor::TimeStamp());
        const QString fileName = QFileInfo(m_fileToShare->FileFullPath()).fileName();
        const QString title = tbDesc->text();
        // The private box is turned round for is_public: checked sends "0", unchecked "1". The
        // description typed by the user goes out as the title, while desc stays empty.
        RequestParameters fields{{QStringLiteral("title"), title.isNull() ? QStringLiteral("") : title},
                                 {QStringLiteral("desc"), QStringLiteral("")},
                                 {QStringLiteral("is_public"), rbPrivate->isChecked() ? QStringLiteral("0")
                                                                                      : QStringLiteral("1")},
                                 {QStringLiteral("timestamp"), stamp},
                                 {QStringLiteral("type"), QStringLiteral("photo")}};
        // The tags field exists only when the box is checked; it is not sent empty.
        if (rbReworkable->isChecked())
            fields.Set(QStringLiteral("tags"), QStringLiteral("reworkable"));

        RequestController request(&QuorbelRequestUrlConstructor::GetUploadImageToQuorbelUrl,
                                  RequestController::Type::Post);
        request.PostParam = std::move(fields);
        request.FileProperty = BaseRequestController::FileTable{{*m_fileToShare, fileName}};
        // A new source for each request, so that a Cancel meant for an earlier one does not carry
        // over.
        m_cancallation = std::make_shared<CancellationTokenSource>();
        const std::shared_ptr<User>& user = Client().GetCurrentUser();
        // Noted before the request goes out, with the time in UTC, because PostedCheck needs these
        // details to look for the post if no answer comes.
        sent = {title, QStringLiteral("photo"), QDateTime::currentDateTimeUtc(), user ? user->id() : QString()};
        // A run that ends before the answer leaves a record of the post,
        // which the next start reports.
        auto sending = PostsUnderWay::Send(request, title, QStringLiteral("photo"), m_cancallation->Token());
        const HttpAnswer answer = co_await sending;
        if (!self)
            co_return false;
        const ResponceHandler<PhotoUploadResponse> handler(answer);
        // An answer that came but holds an error or no result is a plain failure: m_unsettledPost
        // is not touched, and the next press posts afresh.
        if (handler.Error() || !handler.Result()) {
            ShowMessage(NetworkError());
            co_return false;
        }
        const QString msg = handler.Result()->message();
        if (!msg.isEmpty() && msg.contains(u'#')) {
            // Takes the first word that begins with the sign: "Entered in #sunset now" gives
            // "#sunset". In "a#b" no word begins with it, so no contest entry is logged.
            QString hashtag;
            for (const QString& word : msg.split(u' ')) {
                if (word.startsWith(u'#')) {
                    hashtag = word;
                    break;
                }
            }
            if (!hashtag.isEmpty())
                AnalyticsLogger::Instance().ContestSubmit(hashtag, true);
            ShowMessage(msg);
        }
        AnalyticsLogger::Instance().UploadPhoto(QStringLiteral("other"), handler.Result()->photoIDToLong(),
                                                rbReworkable->isChecked(), QStringLiteral("jpg"),
                                                rbPrivate->isChecked(), false);
        co_return true;
    } catch (const OperationCanceledException&) {
        // A cancel shows no message. m_fileToShare is kept, so Post can be pressed again with the
        // same copy.
        co_return false;
    } catch (const std::exception& error) {
        qCWarning(QuorbelShare) << "posting failed:" << error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    // Only a lost answer leaves it open whether the post arrived; for other failures there is
    // nothing to ask the service.
    if (!FailureText::AnswerLost(failure)) {
        ShowMessage(SomethingWrong());
        co_return false;
    }
    // Without a user id there is nobody whose posts could be searched, so the failure is told and
    // no check is left behind.
    if (sent.UserId.isEmpty()) {
        ShowMessage(FailureText::OfUpload(failure));
        co_return false;
    }
    // The post went out whole and its answer never came: it may be on the
    // service, which is asked before Post is offered again.
    m_unsettledPost.Left([sent]() { return PostedCheck::Ask(sent); });
    // The check left above holds its own copy of the details, so it can still be asked on a later
    // press, after this coroutine has ended.
    auto settling = SettlePost();
    const UnsettledChange::Outcome outcome = co_await settling;
    if (!self)
        co_return false;
    // The service does not have the post. It is not sent again by itself: the user is told, and
    // the next press of Post uploads it.
    if (outcome == UnsettledChange::Outcome::Send)
        ShowMessage(AppResources::upload_not_posted_after_check());
    co_return outcome == UnsettledChange::Outcome::Made;
}

// Shows that the check is running, then replaces that message for Made and Unknown. Send is left
// to Upload, which goes on to post when the check came first and tells the user when it followed a
// fresh post.
QCoro::Task<UnsettledChange::Outcome> ShareTargetActivationPage::SettlePost()
{
    const QPointer<ShareTargetActivationPage> self(this);
    ShowMessage(AppResources::share_checking_post());
    auto settling = m_unsettledPost.Settle();
    const UnsettledChange::Outcome outcome = co_await settling;
    // The outcome is returned even when the page has gone; Upload tests its own pointer before it
    // uses it.
    if (!self)
        co_return outcome;
    if (outcome == UnsettledChange::Outcome::Made) {
        m_foundAfterCheck = true;
        ShowMessage(AppResources::upload_posted_after_check());
    } else if (outcome == UnsettledChange::Outcome::Unknown) {
        ShowMessage(AppResources::change_check_failed());
    }
    co_return outcome;
}

// The button stays disabled from here to the end of the try, so two uploads never overlap on one
// page.
QCoro::Task<void> ShareTargetActivationPage::btnPost_Click()
{
    const QPointer<ShareTargetActivationPage> self(this);
    btnPost->setEnabled(false);
    SetLoading(true);
    auto uploading = Upload();
    const bool posted = co_await uploading;
    if (!self)
        co_return;
    if (posted) {
        // A post found on the service after its answer never came says so.
        if (!m_foundAfterCheck)
            ShowMessage(rbPrivate->isChecked() ? Text("share_saved_privately", "Saved Privately")
                                               : Text("share_screen_posted_quorbel", "Posted to Quorbel"));
        // The overlay goes, but btnPost stays disabled during the delay, so a finished post cannot
        // be sent twice while its message is being read.
        SetLoading(false);
        auto waiting = Delay(std::chrono::milliseconds(ExitDelayMs));
        co_await waiting;
        if (!self)
            co_return;
        // A receiver may destroy the page while the signal is handled, hence the test right after
        // it.
        emit ShareEnded();
        if (!self)
            co_return;
    }
    // Reached after a failed or cancelled post, and after ShareEnded if the page is still there.
    btnPost->setEnabled(true);
    SetLoading(false);
}

} // namespace Quorbel
