/*
 * Builds a page with a picture beside a caption form and posts the content to Facebook as a photo
 * or as a link. LoadState stores the navigation parameters and starts LoadAndShow, which awaits
 * Load for a token before it decodes the picture and emits Ready. The post button runs
 * DoneButton_OnClick, which chooses between link and photo from those stored parameters. These
 * steps are coroutines and the page can be destroyed while they wait, so they hold a QPointer to
 * notice it.
 */
#include "export/FacebookExportPage.h"

#include "api/answers/FailureText.h"

#include "api/outside/FbSessionManager.h"
#include "api/outside/IOutsideTokens.h"
#include "core/async/FireAndForget.h"
#include "core/files/WFileParameter.h"
#include "export/DeviceSave.h"
#include "import/network/CloudAccounts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/pages/NavigationHelper.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace Quorbel {

void FacebookExportPage::RegisterPageType()
{
    Platform::PageRegistry::Register<FacebookExportPage>(PageType);
}

FacebookExportPage::FacebookExportPage(QWidget* parent) : BasePage(parent)
{
    setObjectName(QStringLiteral("ThisPage"));
    SetPageTitle(AppResources::gen_facebook());
    InitializeComponent();
}

void FacebookExportPage::InitializeComponent()
{
    MainGrid = new QWidget;
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    MainGrid->setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name set above; without it the background would spread to the
    // child widgets too.
    MainGrid->setStyleSheet(QStringLiteral("#MainGrid { background: #202124; }"));

    ImageGrid = new QWidget;
    ImageGrid->setObjectName(QStringLiteral("ImageGrid"));
    Image = new Platform::ImageView(ImageGrid);
    Image->setObjectName(QStringLiteral("Image"));
    Image->SetStretch(Platform::Stretch::Uniform);
    auto* imageLayout = new QVBoxLayout(ImageGrid);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->addWidget(Image);

    desc = new QPlainTextEdit;
    desc->setObjectName(QStringLiteral("desc"));
    desc->setPlaceholderText(AppResources::say_something());
    desc->setAccessibleName(AppResources::say_something());
    // Tab leaves the text for the buttons after it, as it leaves every field.
    desc->setTabChangesFocus(true);
    PostPhtotoBtn = new QPushButton(AppResources::post());
    PostPhtotoBtn->setObjectName(QStringLiteral("PostPhtotoBtn"));
    PostPhtotoBtn->setMinimumHeight(40);
    ThemeIcon::Dress(*PostPhtotoBtn, QStringLiteral("document-send"));

    // Stands over the post form until the account is linked.
    SignInGrid = new QWidget;
    SignInGrid->setObjectName(QStringLiteral("SignInGrid"));
    auto* signInLayout = new QVBoxLayout(SignInGrid);
    signInLayout->setContentsMargins(0, 0, 0, 0);
    auto* signInText = new QLabel(AppResources::facebook_sign_in_hint());
    signInText->setWordWrap(true);
    signInLayout->addWidget(signInText);

    auto* form = new QVBoxLayout;
    form->addWidget(SignInGrid);
    form->addWidget(desc, 1);
    form->addWidget(PostPhtotoBtn);

    auto* layout = new QHBoxLayout(MainGrid);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(ImageGrid, 0);
    layout->addLayout(form, 1);

    // Belongs to no layout, because it covers the whole page; eventFilter gives it its size.
    loadControl = new LoadingControl(MainGrid);
    loadControl->setObjectName(QStringLiteral("loadControl"));
    loadControl->SetIsVisible(false);

    SetPageContent(MainGrid);
    MainGrid->installEventFilter(this);
    connect(PostPhtotoBtn, &QPushButton::clicked, this, [this] { FireAndForget(DoneButton_OnClick()); });
}

void FacebookExportPage::SetGridVisibility(Platform::Visibility value)
{
    m_gridVisibility = value;
    SignInGrid->setVisible(value == Platform::Visibility::Visible);
    emit PropertyChanged(QStringLiteral("GridVisibility"));
}

QString FacebookExportPage::LinkText(const QString& description, const QString& userName)
{
    // A blank description is dropped together with its line break, any other is kept untrimmed:
    // "Nice" and "Ann" give "Nice", a line break and "Check out what Ann made with #Quorbel". The
    // name is filled into the sentence before the two are joined, so a "%1" typed by the user
    // stays as it is.
    const QString lead = description.trimmed().isEmpty() ? QString() : description + QLatin1Char('\n');
    return lead + QStringLiteral("Check out what %1 made with #Quorbel").arg(userName);
}

double FacebookExportPage::PictureAreaWidth(double pageWidth, double windowHeight)
{
    const double half = pageWidth * 0.5 - 24;
    // A page 1000 wide has a half of 476. A window 800 high leaves it at 476, one 400 high gives
    // 390. The comparison uses the full height, the 10 come off afterwards.
    return windowHeight < half ? windowHeight - 10 : half;
}

bool FacebookExportPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MainGrid && event->type() == QEvent::Resize)
        Grid_SizeChanged();
    // Show is handled as well as Resize, so the overlay fits from the moment the page appears. The
    // event is still passed on to the base class.
    if (watched == MainGrid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        loadControl->setGeometry(MainGrid->rect());
    return BasePage::eventFilter(watched, event);
}

void FacebookExportPage::Grid_SizeChanged()
{
    const QWidget* window = AppModel::CurrentModel().Window();
    const double windowHeight = window ? window->height() : height();
    // A very narrow page gives a negative width, 40 * 0.5 - 24 = -4 for example, which a widget
    // cannot take, hence the floor of 0.
    ImageGrid->setFixedWidth(std::max(0, int(PictureAreaWidth(MainGrid->width(), windowHeight))));
}

void FacebookExportPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    if (const QVariant file = parameters.value(QStringLiteral("ImageFile")); file.isValid()) {
        try {
            ImageFile = IO::WFileParameter::FromParameter(file);
        } catch (const std::invalid_argument&) {
            // No picture: a link alone can still be posted.
        }
    }
    // A missing parameter turns into an empty address or name, and DoneButton_OnClick then takes
    // the photo branch.
    ImgUri = QUrl(parameters.value(QStringLiteral("ImgUri")).toString());
    UserName = parameters.value(QStringLiteral("UserName")).toString();
    FireAndForget(LoadAndShow());
}

QCoro::Task<void> FacebookExportPage::LoadAndShow()
{
    const QPointer<FacebookExportPage> self = this;
    auto loading = Load();
    // The sign-in question is settled first, so the picture appears only after Load has ended.
    // Load may also have gone back from the page, which is why self is tested next.
    co_await loading;
    if (!self)
        co_return;
    if (ImageFile) {
        try {
            auto decoding = DeviceSave::DecodeAsync(*ImageFile);
            const QImage picture = co_await decoding;
            if (!self)
                co_return;
            Image->SetSource(picture);
        } catch (const std::exception&) {
            // A picture that does not show can still be posted.
        }
    }
    m_ready = true;
    emit Ready();
}

// Looks for a stored token and, failing that, runs the sign-in. It ends with the token kept and
// the hint hidden, or with a message and the page going back. Exceptions derived from
// std::exception are handled here and do not reach LoadAndShow.
QCoro::Task<void> FacebookExportPage::Load()
{
    const QPointer<FacebookExportPage> self = this;
    const std::shared_ptr<IOutsideTokens> tokens = Import::CloudAccounts();
    try {
        std::optional<QString> token;
        if (tokens) {
            auto reading = tokens->ReadTokenAsync(OutsideAccount::Facebook);
            token = co_await reading;
        }
        if (!self)
            co_return;
        if (token) {
            accessToken = *token;
            SetGridVisibility(Platform::Visibility::Collapsed);
            co_return;
        }
        // Without a token service this stays false, so that case ends like a sign-in that was not
        // completed.
        bool signedIn = false;
        if (tokens) {
            auto signing = tokens->SignInAsync(OutsideAccount::Facebook);
            signedIn = co_await signing;
        }
        if (!self)
            co_return;
        if (signedIn) {
            // The sign-in answers only yes or no, so a second run reads the token it stored. That
            // run reports its own failures, which keeps the user from seeing a message twice.
            auto again = Load();
            co_await again;
            co_return;
        }
        ShowMessage::ShowPopup(AppResources::error_message_network());
        GoBackFromPage();
    } catch (const std::exception&) {
        if (self) {
            // A sign-in that could not run says why in its own words, any
            // other failure (a failed token exchange) in the failure mapping's.
            const std::exception_ptr failure = std::current_exception();
            const std::optional<QString> text = Import::SignInProblemText(OutsideAccount::Facebook, failure);
            ShowMessage::ShowErrorMessage(text ? *text : FailureText::Of(failure));
            GoBackFromPage();
        }
    }
}

QCoro::Task<void> FacebookExportPage::DoneButton_OnClick()
{
    const QPointer<FacebookExportPage> self = this;
    loadControl->SetIsVisible(true);
    loadControl->raise();
    // Keeps a second press from starting another post while this one is awaited.
    PostPhtotoBtn->setEnabled(false);
    const QString description = desc->toPlainText();
    using Outcome = FbSessionManager::PostOutcome;
    // Starting from Failed lets an exception, or having nothing to post, take the ordinary way out
    // at the end: the page goes back.
    Outcome outcome = Outcome::Failed;
    try {
        FbSessionManager& session = FbSessionManager::Instance();
        // A link needs both a valid address and an author's name that is not blank. If either is
        // missing, the picture is posted instead, where there is one.
        if (ImgUri.isValid() && !ImgUri.isEmpty() && !UserName.trimmed().isEmpty()) {
            auto posting = session.PostLinkAsync(LinkText(description, UserName), ImgUri.toString());
            outcome = co_await posting;
        } else if (ImageFile) {
            auto posting = session.PostPhotoAsync(description, *ImageFile);
            outcome = co_await posting;
        } else {
            ShowMessage::ShowErrorMessage(AppResources::error_message_network());
        }
    } catch (const std::exception&) {
        // The session manager has told the user what went wrong.
    }
    if (!self)
        co_return;
    // The one outcome that keeps the page open; the post is not repeated by itself, the user has
    // to press the button again.
    if (outcome == Outcome::TokenRefused) {
        // Facebook no longer takes the token: the user signs in again over
        // the page, which keeps the picture and the caption for Post.
        try {
            auto renewing = Import::RenewedToken(OutsideAccount::Facebook);
            const std::optional<QString> token = co_await renewing;
            if (self && token)
                accessToken = *token;
        } catch (const std::exception&) {
            // A sign-in that could not run has said why.
        }
        // Tested after the try block, so it covers a renewal that threw as well as one that
        // returned. With or without a new token, the form is then usable again.
        if (!self)
            co_return;
        loadControl->SetIsVisible(false);
        PostPhtotoBtn->setEnabled(true);
        co_return;
    }
    loadControl->SetIsVisible(false);
    PostPhtotoBtn->setEnabled(true);
    GoBackFromPage();
}

void FacebookExportPage::GoBackFromPage()
{
    GetNavigationHelper()->GoBack();
}

} // namespace Quorbel
