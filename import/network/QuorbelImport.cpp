/*
 * Shows two photo lists on one page, switched by a pair of radio buttons. A checked button leads
 * to HeaderBtn_Checked, which sets selectedTab and calls SetSection; that swaps the sections, asks
 * for a list if the tab has no photos yet and ends in ShowModel, which fills the current tab's
 * grid. Taps and searches are handled by the base class, which calls back through ShowModel and
 * the getters for the indicator and the search box. Sizes take their own path, from the resize
 * event of either viewport to the tile side of both grids.
 */
#include "import/network/QuorbelImport.h"

#include "core/async/FireAndForget.h"
#include "import/network/CloudFolderGrid.h"
#include "import/network/CloudPageRules.h"
#include "platform/ui/PageRegistry.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel::Import {

void QuorbelImport::RegisterPageType()
{
    Platform::PageRegistry::Register<QuorbelImport>(QString::fromLatin1(PageType));
}

QuorbelImport::QuorbelImport(QWidget* parent)
    : QuorbelImportBase(parent), LayoutRoot(new QWidget), UsernameTBlock(new QLabel),
      LoadControl(new Quorbel::LoadingControl), HeadersGrid(new QWidget), PivotQuorbelImport(new QWidget),
      MyPicsSection(new QWidget), ReworkableSection(new QWidget), GridView(new CloudFolderGrid),
      GridView1(new CloudFolderGrid), MyPhotosBtn(new QRadioButton), ReworkableBtn(new QRadioButton),
      SearchInRWKTBox(new QLineEdit)
{
    setObjectName(QString::fromLatin1(PageType));
    SetPageTitle(QStringLiteral("Quorbel"));
    InitializeComponent();
    // Reads the signed-in name that the next line puts in the label.
    Init();
    UsernameTBlock->setText(Username());
    // Has to come last: checking the button fires toggled, which runs SetSection and so loads the
    // first list. The widgets and connections made in InitializeComponent must be there by then.
    MyPhotosBtn->setChecked(true);
}

QuorbelImport::~QuorbelImport() = default;

void QuorbelImport::InitializeComponent()
{
    auto* layout = new QVBoxLayout(LayoutRoot);
    auto* headers = new QHBoxLayout(HeadersGrid);
    headers->setContentsMargins(0, 0, 0, 0);
    headers->setSpacing(4);
    MyPhotosBtn->setObjectName(QStringLiteral("MyPhotosBtn"));
    MyPhotosBtn->setText(AppResources::social_my_photos());
    ReworkableBtn->setObjectName(QStringLiteral("ReworkableBtn"));
    ReworkableBtn->setText(AppResources::gen_reworkable());
    auto* tabs = new QButtonGroup(this);
    tabs->addButton(MyPhotosBtn);
    tabs->addButton(ReworkableBtn);
    for (QRadioButton* button : {MyPhotosBtn, ReworkableBtn}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        headers->addWidget(button);
    }
    layout->addWidget(HeadersGrid);
    UsernameTBlock->setObjectName(QStringLiteral("UsernameTBlock"));
    // A name that holds markup is shown letter for letter instead of being rendered.
    UsernameTBlock->setTextFormat(Qt::PlainText);
    layout->addWidget(UsernameTBlock);
    SearchInRWKTBox->setObjectName(QStringLiteral("SearchInRWKTBox"));
    SearchInRWKTBox->setPlaceholderText(AppResources::gen_search());
    SearchInRWKTBox->setVisible(false);
    SearchInRWKTBox->installEventFilter(this);
    layout->addWidget(SearchInRWKTBox);
    auto* pivot = new QVBoxLayout(PivotQuorbelImport);
    pivot->setContentsMargins(0, 0, 0, 0);
    for (auto [section, grid] : {std::pair{MyPicsSection, GridView1}, std::pair{ReworkableSection, GridView}}) {
        auto* inner = new QVBoxLayout(section);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(grid);
        // Both sections get the same stretch, but a hidden widget takes no room in a layout, so
        // the visible one fills the whole pivot.
        pivot->addWidget(section, 1);
        FetchPhotoThumbs(*grid);
        // Tiles are sized to the room the grid really has, inside its
        // scroll bar, so that the columns the rule counts fit.
        grid->setFrameShape(QFrame::NoFrame);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->viewport()->installEventFilter(this);
        // The row is turned into its photo at the moment of the tap. The coroutine then holds the
        // photo itself and does not depend on what the grid's rows are later.
        connect(grid, &CloudFolderGrid::Tapped, this,
                [this, grid](int row) { FireAndForget(ListViewBase_OnItemClick(PhotoAt(*grid, row))); });
    }
    MyPicsSection->setObjectName(QStringLiteral("MyPicsSection"));
    ReworkableSection->setObjectName(QStringLiteral("ReworkableSection"));
    ReworkableSection->setVisible(false);
    layout->addWidget(PivotQuorbelImport, 1);
    LoadControl->setParent(LayoutRoot);
    LoadControl->SetIsVisible(false);
    SetPageContent(LayoutRoot);

    // A switch toggles both buttons, one off and one on; only the one that goes on may choose the
    // tab.
    for (QRadioButton* button : {MyPhotosBtn, ReworkableBtn})
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            if (checked)
                HeaderBtn_Checked(button);
        });
    // SetRWKVisibility in the base only stores the flag and announces it; this connection is what
    // shows or hides the box.
    connect(this, &BasePage::PropertyChanged, this, [this](const QString& name) {
        if (name == QLatin1String("RWKVisibility"))
            SearchInRWKTBox->setVisible(RWKVisibility());
    });
}

Quorbel::LoadingControl* QuorbelImport::GetLoadingControl() const
{
    return LoadControl;
}

QLineEdit* QuorbelImport::GetSearchInRWKTextBox() const
{
    return SearchInRWKTBox;
}

// Finds the tab by the sender's object name, so the names set in InitializeComponent and those
// compared here have to be changed together. A null or unknown sender gives None and leaves the
// tab as it is, and so does the button of the current tab.
void QuorbelImport::HeaderBtn_Checked(QObject* sender)
{
    const QString name = sender ? sender->objectName() : QString();
    ImportPageTab tab = ImportPageTab::None;
    if (name == QLatin1String("MyPhotosBtn"))
        tab = ImportPageTab::MyPhotos;
    else if (name == QLatin1String("ReworkableBtn"))
        tab = ImportPageTab::Reworkable;
    if (tab == ImportPageTab::None || tab == selectedTab)
        return;
    selectedTab = tab;
    SetSection();
}

void QuorbelImport::SetSection()
{
    if (selectedTab == ImportPageTab::None)
        return;
    const bool own = selectedTab == ImportPageTab::MyPhotos;
    MyPicsSection->setVisible(own);
    ReworkableSection->setVisible(!own);
    SetRWKVisibility(!own);
    UsernameTBlock->setVisible(own);
    const std::shared_ptr<CommunityPhotoList>& shown = own ? DataModel() : ReworkableDataModel();
    // A list that has photos is used again, so going back to a tab sends no new request. A missing
    // or empty list is asked for anew.
    if (!shown || shown->rowCount() == 0) {
        if (own)
            GetMyImages();
        else
            GetRWKImages(QString());
    }
    // GetMyImages only stores its list, so this call is what brings it to the grid. GetRWKImages
    // has already shown its own, and ShowModel then finds it in place.
    ShowModel(own ? DataModel() : ReworkableDataModel());
}

void QuorbelImport::ShowModel(const std::shared_ptr<CommunityPhotoList>& model)
{
    // The grid is chosen by the current tab and not by the model, so selectedTab has to be set
    // before this is called.
    CloudFolderGrid* const grid = selectedTab == ImportPageTab::Reworkable ? GridView : GridView1;
    if (grid->Shown() != model)
        ShowPhotos(*grid, model);
    SetModel(model ? PageModelFor(*model) : nullptr);
}

bool QuorbelImport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == GridView->viewport() || watched == GridView1->viewport()))
        LayoutRoot_SizeChanged(static_cast<QWidget*>(watched)->width());
    if (watched == SearchInRWKTBox && IsEnterReleased(*event))
        SearchInRWK();
    return QuorbelImportBase::eventFilter(watched, event);
}

void QuorbelImport::SetItemSize(double value)
{
    m_itemSize = value;
    // The hidden grid gets the new side as well, so its tiles already fit when its tab is chosen.
    for (CloudFolderGrid* grid : {GridView, GridView1})
        grid->SetTileSide(value);
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void QuorbelImport::LayoutRoot_SizeChanged(double width)
{
    // Each button gets half the width less half of the 4 pixels between them: a width of 602 gives
    // 299, and 299 + 4 + 299 is 602 again. A width of 0 gives -2, which qMax below raises to 0 for
    // the buttons.
    m_pivotHeaderWidth = width * 0.5 - 2;
    for (QRadioButton* button : {MyPhotosBtn, ReworkableBtn})
        button->setMaximumWidth(qMax(0, static_cast<int>(m_pivotHeaderWidth)));
    emit PropertyChanged(QStringLiteral("PivotHeaderWidth"));
    SetItemSize(CloudPageRules::ItemSizeFor(width, minPhotoSize));
}

void QuorbelImport::resizeEvent(QResizeEvent* event)
{
    QuorbelImportBase::resizeEvent(event);
    // The indicator is a child of LayoutRoot outside its layout, so nothing else here makes it
    // follow the page's size. As LayoutRoot is its parent, rect() is already in the right
    // coordinates.
    LoadControl->setGeometry(LayoutRoot->rect());
}

} // namespace Quorbel::Import
