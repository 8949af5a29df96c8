/*
 * Builds a frame with two rows of buttons, one row shown at a time, and keeps its state in two
 * function-level statics instead of in members. SetOpen and the two Show methods write a static
 * together with the visibility it stands for. The constructor reads both back, so a panel made
 * later in the same run comes up as the last one was left.
 */
#include "home/page/HomeChooserPanel.h"

#include "platform/ui/ScreenNames.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace Quorbel {

namespace {

// The parent must already have a layout, since the button is added through it; the fallback text
// serves when the key yields no string.
QPushButton* PanelButton(const char* key, const char* fallback, QWidget* parent)
{
    auto* const button = new QPushButton(
        AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback)), parent);
    button->setMinimumSize(96, 40);
    parent->layout()->addWidget(button);
    return button;
}

// The panel's state of this run.
bool& WasOpen()
{
    static bool open = false;
    return open;
}

bool& WasOnCollagePage()
{
    static bool collage = false;
    return collage;
}

} // namespace

HomeChooserPanel::HomeChooserPanel(QWidget* parent)
    : QFrame(parent), MainPanel(new QWidget(this)), CollagePanel(new QWidget(this))
{
    setObjectName(QStringLiteral("ChooserPanel"));
    // A screen reader names the panel by the button that opens it; the walks
    // that drive the program through the accessibility tree learn that it is
    // open by its type's name, its accessible description, as they know
    // pages and popups.
    setAccessibleName(AppResources::gen_create());
    setAccessibleDescription(Platform::ScreenNames::TypeOf(*this));
    setFrameShape(QFrame::StyledPanel);
    auto* const layout = new QHBoxLayout(this);
    layout->addWidget(MainPanel);
    layout->addWidget(CollagePanel);
    // These layouts attach themselves to their widgets and must exist before the first PanelButton
    // call below.
    new QHBoxLayout(MainPanel);
    new QHBoxLayout(CollagePanel);
    btnEdit = PanelButton("gen_edit", "Edit", MainPanel);
    btnCollage = PanelButton("gen_collage", "Collage", MainPanel);
    btnDraw = PanelButton("gen_draw", "Draw", MainPanel);
    btnCollageFrame = PanelButton("collage_frame_text", "Frame", CollagePanel);
    btnCollageGrid = PanelButton("collage_grid_text", "Grid", CollagePanel);
    btnBack = PanelButton("gen_back", "Back", CollagePanel);
    ThemeIcon::Dress(*btnEdit, QStringLiteral("edit-image"));
    ThemeIcon::Dress(*btnCollage, QStringLiteral("view-list-icons"));
    ThemeIcon::Dress(*btnDraw, QStringLiteral("draw-brush"));
    ThemeIcon::Dress(*btnCollageFrame, QStringLiteral("image-frame"));
    ThemeIcon::Dress(*btnCollageGrid, QStringLiteral("view-grid"));
    ThemeIcon::Dress(*btnBack, QStringLiteral("go-previous"));
    if (WasOnCollagePage())
        ShowCollagePanel();
    else
        ShowMainPanel();
    // An explicit hide also keeps a closed panel hidden when its parent is shown.
    setVisible(WasOpen());
}

void HomeChooserPanel::SetOpen(bool open)
{
    // The page flag stays untouched, so a panel closed on its collage page reopens there.
    WasOpen() = open;
    setVisible(open);
}

bool HomeChooserPanel::IsCollagePanelShown() const
{
    // isHidden reads the page's own flag, so the answer holds even while the whole panel is
    // closed; isVisible would then give false.
    return !CollagePanel->isHidden();
}

void HomeChooserPanel::ShowMainPanel()
{
    WasOnCollagePage() = false;
    MainPanel->setVisible(true);
    CollagePanel->setVisible(false);
}

void HomeChooserPanel::ShowCollagePanel()
{
    WasOnCollagePage() = true;
    MainPanel->setVisible(false);
    CollagePanel->setVisible(true);
}

} // namespace Quorbel
