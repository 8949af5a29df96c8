/*
 * Shows one folder's pictures as tiles and answers a tap by writing a copy of the picked file into
 * a pipe. Navigation state supplies the folder and the pipe name, and the listing starts once,
 * when the folder is known and the page is visible. It appends items to the shared list, whose
 * insert signal adds the matching tile, so a tile's row is also its item's index. Listing and
 * picking are coroutines that can outlive the page, so each checks that it still exists before
 * touching it again.
 */
#include "import/folders/ImportFromFolder.h"

#include "import/chooser/ChoosePicExt.h"
#include "import/folders/FolderPictures.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/GoToTopButton.h"
#include "core/async/FireAndForget.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel::Import {

void ImportFromFolder::RegisterPageType()
{
    Platform::PageRegistry::Register<ImportFromFolder>(QString::fromLatin1(PageType));
}

ImportFromFolder::ImportFromFolder(QWidget* parent)
    : ImportPanelPage(parent), LoadControl(new QLabel), MyPicsSection(new QWidget), GridView1(new QListWidget)
{
    setObjectName(QString::fromLatin1(PageType));
    SetImageFiles(std::make_shared<Items>());
    InitializeComponent();
}

// A listing still waiting holds its own reference to this flag, so it can read false after the
// page's members are gone.
ImportFromFolder::~ImportFromFolder()
{
    *m_alive = false;
}

// Gives the widgets created without a parent their owner. LoadControl joins no layout, so it
// floats over the grid instead of taking space from it.
void ImportFromFolder::InitializeComponent()
{
    auto* section = new QVBoxLayout(MyPicsSection);
    section->setContentsMargins(0, 0, 0, 0);
    section->addWidget(GridView1);
    PanelLayout()->addWidget(MyPicsSection, 1);
    GridView1->setViewMode(QListView::IconMode);
    GridView1->setResizeMode(QListView::Adjust);
    GridView1->setMovement(QListView::Static);
    GridView1->setUniformItemSizes(true);
    LoadControl->setParent(mainPanel);
    LoadControl->setText(QStringLiteral("…"));
    LoadControl->setAlignment(Qt::AlignCenter);
    LoadControl->setVisible(false);
    connect(GridView1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(GridView1); });
    connect(GridView1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FireAndForget(GridView1_ItemClick(GridView1->row(item))); });
}

void ImportFromFolder::SetFolderName(const QString& value)
{
    folderName = value;
    HeaderBtn->setText(value);
    emit PropertyChanged(QStringLiteral("FolderName"));
}

// Tiles come only from later insert signals, so pass a list that is not null and still empty.
void ImportFromFolder::SetImageFiles(std::shared_ptr<Items> value)
{
    imageFiles = std::move(value);
    GridView1->clear();
    connect(imageFiles.get(), &Controls::ObservableItemsSignals::Inserted, this, [this, items = imageFiles](int index) {
        // A listing begun earlier goes on filling the list it started with; its inserts must not
        // add tiles once another list has replaced it.
        if (items != imageFiles)
            return;
        const QImage& thumb = items->At(index).Image;
        GridView1->insertItem(index, new QListWidgetItem(thumb.isNull() ? QIcon() : QIcon(QPixmap::fromImage(thumb)),
                                                         QString()));
    });
    emit PropertyChanged(QStringLiteral("ImageFiles"));
}

double ImportFromFolder::ItemSize() const
{
    // A panel that is not visible counts as width 0.
    return ItemSizeFor(mainPanel->isVisible() ? mainPanel->width() : 0);
}

QWidget* ImportFromFolder::PanelIndicator() const
{
    return LoadControl;
}

void ImportFromFolder::SizeTiles()
{
    Import::SizeTiles(GridView1, ItemSize());
}

void ImportFromFolder::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap state = GetStateDictionary(e);
    if (state.contains(QStringLiteral("FolderPath")))
        FolderPath = state.value(QStringLiteral("FolderPath")).toString();
    const QString pipe = state.value(QStringLiteral("DesinationPipe")).toString();
    // Without a pipe name DesinationPipe stays empty, and a tap ends in the error message.
    if (!pipe.isEmpty())
        DesinationPipe.emplace(pipe);
    StartListing();
}

void ImportFromFolder::showEvent(QShowEvent* event)
{
    BasePage::showEvent(event);
    StartListing();
}

void ImportFromFolder::StartListing()
{
    // Once the page is shown and knows its folder, whichever comes last.
    if (m_loaded || FolderPath.isEmpty() || !isVisible())
        return;
    // Set before the coroutine starts, so showing the page again does not list the folder twice.
    m_loaded = true;
    FireAndForget(ImportMyPhotos_Loaded());
}

QCoro::Task<void> ImportFromFolder::ImportMyPhotos_Loaded()
{
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<Items> items = imageFiles;
    const QFileInfo folder(FolderPath);
    // The last part of the path is the title: "/pics/Holiday" gives "Holiday".
    SetFolderName(folder.fileName());
    const QStringList files = co_await ListFolderPictures(FolderPath);
    for (const QString& file : files) {
        QuorbelFolderItem item;
        item.FilePath = file;
        // The thumbnail must be set before Append, because the insert handler reads it at once.
        // Loading them one by one keeps the tiles in name order.
        item.Image = co_await Controls::ChoosePicExt::GetThumbImage(file);
        if (!*alive)
            co_return;
        items->Append(std::move(item));
    }
}

QCoro::Task<std::optional<IO::WFile>> ImportFromFolder::PickSingleImageAsync(QString storageFile)
{
    return InAppManagers::ChoosePicFileManager::PickSingleImageAsync(std::move(storageFile), false);
}

QCoro::Task<void> ImportFromFolder::GridView1_ItemClick(int index)
{
    // The disabled grid marks a copy in progress, so a second tap is dropped.
    if (index < 0 || index >= imageFiles->Count() || !GridView1->isEnabled())
        co_return;
    const QPointer<ImportFromFolder> self(this);
    const QString path = imageFiles->At(index).FilePath;
    GridView1->setEnabled(false);
    LoadControl->setVisible(true);
    LoadControl->raise();
    try {
        const std::optional<IO::WFile> copy = co_await PickSingleImageAsync(path);
        if (!self)
            co_return;
        // Thrown to share the catch below with failed reads.
        if (!copy || !DesinationPipe)
            throw std::runtime_error("nothing to hand over");
        DesinationPipe->Write(*copy);
        AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
        // Done before GoBack, after which the page is not touched.
        GridView1->setEnabled(true);
        GetNavigationHelper()->GoBack();
        co_return;
    } catch (...) {
        if (self) {
            ShowCorruptedFile();
            LoadControl->setVisible(false);
        }
    }
    if (self)
        GridView1->setEnabled(true);
}

} // namespace Quorbel::Import
