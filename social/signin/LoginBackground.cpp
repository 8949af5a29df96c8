/*
 * Cross-fades between two stacked images to show pairs of pictures, driven by a repeating timer. A
 * load fetches the pictures of the whole list first, then HandleBgDataConsistState sets up the
 * first pair and starts the timer. Each tick runs one fade, and the end of that fade reverses the
 * direction and refills the image that is now hidden. The end value of m_fade is the only record
 * of the direction, so code that restarts the show must reset it along with the opacity and
 * m_orderNumber.
 */
#include "social/signin/LoginBackground.h"

#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ImageView.h"

#include <QGraphicsOpacityEffect>
#include <QLoggingCategory>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStackedLayout>

namespace Quorbel::Social {

Q_LOGGING_CATEGORY(QuorbelLoginBackground, "quorbel.social.loginbackground")

namespace {

// A user record alone is not enough: its key must hold more than white space. Without a session
// nobody counts as signed in.
bool SomebodySignedIn()
{
    const IUserSession* session = IUserSession::Current();
    const std::shared_ptr<User> user = session ? session->SignedInUser() : nullptr;
    return user && !user->key.trimmed().isEmpty();
}

QImage Picture(const std::shared_ptr<const QImage>& render)
{
    return render ? *render : QImage();
}

} // namespace

// Members are initialised in the order of their declaration in the header. The grid must stay
// ahead of the two images it holds, and m_frontOpacity ahead of m_fade, which animates it.
LoginBackground::LoginBackground(QWidget* parent)
    : QWidget(parent)
    , LoginBgImageGrid(new QWidget(this))
    , BackImage(new Platform::ImageView(LoginBgImageGrid))
    , FrontImage(new Platform::ImageView(LoginBgImageGrid))
    , m_frontOpacity(new QGraphicsOpacityEffect(FrontImage))
    , m_fade(new QPropertyAnimation(m_frontOpacity, "opacity", this))
{
    setObjectName(QStringLiteral("loginBackground"));
    // A plain QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#loginBackground { background: #0e0e12; }"));
    LoginBgImageGrid->setObjectName(QStringLiteral("LoginBgImageGrid"));
    BackImage->setObjectName(QStringLiteral("BackImage"));
    FrontImage->setObjectName(QStringLiteral("FrontImage"));
    for (Platform::ImageView* image : {BackImage, FrontImage})
        image->SetStretch(Platform::Stretch::UniformToFill);
    auto* stack = new QStackedLayout(LoginBgImageGrid);
    // StackAll keeps both images visible at once, so that the back one shows through as the front
    // one's opacity falls.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(FrontImage);
    stack->addWidget(BackImage);
    FrontImage->raise();
    auto* layout = new QStackedLayout(this);
    layout->addWidget(LoginBgImageGrid);

    // The front image starts hidden; the first fade brings it in.
    m_frontOpacity->setOpacity(0.0);
    FrontImage->setGraphicsEffect(m_frontOpacity);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_timer.SetInterval(StepInterval);
    // Connected once for the control's life, however often the show restarts.
    connect(&m_timer, &Platform::DispatcherTimer::Tick, this, &LoginBackground::TimerOfPhotos_Tick);
    connect(m_fade, &QPropertyAnimation::finished, this, &LoginBackground::FadeAnimationSb_Completed);
}

void LoginBackground::SetBackgroundPhotosCollection(Photos photos)
{
    m_photos = std::move(photos);
    if (!SomebodySignedIn())
        FireAndForget(GetBackgroundPhotos(false));
}

void LoginBackground::SetBackgroundsAfterMinimize(Photos photos)
{
    m_photos = std::move(photos);
    FireAndForget(GetBackgroundPhotos(true));
}

QCoro::Task<void> LoginBackground::GetBackgroundPhotos(bool reload)
{
    const QPointer<LoginBackground> self(this);
    const int generation = ++m_generation;
    // The loop runs over its own copy, because m_photos may be replaced while a picture is
    // awaited. The copy also keeps the pairs alive.
    const Photos photos = m_photos;
    try {
        for (const std::shared_ptr<PhotoLoginBackground>& pair : photos) {
            if (!pair)
                continue;
            auto before = pair->GetBeforeBmp(reload);
            co_await before;
            auto after = pair->GetAfterBmp(reload);
            co_await after;
            if (!self)
                co_return;
        }
    } catch (const std::exception& error) {
        qCInfo(QuorbelLoginBackground) << "the sign-in pictures are not shown:" << error.what();
        co_return;
    }
    // self comes first, since m_generation may not be read once the control is gone. Stop raises
    // the number too, so pictures that arrive after it do not start the timer.
    if (self && generation == m_generation && !photos.isEmpty())
        HandleBgDataConsistState();
}

void LoginBackground::HandleBgDataConsistState()
{
    // An animation stopped part way does not emit finished, so FadeAnimationSb_Completed does not
    // swap pictures in the middle of this reset.
    m_fade->stop();
    m_orderNumber = 0;
    BackImage->SetSource(Picture(m_photos.first()->beforeBmp()));
    FrontImage->SetSource(Picture(m_photos.first()->afterBmp()));
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_frontOpacity->setOpacity(0.0);
    m_timer.Start();
}

void LoginBackground::Stop()
{
    ++m_generation;
    m_timer.Stop();
    m_fade->stop();
}

QImage LoginBackground::ShownPicture() const
{
    return m_frontOpacity->opacity() > 0.5 ? FrontImage->Source() : BackImage->Source();
}

bool LoginBackground::FadesIn() const
{
    // The exact comparison works because the end value is only ever set to the literals 0.0 and
    // 1.0.
    return m_fade->endValue().toDouble() == 1.0;
}

void LoginBackground::TimerOfPhotos_Tick()
{
    if (m_photos.isEmpty())
        return;
    // The index moves on only before a fade-in, so that its end loads the next pair's first
    // picture behind the front image. With two pairs it goes 0, 1, 1, 0, 0 from the start through
    // four ticks.
    if (FadesIn())
        m_orderNumber = m_orderNumber + 1 >= m_photos.size() ? 0 : m_orderNumber + 1;
    m_fade->setDuration(FadeDurationMs);
    // The fade has to be shorter than the timer's interval, as its end prepares the next one. With
    // 800 of 4000 ms, 3200 ms remain.
    m_fade->start();
}

void LoginBackground::FadeAnimationSb_Completed()
{
    // Read before the values are swapped below, since the swap changes what FadesIn returns.
    const bool cameIn = FadesIn();
    m_fade->setStartValue(cameIn ? 1.0 : 0.0);
    m_fade->setEndValue(cameIn ? 0.0 : 1.0);
    if (m_orderNumber >= m_photos.size() || !m_photos.at(m_orderNumber))
        return;
    const PhotoLoginBackground& pair = *m_photos.at(m_orderNumber);
    if (cameIn)
        BackImage->SetSource(Picture(pair.beforeBmp()));
    else
        FrontImage->SetSource(Picture(pair.afterBmp()));
}

} // namespace Quorbel::Social
