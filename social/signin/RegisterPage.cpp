/*
 * Creates an own account from a name, user name, password, email and an optional picture. A click
 * on the button checks the boxes, sends them through the client LoginPage finds, and on success
 * reports to the opener's pipe and to the client, then goes back if the opener allowed it. The
 * picture arrives by another way: the chooser writes to a pipe, which is read when the page
 * becomes active again. LoadState supplies the opener's pipe and the permission to go back.
 */
#include "social/signin/RegisterPage.h"

#include "api/client/Merovant.h"
#include "controls/links/IActionLinkRouter.h"
#include "foundation/settings/LocalStorageManager.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageRegistry.h"
#include "social/signin/FormColumn.h"
#include "shell/widgets/VectorResource.h"
#include "social/signin/LoginPage.h"
#include "texts/AppResources.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"

#include <QHBoxLayout>
#include <QDebug>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Quorbel::Social {

namespace {

constexpr int AvatarSide = 72;

} // namespace

// A host kept in local storage replaces the default one. Spaces around it are trimmed, and a value
// of spaces alone counts as not set.
QString RegisterPage::TermsAddress()
{
    QString host;
    if (!LocalStorageManager::TryGetValue(WebHostKey, host) || host.trimmed().isEmpty())
        host = DefaultWebHost;
    return QStringLiteral("https://") + host.trimmed() + QStringLiteral("/terms");
}

void RegisterPage::RegisterPageType()
{
    Platform::PageRegistry::Register<RegisterPage>(QString::fromLatin1(PageType));
}

// Gives the text for the first fault, in the order of the boxes on the form, or nullopt when the
// input can be sent. The email is only tested for being there; its form is left to the service.
std::optional<QString> RegisterPage::Check(const QString& name, const QString& username, const QString& password,
                                           const QString& email)
{
    // Three to twenty ASCII letters, digits, "_" or "-": "ann_1" passes, while "ab" is too short
    // and "ann.b" fails on the dot.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]{3,20}$"));
    if (name.isEmpty())
        return AppResources::error_empty_name();
    if (username.isEmpty())
        return AppResources::empty_usename();
    if (!allowed.match(username).hasMatch())
        return AppResources::username_must_be();
    // Trimming serves only this test: a password of spaces alone is refused, but one with spaces
    // at its ends is sent as typed.
    if (password.trimmed().isEmpty())
        return AppResources::error_empty_password();
    if (email.isEmpty())
        return AppResources::error_empty_email();
    return std::nullopt;
}

RegisterPage::RegisterPage(QWidget* parent)
    : BasePage(parent)
    , DisplayNameTextBox(new QLineEdit)
    , UsernameTextBox(new QLineEdit)
    , PasswTextBox(new QLineEdit)
    , EmailTextBox(new QLineEdit)
    , RegisterButton(new QPushButton(AppResources::btn_signup()))
    , MessageText(FormMessage())
    , PictureButton(new QPushButton(AppResources::profile_upload_photo()))
    , ProfileImage(new Platform::ImageView)
    , DefAvatar(new VectorResource)
    , TermsLink(new QPushButton(AppResources::gen_terms_of_service()))
{
    setObjectName(QStringLiteral("RegistroPage"));
    // The order here is the order of the boxes on the form and, through it, of the rows built
    // below.
    const std::pair<QLineEdit*, QString> boxes[] = {
        {DisplayNameTextBox, AppResources::profile_txt_name()},
        {UsernameTextBox, AppResources::profile_txt_login()},
        {PasswTextBox, AppResources::onboarding_pass()},
        {EmailTextBox, AppResources::gen_email()},
    };
    PasswTextBox->setEchoMode(QLineEdit::Password);
    RegisterButton->setObjectName(QStringLiteral("RegisterButton"));
    ThemeIcon::Dress(*RegisterButton, QStringLiteral("list-add-user"));
    RegisterButton->setMinimumHeight(36);

    // The picture sits over the default avatar, which shows until one is chosen.
    auto* picture = new QWidget;
    picture->setFixedSize(AvatarSide, AvatarSide);
    auto* stack = new QStackedLayout(picture);
    // StackAll keeps both widgets in the same square instead of showing only the current one, so
    // hide() and show() decide which is seen.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(ProfileImage);
    stack->addWidget(DefAvatar);
    DefAvatar->setObjectName(QStringLiteral("DefAvatar"));
    DefAvatar->SetResourceName(QStringLiteral("PDefAvatar"));
    // The avatar is raised above the picture, so ListenOpenCropPipe has to hide it as well as show
    // the picture.
    DefAvatar->raise();
    ProfileImage->setObjectName(QStringLiteral("ProfileImage"));
    ProfileImage->SetStretch(Platform::Stretch::UniformToFill);
    ProfileImage->hide();
    PictureButton->setObjectName(QStringLiteral("PictureButton"));
    ThemeIcon::Dress(*PictureButton, QStringLiteral("insert-image"));
    PictureButton->setFlat(true);
    auto* pictureRow = new QWidget;
    auto* pictureLayout = new QHBoxLayout(pictureRow);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(picture);
    pictureLayout->addWidget(PictureButton, 1, Qt::AlignLeft);

    QList<QWidget*> rows{pictureRow};
    for (const auto& [box, hint] : boxes) {
        box->setPlaceholderText(hint);
        box->setMinimumHeight(36);
        rows.append(box);
        // Enter goes through the button's click(), which does nothing on a disabled button, so
        // Enter cannot start a second sign-up while one runs.
        connect(box, &QLineEdit::returnPressed, RegisterButton, &QPushButton::click);
    }
    // What signing up agrees to, with the terms a click away.
    auto* const terms = new QWidget;
    auto* const termsLayout = new QVBoxLayout(terms);
    termsLayout->setContentsMargins(0, 0, 0, 0);
    termsLayout->setSpacing(0);
    auto* const agreeing = new QLabel(AppResources::profile_register_terms_text());
    agreeing->setWordWrap(true);
    termsLayout->addWidget(agreeing);
    TermsLink->setObjectName(QStringLiteral("TermsLink"));
    // A link reads as words, without an icon.
    ButtonDressCheck::KeepWords(*TermsLink);
    TermsLink->setFlat(true);
    TermsLink->setCursor(Qt::PointingHandCursor);
    TermsLink->setStyleSheet(QStringLiteral("QPushButton { color: #8ab4f8; text-align: left; padding: 2px 0; }"));
    termsLayout->addWidget(TermsLink, 0, Qt::AlignLeft);
    rows << MessageText << RegisterButton << terms;
    // A fixed height keeps the picture row from taking up spare room in the column.
    pictureRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetPageContent(FormColumn(AppResources::btn_signup(), rows));
    // Typing starts in the name box; the picture comes last by keyboard.
    setTabOrder(EmailTextBox, PictureButton);
    SetPageHeaderVisibility(false);

    connect(RegisterButton, &QPushButton::clicked, this, [this] { FireAndForget(SignUpButton_Click()); });
    // The address is built at the click, so a host changed in local storage since the page opened
    // is used. Without a router the click does nothing.
    connect(TermsLink, &QPushButton::clicked, this, [this] {
        // The router hands web addresses to the system browser.
        if (IActionLinkRouter* const router = IActionLinkRouter::Current())
            router->Navigate(window(), TermsAddress(), TermsLink->text(), this);
    });
    connect(PictureButton, &QPushButton::clicked, this, [this] {
        try {
            // The choice is not returned here: it comes through choosePicPipe and is taken up in
            // OnActivate.
            ChoosePicNew::ChooseSingleImage(choosePicPipe, true, false);
        } catch (const std::exception& error) {
            // A program without a photo chooser signs up without a picture.
            qWarning() << "no profile picture can be chosen:" << error.what();
        }
    });
}

void RegisterPage::OnActivate()
{
    BasePage::OnActivate();
    ListenOpenCropPipe();
}

// Empties the pipe of chosen files, so of several good pictures the last one stays. An entry with
// an empty path is passed over. A file that cannot be decoded changes neither the picture shown
// nor m_file.
void RegisterPage::ListenOpenCropPipe()
{
    while (choosePicPipe.Any()) {
        const IO::WFile chosen = choosePicPipe.Read();
        if (chosen.FilePath().isEmpty())
            continue;
        // Only as many pixels as the avatar shows are decoded.
        QImageReader reader(chosen.FileFullPath());
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        if (!full.isValid())
            return;
        // Expanding keeps the proportions and makes both sides at least 144, twice AvatarSide: a
        // 4000 by 3000 photo is decoded at 192 by 144. If the automatic transform then turns it,
        // 144 by 192 still covers the square.
        reader.setScaledSize(full.scaled(AvatarSide * 2, AvatarSide * 2, Qt::KeepAspectRatioByExpanding));
        const QImage decoded = reader.read();
        if (decoded.isNull())
            return;
        // Set only after the decoding worked, and to the chosen file itself: sign-up gets that
        // file, not the reduced image.
        m_file = chosen;
        ProfileImage->SetSource(decoded);
        ProfileImage->show();
        DefAvatar->hide();
        m_isPhotoUploaded = true;
    }
}

// A missing isCanGoBack reads as false, so the page then stays where it is after a sign-up.
void RegisterPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = e.NavigationParameter.toMap();
    m_pipe = parameters.value(QStringLiteral("LoginStatusPipe")).toString();
    isCanGoBack = parameters.value(QStringLiteral("isCanGoBack")).toBool();
}

void RegisterPage::Say(const QString& message)
{
    MessageText->setText(message);
    MessageText->setVisible(true);
}

// Runs one sign-up from check to report. Input faults and refusals are shown on the page with the
// boxes kept, so the user can correct them and press again.
QCoro::Task<void> RegisterPage::SignUpButton_Click()
{
    // The disabled button serves as the busy mark; there is no separate flag.
    if (!RegisterButton->isEnabled())
        co_return;
    if (const std::optional<QString> fault = Check(DisplayNameTextBox->text(), UsernameTextBox->text(),
                                                   PasswTextBox->text(), EmailTextBox->text())) {
        Say(*fault);
        co_return;
    }
    const std::shared_ptr<Merovant> client = LoginPage::Client();
    if (!client)
        co_return;
    const QPointer<RegisterPage> alive(this);
    RegisterButton->setEnabled(false);
    MessageText->setVisible(false);
    LoginStateEventArgs result;
    try {
        // The texts are taken before the wait and held by the coroutine, so typing during the
        // request does not change what is sent.
        const QString name = DisplayNameTextBox->text();
        const QString email = EmailTextBox->text();
        const QString username = UsernameTextBox->text();
        const QString password = PasswTextBox->text();
        if (m_file) {
            auto signingUp = client->SignUpAsync(NetworkType::Site, name, email, username, password, *m_file);
            result = co_await signingUp;
        } else {
            auto signingUp = client->SignUpAsync(NetworkType::Site, name, email, username, password);
            result = co_await signingUp;
        }
    } catch (...) {
        // An exception becomes a default result, so the button is enabled again and the outcome is
        // handled below like any other.
        result = LoginStateEventArgs{};
    }
    // The user may have left the page during the request; from here on its widgets and members are
    // used, so it has to exist.
    if (!alive)
        co_return;
    RegisterButton->setEnabled(true);
    if (!result.Success) {
        Say(result.FailureText());
        co_return;
    }
    // LoginPage sets isCanGoBack only when it has no pipe, so coming from there one of the two
    // ways applies: with a pipe the result is written and the page stays, without one the frame
    // goes back. The client hears of the success in both cases.
    if (!m_pipe.isEmpty())
        IO::Pipe<LoginStateEventArgs>(m_pipe).Write(result);
    client->LoginCompleted(result);
    if (isCanGoBack && get_Frame() && get_Frame()->CanGoBack())
        get_Frame()->GoBack();
}

} // namespace Quorbel::Social
