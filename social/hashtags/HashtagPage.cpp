/*
 * Shows one hashtag with a header, two photo lists and the ways to add a picture to it. LoadState
 * settles the item; Loaded then fetches the tag's record, which picks the tab whose list is made,
 * and fills the header last. Lists, follow button and pictures rely on currentTag, which is null
 * until that record arrives. A picture comes from the chooser or a download and leaves either to
 * the editor, through a shared pipe, or as an upload. The work runs in coroutines that may outlast
 * the page, so those that use its members after a wait test a QPointer first.
 */
#include "social/hashtags/HashtagPage.h"

#include "controls/text/RichText.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/records/community/BannerData.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/HashtagItem.h"
#include "api/records/community/IHashtagHelper.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/PhotoUploadResponse.h"
#include "api/records/community/TagData.h"
#include "api/records/community/WFileTag.h"
#include "api/uploads/PostsUnderWay.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/ads/SideAdColumns.h"
#include "controls/behaviors/ResizeBannerOnScrollBehavior.h"
#include "controls/links/IActionLinkRouter.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "core/pipes/PipeManager.h"
#include "platform/ads/AdControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "social/hashtags/HashtagPhotoGrid.h"
#include "social/hashtags/HashtagRules.h"
#include "social/people/CommunityPageSupport.h"
#include "api/lists/SingleRequestState.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/TextDirection.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <chrono>

namespace Quorbel {

namespace {

using Url = QuorbelRequestUrlConstructor;
using namespace std::chrono_literals;

constexpr int PageSize = 30;
// The page state's name of the item the page had when it was left (see
// CommunityPageSupport::KeepRecord), and whether it came from explore, which
// its JSON does not say.
const QString KeptItem = QStringLiteral("KeptItem");
const QString KeptFromExplore = QStringLiteral("KeptItem from explore");
constexpr int SideAdWidth = 160;

// Runs an action on a widget's mouse release or double click; the header's
// banner and the tabs take taps that their widgets have no signal for.
class TapFilter final : public QObject {
public:
    TapFilter(QObject* parent, QEvent::Type type, std::function<void()> action)
        : QObject(parent), type(type), action(std::move(action))
    {
    }

protected:
    // Runs the action and still passes the event on, so a watched radio button goes on handling
    // its own clicks. The cast is reached only once the type has matched, so a filter may be made
    // for mouse events only; another type would be cast to the wrong class.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            action();
        return QObject::eventFilter(watched, event);
    }

private:
    const QEvent::Type type;
    const std::function<void()> action;
};

// The filter becomes a child of the widget it watches, so the two are deleted together and no
// caller has to keep it.
void OnTap(QWidget* widget, QEvent::Type type, std::function<void()> action)
{
    widget->installEventFilter(new TapFilter(widget, type, std::move(action)));
}

QWidget* Column(QWidget* content)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return column;
}

} // namespace

// One pipe for the whole process, made on the first call and shared by the hashtag pages, the
// chooser and the editor. What lies in it may stem from another page, so pictureAsked decides
// whether this page may take it.
const IO::Pipe<IO::WFile>& HashtagPage::OpenEditorPipe()
{
    static const IO::Pipe<IO::WFile> pipe(QStringLiteral("navigate to editor from hashtag"));
    return pipe;
}

// Builds the widgets without data: header, tabs and both lists stay hidden until the tag's record
// is known. The signals are connected once, here, and the handlers that need the record test
// currentTag themselves.
HashtagPage::HashtagPage()
    : bannerToHide(new QWidget), mainBanner(new QLabel), titleBlock(new QLabel), descriptionBlock(new RichText),
      btnFollow(new QPushButton), btnAddImage(new QPushButton), tabSection(new QWidget),
      btnPopular(new QRadioButton(AppResources::gen_popular())), btnRecent(new QRadioButton(AppResources::gen_recent())),
      tabPanel(new QWidget), PopularSection(new HashtagPhotoGrid(HashtagPhotoGrid::Kind::Popular)),
      RecentSection(new HashtagPhotoGrid(HashtagPhotoGrid::Kind::Recent)), PopularError(new NetworkErrorControl),
      RecentError(new NetworkErrorControl), TagError(new NetworkErrorControl), LoadControl(new QLabel),
      adSectionLeft(new QWidget), adSectionRight(new QWidget),
      tagState(new SingleRequestState([this] { FireAndForget(Reload()); }, this))
{
    setObjectName(PageType);
    const std::pair<QWidget*, const char*> names[] = {
        {bannerToHide, "bannerToHide"},   {mainBanner, "mainBanner"},         {titleBlock, "titleBlock"},
        {descriptionBlock, "descriptionBlock"}, {btnFollow, "btnFollow"},     {btnAddImage, "btnAddImage"},
        {tabSection, "tabSection"},       {btnPopular, "btnPopular"},         {btnRecent, "btnRecent"},
        {tabPanel, "tabPanel"},           {PopularSection, "PopularSection"}, {RecentSection, "RecentSection"},
        {PopularError, "PopularError"},   {RecentError, "RecentError"},       {TagError, "TagError"},
        {LoadControl, "LoadControl"},     {adSectionLeft, "adSectionLeft"},   {adSectionRight, "adSectionRight"}};
    // The object names are more than labels: ShowHeader's style sheet finds the header as
    // #bannerToHide, so a new name here would cost it its colours.
    for (const auto& [widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    // Header: banner, title, description, follow and add-a-picture.
    mainBanner->setAlignment(Qt::AlignCenter);
    // The label must not stretch the picture: ShowHeader scales and crops it with its proportions
    // kept, which scaled contents would ignore.
    mainBanner->setScaledContents(false);
    mainBanner->setCursor(Qt::PointingHandCursor);
    mainBanner->hide();
    // The tag's title and description come from the service: text, not
    // markup. The description is a caption, its #tags, @names and links live.
    titleBlock->setTextFormat(Qt::PlainText);
    titleBlock->setAlignment(Qt::AlignCenter);
    titleBlock->setStyleSheet(QStringLiteral("font-size:28px; font-weight:bold;"));
    descriptionBlock->set_LightTheme(true);
    descriptionBlock->set_Alignment(Qt::AlignHCenter);
    btnAddImage->hide();
    btnFollow->hide();
    ThemeIcon::Dress(*btnFollow, QStringLiteral("list-add-user"));
    ThemeIcon::Dress(*btnAddImage, QStringLiteral("insert-image"));
    auto* header = new QVBoxLayout(bannerToHide);
    header->addWidget(mainBanner);
    header->addWidget(titleBlock);
    header->addWidget(descriptionBlock);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFollow);
    buttons->addWidget(btnAddImage);
    buttons->addStretch(1);
    header->addLayout(buttons);
    // Lets the header paint the background that ShowHeader's style sheet gives it.
    bannerToHide->setAttribute(Qt::WA_StyledBackground);
    bannerToHide->hide();

    // Tabs.
    auto* group = new QButtonGroup(this);
    group->addButton(btnPopular);
    group->addButton(btnRecent);
    auto* tabs = new QHBoxLayout(tabSection);
    tabs->addStretch(1);
    tabs->addWidget(btnPopular);
    tabs->addWidget(btnRecent);
    tabs->addStretch(1);
    tabSection->hide();
    // A switch toggles both buttons, one off and one on. Only the one that went on leads to
    // tab_Checked; without the test the tab just left would be handled as well.
    connect(btnPopular, &QRadioButton::toggled, this, [this](bool on) { if (on) tab_Checked(false); });
    connect(btnRecent, &QRadioButton::toggled, this, [this](bool on) { if (on) tab_Checked(true); });
    // The first click of the pair has already selected the tab; the double click then reloads its
    // list.
    OnTap(btnPopular, QEvent::MouseButtonDblClick, [this] { FireAndForget(tab_DoubleTapped(false)); });
    OnTap(btnRecent, QEvent::MouseButtonDblClick, [this] { FireAndForget(tab_DoubleTapped(true)); });

    // The two lists, each with its own error bar over it.
    static_cast<QLabel*>(LoadControl)->setText(LocalizedText("gen_loading", "Loading…"));
    static_cast<QLabel*>(LoadControl)->setAlignment(Qt::AlignCenter);
    LoadControl->hide();
    auto* lists = new QVBoxLayout(tabPanel);
    lists->setContentsMargins(0, 0, 0, 0);
    // The header sits beside the lists, which fold it away as they scroll.
    lists->addWidget(bannerToHide);
    lists->addWidget(tabSection);
    lists->addWidget(TagError);
    lists->addWidget(LoadControl);
    lists->addWidget(PopularError);
    // Both lists have the stretch, but tab_Checked shows one at a time, so the visible one gets
    // all the spare height.
    lists->addWidget(PopularSection, 1);
    lists->addWidget(RecentError);
    lists->addWidget(RecentSection, 1);
    PopularSection->hide();
    RecentSection->hide();
    for (HashtagPhotoGrid* grid : {PopularSection, RecentSection})
        new ResizeBannerOnScrollBehavior(grid);
    // This bar follows the request for the tag's record, whose state was made with Reload as its
    // action. The bars of the two lists get their models in tab_Checked.
    TagError->set_Model(tagState);

    connect(RecentSection, &HashtagPhotoGrid::PhotoClicked, this,
            [this](const std::shared_ptr<Photo>& photo) { OpenPhoto(true, photo); });
    connect(PopularSection, &HashtagPhotoGrid::PhotoClicked, this, [this](const std::shared_ptr<Photo>& photo) {
        // A double click on the photo likes it: the single click waits until
        // a second one could no longer come.
        const QPointer<HashtagPage> self(this);
        // Waits at least 100 ms, even where the system's interval is shorter: an interval of 400
        // waits 400, one of 50 waits 100.
        const auto wait = std::max(100, QApplication::doubleClickInterval());
        // The lambda captures nothing and takes its values as parameters. A coroutine copies its
        // parameters into its own frame, while captures would be gone with the temporary lambda
        // once it is suspended.
        FireAndForget([](QPointer<HashtagPage> page, std::shared_ptr<Photo> photo, int ms) -> QCoro::Task<void> {
            co_await Delay(std::chrono::milliseconds(ms));
            if (page && !page->isDoubleTapped)
                page->OpenPhoto(false, photo);
        }(self, photo, wait));
    });
    for (HashtagPhotoGrid* grid : {PopularSection, RecentSection}) {
        connect(grid, &HashtagPhotoGrid::PhotoDoubleClicked, this,
                [this](const std::shared_ptr<Photo>& photo, const QModelIndex& index) {
                    // A persistent index follows its row while the like is under way; a plain one
                    // would be stale as soon as rows were added or removed.
                    FireAndForget(borderLiked_DoubleTapped(photo, QPersistentModelIndex(index)));
                });
        connect(grid, &HashtagPhotoGrid::OwnerClicked, this, &HashtagPage::goToUserPage_Clicked);
        connect(grid, &HashtagPhotoGrid::RemixClicked, this,
                [this](const std::shared_ptr<Photo>& photo) { FireAndForget(btnRemixIt_Click(photo)); });
        connect(grid, &RefreshableView::RefreshRequested, this, [this] { FireAndForget(Refresh()); });
    }
    // The rule reads the panel's width at the moment it is asked, so its answer for a row can
    // change with a resize. UpdateSizes calls PlaceAds after each change of size.
    PopularSection->SetAdRule(
        [this](int row) { return HashtagRules::PopularAdAt(row, IsPhone(), tabPanel->width()); },
        [] { return AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner728_90, AdUnitEnum::other); });

    // The lists' sizes follow the tab panel's width, whenever it changes.
    tabPanel->installEventFilter(this);
    // The viewport is watched besides the panel because a scroll bar that appears narrows the
    // viewport while the panel keeps its width.
    RecentSection->viewport()->installEventFilter(this);

    OnTap(mainBanner, QEvent::MouseButtonRelease, [this] { mainBannerBorder_Tapped(); });
    connect(btnFollow, &QPushButton::clicked, this, [this] { FireAndForget(btnFollow_Click()); });
    connect(btnAddImage, &QPushButton::clicked, this, [this] { FireAndForget(btnAddImage_Click()); });

    // Side ads left and right of the content on wide screens.
    QWidget* const content = BetweenSideAds(adSectionLeft, tabPanel, adSectionRight, SideAdWidth);
    setAutoFillBackground(true);
    SetPageContent(Column(content));
}

HashtagPage::~HashtagPage()
{
    // Ends the page's running downloads and uploads.
    cts.Cancel();
}

void HashtagPage::RegisterPageType()
{
    Platform::PageRegistry::Register<HashtagPage>(PageType);
}

// Taken from the item and not from the fetched record, so the name is at hand for the request that
// fetches the record. Empty before LoadState has run.
QString HashtagPage::tag() const
{
    return currentItem ? HashtagRules::TagName(*currentItem) : QString();
}

// Counts as not a phone while the app model is not initialised, so CurrentModel is not asked
// before it exists.
bool HashtagPage::IsPhone() const
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

// Looks for the item in this order: the copy kept in the page state, the pipe named by the
// CurrentItem parameter, an empty item. From here on currentItem is not null, and Loaded, started
// last, relies on that. With an item already set the call changes nothing, so a page object that
// is shown again keeps its tag and its lists.
void HashtagPage::LoadState(LoadStateEventArgs& e)
{
    if (currentItem)
        return;
    const QVariantMap state = GetStateDictionary(e);
    // The opener hands a read-only item by the name of its pipe, read once; a
    // page shown again (back or forward) or restored in a new run finds the
    // copy it kept when it was left. The page keeps its own copy, whose
    // follow state it changes.
    std::shared_ptr<const ExploreDataItem> handed;
    if (e.PageState) {
        if (auto kept = CommunityPageSupport::TakeKeptRecord<ExploreDataItem>(*e.PageState, KeptItem)) {
            kept->OpenFromExplore = e.PageState->value(KeptFromExplore).toBool();
            handed = std::move(kept);
        }
    }
    // The name is noted even when a kept copy makes reading the pipe needless, because
    // OnNavigatedFrom puts the item back under it.
    handedPipe = state.value(QStringLiteral("CurrentItem")).toString();
    if (!handed)
        handed = ExploreItemPipe::Take(handedPipe);
    if (handed)
        currentItem = std::make_shared<ExploreDataItem>(*handed);
    if (!currentItem)
        currentItem = std::make_shared<ExploreDataItem>();
    rwkParam = state.value(QStringLiteral("RwkParam")).toString();
    if (e.PageState) {
        // Both flags must be back before Loaded starts, as GetTagData chooses the tab by them.
        isRedirectedToEditor = e.PageState->value(QStringLiteral("isRedirectedToEditor")).toBool();
        isLastTabRecent = e.PageState->value(QStringLiteral("isLastTabRecent")).toBool();
    }
    FireAndForget(Loaded());
}

// Writes under the names that LoadState reads. The record kept is a copy of its own, so a later
// change to currentItem does not reach it.
void HashtagPage::SaveState(SaveStateEventArgs& e)
{
    if (currentItem) {
        CommunityPageSupport::KeepRecord(e.PageState, KeptItem, QStringLiteral("HashtagPage ") + currentItem->title,
                                         std::make_shared<ExploreDataItem>(*currentItem));
        e.PageState.insert(KeptFromExplore, currentItem->OpenFromExplore);
    }
    e.PageState.insert(QStringLiteral("isRedirectedToEditor"), isRedirectedToEditor);
    e.PageState.insert(QStringLiteral("isLastTabRecent"), isLastTabRecent);
}

void HashtagPage::OnNavigatedFrom(const Platform::NavigationEventArgs& e)
{
    // A page left by going back keeps no page state, yet going forward opens
    // it again from its parameter: the item goes back into that pipe.
    if (e.NavigationMode == Platform::NavigationMode::Back && currentItem && !handedPipe.isEmpty())
        ExploreItemPipe::Put(std::make_shared<const ExploreDataItem>(*currentItem), handedPipe);
    BasePage::OnNavigatedFrom(e);
}

// The pipe is looked at on each activation, so a picture left in it is either taken for this page
// or thrown away. PlaceSideAds guards itself against a second run.
void HashtagPage::OnActivate()
{
    BasePage::OnActivate();
    PlaceSideAds();
    FireAndForget(ListenEditorPipe());
}

// Fetches the tag's record unless it is there and then fills the header. GetTagData reports a
// failure through tagState and leaves currentTag null, so a failed load ends here with neither
// header nor log entry.
QCoro::Task<void> HashtagPage::Loaded()
{
    const QPointer<HashtagPage> self(this);
    if (!currentTag) {
        auto loading = GetTagData();
        co_await loading;
        if (!self)
            co_return;
    }
    if (currentTag)
        ShowHeader();
    // The exchange stands first, so the first load is used up even when the fetch failed. Reload
    // sets the flag again, which lets a retry that succeeds be logged as the opening.
    if (std::exchange(isFirstLoad, false) && currentTag)
        AnalyticsLogger::Instance().HashtagPageOpen(
            currentItem->OpenFromExplore ? QStringLiteral("explore") : QStringLiteral("search"), currentTag->tag);
}

// Asks for the tag's record, checks that it belongs to this tag and takes over its follow state
// and tabs. An exception, an error answer and a record of another tag all end in one failure for
// the error bar. currentTag then stays null, so Reload can ask again.
QCoro::Task<void> HashtagPage::GetTagData()
{
    if (currentTag)
        co_return;
    const QPointer<HashtagPage> self(this);
    auto request = std::make_shared<RequestController>(&Url::GetSearchPhotosUrl, RequestController::Type::Get);
    RequestParameters parameters{{QStringLiteral("tag"), tag()},
                                 {QStringLiteral("actionable"), QStringLiteral("1")},
                                 {QStringLiteral("popular"), QStringLiteral("1")}};
    // Only the exact value 1 narrows the request. MakeList applies the same test, so the record
    // and the lists are asked for alike.
    if (rwkParam == QLatin1String("1"))
        parameters.Set(QStringLiteral("reworkable"), rwkParam);
    request->SetGetParam(std::move(parameters));
    // The page's later downloads, uploads and pipe waits take their tokens from this source too,
    // and the destructor cancels it.
    cts = CancellationTokenSource();
    LoadControl->show();
    std::shared_ptr<HashtagItem> answer;
    std::exception_ptr failure;
    try {
        auto sending = request->DoRequestAsync(cts.Token());
        const HttpAnswer http = co_await sending;
        if (!self)
            co_return;
        ResponceHandler<HashtagItem> handler(http);
        // Another tag's record, or a list in its place, is not this page's.
        const QString asked = tag();
        handler.ExpectRecord([&asked](const HashtagItem& record) {
            return record.tag_data && HashtagRules::IsTagAsked(*record.tag_data, asked);
        });
        if (!handler.Error() && handler.Result())
            answer = handler.Result();
        else
            failure = handler.Error() ? handler.Error() : std::make_exception_ptr(UnexpectedRecordException());
    } catch (const std::exception&) {
        // shown as the page's error state below
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The record has arrived or failed. SelectTab below may show the label again while a new list
    // loads.
    LoadControl->hide();
    if (!answer) {
        tagState->ShowError(failure);
        co_return;
    }
    tagState->ClearError();
    // Must be set before SelectTab: tab_Checked does nothing without a tag, and MakeList reads it
    // unchecked.
    currentTag = answer->tag_data;
    // The answer's follow state replaces the one the item came with, which may be out of date.
    // ShowHeader passes it on to the tag and the button.
    currentItem->is_follow = answer->is_follow;
    // The tab is chosen here, where the tag's tabs are known: back from the
    // editor that got a picture for the tag, the recent photos show it.
    if (std::exchange(isRedirectedToEditor, false) && currentTag->isRecentTabVisible())
        isLastTabRecent = true;
    // The bar is of use only when there are two tabs to choose from; with one, SelectTab opens its
    // list without the bar.
    tabSection->setVisible(currentTag->isPopularTabVisible() && currentTag->isRecentTabVisible());
    // A tag without a popular tab opens its recent photos whatever was kept; with one, the tab
    // shown last decides.
    SelectTab(!currentTag->isPopularTabVisible() || isLastTabRecent);
}

// The retry after a failed fetch. currentTag is still null then, so Loaded asks for the record
// anew.
QCoro::Task<void> HashtagPage::Reload()
{
    const QPointer<HashtagPage> self(this);
    isFirstLoad = true;
    tagState->ClearError();
    auto loading = Loaded();
    co_await loading;
}

// Fills the header from the record and the item; currentTag must be set, which Loaded tests before
// the call. The parts that started hidden are shown here only if the tag has something for them.
void HashtagPage::ShowHeader()
{
    TagData& data = *currentTag;
    if (!data.description.isEmpty() || data.card) {
        // A phone held sideways has little height, so a header with a description or a card gives
        // way to the lists there. A header with neither stays. resizeEvent repeats the test when
        // the phone is turned.
        const bool landscapePhone = IsPhone() && width() > height();
        if (!landscapePhone) {
            if (!data.BannersData()->isEmpty()) {
                mainBanner->setFixedHeight(IsPhone() ? 240 : 400);
                mainBanner->show();
                // Only the first banner is shown, the same one whose link mainBannerBorder_Tapped
                // follows.
                const QString address = data.BannersData()->first()->image_url().toString();
                // The label may be gone before the download ends, hence the guarded pointer. The
                // picture is fitted to the size the label has by then: enlarged or reduced with
                // its proportions kept until it covers the label, then cut from the top left. For
                // a label of 800 × 400, a picture of 1000 × 1000 becomes 800 × 800 and loses its
                // lower half.
                const QPointer<QLabel> banner(mainBanner);
                FireAndForget([](QPointer<QLabel> banner, QString address) -> QCoro::Task<void> {
                    ImageCache::ImageDownloader::Bitmap bitmap;
                    try {
                        bitmap = co_await ImageCache::ImageDownloader::GetImageAsync(address);
                    } catch (...) {
                        co_return; // the banner stays empty
                    }
                    if (banner && bitmap)
                        banner->setPixmap(QPixmap::fromImage(bitmap->Picture())
                                              .scaled(banner->size(), Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation)
                                              .copy(QRect(QPoint(), banner->size())));
                }(banner, address));
            }
            bannerToHide->show();
        } else {
            bannerToHide->hide();
        }
    } else {
        bannerToHide->show();
    }
    followIconsMagenta = HashtagRules::ApplyColours(data, *currentItem);
    SetPageTitle(TextDirection::Tag(tag()));
    // A tag without a title is headed by its name.
    titleBlock->setText(TextDirection::Tag(data.title.isEmpty() ? tag() : data.title));
    descriptionBlock->set_Text(data.description);
    descriptionBlock->setVisible(!data.description.isEmpty());
    // The colours are set together or not at all: if either has fewer than six characters, the
    // header keeps its default look. Only the last six count, so FF102030 and #102030 both give
    // 102030.
    if (data.background_color.size() >= 6 && data.text_color.size() >= 6) {
        bannerToHide->setStyleSheet(QStringLiteral("#bannerToHide{background:#%1;} #bannerToHide QLabel{color:#%2;}")
                                        .arg(data.background_color.right(6), data.text_color.right(6)));
        // The caption control draws its own text: the style sheet's colour
        // does not reach it.
        descriptionBlock->set_Foreground(QColor(QLatin1Char('#') + data.text_color.right(6)));
    }
    // Without an action text the button stays hidden, as the constructor left it.
    if (data.action && !data.action->text.isEmpty()) {
        btnAddImage->setText(data.action->text);
        btnAddImage->show();
    }
    // Makes the tag agree with the item, whose state GetTagData has just updated. btnFollow_Click
    // flips both and counts on their being equal.
    data.set_IsFollow(currentItem->is_follow);
    btnFollow->setText(data.IsFollow() ? AppResources::social_following() : AppResources::social_follow());
    btnFollow->setProperty("magenta", followIconsMagenta);
    btnFollow->show();
    // The same test guards btnRemixIt_Click, so the remix control is offered only where a click on
    // it has an effect.
    const bool remix = data.type == QLatin1String("remix");
    PopularSection->SetRemixVisible(remix);
    RecentSection->SetRemixVisible(remix);
    UpdateSizes();
}

// Setting a button that is already checked emits no toggled signal, so that case calls tab_Checked
// itself. Either way the tab is handled once.
void HashtagPage::SelectTab(bool recent)
{
    QRadioButton* const button = recent ? btnRecent : btnPopular;
    if (button->isChecked())
        tab_Checked(recent);
    else
        button->setChecked(true);
}

// Makes the paged list of one tab; currentTag must be set. Both tabs ask the same address and
// differ only in the recent or popular parameter, while a sticker tag has an address of its own.
std::unique_ptr<HashtagPage::PhotoList> HashtagPage::MakeList(bool recent) const
{
    const bool stickers = currentTag->IsStickerType();
    auto request = std::make_shared<PagingRequestController>(
        stickers ? &Url::GetSearchStickersViaTagUrl : &Url::GetSearchPhotosUrl, BaseRequestController::Type::Get);
    request->Parameters().Set(recent ? QStringLiteral("recent") : QStringLiteral("popular"), QStringLiteral("1"));
    request->Parameters().Set(QStringLiteral("tag"), tag());
    request->Parameters().Set(QStringLiteral("actionable"), QStringLiteral("1"));
    if (rwkParam == QLatin1String("1"))
        request->Parameters().Set(QStringLiteral("reworkable"), rwkParam);
    request->SetPageSize(PageSize);
    // The names under which the paging sends its page size and position.
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    auto list = std::make_unique<PhotoList>(std::move(request));
    list->States()->set_contentNoDataVisibilitydef(Platform::Visibility::Visible);
    return list;
}

// Shows one grid and hides the other with its error bar. A tab's list is made when the tab is
// first chosen and then kept, so a switch back shows the photos already loaded and needs no new
// list.
void HashtagPage::tab_Checked(bool recent)
{
    if (!currentTag)
        return;
    HashtagPhotoGrid* const shown = recent ? RecentSection : PopularSection;
    HashtagPhotoGrid* const hidden = recent ? PopularSection : RecentSection;
    NetworkErrorControl* const bar = recent ? RecentError : PopularError;
    hidden->hide();
    (recent ? PopularError : RecentError)->hide();
    shown->show();
    // A reference to the member itself, so that the list made below is stored in the page and
    // found again next time.
    std::unique_ptr<PhotoList>& list = recent ? recentItems : popularItems;
    const bool visible = recent ? currentTag->isRecentTabVisible() : currentTag->isPopularTabVisible();
    // A list that exists is only tied to its bar again, and a tab the tag does not offer gets no
    // list; in neither case is there anything to wait for.
    if (list || !visible) {
        LoadControl->hide();
        if (list)
            bar->set_Model(list.get());
    } else {
        LoadControl->show();
        list = MakeList(recent);
        // Success and failure both take the loading label away. They are connected before the grid
        // gets the model, so no signal is lost should loading start with it.
        connect(list.get(), &PhotoList::ItemsLoaded, LoadControl, &QWidget::hide);
        connect(list.get(), &PhotoList::NetworkErrorOccurred, LoadControl, &QWidget::hide);
        shown->setModel(list.get());
        bar->set_Model(list.get());
    }
    // SaveState keeps this, and GetTagData opens the same tab when the page is built again.
    isLastTabRecent = recent;
    AnalyticsLogger::Instance().HashtagAction(recent ? QStringLiteral("recent_tab_tap")
                                                     : QStringLiteral("popular_tab_tap"),
                                              currentTag->tag);
}

// Takes null for a tab whose list has not been made yet. Standard exceptions end here, so the
// callers get to reset isRefreshing without handlers of their own.
QCoro::Task<void> HashtagPage::RefreshList(PhotoList* list)
{
    if (!list)
        co_return;
    try {
        auto refreshing = list->Refresh();
        co_await refreshing;
    } catch (const std::exception&) {
        // the list shows its own error state; another refresh may start
    }
}

// Reloads the list of the grid shown. isRefreshing is shared with tab_DoubleTapped, so the two do
// not run at once; a request made meanwhile is dropped, not queued.
QCoro::Task<void> HashtagPage::Refresh()
{
    if (isRefreshing)
        co_return;
    isRefreshing = true;
    const QPointer<HashtagPage> self(this);
    // Asks whether the grid would be visible if the page were. That finds the right list even
    // while the page itself is off the screen, where isVisible would be false for both grids.
    PhotoList* const list = PopularSection->isVisibleTo(this) ? popularItems.get()
                            : RecentSection->isVisibleTo(this) ? recentItems.get()
                                                               : nullptr;
    auto refreshing = RefreshList(list);
    co_await refreshing;
    if (self)
        isRefreshing = false;
}

QCoro::Task<void> HashtagPage::tab_DoubleTapped(bool recent)
{
    if (isRefreshing || !currentTag)
        co_return;
    isRefreshing = true;
    const QPointer<HashtagPage> self(this);
    // Comes before the reload because it makes the list if this tab was never opened; recentItems
    // or popularItems is read only afterwards.
    SelectTab(recent);
    auto refreshing = RefreshList(recent ? recentItems.get() : popularItems.get());
    co_await refreshing;
    if (self)
        isRefreshing = false;
}

// The browser gets a source over the tab's whole list, with the clicked photo as the one to show.
// A tab without a list or a null photo opens nothing.
void HashtagPage::OpenPhoto(bool recent, const std::shared_ptr<Photo>& photo)
{
    PhotoList* const list = recent ? recentItems.get() : popularItems.get();
    if (!list || !photo)
        return;
    AnalyticsLogger::Instance().PhotoOpen(static_cast<qint32>(list->Items().indexOf(photo)),
                                          recent ? QStringLiteral("hashtag_recent") : QStringLiteral("hashtag_popular"));
    PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(list), photo);
}

QCoro::Task<void> HashtagPage::borderLiked_DoubleTapped(std::shared_ptr<Photo> photo, QPersistentModelIndex index)
{
    const QPointer<HashtagPage> self(this);
    // Set before the first wait. While it is set, a single click on a popular photo that is still
    // waiting for its interval to pass does not open the photo.
    isDoubleTapped = true;
    // A like state that is not known counts as not liked. Stickers and photos already liked are
    // left alone, so a double tap never takes a like back.
    if (photo && photo->type != QLatin1String("sticker") && !photo->IsLiked().value_or(false)) {
        bool liked = false;
        try {
            auto liking = photo->LikePhoto();
            liked = co_await liking;
        } catch (const std::exception&) {
            liked = false;
        }
        // The index is no longer valid if its row went away during the request; the like stands,
        // but there is no card to show it on.
        if (self && liked && index.isValid()) {
            // The index's own model tells the grid, not the tab shown now: the user may have
            // switched tabs while the like was under way.
            HashtagPhotoGrid* const grid = index.model() == recentItems.get() ? RecentSection : PopularSection;
            grid->ShowLiked(index, 800);
            // As long as ShowLiked was told to show the like, so isDoubleTapped lasts until the
            // sign has gone.
            co_await Delay(800ms);
        }
    }
    if (self)
        isDoubleTapped = false;
}

// The test for an empty list matters because first() needs an element. Without a router the tap is
// logged and leads nowhere.
void HashtagPage::mainBannerBorder_Tapped()
{
    if (!currentTag || currentTag->BannersData()->isEmpty())
        return;
    AnalyticsLogger::Instance().HashtagAction(QStringLiteral("banner_tap"), currentTag->tag);
    // A banner made from the tag's card carries its link as action_url; one
    // the service sent as a banner, as action.
    const std::shared_ptr<BannerData>& banner = currentTag->BannersData()->first();
    const QString link = banner->action.isEmpty() ? banner->action_url : banner->action;
    if (IActionLinkRouter* const router = IActionLinkRouter::Current())
        router->Navigate(get_PageFrame(), link, QString(), this);
}

QCoro::Task<void> HashtagPage::btnFollow_Click()
{
    // Held for the whole coroutine, so the helper lives until its request is done even if another
    // becomes the current one meanwhile.
    const std::shared_ptr<IHashtagHelper> helper = IHashtagHelper::Current();
    if (!currentTag || !helper)
        co_return;
    const QPointer<HashtagPage> self(this);
    const bool following = currentItem->is_follow;
    // Keeps a second click from sending another request, so the state read above still holds when
    // the answer comes.
    btnFollow->setEnabled(false);
    bool done = false;
    if (following) {
        auto changing = helper->UnFollowTag(currentTag->tag);
        done = co_await changing;
    } else {
        auto changing = helper->FollowTag(currentTag->tag);
        done = co_await changing;
    }
    if (!self)
        co_return;
    btnFollow->setEnabled(true);
    // A refusal was told to the user by the helper; nothing changes here.
    if (!done)
        co_return;
    // Both copies flip together, having been made equal in ShowHeader. The item's is what
    // SaveState and OnNavigatedFrom hand on, the tag's is what the button's text reads.
    currentItem->is_follow = !following;
    currentTag->set_IsFollow(!currentTag->IsFollow());
    btnFollow->setText(currentTag->IsFollow() ? AppResources::social_following() : AppResources::social_follow());
}

void HashtagPage::goToUserPage_Clicked(const QString& userId)
{
    if (Platform::Frame* const frame = get_PageFrame())
        frame->Navigate(QStringLiteral("ProfilePageNew"), QVariantMap{{QStringLiteral("UserId"), userId}});
}

// With lists set, the grids and tab buttons are locked as well as the add button. The call that
// ends the work must pass the same value for lists as the one that began it, or they would stay
// disabled.
void HashtagPage::SetBusy(bool busy, bool lists)
{
    LoadControl->setVisible(busy);
    btnAddImage->setEnabled(!busy);
    if (lists)
        for (QWidget* widget : std::initializer_list<QWidget*>{RecentSection, PopularSection, btnPopular, btnRecent})
            widget->setEnabled(!busy);
}

// Downloads a picture and treats it like one the user chose. The callers set and clear the busy
// state around it. photo may be null; the picture then goes on without a source.
QCoro::Task<void> HashtagPage::RemixPicture(QString address, std::shared_ptr<Photo> photo)
{
    const QPointer<HashtagPage> self(this);
    std::optional<IO::WFile> file;
    try {
        auto fetching = ImageCache::ImageDownloader::PrefetchImageAsync(address, cts.Token());
        file = co_await fetching;
    } catch (const std::exception&) {
        if (self)
            ShowMessage::ShowErrorMessage(
                LocalizedText("error_message_something_wrong", "Something went wrong, please try again."));
        co_return;
    }
    if (!self || !file)
        co_return;
    // Only a reworkable photo is named as a source. Each id is followed by a comma, so ids 12 and
    // 34 read 12,34, and UploadPhoto cuts the last comma.
    if (photo && HashtagRules::IsReworkable(*photo))
        file->OriginSources += photo->id() + QLatin1Char(',');
    // Used without a test because both callers have checked currentTag, and the page does not
    // reset it once it is set.
    AnalyticsLogger::Instance().HashtagAction(QStringLiteral("cta_tap"), currentTag->tag);
    auto using_ = UseAskedPicture(*file);
    co_await using_;
}

QCoro::Task<void> HashtagPage::btnRemixIt_Click(std::shared_ptr<Photo> photo)
{
    if (!currentTag || currentTag->type != QLatin1String("remix") || !photo)
        co_return;
    const QPointer<HashtagPage> self(this);
    // Locks the grids and tabs too, which keeps a second remix from starting while this picture is
    // fetched and used.
    SetBusy(true, true);
    auto remixing = RemixPicture(photo->url().toString(), photo);
    co_await remixing;
    if (self)
        SetBusy(false, true);
}

// Takes one of two ways. A remix tag uses the first picture of its own card, and the user chooses
// nothing; for other tags the chooser is opened on the shared pipe and the page waits for its
// answer.
QCoro::Task<void> HashtagPage::btnAddImage_Click()
{
    if (!currentTag)
        co_return;
    const QPointer<HashtagPage> self(this);
    AnalyticsLogger::Instance().HashtagAction(QStringLiteral("cta_tap"), currentTag->tag);
    if (currentTag->type == QLatin1String("remix")) {
        SetBusy(true, false);
        // A tag without a card gets an empty list pointer in its place, so no card, no list and a
        // list without items all end in the same error message.
        const auto& items = currentTag->card ? currentTag->card->data : Records::SharedList<TagBannerCardItem>();
        if (!items || items->isEmpty()) {
            ShowMessage::ShowErrorMessage(
                LocalizedText("error_message_something_wrong", "Something went wrong, please try again."));
        } else {
            const std::shared_ptr<TagBannerCardItem> banner = items->first();
            auto remixing = RemixPicture(banner->image_url, banner->photo);
            co_await remixing;
        }
        if (self)
            SetBusy(false, false);
        co_return;
    }
    ChoosePicNew::ChooseSingleImage(OpenEditorPipe(), false, false);
    auto waiting = WaitForChosenPicture();
    co_await waiting;
}

// pictureAsked marks the next picture in the pipe as this page's. Either this wait receives it or
// ListenEditorPipe finds it on activation; both hand it to UseAskedPicture, which takes the mark
// away.
QCoro::Task<void> HashtagPage::WaitForChosenPicture()
{
    const QPointer<HashtagPage> self(this);
    pictureAsked = true;
    std::any value;
    try {
        auto waiting = IO::PipeManager::WaitAndReadAsync(OpenEditorPipe(), cts.Token());
        value = co_await waiting;
    } catch (const std::exception&) {
        co_return; // the page went away
    }
    if (!self)
        co_return;
    // The pointer form of any_cast gives null instead of throwing when the value is not a picture.
    // The mark is then withdrawn, so that a picture arriving later is not taken for the one asked
    // for here.
    const IO::WFile* const file = std::any_cast<IO::WFile>(&value);
    if (!file) {
        pictureAsked = false;
        co_return;
    }
    auto using_ = UseAskedPicture(*file);
    co_await using_;
}

QCoro::Task<void> HashtagPage::ListenEditorPipe()
{
    if (!OpenEditorPipe().Any())
        co_return;
    if (!pictureAsked) {
        // Left by another hashtag page or an earlier visit: it must never be
        // published under this tag.
        OpenEditorPipe().Clear();
        co_return;
    }
    // Read without waiting, as Any has shown above that the pipe holds something.
    const IO::WFile file = OpenEditorPipe().Read();
    auto using_ = UseAskedPicture(file);
    co_await using_;
}

// The common end for pictures from the chooser, the pipe and a remix. The submission_flow of the
// tag's action decides: editor leads to the editor, while another value or no action at all
// uploads the picture directly. The file is taken by value because its tag is changed here and it
// must last through the waits.
QCoro::Task<void> HashtagPage::UseAskedPicture(IO::WFile file)
{
    // Cleared ahead of every return and wait: one request allows one picture, and the next needs a
    // new one.
    pictureAsked = false;
    if (!currentTag)
        co_return;
    const bool toEditor = currentTag->action && currentTag->action->submission_flow == QLatin1String("editor");
    if (!toEditor) {
        // Anything left in the pipe goes before the upload starts, so a later activation does not
        // find it.
        OpenEditorPipe().Clear();
        auto uploading = UploadPhoto(std::move(file));
        co_await uploading;
        co_return;
    }
    // Set before the navigation, so that SaveState can keep it as the page is left. GetTagData
    // uses it up on the way back to open the recent photos.
    isRedirectedToEditor = true;
    const QString hashtag = QLatin1Char('#') + tag();
    // A tag record already attached is changed in place, which leaves its other fields as they
    // were. The pointer is null when the file carries none, and a new record is made.
    if (WFileTag* const attached = std::any_cast<WFileTag>(&file.Tag)) {
        attached->Tag = hashtag;
        attached->IsHiddenTag = currentTag->IsHiddenTag();
        attached->IsVisibleTag = currentTag->IsVisibleTag();
        attached->RwkParam = rwkParam;
    } else {
        file.Tag = WFileTag(false, currentTag->IsVisibleTag(), currentTag->IsHiddenTag(), hashtag, rwkParam);
    }
    // The editor takes exactly this picture from the pipe.
    OpenEditorPipe().Clear();
    OpenEditorPipe().Write(file);
    AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
    if (Platform::Frame* const frame = get_PageFrame())
        frame->Navigate(QStringLiteral("Editor"),
                        QVariantMap{{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()},
                                    {QStringLiteral("DestinationImagePipe"), OpenEditorPipe().Name()}});
}

// Posts the picture as a form with one file. A refusal by the service and an exception each end in
// an error message, a success in a message and a reloaded recent list. Whatever the outcome, the
// busy state is cleared at the end if the page still exists.
QCoro::Task<void> HashtagPage::UploadPhoto(IO::WFile file)
{
    const QPointer<HashtagPage> self(this);
    SetBusy(true, false);
    try {
        // One stamp serves both the timestamp field and the file name: 1700000000 gives
        // 1700000000_uploadimage.png.
        const QString stamp = QString::number(Url::TimeStamp());
        // A visible tag goes into the title and a hidden one into the tags field. For a tag named
        // cats, the first gives the title #cats, the second the tags value cats.
        RequestParameters fields{
            // The form refuses a null value: empty fields go as empty texts.
            {QStringLiteral("title"), currentTag->IsVisibleTag() ? QLatin1Char('#') + tag() : QStringLiteral("")},
            {QStringLiteral("desc"), QStringLiteral("")},
            {QStringLiteral("itemCategory"), QStringLiteral("photo")},
            {QStringLiteral("is_public"), QStringLiteral("1")},
            {QStringLiteral("timestamp"), stamp},
            {QStringLiteral("tags"), currentTag->IsHiddenTag() ? tag() : QStringLiteral("")}};
        if (!rwkParam.isEmpty())
            fields.Set(QStringLiteral("reworkable"), rwkParam);
        // The list ends in a comma when RemixPicture added to it, so 12,34, is sent as 12,34. A
        // lone comma leaves nothing, and the field is left out.
        if (QString sources = file.OriginSources; !sources.isEmpty()) {
            if (sources.endsWith(u','))
                sources.chop(1);
            if (!sources.isEmpty())
                fields.Set(QStringLiteral("sources"), sources);
        }
        auto request = std::make_shared<RequestController>(&Url::GetUploadImageToQuorbelUrl,
                                                           RequestController::Type::Post);
        // Read before the next line moves the fields into the request; afterwards the title could
        // no longer be relied on to be there.
        const QString caption = fields.Value(QStringLiteral("title"));
        request->PostParam = std::move(fields);
        request->FileProperty = BaseRequestController::FileTable{{file, stamp + QStringLiteral("_uploadimage.png")}};
        // A run that ends before the answer leaves a record of the post,
        // which the next start reports.
        auto sending = PostsUnderWay::Send(*request, caption, QStringLiteral("hashtag"), cts.Token());
        const HttpAnswer answer = co_await sending;
        if (!self)
            co_return;
        const ResponceHandler<PhotoUploadResponse> handler(answer);
        if (handler.Error() || !handler.Result()) {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        } else {
            const PhotoUploadResponse& result = *handler.Result();
            const QString message = result.message();
            // The service's own message is shown only if it contains a #; an empty one or one
            // without it gives way to the general success text.
            ShowMessage::ShowPopup(!message.isEmpty() && message.contains(u'#') ? message : AppResources::gen_success());
            AnalyticsLogger::Instance().UploadPhoto(QStringLiteral("other"), result.photoIDToLong(), false,
                                                    QStringLiteral("png"), false, false);
            if (currentTag->isRecentTabVisible()) {
                // The tab is selected first because that makes its list if it was never opened;
                // recentItems could still be null before.
                SelectTab(true);
                auto refreshing = RefreshList(recentItems.get());
                co_await refreshing;
            }
        }
    } catch (const std::exception&) {
        if (self)
            ShowMessage::ShowErrorMessage(FailureText::OfUpload(std::current_exception()));
    }
    if (self)
        SetBusy(false, false);
}

void HashtagPage::PlaceSideAds()
{
    if (IsPhone() || sideAdsPlaced)
        return;
    // Set before the attempt, so the ads are placed at most once and a failure is not tried again
    // on the next activation.
    sideAdsPlaced = true;
    try {
        for (QWidget* side : {adSectionLeft, adSectionRight})
            side->layout()->addWidget(
                AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, AdUnitEnum::other));
    } catch (const std::exception&) {
        // the sides stay empty
    }
}

// Works from the present widths alone, so it may run several times for one change, from the page,
// the panel and the viewport, and gives the same sizes each time.
void HashtagPage::UpdateSizes()
{
    const double tabWidth = tabPanel->width();
    PopularSection->SetItemSize(HashtagRules::PopularItemHeight(tabWidth));
    // The squares share what the scroll bar leaves of the tab's width.
    RecentSection->SetItemSize(HashtagRules::RecentItemSize(RecentSection->viewport()->width()));
    PopularSection->PlaceAds();
}

// Only watches: the event still goes to the base class and on to its widget.
bool HashtagPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == tabPanel || watched == RecentSection->viewport()) && event->type() == QEvent::Resize)
        UpdateSizes();
    return BasePage::eventFilter(watched, event);
}

void HashtagPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    const bool sides = HashtagRules::SideAdsVisible(IsPhone(), width());
    adSectionLeft->setVisible(sides);
    adSectionRight->setVisible(sides);
    // The same rule as in ShowHeader, applied again as the page changes shape: a phone turned from
    // 400 × 800 to 800 × 400 becomes wider than high and loses the header, and turning it back
    // brings the header back. A tag with neither description nor card is not touched.
    if (currentTag && (!currentTag->description.isEmpty() || currentTag->card))
        bannerToHide->setVisible(!(IsPhone() && width() > height()));
    UpdateSizes();
}

} // namespace Quorbel
