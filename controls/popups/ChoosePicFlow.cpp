/*
 * Leads the user from a start strip to the chooser of one flow and hands that chooser the pipe for
 * its result. ShowFlow creates the popup, empties the destination pipe and shows the strip; the
 * first show event queues ChoosePicFlow_Loaded, which sets the size and, for a preset type, goes
 * on without a click. Editing answers through the caller's pipe, collages and drawing through
 * pipes with fixed names. Collage alone has a second step, grid or frame, made by swapping two
 * panels in place.
 */
#include "controls/popups/ChoosePicFlow.h"

#include "controls/popups/ChoosePicNew.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/PopupFrame.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace Quorbel {

namespace {
constexpr int StripHeight = 110;
// ResourceChooserPageType's value for collage frames.
constexpr int CollageFrameChooser = 2;
} // namespace

const IO::Pipe<IO::WFile>& ChoosePicFlow::OpenDrawPipe()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one pipe.
    static const IO::Pipe<IO::WFile> pipe(QStringLiteral("draw Result Pipe"));
    return pipe;
}

ChoosePicFlow* ChoosePicFlow::ShowFlow(const IO::Pipe<IO::WFile>& destination, ChooserType chooserType)
{
    auto* popup = new ChoosePicFlow(destination, chooserType);
    destination.Clear();
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Bottom, true);
    return popup;
}

// The caller's pipe is rebuilt from its name, so the popup does not depend on how long the caller
// keeps its own object.
ChoosePicFlow::ChoosePicFlow(const IO::Pipe<IO::WFile>& destination, ChooserType type)
    : DesinationPipeSingle(destination.Name()), collageCategoryPipe(CollageCategoryPipeName), chooserType(type),
      mainPanel(new QWidget), collagePanel(new QWidget), btnCollageFrame(new QPushButton(AppResources::gen_frame())),
      btnCollageGrid(new QPushButton(AppResources::button_grid())), btnBack(new QPushButton(AppResources::gen_back())),
      btnDraw(new QPushButton(AppResources::gen_draw())), btnCollage(new QPushButton(AppResources::gen_collage())),
      btnEdit(new QPushButton(AppResources::gen_edit()))
{
    setObjectName(QStringLiteral("ChoosePicFlow"));
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(mainPanel);
    layout->addWidget(collagePanel);
    auto* main = new QHBoxLayout(mainPanel);
    main->addWidget(btnEdit);
    main->addWidget(btnCollage);
    main->addWidget(btnDraw);
    auto* collage = new QHBoxLayout(collagePanel);
    collage->addWidget(btnCollageGrid);
    collage->addWidget(btnCollageFrame);
    collage->addWidget(btnBack);
    // One of the two panels is visible at a time, the main one first.
    collagePanel->setVisible(false);
    // The same faces as the home page's own create panel.
    for (const auto& [button, icon] : {std::pair{btnEdit, "edit-image"}, std::pair{btnCollage, "view-list-icons"},
                                       std::pair{btnDraw, "draw-brush"}, std::pair{btnCollageGrid, "view-grid"},
                                       std::pair{btnCollageFrame, "image-frame"}, std::pair{btnBack, "go-previous"}}) {
        ThemeIcon::Dress(*button, QString::fromLatin1(icon));
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(btnEdit, &QPushButton::clicked, this, &ChoosePicFlow::btnEdit_Click);
    connect(btnCollage, &QPushButton::clicked, this, &ChoosePicFlow::btnCollage_Click);
    connect(btnBack, &QPushButton::clicked, this, &ChoosePicFlow::btnBack_Click);
    connect(btnDraw, &QPushButton::clicked, this, &ChoosePicFlow::btnDraw_Click);
    connect(btnCollageGrid, &QPushButton::clicked, this, &ChoosePicFlow::btnCollageGrid_Click);
    connect(btnCollageFrame, &QPushButton::clicked, this, &ChoosePicFlow::btnCollageFrame_Click);
}

// Tells which pipe a flow answers through without starting the flow; None gives an empty string.
QString ChoosePicFlow::PipeNameFor(ChooserType flow) const
{
    switch (flow) {
    case ChooserType::Edit: return DesinationPipeSingle.Name();
    case ChooserType::Collage: return collageCategoryPipe.Name();
    case ChooserType::Draw: return OpenDrawPipe().Name();
    case ChooserType::None: break;
    }
    return {};
}

void ChoosePicFlow::PopupControl_VisibleBoundsChanged()
{
    // The strip spans the window.
    SetPopupSize({width(), StripHeight});
}

void ChoosePicFlow::showEvent(QShowEvent* event)
{
    PopupControl::showEvent(event);
    if (m_loaded)
        return;
    // A widget gets a show event each time it is shown; without the flag a preset type would open
    // its chooser again.
    m_loaded = true;
    // The zero timer waits for the event loop, because loading may close the popup, which should
    // not happen inside its own show event.
    QTimer::singleShot(0, this, &ChoosePicFlow::ChoosePicFlow_Loaded);
}

void ChoosePicFlow::ChoosePicFlow_Loaded()
{
    PopupControl_VisibleBoundsChanged();
    switch (chooserType) {
    case ChooserType::Edit:
        // The two flags keep the Quorbel button and turn the banners on; the collage grid below
        // passes false for both and so goes without banners.
        ChoosePicNew::ChooseSingleImage(DesinationPipeSingle, false, true);
        CloseAtOnce();
        break;
    // This preset keeps the strip open, since grid or frame is still to be picked.
    case ChooserType::Collage: OpenCollageChooser(); break;
    case ChooserType::Draw: OpenDrawChooser(); break;
    case ChooserType::None: break;
    }
}

void ChoosePicFlow::CloseAtOnce()
{
    // Set before Close so that it counts for this closing.
    closeWithoutAnimation = true;
    Close();
}

void ChoosePicFlow::btnEdit_Click()
{
    ChoosePicNew::ChooseSingleImage(DesinationPipeSingle, false, true);
    CloseAtOnce();
    AnalyticsLogger::Instance().FABItemClick(QStringLiteral("edit"));
}

void ChoosePicFlow::btnCollage_Click()
{
    OpenCollageChooser();
    AnalyticsLogger::Instance().FABItemClick(QStringLiteral("collage"));
}

void ChoosePicFlow::OpenCollageChooser()
{
    mainPanel->setVisible(false);
    collagePanel->setVisible(true);
}

void ChoosePicFlow::btnBack_Click()
{
    mainPanel->setVisible(true);
    collagePanel->setVisible(false);
}

void ChoosePicFlow::btnDraw_Click()
{
    OpenDrawChooser();
    AnalyticsLogger::Instance().FABItemClick(QStringLiteral("draw"));
}

void ChoosePicFlow::btnCollageGrid_Click()
{
    AnalyticsLogger::Instance().CollageItemClick(QStringLiteral("grid"));
    // The collage pipe carries std::any instead of a file, so both collage choices can answer
    // through it.
    ChoosePicNew::ChooseMultiImage(collageCategoryPipe, false, false);
    CloseAtOnce();
}

void ChoosePicFlow::btnCollageFrame_Click()
{
    // Pipes are found by name: the frame chooser writes into the same one.
    OpenInPopupFrame(FrameChooserPageType, {{QStringLiteral("ChooserType"), CollageFrameChooser},
                                            {QStringLiteral("ReturnValuePipe"), collageCategoryPipe.Name()}});
    AnalyticsLogger::Instance().CollageItemClick(QStringLiteral("frame"));
    CloseAtOnce();
}

void ChoosePicFlow::OpenDrawChooser()
{
    // The page receives only the pipe's name. The keys are plain strings, so a changed spelling
    // would still compile.
    OpenInPopupFrame(DrawPageType, {{QStringLiteral("DesinationPipe"), OpenDrawPipe().Name()}});
    CloseAtOnce();
}

void ChoosePicFlow::OpenInPopupFrame(const QString& pageType, const QVariantMap& parameter)
{
    auto* frame = new PopupFrame;
    frame->ShowOnRoot();
    // A page the program does not have leaves no empty frame behind.
    bool shown = false;
    // Navigate can fail by returning false or by throwing. Both leave shown false and close the
    // frame, and a std::exception ends here as a warning, so the caller can go on to close the
    // strip.
    try {
        shown = frame->Navigate(pageType, parameter);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
    if (!shown)
        frame->Close();
}

} // namespace Quorbel
