/*
 * Shows the photo chooser popup: a header with a source button and a close or back button, an
 * optional banner area, and an embedded chooser that handles the photos. The static Choose methods
 * build the popup, give the chooser its result pipe, empty that pipe, then show and size the
 * popup. The chooser talks back through the callbacks of IPhotoChooser::Host, which change the
 * header, the button and the scroll behaviour. After the first show, ChoosePicNew_Loaded starts
 * the banner request and the header tip. New banners and size changes both end in
 * UpdateBannerArea, which decides whether the banner area is shown.
 */
#include "controls/popups/ChoosePicNew.h"

#include "api/answers/ResponceHandler.h"
#include "api/requests/RequestController.h"
#include "controls/banners/BannerCard.h"
#include "controls/behaviors/ResizeBannerOnScrollBehavior.h"
#include "controls/banners/BannerCollection.h"
#include "controls/banners/MainBannerControl.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/popups/ToolTip.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"
#include "core/async/FireAndForget.h"
#include "shell/widgets/ThemeIcon.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QSequentialAnimationGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace Quorbel {

// Both statics are shared by all popups; each construction overwrites the ID and resets the flag.
QString ChoosePicNew::SessionID;
bool ChoosePicNew::IsPreviousBack = false;

namespace {

// Openings of the popup that show the header tip.
constexpr int ToolTipOpenings = 4;

// 480 by 720, cut down to the window: a window of 400 by 900 gives 400 by 720.
QSize DesktopSize(QSize window)
{
    return {std::min(480, window.width()), std::min(720, window.height())};
}

QSize WindowSize()
{
    const QWidget* window = AppModel::CurrentModel().Window();
    return window ? window->size() : QSize();
}

// The arrow's text in the window's text colour at the given opacity; fully
// opaque, it takes the inherited colour again.
void SetGlyphOpacity(QWidget* arrow, double opacity)
{
    if (opacity >= 1) {
        arrow->setPalette(QPalette());
        return;
    }
    QPalette palette = arrow->palette();
    QColor text = palette.color(QPalette::WindowText);
    text.setAlphaF(static_cast<float>(opacity));
    palette.setColor(QPalette::WindowText, text);
    arrow->setPalette(palette);
}

} // namespace

ChoosePicNew* ChoosePicNew::ChooseSingleImage(const IO::Pipe<IO::WFile>& destinationPipe, bool withoutQuorbelButton,
                                              bool showBanner)
{
    AnalyticsLogger::Instance().PhotoChooserOpen();
    auto* popup = new ChoosePicNew(false, withoutQuorbelButton, showBanner);
    popup->choosePicControl->SetDesinationPipe(destinationPipe);
    // A value left from an earlier use is no answer to this one.
    destinationPipe.Clear();
    popup->ShowOnRoot(true, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    // Comes after showing: only once SizeForWindow has set m_sized do size changes use this
    // popup's own sizes instead of the base class's handling.
    popup->SizeForWindow();
    return popup;
}

// Takes the pipe's base type, so the value type is left open; a collage passes a pipe of std::any.
ChoosePicNew* ChoosePicNew::ChooseMultiImage(const IO::PipeBase& args, bool withoutQuorbelButton, bool showBanner)
{
    AnalyticsLogger::Instance().PhotoChooserOpen();
    auto* popup = new ChoosePicNew(true, withoutQuorbelButton, showBanner);
    popup->choosePicControl->SetCollagePipe(args);
    args.Clear();
    popup->ShowOnRoot(true, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    popup->SizeForWindow();
    return popup;
}

ChoosePicNew::ChoosePicNew(bool isMultiSelect, bool withoutQuorbelButton, bool showBanner)
    : root(new QWidget(Content())), header(new QWidget), bannerToHide(new QWidget), LoadControl(new QLabel),
      mainBanner(new MainBannerControl(bannerToHide)), CloseButton(new QPushButton), HeaderBtn(new QPushButton),
      headerLabel(new QLabel), downArrow(new QLabel(QStringLiteral("▾"))),
      ScaleArrowSB(nullptr), choosePicControl(IPhotoChooser::Create()), showBanner(showBanner)
{
    setObjectName(QStringLiteral("ChoosePicNew"));
    // The name ties this area to ResizeBannerOnScrollBehavior, which is later handed only the
    // chooser's widget and not this one.
    bannerToHide->setObjectName(ResizeBannerOnScrollBehavior::BannerName);
    connect(this, &PopupControl::OnClose, this, &ChoosePicNew::ChoosePic_OnClose);
    closeWithoutAnimation = true;
    m_headerText = AppResources::GetString(QStringLiteral("gen_recent")).value_or(QStringLiteral("Recent"));
    SessionID = DateTimeUtils::GetTimestamp();
    IsPreviousBack = false;

    auto* outer = new QVBoxLayout(Content());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(root);
    auto* rows = new QVBoxLayout(root);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* headerRow = new QHBoxLayout(header);
    auto* headerButton = new QHBoxLayout(HeaderBtn);
    headerButton->setContentsMargins(8, 0, 8, 0);
    headerButton->addWidget(headerLabel);
    headerButton->addWidget(downArrow);
    HeaderBtn->setFlat(true);
    // A button sizes itself by its own text, which this one has none of: its
    // layout says how wide the title and the arrow are, whatever the title.
    headerButton->setSizeConstraint(QLayout::SetMinimumSize);
    headerLabel->setMinimumHeight(36);
    headerLabel->setText(m_headerText);
    ThemeIcon::DressSign(*CloseButton, QStringLiteral("window-close"), AppResources::gen_close());
    CloseButton->setProperty("ResourceName", m_closeIcon);
    // The title and the arrow are the button's children: it has no text of
    // its own to be named by.
    HeaderBtn->setToolTip(AppResources::tooltip_select_photo_source());
    headerRow->addWidget(HeaderBtn);
    headerRow->addStretch();
    headerRow->addWidget(CloseButton);
    rows->addWidget(header);
    auto* bannerArea = new QVBoxLayout(bannerToHide);
    bannerArea->setContentsMargins(0, 0, 0, 0);
    bannerArea->addWidget(mainBanner);
    rows->addWidget(bannerToHide);
    // Stretch 1 gives the chooser the height that header and banners leave over.
    rows->addWidget(choosePicControl->Widget(), 1);
    LoadControl->setParent(root);
    LoadControl->setVisible(false);

    // The pulse fades the arrow's glyph, not the widget: an opacity effect
    // on the arrow would lie inside the popup's own while it fades.
    auto* pulse = new QSequentialAnimationGroup(this);
    // Two steps of 500 ms, from 1.0 down to 0.3 and back, make one pulse a second; the loop count
    // of -1 repeats it until stop is called.
    for (const auto& [from, to] : {std::pair{1.0, 0.3}, std::pair{0.3, 1.0}}) {
        auto* step = new QVariantAnimation(pulse);
        step->setDuration(500);
        step->setStartValue(from);
        step->setEndValue(to);
        // With the arrow as context object the connection ends when the arrow is destroyed, so the
        // copied pointer is not used after that.
        connect(step, &QVariantAnimation::valueChanged, downArrow,
                [arrow = downArrow](const QVariant& opacity) { SetGlyphOpacity(arrow, opacity.toDouble()); });
        pulse->addAnimation(step);
    }
    pulse->setLoopCount(-1);
    // A stop can fall in the middle of a step, say at opacity 0.6; this brings the arrow back to
    // full strength.
    connect(pulse, &QAbstractAnimation::stateChanged, downArrow, [arrow = downArrow](QAbstractAnimation::State now) {
        if (now == QAbstractAnimation::Stopped)
            SetGlyphOpacity(arrow, 1);
    });
    ScaleArrowSB = pulse;

    connect(CloseButton, &QPushButton::clicked, this, &ChoosePicNew::CloseButton_OnClick);
    connect(HeaderBtn, &QPushButton::clicked, this, &ChoosePicNew::HeaderBtn_Click);
    connect(mainBanner, &BannerStrip::BannerItemClicked, this,
            [this](QObject* sender) { MainBannerControl_BannerItemClicked(sender); });

    IPhotoChooser::Host host;
    host.AttachBehavior = [this] { AttachBehavior(); };
    host.ShowClose = [this] { ShowClose(); };
    host.ShowBack = [this] { ShowBack(); };
    host.SetHeader = [this](const QString& text) { SetHeader(text); };
    host.CloseChoosePic = [this] { CloseChoosePic(); };
    // Comes last, because from here on the host callbacks may run, and they use the header label,
    // the close button and the banner members set up above.
    choosePicControl->Configure(withoutQuorbelButton, isMultiSelect, downArrow, std::move(host), showBanner);
}

ChoosePicNew::~ChoosePicNew() = default;

void ChoosePicNew::SizeForWindow()
{
    AppModel& model = AppModel::CurrentModel();
    const QSize window = WindowSize();
    m_sized = true;
    // A phone popup fills the window from its top left corner; elsewhere the centred alignment
    // given to ShowOnRoot stays and only the size is set.
    if (model.IsPhone()) {
        SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
        IsFullScreen = true;
        SetPopupSize(window);
    } else {
        SetPopupSize(DesktopSize(window));
    }
}

void ChoosePicNew::PopupControl_VisibleBoundsChanged()
{
    // Every window size change resizes the popup and re-decides the banners.
    AppModel& model = AppModel::CurrentModel();
    const QSize window = size();
    if (!m_sized)
        PopupControl::PopupControl_VisibleBoundsChanged();
    else
        SetPopupSize(model.IsPhone() ? window : DesktopSize(window));
    // Landscape counts on a phone only: 800 by 400 hides the banners there, while a desktop window
    // of that shape keeps them.
    m_landscape = model.IsPhone() && window.width() > window.height();
    UpdateBannerArea();
}

void ChoosePicNew::UpdateBannerArea()
{
    // The area takes room only while it has banners to show: empty, it
    // would leave a blank band between the header and the pictures.
    const std::shared_ptr<BannerCollection> banners = BannersData();
    const bool any = banners && banners->Count() > 0;
    // Besides having banners, the area needs the categories list to be closed and the phone not to
    // lie on its side.
    bannerToHide->setVisible(any && !m_landscape && !choosePicControl->IsCategoriesListVisible());
}

bool ChoosePicNew::IsBannerAreaVisible() const
{
    // isHidden reads the area's own flag; isVisible would also be false whenever the popup itself
    // is not on screen.
    return !bannerToHide->isHidden();
}

void ChoosePicNew::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    if (m_loaded)
        return;
    // Show events can recur; the flag limits the banner request and the tip's count to one per
    // popup.
    m_loaded = true;
    // Once the popup has its size.
    QTimer::singleShot(0, this, &ChoosePicNew::ChoosePicNew_Loaded);
}

void ChoosePicNew::ChoosePicNew_Loaded()
{
    // The request runs on while loading continues. The coroutine catches its own failures, so
    // nothing has to wait for it.
    if (showBanner)
        FireAndForget(InitilizeBanner());
    // Counts the openings that showed the tip. Stored values 0 to 3 show it and save the next
    // number; the fifth opening reads 4 and returns before the pulse starts.
    int openings = 0;
    LocalStorageManager::TryGetValue(ToolTipKey, openings);
    if (openings >= ToolTipOpenings)
        return;
    LocalStorageManager::SetValue(ToolTipKey, openings + 1);
    ScaleArrowSB->start();
    ToolTip* tip = ToolTip::AddToolTip(root, PopupSize().width() - 180, 35, AppResources::tooltip_select_photo_source(),
                                       4, [this] { choosePicControl->Header_Click(); }, ArrowPossition::UpCenter);
    // The header button stands at the left of a wide popup, not in its
    // middle: the arrow points at the button itself.
    tip->PointAt(HeaderBtn);
}

QCoro::Task<void> ChoosePicNew::InitilizeBanner()
{
    // The popup may be deleted while the answer is awaited. The QPointer then becomes null, so it
    // is tested after the co_await before members are touched.
    const QPointer<ChoosePicNew> self(this);
    try {
        RequestController request([](IUrlRequest&) { return ChoosePicNew::BannersAddress; },
                                  BaseRequestController::Type::Get);
        const HttpAnswer answer = co_await request.DoRequestAsync();
        const ResponceHandler<BannerRootObject> handler(answer);
        if (self && !handler.Error() && handler.Result()) {
            // The model goes in first, since AttachBehavior does nothing while bannersData is
            // empty.
            SetDataModel(handler.Result());
            AttachBehavior();
        }
    } catch (...) {
        // The strip stays empty; a missing banner is no error for the user.
    }
    // Also emitted after a failed request: it tells that the attempt has ended, not that there are
    // banners.
    if (self)
        emit BannersLoaded();
}

void ChoosePicNew::SetDataModel(std::shared_ptr<BannerRootObject> model)
{
    // Stored before the signals, because BannersData builds its collection from this model and a
    // listener may ask for it at once.
    dataModel = std::move(model);
    emit PropertyChanged(QStringLiteral("DataModel"));
    emit PropertyChanged(QStringLiteral("BannersData"));
    mainBanner->SetBanners(BannersData());
    mainBanner->MainBannerControl_SizeChanged(mainBanner->width(), size().width());
    UpdateBannerArea();
}

std::shared_ptr<BannerCollection> ChoosePicNew::BannersData()
{
    // Returns the collection once it has been built, and null as long as no model has arrived.
    if (bannersData || !dataModel)
        return bannersData;
    QList<BannerCollection::Item> items;
    int index = 0;
    const auto& responses = dataModel->response;
    // A missing response list is treated like an empty one and gives a collection without banners.
    for (const std::shared_ptr<BannerResponse>& response : responses ? *responses : QList<std::shared_ptr<BannerResponse>>()) {
        if (!response)
            continue;
        std::shared_ptr<BannerData> banner = BannerData::From(*response);
        // Counts only the entries kept: a first banner, a null and a second banner get 0 and 1,
        // matching their positions in items.
        banner->IndexOfPhoto = index++;
        items << banner;
    }
    bannersData = std::make_shared<BannerCollection>(std::move(items));
    return bannersData;
}

void ChoosePicNew::SetHeader(const QString& text)
{
    m_headerText = text;
    headerLabel->setText(text);
    emit PropertyChanged(QStringLiteral("HeaderText"));
}

void ChoosePicNew::ShowBack()
{
    // Read before the icon changes, so the flag holds what the button showed until now: false when
    // it was the close sign, true when it was already the back sign.
    IsPreviousBack = m_closeIcon != QLatin1String("PPopupClose");
    m_closeIcon = QStringLiteral("PGoBackGray");
    ThemeIcon::DressSign(*CloseButton, QStringLiteral("go-previous"), AppResources::gen_back());
    CloseButton->setProperty("ResourceName", m_closeIcon);
}

void ChoosePicNew::ShowClose()
{
    // The old icon is read first here as well: coming from the back sign gives true, and a second
    // ShowClose in a row gives false.
    IsPreviousBack = m_closeIcon != QLatin1String("PPopupClose");
    m_closeIcon = QStringLiteral("PPopupClose");
    ThemeIcon::DressSign(*CloseButton, QStringLiteral("window-close"), AppResources::gen_close());
    CloseButton->setProperty("ResourceName", m_closeIcon);
}

void ChoosePicNew::AttachBehavior()
{
    // On a phone the banners give the list room while it scrolls.
    if (!AppModel::CurrentModel().IsPhone() || !bannersData || bannersData->Count() == 0)
        return;
    // The chooser can request this repeatedly through its host, as the banner load does too. The
    // former behaviour goes first, or two would react to the same scrolling.
    delete m_scrollBehavior;
    Content()->adjustSize();
    m_scrollBehavior = new ResizeBannerOnScrollBehavior(choosePicControl->Widget());
}

void ChoosePicNew::CloseButton_OnClick()
{
    // Inside an album or a folder the button steps back a level first.
    if (choosePicControl->FacebookBackToAlbum() && choosePicControl->DropboxBack()
        && choosePicControl->OneDriveBack())
        Close();
}

void ChoosePicNew::HeaderBtn_Click()
{
    // Using the header ends the hint: stopping the pulse also restores the arrow's opacity through
    // the stateChanged handler, and the tip goes before the sources open.
    ScaleArrowSB->stop();
    ToolTip::RemoveToolTip(root);
    choosePicControl->Header_Click();
}

void ChoosePicNew::MainBannerControl_BannerItemClicked(QObject* sender)
{
    SeeAllContent(sender);
}

void ChoosePicNew::SeeAllContent(QObject* sender)
{
    LoadControl->setVisible(true);
    choosePicControl->Widget()->setEnabled(false);
    const auto* card = qobject_cast<const BannerCard*>(sender);
    if (!card || !card->Tag)
        return;
    if (IActionLinkRouter* router = IActionLinkRouter::Current())
        router->Navigate(AppModel::CurrentModel().RootFrame(), card->Tag->action_url, QString(), this);
}

bool ChoosePicNew::CoreWindow_KeyDown(QKeyEvent* key)
{
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter starts a search only while the search section is open; otherwise it goes to the base
    // class like other keys.
    if (enter && choosePicControl->IsSearchSectionVisible()) {
        choosePicControl->SearchInRWK();
        return true;
    }
    return PopupControl::CoreWindow_KeyDown(key);
}

void ChoosePicNew::ChoosePic_OnClose()
{
    // Reached through the OnClose connection made in the constructor. It ends the folder loading
    // state and cancels cts, so that work watching its token can stop.
    choosePicControl->SetFolderLoading(false);
    cts.Cancel();
}

} // namespace Quorbel
