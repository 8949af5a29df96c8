/*
 * Builds the widgets of the Dropbox page and connects them to the coroutines of its base class.
 * The base decides which folder is shown and calls ShowListing; the grid then reports each tile it
 * adds, and ShowThumb fetches a picture for those that are files. A resize sets the tile side anew
 * and stretches the loading cover over the page.
 */
#include "import/cloud/DropBoxImportPage.h"

#include "api/outside/DropBoxDataModel.h"
#include "core/async/FireAndForget.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/CloudPageRules.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/AutoComplateTextBox.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel::Import {

void DropBoxImportPage::RegisterPageType()
{
    Platform::PageRegistry::Register<DropBoxImportPage>(QString::fromLatin1(PageType));
}

DropBoxImportPage::DropBoxImportPage(QWidget* parent)
    : DropBoxImportPageBase(parent), MainGrid(new QWidget), DropBoxGridView(new CloudFolderGrid),
      DropBoxAppBarGrid(new QWidget), LoadingControl(new Quorbel::LoadingControl),
      ImageNameTextBox(new AutoComplateTextBox), SaveBtn(new QPushButton), PageBackButton(new QPushButton)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageTitle(QStringLiteral("Dropbox"));
    InitializeComponent();
    // Comes last, as it connects the button made above. The base constructor could not do this
    // itself: there, the virtual BackButton() does not yet reach this class.
    DropBoxImportPageInit();
}

QAbstractButton* DropBoxImportPage::BackButton() const
{
    return PageBackButton;
}

void DropBoxImportPage::InitializeComponent()
{
    auto* layout = new QVBoxLayout(MainGrid);
    auto* header = new QHBoxLayout;
    // The folder shown, with an arrow up: a press goes to the folder above.
    PageBackButton->setText(QStringLiteral("Dropbox"));
    PageBackButton->setFlat(true);
    ThemeIcon::Dress(*PageBackButton, QStringLiteral("go-up"));
    header->addWidget(PageBackButton);
    header->addStretch(1);
    layout->addLayout(header);
    layout->addWidget(DropBoxGridView, 1);
    auto* bar = new QHBoxLayout(DropBoxAppBarGrid);
    bar->setContentsMargins(0, 0, 0, 0);
    SaveBtn->setText(AppResources::gen_save());
    ThemeIcon::Dress(*SaveBtn, QStringLiteral("document-save"));
    // The field shows a proposed name, never a hint: it is named as the save
    // dialog's own name field is.
    ImageNameTextBox->setAccessibleName(AppResources::sin_share_save_to_sd_filename());
    bar->addWidget(ImageNameTextBox, 1);
    bar->addWidget(SaveBtn);
    layout->addWidget(DropBoxAppBarGrid);
    // Hidden until the base has a token; it then shows the bar only when the page was opened for
    // an upload.
    DropBoxAppBarGrid->setVisible(false);
    // The cover is a child of MainGrid but in no layout, so that it can lie over the other
    // widgets. Its size therefore comes from resizeEvent alone.
    LoadingControl->setParent(MainGrid);
    LoadingControl->SetIsVisible(false);
    SetPageContent(MainGrid);

    connect(SaveBtn, &QPushButton::clicked, this, [this] { FireAndForget(SaveBtn_Click()); });
    connect(DropBoxGridView, &CloudFolderGrid::Tapped, this, [this](int row) { FireAndForget(ListViewBase_OnItemClick(row)); });
    connect(DropBoxGridView, &CloudFolderGrid::TileAdded, this, [this](int row) { FireAndForget(ShowThumb(row)); });
}

void DropBoxImportPage::ShowListing(const std::shared_ptr<DropBoxDataModel>& listing)
{
    // The function holds a plain pointer while the grid is given the shared one, so it is valid
    // only as long as that listing lives. With no listing the pointer is null and the function
    // must not be called.
    DropBoxGridView->Show(listing, [model = listing.get()](int row) {
        const Content& entry = model->At(row);
        return CloudFolderGrid::Tile{entry.FolderName(), entry.is_dir};
    });
    // Reads the path as the base has it now, so the base must set the path before showing a
    // listing. During the empty step between two folders it is still the name of the folder being
    // left.
    PageBackButton->setText(Path().isEmpty() ? QStringLiteral("Dropbox") : CloudPageRules::FolderName(Path()));
}

QCoro::Task<void> DropBoxImportPage::ShowThumb(int row)
{
    const QPointer<DropBoxImportPage> self(this);
    // The shared pointer keeps this listing alive through the download, even if the user moves to
    // another folder.
    const auto shown = std::dynamic_pointer_cast<DropBoxDataModel>(DropBoxGridView->Shown());
    if (!shown || row >= shown->rowCount() || shown->At(row).is_dir)
        co_return;
    const Content entry = shown->At(row);
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await entry.GetThumbAsync(AccessToken());
    } catch (...) {
        // A tile without its thumbnail still names the file.
    }
    // The thumbnail is dropped if the grid has moved to another listing. Otherwise the entry's row
    // is looked up anew: one asked for at row 3 sits at row 5 if two entries came in above it.
    if (self && thumb && DropBoxGridView->Shown() == shown)
        DropBoxGridView->SetThumb(static_cast<int>(shown->Items().indexOf(entry)), thumb->Picture());
}

void DropBoxImportPage::MainGrid_SizeChanged(double width)
{
    m_itemSize = CloudPageRules::ItemSizeFor(width);
    DropBoxGridView->SetTileSide(m_itemSize);
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void DropBoxImportPage::resizeEvent(QResizeEvent* event)
{
    DropBoxImportPageBase::resizeEvent(event);
    LoadingControl->setGeometry(MainGrid->rect());
    MainGrid_SizeChanged(MainGrid->width());
}

} // namespace Quorbel::Import
