#include "social/photos/PhotoGridPage.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "api/records/community/Photo.h"
#include "controls/network/NetworkErrorControl.h"
#include "shell/widgets/GoToTopButton.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoModelSource.h"
#include "social/feed/ColumnRules.h"
#include "social/photos/PhotoTileList.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel {

PhotoGridPage::PhotoGridPage(double gutter)
    : gridView(new PhotoTileList(false)), BtnBorder(new GoToTopButton), NetworkError(new NetworkErrorControl),
      gutter(gutter)
{
    gridView->setObjectName(QStringLiteral("gridView"));
    BtnBorder->setObjectName(QStringLiteral("BtnBorder"));
    auto* content = new QWidget;
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NetworkError, 0, 0);
    layout->addWidget(gridView, 1, 0);
    layout->addWidget(BtnBorder, 1, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->setRowStretch(1, 1);
    SetPageContent(content);
    BtnBorder->setVisible(false);

    connect(gridView, &PhotoTileList::ViewportWidthChanged, this, &PhotoGridPage::FitTiles);
    connect(gridView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { GoToTopScrollViewer_ViewChanged(gridView); });
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, [this] { BtnTop_Click(); });
    connect(gridView, &PhotoTileList::PhotoClicked, this, [this](const std::shared_ptr<Photo>& photo) {
        if (shown && shown->Contains(photo))
            PhotoBrowserPopup::Show(std::make_shared<PhotoModelSource>(shown), photo);
    });
}

PhotoGridPage::~PhotoGridPage()
{
    SetModel(nullptr);
}

QSizeF PhotoGridPage::Tile() const
{
    return ColumnRules::PhotoTile(gridView->LayoutWidth(), gutter);
}

void PhotoGridPage::FitTiles()
{
    gridView->SetTileSize(Tile(), static_cast<int>(gutter / 2));
}

double PhotoGridPage::ItemWidth() const { return Tile().width(); }
double PhotoGridPage::ItemHeight() const { return Tile().height(); }

void PhotoGridPage::ShowList(PhotoList* list)
{
    shown = list;
    gridView->setModel(list);
    NetworkError->set_Model(list);
    SetModel(list ? new Network::DataModel::DataModelPageAdapter(*list) : nullptr);
    FitTiles();
}

void PhotoGridPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
}

} // namespace Quorbel
