/*
 * Runs the collage page around myGrid, which holds the cells. LoadState takes the layout and
 * photos from the opener's pipe, sets the sliders and has the grid built; a grid collage then
 * reads the packaged layouts, so that another can be picked. CollageDetails is the layout on the
 * canvas and Photos is passed again on each rebuild. Changes of selection made here end in
 * CollagePointerRelease, which sets the cell commands, and changes of size end in FitCanvas. Save
 * renders the grid and writes the file and its sources to their pipes.
 */
#include "composition/collage/CollageEditor.h"
#include "composition/collage/CollageShapeItem.h"
#include "composition/collage/MyGrid.h"

#include "resources/Category.h"
#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "resources/EditionsDetailsManager.h"
#include "controls/colors/ColorsListControl.h"
#include "controls/panels/IPatternSource.h"
#include "controls/panels/PatternControl.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "editor/core/HandedOverPicture.h"
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "import/chooser/CollageFunctions.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/PageActions.h"
#include "shell/widgets/ThemeIcon.h"
#include "foundation/info/QuorbelConst.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QButtonGroup>
#include <QApplication>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Editor::Collage {
namespace {

constexpr double RadiusStart = 0;
// In slider units: the grid gets the border as a share of SliderMax, so 12 becomes 0.12, while the
// radius goes to it unscaled.
constexpr double BorderStart = 12;
constexpr double SliderMax = 100;
// The layout previews: units on the longer side, and the cells' outline.
constexpr double PreviewSize = 70;
constexpr double PreviewBorder = 3;

// The collage pages index the packaged categories by position as these aspects.
const QStringList AspectLabels = {QStringLiteral("1:1"), QStringLiteral("4:3"), QStringLiteral("3:4"),
                                  QStringLiteral("FB"), QStringLiteral("Lines")};

// One row that scrolls sideways. An itemSide of 0 serves a list of text without icons.
QListWidget* StripList(QWidget* parent, int itemSide)
{
    auto* list = new QListWidget(parent);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(itemSide, itemSide));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

CollageEditor::CollageEditor(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    EnableCommands(true);
}

CollageEditor::~CollageEditor() = default;

// Most signals are connected at the end, when the widgets their handlers use exist. Those of the
// sliders and the colour list wait for LoadState, which sets the start values.
void CollageEditor::InitializeComponent()
{
    const ToolPageLayout frame = ToolPageLayout::Build(*this);
    collage_close = frame.Close;
    collage_done = frame.Done;
    collage_shuffle = frame.AddToHeader(AppResources::collage_shuffle());
    ThemeIcon::Dress(*collage_shuffle, QStringLiteral("media-playlist-shuffle"));
    collage_shuffle->setObjectName(QStringLiteral("collage_shuffle"));

    canvas = new Platform::ToolCanvas(frame.Root);
    canvas->setObjectName(QStringLiteral("collageCanvas"));
    canvas->setMinimumSize(200, 200);
    myGrid = new MyGrid;
    // The scene owns the item from here on, so myGrid is not deleted by this class.
    canvas->Scene()->addItem(myGrid);
    adSections = new SideAdSections(frame, canvas, *this);

    auto* commands = new QHBoxLayout;
    border1 = new QPushButton(AppResources::gen_layout(), frame.Root);
    border1->setObjectName(QStringLiteral("border1"));
    collage_rotate = new QPushButton(AppResources::gen_rotate(), frame.Root);
    collage_mirror = new QPushButton(AppResources::effect_mirror_with_angle(), frame.Root);
    collage_delete = new QPushButton(AppResources::gen_delete(), frame.Root);
    border = new QPushButton(AppResources::gen_border(), frame.Root);
    ColorRadioButton = new QPushButton(AppResources::gen_color(), frame.Root);
    pattern = new QPushButton(AppResources::category_pattern(), frame.Root);
    pattern->setObjectName(QStringLiteral("pattern"));
    for (QPushButton* button :
         {border1, border, ColorRadioButton, pattern, collage_rotate, collage_mirror, collage_delete})
        commands->addWidget(button);
    // The three panels' switches show which panel is open: the one pressed
    // stays checked until another is.
    auto* panels = new QButtonGroup(this);
    for (QPushButton* button : {border1, border, ColorRadioButton, pattern}) {
        button->setCheckable(true);
        panels->addButton(button);
    }
    ThemeIcon::Dress(*border1, QStringLiteral("view-grid"));
    ThemeIcon::Dress(*border, QStringLiteral("bordertool"));
    ThemeIcon::Dress(*ColorRadioButton, QStringLiteral("color-management"));
    ThemeIcon::Dress(*pattern, QStringLiteral("preferences-desktop-wallpaper"));
    ThemeIcon::Dress(*collage_rotate, QStringLiteral("object-rotate-right"));
    ThemeIcon::Dress(*collage_mirror, QStringLiteral("object-flip-horizontal"));
    PageActions::Delete(*collage_delete);
    frame.Column->addLayout(commands);

    settingsGrid = new QWidget(frame.Root);
    auto* settings = new QVBoxLayout(settingsGrid);
    settings->setContentsMargins(0, 0, 0, 0);
    LayoutPanel = new QWidget(settingsGrid);
    auto* layouts = new QVBoxLayout(LayoutPanel);
    layouts->setContentsMargins(0, 0, 0, 0);
    collagecategoryView = StripList(LayoutPanel, 0);
    collagecategoryView->setObjectName(QStringLiteral("collagecategoryView"));
    collagecategoryView->setSpacing(6);
    // Two text lines and 12 pixels: a font height of 16 gives 44.
    collagecategoryView->setFixedHeight(collagecategoryView->fontMetrics().height() * 2 + 12);
    // The icon box in pixels: preview units times the scale the previews are drawn at, so 70 units
    // at a scale of 2 take 140 pixels.
    const int previewPixels = static_cast<int>(PreviewSize * Controls::CollageFunctions::PreviewScale);
    collageListView = StripList(LayoutPanel, previewPixels);
    collageListView->setObjectName(QStringLiteral("collageListView"));
    collageListView->setFixedHeight(previewPixels + 24);
    layouts->addWidget(collagecategoryView);
    layouts->addWidget(collageListView);
    SliderPanel = new QWidget(settingsGrid);
    auto* sliders = new QHBoxLayout(SliderPanel);
    RadiusSlider = new Controls::SliderControl(SliderPanel);
    BorderSlider = new Controls::SliderControl(SliderPanel);
    sliders->addWidget(RadiusSlider);
    sliders->addWidget(BorderSlider);
    ColorList = new Controls::ColorsListControl(settingsGrid);
    // Both names stand for the same widget, so showing or hiding ColorPanel acts on the colour
    // list.
    ColorPanel = ColorList;
    PatternList = new QWidget(settingsGrid);
    auto* patterns = new QHBoxLayout(PatternList);
    patterns->setContentsMargins(0, 0, 0, 0);
    // Without a source a label fills the panel and no PatternControl is made, which is why other
    // methods test backList before using it.
    if (auto source = Controls::IPatternSource::Current()) {
        backList = new Controls::PatternControl(std::move(source), PatternList);
        // One row of thumbnails: the canvas keeps the rest of the page.
        backList->setFixedHeight(96);
        patterns->addWidget(backList, 1);
        connect(backList, &Controls::PatternControl::PatternChanged, this, &CollageEditor::ShowResult);
    } else {
        patterns->addWidget(new QLabel(AppResources::patterns_none_installed(), PatternList));
    }
    settings->addWidget(LayoutPanel);
    settings->addWidget(SliderPanel);
    settings->addWidget(ColorList);
    settings->addWidget(PatternList);
    frame.Column->addWidget(settingsGrid);
    // Leaves one of the four panels visible from the start. If the packaged layouts cannot be
    // read, a grid collage stays on this one.
    onClickBorder();

    connect(collage_done, &QPushButton::clicked, this, [this] { done_Click(collage_done); });
    connect(collage_close, &QPushButton::clicked, this, &CollageEditor::close_Click);
    connect(collage_shuffle, &QPushButton::clicked, this, &CollageEditor::collage_shuffle_Click);
    connect(collage_delete, &QPushButton::clicked, this, &CollageEditor::collage_delete_Click);
    connect(collage_rotate, &QPushButton::clicked, this, [this] { myGrid->Rotate(); });
    connect(collage_mirror, &QPushButton::clicked, this, [this] { myGrid->Mirror(); });
    connect(border1, &QPushButton::clicked, this, &CollageEditor::onClickLayout);
    connect(border, &QPushButton::clicked, this, &CollageEditor::onClickBorder);
    // currentRowChanged also fires when code changes the row, not just on a tap. Code that fills
    // these lists or sets their row therefore blocks their signals.
    connect(collagecategoryView, &QListWidget::currentRowChanged, this,
            &CollageEditor::collagecategoryView_SelectionChanged);
    connect(collageListView, &QListWidget::currentRowChanged, this, &CollageEditor::ListView_ItemClick_1);
    connect(ColorRadioButton, &QPushButton::clicked, this, &CollageEditor::onClickColor);
    connect(pattern, &QPushButton::clicked, this, &CollageEditor::onClickPattern);
    // A new layout can have other proportions, so the scale is worked out again after each build.
    connect(myGrid, &MyGrid::Built, this, &CollageEditor::FitCanvas);
    // The canvas also changes size when the settings panels switch.
    canvas->viewport()->installEventFilter(this);
    connect(myGrid, &MyGrid::GestureEnded, this, &CollageEditor::CollagePointerRelease);
    // A photo chosen for an empty cell selects it: the cell commands follow.
    myGrid->CollagePointerReleaseAction = [this] { CollagePointerRelease(); };
}

void CollageEditor::EnableCommands(bool enabled)
{
    // The rotate, mirror and delete buttons are left out, because they follow the selected cell
    // through CollagePointerRelease.
    for (QPushButton* button : {collage_close, collage_shuffle, collage_done})
        button->setEnabled(enabled);
}

void CollageEditor::LoadState(LoadStateEventArgs& e)
{
    // Reads and sets the flag in one step: a later call finds true and leaves the collage as the
    // user has it. Save sets it back to false after success, so that the next call loads anew.
    if (std::exchange(m_isnotfirst, true))
        return;
    collage_shuffle->setEnabled(true);
    const QVariantMap parameters = GetStateDictionary(e);
    // The layout and the photos are no plain values: they come through the
    // pipe the opener names, so that the page state stays savable.
    const QString pipeName = parameters.value(QStringLiteral("CollageCategoryArgs")).toString();
    if (!pipeName.isEmpty()) {
        const IO::Pipe<Resources::DetailArgsPtr> pipe(pipeName);
        if (!pipe.IsEmpty()) {
            // The local pointer keeps the arguments in use after the pipe has been cleared. If
            // nothing arrives, CollageDetails stays as it was, and without a layout no cells are
            // built below.
            const Resources::DetailArgsPtr args = pipe.Read();
            pipe.Clear();
            if (args) {
                CollageDetails = args->Item;
                if (args->CollageImageSource)
                    Photos = *args->CollageImageSource;
            }
        }
    }
    // When the opener does not say, IsGrid keeps the value it already has.
    if (parameters.contains(QStringLiteral("IsGrid")))
        IsGrid = parameters.value(QStringLiteral("IsGrid")).toBool();

    RadiusSlider->SetTitle(AppResources::txt_radius());
    BorderSlider->SetTitle(AppResources::gen_border());
    connect(RadiusSlider->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { myGrid->SetRadius(value); });
    connect(BorderSlider->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { myGrid->SetDistance(value / SliderMax); });
    // The range is set before the start values, so that 12 is given to a slider that already runs
    // from 0 to 100.
    for (Controls::SliderControl* slider : {RadiusSlider, BorderSlider}) {
        slider->PropsSlider->SetMinimum(0);
        slider->PropsSlider->SetMaximum(SliderMax);
    }
    RadiusSlider->PropsSlider->SetValue(RadiusStart);
    BorderSlider->PropsSlider->SetValue(BorderStart);
    // Passed on directly as well, so the grid gets the start values whether or not SetValue
    // reported a change.
    myGrid->SetRadius(RadiusSlider->PropsSlider->Value());
    myGrid->SetDistance(BorderSlider->PropsSlider->Value() / SliderMax);
    connect(ColorList, &Controls::ColorsListControl::ColorChanged, this,
            [this](ColorPicker::Color color) { ChangeColor(color.ToQColor()); });

    // The grid is given the address of this page's own list, not a copy, so Photos must stay where
    // it is for as long as the grid may use it.
    myGrid->PagePhotos = &Photos;
    if (CollageDetails) {
        std::optional<IO::WFile> frame;
        // A frame picture goes along only for a collage that is no grid, and only when the source
        // file has a path. Otherwise Create gets none.
        if (!IsGrid && !SourceImageFile.FilePath().isEmpty())
            frame = SourceImageFile;
        // Create comes before AutoInit, which puts the photos into the cells it made.
        myGrid->Create(CollageDetails, IsGrid, Photos, frame);
        // The cells open with the chosen photos in them.
        if (IsGrid)
            myGrid->AutoInit(Photos);
    }
    ChangeColor(Qt::white);
    // Brings the cell commands in line with the selection before the page is used.
    CollagePointerRelease();
    settingsGrid->setVisible(IsGrid);
    border->setVisible(IsGrid);
    border1->setVisible(IsGrid);
    // The settings panels are a grid collage's: a frame covers the background.
    ColorRadioButton->setVisible(IsGrid);
    pattern->setVisible(IsGrid);
    if (IsGrid)
        FireAndForget(CollageEditor_Loaded());
}

QCoro::Task<void> CollageEditor::CollageEditor_Loaded()
{
    // Qt clears this pointer when the page is destroyed, so the check after the await touches no
    // member of a page that may be gone.
    const QPointer<CollageEditor> self = this;
    auto reading = Resources::EditionsDetailsManager::Instance().GetCustomCollages();
    const std::optional<Resources::Categories> categories = co_await reading;
    // Without the packaged layouts the collage opened by LoadState stays usable; just the choice
    // of another is missing.
    if (!self || !categories)
        co_return;
    ListCollageCategoryes = *categories;
    // Names by position, as the photo chooser gives them, so that the layout
    // it handed over is found again here.
    std::optional<std::pair<int, int>> opened;
    for (qsizetype c = 0; c < ListCollageCategoryes.size(); ++c) {
        Resources::Category& category = *ListCollageCategoryes[c];
        // The labels repeat after five: the category at position 5 is called "1:1" again.
        category.name = AspectLabels[c % AspectLabels.size()];
        for (qsizetype i = 0; i < category.items.size(); ++i) {
            // Item 3 of category 2 is named "2-3"; if CollageDetails has that name, opened becomes
            // {2, 3}. The first match counts, but the loop goes on, because the remaining items
            // need their names too.
            category.items[i]->name = QStringLiteral("%1-%2").arg(c).arg(i);
            if (!opened && CollageDetails && category.items[i]->name == CollageDetails->name)
                opened = {static_cast<int>(c), static_cast<int>(i)};
        }
    }
    {
        // Blocked, since a change of row would run collagecategoryView_SelectionChanged and draw
        // previews while the list is half filled. The inner scope ends the block right after
        // filling.
        const QSignalBlocker blocker(collagecategoryView);
        collagecategoryView->clear();
        for (const auto& category : std::as_const(ListCollageCategoryes))
            collagecategoryView->addItem(category->name);
    }
    // The swap of pointers matters because ShowLayouts and ListView_ItemClick_1 compare layouts by
    // address, not by name. With it the open layout is marked in the list, and picking it does not
    // rebuild the canvas.
    if (opened) {
        // The canvas already shows this layout with the photos: the list's
        // copy of it stands for it from now on, without a rebuild.
        CollageDetails = ListCollageCategoryes[opened->first]->items[opened->second];
        const QSignalBlocker blocker(collagecategoryView);
        collagecategoryView->setCurrentRow(opened->first);
        ListCollageDetails = ListCollageCategoryes[opened->first]->items;
    } else if (!ListCollageCategoryes.isEmpty()) {
        // With no match the first category's layouts are offered, but the layout on the canvas is
        // left alone.
        ListCollageDetails = ListCollageCategoryes.first()->items;
    }
    ShowLayouts();
    // Has to follow ShowLayouts, which empties the list and with it the current row.
    if (opened) {
        const QSignalBlocker blocker(collageListView);
        collageListView->setCurrentRow(opened->second);
        collageListView->scrollToItem(collageListView->currentItem(), QAbstractItemView::PositionAtTop);
    }
    onClickLayout();
}

// Draws a preview of each listed layout with the user's photos in it. Nothing is awaited, so the
// images are ready when ShowLayouts reads them right after.
void CollageEditor::SetImagesForCollageDetails()
{
    if (ListCollageDetails.isEmpty())
        return;
    QList<QImage> brushes;
    for (const Resources::CollageImageItem& photo : std::as_const(Photos))
        brushes.append(photo.Canvas);
    for (const auto& layout : std::as_const(ListCollageDetails))
        layout->set_CollageImage(
            Controls::CollageFunctions::CrateIconSourceAsync(nullptr, *layout, PreviewSize, PreviewBorder, brushes, false));
}

void CollageEditor::ShowLayouts()
{
    SetImagesForCollageDetails();
    // Refilling must not count as a pick: an unblocked change of row would reach
    // ListView_ItemClick_1, which can rebuild the canvas.
    const QSignalBlocker blocker(collageListView);
    collageListView->clear();
    for (const auto& layout : std::as_const(ListCollageDetails)) {
        // Passing the list as parent appends the item at once, so the count used for the spoken
        // name already includes it and the first layout is number 1.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(layout->CollageImage())), QString(), collageListView);
        item->setToolTip(layout->name);
        // The tile shows the layout alone: a screen reader says which it is.
        item->setData(Qt::AccessibleTextRole,
                      NumberedName(AppResources::gen_collage(), collageListView->count()));
        // Marks the open layout without making it the current row, so it shows again when the user
        // returns to its category.
        item->setSelected(layout == CollageDetails);
    }
}

// A row of -1, when no category is current, keeps the layouts listed before and draws them again.
void CollageEditor::collagecategoryView_SelectionChanged(int row)
{
    if (row >= 0 && row < ListCollageCategoryes.size())
        ListCollageDetails = ListCollageCategoryes[row]->items;
    ShowLayouts();
}

void CollageEditor::ListView_ItemClick_1(int row)
{
    // Besides rows out of range, this stops a pick of the layout already open, which would
    // otherwise rebuild the cells and fill them from Photos again.
    if (row < 0 || row >= ListCollageDetails.size() || ListCollageDetails[row] == CollageDetails)
        return;
    CollageDetails = ListCollageDetails[row];
    // The fixed true and the missing frame fit here because the list is filled for grid collages
    // alone.
    myGrid->Create(CollageDetails, true, Photos, std::nullopt);
    myGrid->AutoInit(Photos);
    CollagePointerRelease();
}

void CollageEditor::OnActivate()
{
    EditorComponent::OnActivate();
    FireAndForget(myGrid->onActivate());
}

// Watches the viewport without taking its events: they go on to the base class. A tap beside the
// collage needs a left press and a release that are both outside it and close together, so a drag
// that starts or ends on the collage does not clear the selection.
bool CollageEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas->viewport()) {
        if (event->type() == QEvent::Resize)
            FitCanvas();
        // A tap on the area around the collage ends the cell selection.
        const auto besideCollage = [this](const QMouseEvent& mouse) {
            // The grid is moved and scaled by FitCanvas, so the point goes from the viewport to
            // the scene and then into the grid's own coordinates, the ones boundingRect uses.
            const QPointF p = myGrid->mapFromScene(canvas->mapToScene(mouse.position().toPoint()));
            return !myGrid->boundingRect().contains(p);
        };
        if (event->type() == QEvent::MouseButtonPress) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            m_tapBeside = mouse.button() == Qt::LeftButton && besideCollage(mouse);
            m_tapStart = mouse.position();
        } else if (event->type() == QEvent::MouseButtonRelease && std::exchange(m_tapBeside, false)) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            // Strictly less than the drag distance: where that is 10 pixels, a release 4 away is a
            // tap and one 10 away is not.
            if (QLineF(m_tapStart, mouse.position()).length() < QApplication::startDragDistance() &&
                besideCollage(mouse))
                Rectangle_Tapped();
        }
    }
    return EditorComponent::eventFilter(watched, event);
}

void CollageEditor::Rectangle_Tapped()
{
    myGrid->SetSelectedControl(nullptr);
    CollagePointerRelease();
}

void CollageEditor::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    FitCanvas();
}

// Scales the grid to fit the viewport whole and centres it. With an area of 800 by 600 and a grid
// of 1000 by 500 the scale is the smaller of 0.8 and 1.2; the grid then covers 800 by 400 and sits
// at (0, 100).
void CollageEditor::FitCanvas()
{
    const QSizeF area = canvas->viewport()->size();
    // Before the page is laid out or the grid is built a side can be zero, and the divisions below
    // need both.
    if (area.isEmpty() || myGrid->Width() <= 0 || myGrid->Height() <= 0)
        return;
    const double scale = std::min(area.width() / myGrid->Width(), area.height() / myGrid->Height());
    myGrid->setScale(scale);
    myGrid->setPos((area.width() - myGrid->Width() * scale) / 2, (area.height() - myGrid->Height() * scale) / 2);
}

void CollageEditor::onClickLayout()
{
    // Checked by code too, because CollageEditor_Loaded opens this panel without a click. The
    // button group then unchecks the button that was pressed before.
    border1->setChecked(true);
    LayoutPanel->setVisible(true);
    SliderPanel->setVisible(false);
    ColorPanel->setVisible(false);
    PatternList->setVisible(false);
}

void CollageEditor::onClickBorder()
{
    border->setChecked(true);
    SliderPanel->setVisible(true);
    LayoutPanel->setVisible(false);
    ColorPanel->setVisible(false);
    PatternList->setVisible(false);
}

void CollageEditor::onClickColor()
{
    ColorRadioButton->setChecked(true);
    ColorPanel->setVisible(true);
    LayoutPanel->setVisible(false);
    SliderPanel->setVisible(false);
    PatternList->setVisible(false);
}

void CollageEditor::onClickPattern()
{
    pattern->setChecked(true);
    // The patterns are asked for when the panel is opened, not when the page is built.
    if (backList)
        backList->InitPatterns();
    PatternList->setVisible(true);
    LayoutPanel->setVisible(false);
    SliderPanel->setVisible(false);
    ColorPanel->setVisible(false);
}

void CollageEditor::ShowResult(const QString& file)
{
    // An empty name means no pattern and returns the background to white, not to a colour picked
    // earlier.
    if (file.isEmpty()) {
        myGrid->SetBackground(Qt::white);
        return;
    }
    // Read before the background is touched, so that a file that fails to load changes nothing.
    QImage picture(file);
    if (picture.isNull()) {
        // The background the user had stays; the pattern is said to be unreadable.
        ToolPageMessage::ShowCorruptedFile();
        return;
    }
    // White first, so that the pattern does not lie over a colour picked earlier.
    myGrid->SetBackground(Qt::white);
    myGrid->SetBackgroundPicture(std::move(picture));
}

void CollageEditor::ChangeColor(QColor color)
{
    myGrid->SetBackground(color);
}

void CollageEditor::collage_shuffle_Click()
{
    myGrid->Shuffle();
    CollagePointerRelease();
}

void CollageEditor::collage_delete_Click()
{
    myGrid->Delete();
    // The selected cell may have changed with the delete, so the commands are set again.
    CollagePointerRelease();
}

// Asks the grid for the selection each time instead of keeping a copy, so it can be called after
// any change and as often as needed.
void CollageEditor::CollagePointerRelease()
{
    // The edge handles show with a selected cell, beside its command row.
    const bool selected = myGrid->SelectedControl() != nullptr;
    // A collage that is no grid still gets its cell commands, but no edge handles.
    if (IsGrid)
        myGrid->SetDefVis(selected);
    for (QPushButton* button : {collage_rotate, collage_mirror, collage_delete})
        button->setEnabled(selected);
}

// Renders, saves and hands over the collage, and answers whether that worked. The pipes are
// written after the file has been saved, so a failed save gives their readers nothing.
QCoro::Task<bool> CollageEditor::Save()
{
    if (backList)
        backList->CancelLoading();
    // Keeps a second Done, a shuffle or a close from starting while the file is written. Here the
    // buttons are enabled again on failure alone.
    EnableCommands(false);
    const QPointer<CollageEditor> self = this;
    try {
        // The output size follows the grid's proportions: a grid of 1000 by 500 asks for a ratio
        // of 2.
        const QSize size = QuorbelConst::ImageMaxSize(myGrid->Width() / myGrid->Height(), false);
        QImage output = myGrid->Render(size);
        // Picture and sources are both taken before the await, so they describe the same collage
        // even if the page changes while the file is being saved.
        const QString sources = myGrid->GetSources();
        auto saving = SaveToTempPngAsync(output);
        const IO::WFile file = co_await saving;
        // If the page was destroyed during the save, neither pipe is written, since both are
        // reached through it.
        if (!self)
            co_return false;
        // The editor this goes to shows the collage as rendered, not decoded
        // again from the file.
        HandedOverPicture::Hold(file, std::move(output));
        if (DestinationPipe)
            DestinationPipe->Write(file);
        // Written with or without a DestinationPipe.
        ImageSourcesPipe().Write(sources);
        m_isnotfirst = false;
        co_return true;
    } catch (const std::exception&) {
        // An error that arrives after the page is gone is dropped: no buttons are left to enable.
        if (!self)
            co_return false;
    }
    // A failed Done leaves the collage to try again or to close.
    ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    EnableCommands(true);
    co_return false;
}

} // namespace Quorbel::Editor::Collage
