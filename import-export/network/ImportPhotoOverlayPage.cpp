/*
 * Builds a panel with a header, a bar for extra controls and a photo grid, and carries a tapped
 * photo from the grid to the destination pipe. ListViewBase_OnItemClick downloads the copy, writes
 * it to the pipe and goes back; closing the page takes the same way back without a pick. The cts
 * source covers the page's life, and m_pick, linked to it, covers one download. Size changes
 * arrive through resizeEvent and the viewport's events, and both recompute the tile side with
 * ItemSize.
 */
#include "import-export/network/ImportPhotoOverlayPage.h"

#include "api/records/Photo.h"
#include "core/async/FireAndForget.h"
#include "import-export/cloud/CloudFolderGrid.h"
#include "import-export/cloud/CloudPageRules.h"
#include "import-export/folders/ImportFromFolder.h"
#include "shell/analytics/AnalyticsLogger.h"
#include "shell/app/AppModel.h"
#include "shell/controls/GoToTopButton.h"
#include "shell/controls/LoadingControl.h"
#include "shell/popups/ShowMessage.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel::Import {

ImportPhotoOverlayPage::ImportPhotoOverlayPage(const QString& sectionName, const QString& gridName, QWidget* parent)
    : BasePage(parent), mainPanel(new QWidget), LoadControl(new Quorbel::LoadingControl), Section(new QWidget),
      Grid(new CloudFolderGrid), CloseButton(new QPushButton), HeaderBtn(new QPushButton),
      BtnBorder(new GoToTopButton), TopBar(new QWidget)
{
    InitializeComponent(sectionName, gridName);
}

ImportPhotoOverlayPage::~ImportPhotoOverlayPage()
{
    cts.Cancel();
}

void ImportPhotoOverlayPage::InitializeComponent(const QString& sectionName, const QString& gridName)
{
    mainPanel->setObjectName(QStringLiteral("mainPanel"));
    auto* layout = new QVBoxLayout(mainPanel);
    auto* header = new QHBoxLayout;
    HeaderBtn->setObjectName(QStringLiteral("HeaderBtn"));
    HeaderBtn->setFlat(true);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("×"));
    header->addWidget(HeaderBtn, 1);
    header->addWidget(CloseButton);
    layout->addLayout(header);
    auto* top = new QVBoxLayout(TopBar);
    top->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TopBar);
    Section->setObjectName(sectionName);
    Grid->setObjectName(gridName);
    auto* section = new QVBoxLayout(Section);
    section->setContentsMargins(0, 0, 0, 0);
    section->addWidget(Grid);
    layout->addWidget(Section, 1);
    // The loading indicator and the go-to-top button have a parent but no place in the layout, so
    // they can lie over the grid; LayoutRoot_SizeChanged positions them by hand.
    LoadControl->setParent(mainPanel);
    LoadControl->SetIsVisible(false);
    LoadControl->installEventFilter(this);
    BtnBorder->setParent(mainPanel);
    BtnBorder->setVisible(false);
    SetPageContent(mainPanel);
    FetchPhotoThumbs(*Grid);
    Grid->setFrameShape(QFrame::NoFrame);
    // A bar that is always shown keeps the viewport's width, from which ItemSize works, from
    // changing when the content outgrows the panel.
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->viewport()->installEventFilter(this);
    // The panel's own header (its name and close button) stands for the
    // page's.
    SetPageHeaderVisibility(false);

    connect(CloseButton, &QPushButton::clicked, this, &ImportPhotoOverlayPage::CloseButton_OnClick);
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, &ImportPhotoOverlayPage::BtnBorder_OnGototopCLicked);
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GoToTopScrollViewer_ViewChanged(Grid); });
    // Nothing awaits this coroutine, so it has to cope by itself with the page going away.
    connect(Grid, &CloudFolderGrid::Tapped, this, [this](int row) { FireAndForget(ListViewBase_OnItemClick(row)); });
}

void ImportPhotoOverlayPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    DesinationPipe = CloudPageRules::ReadParameters(state).pipe;
    // A missing entry reads as false.
    IsMultiSelect = state.value(QStringLiteral("IsMultiSelect")).toBool();
}

void ImportPhotoOverlayPage::ShowList(const std::shared_ptr<CommunityPhotoList>& list)
{
    // A list already in the grid is not bound again, but the page model is set either way; a null
    // list clears it.
    if (Grid->Shown() != list)
        ShowPhotos(*Grid, list);
    SetModel(list ? PageModelFor(*list) : nullptr);
}

double ImportPhotoOverlayPage::ItemSize() const
{
    // The room the grid has inside the panel, within its scroll bar: the
    // columns the rule counts then fit.
    return ImportFromFolder::ItemSizeFor(Grid->isVisible() ? Grid->viewport()->width() : 0);
}

QCoro::Task<void> ImportPhotoOverlayPage::ListViewBase_OnItemClick(int row)
{
    const std::shared_ptr<Photo> photo = PhotoAt(*Grid, row);
    // The grid is disabled while a pick runs, so a second tap ends here and cannot replace m_pick.
    if (!photo || !Grid->isEnabled())
        co_return;
    // The page may be destroyed during the download; this pointer then turns null.
    const QPointer<ImportPhotoOverlayPage> self(this);
    Grid->setEnabled(false);
    LoadControl->SetIsVisible(true);
    LoadControl->raise();
    // Linking means the download stops either when the page closes, through cts, or when the
    // indicator is tapped, through m_pick itself.
    m_pick = CancellationTokenSource::CreateLinkedTokenSource({cts.Token()});
    // There are two ways to end without a file: an exception sets failed and ends quietly, while
    // an empty copy without an exception brings up the network message.
    std::optional<IO::WFile> copy;
    bool failed = false;
    try {
        copy = co_await DownloadPickedPhoto(photo, m_pick->Token());
    } catch (...) {
        // Cancelled, by the indicator or by closing: nothing is handed over.
        failed = true;
    }
    // This test must come before any member is used, since the page may be gone after the wait.
    if (!self)
        co_return;
    // Once the download is over, a tap on the indicator must find nothing to cancel.
    m_pick.reset();
    Grid->setEnabled(true);
    if (failed) {
        LoadControl->SetIsVisible(false);
        co_return;
    }
    // The page stays open after the message, with the grid enabled again for another try.
    if (!copy) {
        ShowMessage::ShowPopup(ShowMessage::NetworkErrorText());
        LoadControl->SetIsVisible(false);
        co_return;
    }
    // The file is in the pipe before the page goes back. Without a pipe the pick is still logged
    // and the page closes.
    if (DesinationPipe)
        DesinationPipe->Write(*copy);
    AnalyticsLogger::Instance().ChoosePhoto(PickOrigin());
    GetNavigationHelper()->GoBack();
}

bool ImportPhotoOverlayPage::eventFilter(QObject* watched, QEvent* event)
{
    // m_pick is empty between downloads, so a release on the indicator then has no effect.
    if (watched == LoadControl && event->type() == QEvent::MouseButtonRelease && m_pick)
        m_pick->Cancel();
    // Show matters as well as Resize, because ItemSize counts a hidden grid as having no width.
    if (watched == Grid->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Grid->SetTileSide(ItemSize());
    // Both cases only look at the event; it still goes on to the base class and the widget.
    return BasePage::eventFilter(watched, event);
}

void ImportPhotoOverlayPage::CloseButton_OnClick()
{
    // Cancelling first asks a running download to stop before the page goes back.
    cts.Cancel();
    GetNavigationHelper()->GoBack();
}

void ImportPhotoOverlayPage::mousePressEvent(QMouseEvent* event)
{
    // Presses that the child widgets leave unaccepted also arrive here, so the position decides
    // whether the panel was hit.
    LayoutRoot_Tapped(event->position().toPoint());
    // Accepting the press keeps it from travelling on to the parent widgets.
    event->accept();
}

void ImportPhotoOverlayPage::LayoutRoot_Tapped(const QPoint& pagePosition)
{
    // The point is moved into the panel's own coordinates. With the panel at (100, 50), a tap at
    // (90, 60) becomes (-10, 10), which lies outside its rectangle and closes the page.
    if (mainPanel->rect().contains(mainPanel->mapFrom(this, pagePosition)))
        return;
    CloseButton_OnClick();
}

void ImportPhotoOverlayPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    LayoutRoot_SizeChanged();
}

void ImportPhotoOverlayPage::LayoutRoot_SizeChanged()
{
    bool phone = false;
    try {
        // If the model cannot be had, phone stays false and the desktop sizing applies.
        phone = AppModel::CurrentModel().IsPhone();
    } catch (const std::exception&) {
    }
    // The panel may take the window's bounds but never more than the page
    // has room for, so its close button and grid stay reachable.
    if (!phone)
        mainPanel->setMaximumSize(window()->size());
    LoadControl->setGeometry(mainPanel->rect());
    const QSize button = BtnBorder->sizeHint();
    // The button keeps 16 units from the right and lower edges: in a 400 by 600 panel a 48 by 48
    // button goes to (336, 536).
    BtnBorder->setGeometry(mainPanel->width() - button.width() - 16, mainPanel->height() - button.height() - 16,
                           button.width(), button.height());
    Grid->SetTileSide(ItemSize());
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void ImportPhotoOverlayPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
    // The button overlaps the grid's section, so it has to be brought to the front to be seen and
    // clicked.
    if (visible)
        BtnBorder->raise();
}

void ImportPhotoOverlayPage::BtnBorder_OnGototopCLicked()
{
    BtnTop_Click();
}

} // namespace Quorbel::Import
