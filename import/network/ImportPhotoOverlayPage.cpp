/*
 * Runs a panel with one photo grid, from its layout to the pick. A derived page hands its list to
 * ShowList; a tap starts the coroutine ListViewBase_OnItemClick, which disables the grid,
 * downloads the photo, writes the file to the opener's pipe and goes back. The token in m_pick is
 * linked to cts, so that a tap on the indicator and a cancelled cts both end the download.
 * LoadState has to run before a pick, since it sets the pipe.
 */
#include "import/network/ImportPhotoOverlayPage.h"

#include "api/answers/FailureText.h"
#include "api/records/community/Photo.h"
#include "core/async/FireAndForget.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/CloudPageRules.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"

#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel::Import {

ImportPhotoOverlayPage::ImportPhotoOverlayPage(const QString& sectionName, const QString& gridName, QWidget* parent)
    : ImportPanelPage(parent), LoadControl(new Quorbel::LoadingControl), Section(new QWidget),
      Grid(new CloudFolderGrid), TopBar(new QWidget)
{
    InitializeComponent(sectionName, gridName);
}

ImportPhotoOverlayPage::~ImportPhotoOverlayPage() = default;

void ImportPhotoOverlayPage::InitializeComponent(const QString& sectionName, const QString& gridName)
{
    QVBoxLayout* layout = PanelLayout();
    auto* top = new QVBoxLayout(TopBar);
    top->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TopBar);
    Section->setObjectName(sectionName);
    Grid->setObjectName(gridName);
    auto* section = new QVBoxLayout(Section);
    section->setContentsMargins(0, 0, 0, 0);
    section->addWidget(Grid);
    layout->addWidget(Section, 1);
    // The indicator gets a parent but is not added to the layout here, so it can lie over the
    // grid.
    LoadControl->setParent(mainPanel);
    LoadControl->SetIsVisible(false);
    LoadControl->installEventFilter(this);
    FetchPhotoThumbs(*Grid);
    Grid->setFrameShape(QFrame::NoFrame);
    // With the bar there at all times the viewport keeps its width when a list grows past the
    // panel, so the tile side does not change while photos arrive.
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->viewport()->installEventFilter(this);
    // The panel's own header (its name and close button) stands for the
    // page's.
    SetPageHeaderVisibility(false);

    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GoToTopScrollViewer_ViewChanged(Grid); });
    connect(Grid, &CloudFolderGrid::Tapped, this, [this](int row) { FireAndForget(ListViewBase_OnItemClick(row)); });
}

void ImportPhotoOverlayPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    DesinationPipe = CloudPageRules::ReadParameters(state).pipe;
    IsMultiSelect = state.value(QStringLiteral("IsMultiSelect")).toBool();
}

void ImportPhotoOverlayPage::ShowList(const std::shared_ptr<CommunityPhotoList>& list)
{
    // Handing in the list already shown leaves the grid as it is. A null list is accepted and
    // clears the page's model too.
    if (Grid->Shown() != list)
        ShowPhotos(*Grid, list);
    SetModel(list ? PageModelFor(*list) : nullptr);
}

double ImportPhotoOverlayPage::ItemSize() const
{
    // The room the grid has inside the panel, within its scroll bar: the
    // columns the rule counts then fit.
    return ItemSizeFor(Grid->isVisible() ? Grid->viewport()->width() : 0);
}

QCoro::Task<void> ImportPhotoOverlayPage::ListViewBase_OnItemClick(int row)
{
    const std::shared_ptr<Photo> photo = PhotoAt(*Grid, row);
    // A disabled grid means that a pick is under way, so a second tap starts nothing.
    if (!photo || !Grid->isEnabled())
        co_return;
    // The page may be deleted while the download is awaited. The pointer then turns null, and no
    // member may be touched after the await until it has been checked; this is why the catch below
    // sets only a local flag.
    const QPointer<ImportPhotoOverlayPage> self(this);
    Grid->setEnabled(false);
    LoadControl->SetIsVisible(true);
    LoadControl->raise();
    m_pick = CancellationTokenSource::CreateLinkedTokenSource({cts.Token()});
    PickedPhotoDownload copy;
    bool failed = false;
    try {
        copy = co_await DownloadPickedPhoto(photo, m_pick->Token());
    } catch (...) {
        // Cancelled, by the indicator or by closing: nothing is handed over.
        failed = true;
    }
    if (!self)
        co_return;
    // From here on eventFilter finds no source to cancel, so a late tap on the indicator does
    // nothing.
    m_pick.reset();
    Grid->setEnabled(true);
    if (failed) {
        LoadControl->SetIsVisible(false);
        co_return;
    }
    // A download that ended without throwing but brought no file has a reason to show; one that
    // threw has already ended above without a message.
    if (!copy.File) {
        ShowMessage::ShowErrorMessage(FailureText::Of(copy.Failure));
        LoadControl->SetIsVisible(false);
        co_return;
    }
    // Written before going back, so the file is in the pipe when the page below takes over.
    // Without a pipe the panel just closes.
    if (DesinationPipe)
        DesinationPipe->Write(*copy.File);
    AnalyticsLogger::Instance().ChoosePhoto(PickOrigin());
    GetNavigationHelper()->GoBack();
}

bool ImportPhotoOverlayPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LoadControl && event->type() == QEvent::MouseButtonRelease && m_pick)
        m_pick->Cancel();
    // Show counts as well as Resize: ItemSize works from a width of 0 while the grid is hidden, so
    // the side has to be worked out again once the grid appears.
    if (watched == Grid->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        SizeTiles();
    return BasePage::eventFilter(watched, event);
}

QWidget* ImportPhotoOverlayPage::PanelIndicator() const
{
    return LoadControl;
}

void ImportPhotoOverlayPage::SizeTiles()
{
    Grid->SetTileSide(ItemSize());
}

} // namespace Quorbel::Import
