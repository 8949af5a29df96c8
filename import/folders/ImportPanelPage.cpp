/*
 * Builds the shared frame of the import panels and routes each way of closing them through one
 * handler. A press on the page is tested against the panel, and one outside it ends in
 * CloseButton_OnClick, which cancels cts before going back. A resize runs LayoutRoot_SizeChanged,
 * which places the hand-positioned widgets and then lets the derived page size its tiles through
 * SizeTiles.
 */
#include "import/folders/ImportPanelPage.h"

#include "shell/window/AppModel.h"
#include "shell/widgets/GoToTopButton.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Import {

ImportPanelPage::ImportPanelPage(QWidget* parent)
    : BasePage(parent), mainPanel(new QWidget), CloseButton(new QPushButton), HeaderBtn(new QPushButton),
      BtnBorder(new GoToTopButton), m_layout(new QVBoxLayout(mainPanel))
{
    mainPanel->setObjectName(QStringLiteral("mainPanel"));
    auto* header = new QHBoxLayout;
    HeaderBtn->setObjectName(QStringLiteral("HeaderBtn"));
    HeaderBtn->setFlat(true);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("×"));
    header->addWidget(HeaderBtn, 1);
    header->addWidget(CloseButton);
    m_layout->addLayout(header);
    // The button is a child of the panel but in no layout, so LayoutRoot_SizeChanged has to place
    // it after every resize.
    BtnBorder->setParent(mainPanel);
    BtnBorder->setVisible(false);
    SetPageContent(mainPanel);
    connect(CloseButton, &QPushButton::clicked, this, &ImportPanelPage::CloseButton_OnClick);
    connect(BtnBorder, &GoToTopButton::OnGototopCLicked, this, &ImportPanelPage::BtnBorder_OnGototopCLicked);
}

ImportPanelPage::~ImportPanelPage()
{
    // Covers a page destroyed without its close handler having run: work that holds a token from
    // cts is still told to stop.
    cts.Cancel();
}

// Each branch takes 4 pixels per column plus 4 more off the width. The bounds are exclusive: 479
// gives (479 - 16) / 3, about 154, while 480 moves to four columns and gives (480 - 20) / 4 = 115.
// A width of zero or less gets 280 instead of a negative side.
double ImportPanelPage::ItemSizeFor(double w)
{
    if (w <= 0)
        return 280;
    if (w < 480)
        return (w - 16) / 3;
    if (w < 640)
        return (w - 20) / 4;
    if (w < 820)
        return (w - 24) / 5;
    if (w < 1060)
        return (w - 28) / 6;
    return (w - 32) / 7;
}

void ImportPanelPage::CloseButton_OnClick()
{
    cts.Cancel();
    GetNavigationHelper()->GoBack();
}

void ImportPanelPage::mousePressEvent(QMouseEvent* event)
{
    LayoutRoot_Tapped(event->position().toPoint());
    event->accept();
}

void ImportPanelPage::LayoutRoot_Tapped(const QPoint& pagePosition)
{
    // The position is in page coordinates and rect() in the panel's own, so it is mapped before
    // the test.
    if (mainPanel->rect().contains(mainPanel->mapFrom(this, pagePosition)))
        return;
    CloseButton_OnClick();
}

void ImportPanelPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    LayoutRoot_SizeChanged();
}

void ImportPanelPage::LayoutRoot_SizeChanged()
{
    // IsInitialized is tested first so that CurrentModel is not asked for before it exists; until
    // then the page counts as a desktop one.
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    // The panel may take the window's bounds but never more than the page
    // has room for, so its close button and grid stay reachable.
    if (!phone)
        mainPanel->setMaximumSize(window()->size());
    PanelIndicator()->setGeometry(mainPanel->rect());
    const QSize button = BtnBorder->sizeHint();
    BtnBorder->setGeometry(mainPanel->width() - button.width() - 16, mainPanel->height() - button.height() - 16,
                           button.width(), button.height());
    // Tiles get their side before the signal, so a listener to ItemSize finds them already
    // resized.
    SizeTiles();
    emit PropertyChanged(QStringLiteral("ItemSize"));
}

void ImportPanelPage::SetGoToTopButtonState(bool visible)
{
    BtnBorder->setVisible(visible);
    // Siblings added to the panel after the button are stacked above it and would cover it.
    if (visible)
        BtnBorder->raise();
}

void ImportPanelPage::BtnBorder_OnGototopCLicked()
{
    BtnTop_Click();
}

} // namespace Quorbel::Import
