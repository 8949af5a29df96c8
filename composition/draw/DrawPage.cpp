/*
 * Runs the drawing page: sets up the canvas and its stack of layers, turns mouse input into brush
 * strokes, zooms and pans the view, and writes the finished picture out as a PNG. Loading comes
 * first and in order: LoadAsync settles the canvas size and builds the presenter, context and
 * engine, SetUp lays the layers, and only then does m_ready let strokes, refits and saving
 * through. A stroke in draw mode is painted on a separate layer, m_mainLayer, and merged into the
 * selected layer on release, while erasing works on the selected layer directly. The page's layers
 * are kept top first in m_layers and added to the engine bottom first, so row numbers and engine
 * positions run opposite ways. The canvas size lives in DrawConstants, outside the page, and a
 * width of 0 there means that no size has been chosen yet.
 */
#include "composition/draw/DrawPage.h"

#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "composition/draw/DrawLayer.h"
#include "composition/draw/MultyLayerControl.h"
#include "composition/draw/brush/BrushSelectControl.h"
#include "composition/draw/brush/DrawBrush.h"
#include "resources/DrawConstants.h"
#include "controls/colors/ColorPickerDialog.h"
#include "core/async/FireAndForget.h"
#include "core/imaging/WriteableBitmap.h"
#include "core/net/PackageAddress.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/PatterFillBrush.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/widgets/InPlacePress.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QFile>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcDrawPageCaught, "quorbel.composition.draw")
} // namespace

namespace Quorbel::Draw {

namespace {

using Extension::Attibute::IRuntimeMembers;
using Extension::Attibute::MemberInfo;
using Resources::DrawConstants;

// Keys of the map that DrawnLayersState writes and RestoreDrawnLayers reads back. The layers sit
// in the same map under "0", "1", "2" and so on, so a key added here must not be a plain number.
const QString WidthKey = QStringLiteral("width");
const QString HeightKey = QStringLiteral("height");
const QString SelectedKey = QStringLiteral("selected");
const QString NotKeptKey = QStringLiteral("notKept");
const QString FileKey = QStringLiteral("file");
const QString VisibleKey = QStringLiteral("visible");
const QString FirstKey = QStringLiteral("first");

// Cuts the fractions off, so 640.9 by 480.2 becomes 640 by 480. Textures, the export target and
// the size check on restored layers all go through this one function and therefore agree to the
// pixel.
QSize CanvasPixels()
{
    return QSize(static_cast<int>(DrawConstants::CanvasSize.width()),
                 static_cast<int>(DrawConstants::CanvasSize.height()));
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template<typename B>
B* Named(B* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Builds the widgets and their connections only. The drawing context and the engine do not exist
// until LoadAsync has run, so handlers that can fire before then have to check m_ready or the
// pointer they use.
DrawPage::DrawPage(QWidget* parent) : EditorComponent(parent)
{
    setObjectName(QStringLiteral("DrawPage"));
    // Nothing to lose until the user paints.
    SetIsChange(false);
    rootGrid = new QWidget(this);
    topAppBarPanel = new QWidget(rootGrid);
    bottomAppBarPanel = new QWidget(rootGrid);
    DrawingPanelGrid = new Platform::ToolCanvas(rootGrid);
    DrawingPanelGrid->setObjectName(QStringLiteral("DrawingPanelGrid"));
    DrawingCanvas = new LumetraC::SwapChainPanel();
    DrawingCanvas->setObjectName(QStringLiteral("DrawingCanvas"));
    LayerControl = new MultyLayerControl(rootGrid);
    LayerControl->setFixedWidth(260);

    CloseButton = Named(new QPushButton(AppResources::gen_close(), topAppBarPanel), "CloseButton");
    Done_btn = Named(new QPushButton(AppResources::gen_done(), topAppBarPanel), "Done_btn");
    auto* top = new QHBoxLayout(topAppBarPanel);
    top->addWidget(CloseButton);
    top->addStretch(1);
    top->addWidget(Done_btn);

    NormalDrawButton = Named(new QRadioButton(AppResources::gen_draw(), bottomAppBarPanel), "NormalDrawButton");
    ClearDrawButton = Named(new QRadioButton(AppResources::gen_erase(), bottomAppBarPanel), "ClearDrawButton");
    PickColorButton = Named(new QPushButton(AppResources::gen_color(), bottomAppBarPanel), "PickColorButton");
    SelectBrushButton = Named(new QPushButton(AppResources::gen_brush(), bottomAppBarPanel), "SelectBrushButton");
    ClearLayerButton = Named(new QPushButton(AppResources::draw_clear_layer(), bottomAppBarPanel), "ClearLayerButton");
    LayersToggle = Named(new QToolButton(bottomAppBarPanel), "LayersToggle");
    LayersToggle->setText(AppResources::gen_layers());
    LayersToggle->setCheckable(true);
    LayersToggle->setChecked(true);
    // The name matters beyond lookup: the style sheet in ShowBrushColor selects the frame as
    // QFrame#FillRect, so the frame has to be named before that is called.
    FillRect = Named(new QFrame(bottomAppBarPanel), "FillRect");
    FillRect->setFixedSize(24, 24);
    ShowBrushColor();
    ThemeIcon::Dress(*PickColorButton, QStringLiteral("color-management"));
    ThemeIcon::Dress(*ClearLayerButton, QStringLiteral("edit-clear"));
    ThemeIcon::Dress(*LayersToggle, QStringLiteral("layer-visible-on"));
    auto* bottom = new QHBoxLayout(bottomAppBarPanel);
    bottom->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{NormalDrawButton, ClearDrawButton, PickColorButton, FillRect,
                                                      SelectBrushButton, ClearLayerButton, LayersToggle})
        bottom->addWidget(w);
    bottom->addStretch(1);

    auto* middle = new QHBoxLayout();
    middle->addWidget(DrawingPanelGrid, 1);
    middle->addWidget(LayerControl);
    auto* layout = new QVBoxLayout(rootGrid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(topAppBarPanel);
    layout->addLayout(middle, 1);
    layout->addWidget(bottomAppBarPanel);

    // The chooser lies over the whole page, hidden until asked for.
    BrushSelectControl = new Brush::BrushSelectControl(this);
    BrushSelectControl->hide();

    m_canvasItem = DrawingPanelGrid->AddElement(DrawingCanvas);
    // The filter sees the viewport's events before the view does; painting, panning and wheel zoom
    // all start in eventFilter. With tracking off, moves arrive only while a button is held.
    DrawingPanelGrid->viewport()->installEventFilter(this);
    DrawingPanelGrid->viewport()->setMouseTracking(false);
    ConnectPinch();

    connect(Done_btn, &QPushButton::clicked, this, [this] { done_Click(Done_btn); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close_Click(); });
    connect(NormalDrawButton, &QRadioButton::clicked, this, &DrawPage::NormalDrawButton_OnClick);
    connect(ClearDrawButton, &QRadioButton::clicked, this, &DrawPage::ClearDrawButton_OnClick);
    connect(PickColorButton, &QPushButton::clicked, this, &DrawPage::ColorPickerButton_Click);
    connect(SelectBrushButton, &QPushButton::clicked, this, &DrawPage::SelectBrushButton_Click);
    connect(ClearLayerButton, &QPushButton::clicked, this, [this] { FireAndForget(ClearLayerButton_OnClick()); });
    connect(LayersToggle, &QToolButton::toggled, LayerControl, &QWidget::setVisible);
    // Saving from the layer list takes the same path as the Done button.
    connect(LayerControl, &MultyLayerControl::SaveRequested, this, [this] { done_Click(Done_btn); });
    connect(LayerControl, &MultyLayerControl::Failed, this, [](const QString&) { Editor::ToolPageMessage::Report(Editor::ToolPageMessage::SomethingWentWrong()); });
}

DrawPage::~DrawPage()
{
    Dispose();
}

// Adds the drawn layers to the members the base class lists, marked with SuspendAttribute. The
// getter and setter receive the page through its interface and cast it back; the cast is to a
// reference, so an object of another type throws std::bad_cast.
std::vector<MemberInfo> DrawPage::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    MemberInfo layers{QStringLiteral("DrawnLayers"), MemberInfo::Kind::Property, false, marker, {}, {}};
    layers.Get = [](const IRuntimeMembers& page) {
        return QVariant(dynamic_cast<const DrawPage&>(page).DrawnLayersState());
    };
    layers.Set = [](IRuntimeMembers& page, const QVariant& value) {
        dynamic_cast<DrawPage&>(page).SetDrawnLayersState(value.toMap());
    };
    members.push_back(std::move(layers));
    return members;
}

// Writes each layer's pixels to a temporary PNG and returns a map of file paths and flags. With
// three layers, row 2 (the bottom) is stored as "0", row 1 as "1" and row 0 as "2". An untouched
// page returns an empty map.
QVariantMap DrawPage::DrawnLayersState() const
{
    // Not set up yet: what it was given is still to be laid.
    if (!m_ready)
        return m_keptLayers;
    if (!IsChange())
        return {};
    QVariantMap state{{WidthKey, static_cast<double>(CanvasPixels().width())},
                      {HeightKey, static_cast<double>(CanvasPixels().height())}};
    std::map<const DrawLayer*, WrittenLayer> written;
    int kept = 0;
    // Bottom first, so that laying them again in this order stacks them.
    for (int row = m_layers.Count() - 1; row >= 0; --row) {
        const DrawLayer& layer = *m_layers.At(row);
        const std::shared_ptr<LumetraC::XUImage> texture = layer.Layer()->GetTexture();
        // One layer that cannot be kept marks the whole state, and RestoreDrawnLayers then refuses
        // all of it instead of bringing back a drawing with a gap. The number is not used up, so
        // the stored keys stay consecutive.
        if (!texture || texture->Pixels().isNull()) {
            state.insert(NotKeptKey, true);
            continue;
        }
        WrittenLayer file;
        // A file from an earlier call is used again if the texture's revision has not moved since
        // and the file is still on disk. Only layers changed in between are encoded anew.
        if (const auto found = m_written.find(&layer);
            found != m_written.end() && found->second.revision == texture->Revision() && QFile::exists(found->second.path)) {
            file = found->second;
        } else {
            try {
                file = {texture->Revision(), Editor::SaveToTempPng(texture->Pixels()).FileFullPath()};
            } catch (const std::exception&) {
                state.insert(NotKeptKey, true);
                continue;
            }
        }
        written.emplace(&layer, file);
        state.insert(QString::number(kept++), QVariantMap{{FileKey, file.path},
                                                          {VisibleKey, layer.Visibility()},
                                                          {FirstKey, layer.IsFirstLayer}});
    }
    if (const std::shared_ptr<DrawLayer> selected = LayerControl->GetSelectedLayer())
        state.insert(SelectedKey, m_layers.IndexOf(selected.get()));
    // Replaces the record instead of adding to it, so layers that have left the stack, and
    // revisions that are out of date, drop out.
    m_written = std::move(written);
    return state;
}

// Only stores the map. Laying the layers needs the drawing context and the engine, so SetUp does
// it later; until then DrawnLayersState hands the same map back unchanged.
void DrawPage::SetDrawnLayersState(const QVariantMap& state)
{
    m_keptLayers = state;
}

void DrawPage::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadAsync());
}

// Settles the canvas size, from the first of these that applies: a size already in DrawConstants,
// the photo's own size, the size in the kept state. If none gives a usable size, the user is told
// and the page is left.
QCoro::Task<void> DrawPage::LoadAsync()
{
    // The page can be deleted while the coroutine is suspended. The guarded pointer then turns
    // null, and the coroutine has to return without touching a member.
    const QPointer<DrawPage> self(this);
    if (!SourceImageFile.FilePath().isEmpty()) {
        try {
            IO::WFile source = SourceImageFile;
            // The reduced copy is used only while the size is still open. With a size already set,
            // the source is decoded as it is.
            if (DrawConstants::CanvasSize.width() == 0) {
                // A large picture is drawn on in its reduced copy.
                auto resizing = ResizeImageIfLarge(source);
                const std::optional<IO::WFile> resized = co_await resizing;
                if (resized)
                    source = *resized;
            }
            auto decoding = DecodeUprightAsync(source);
            QImage picture = co_await decoding;
            if (!self)
                co_return;
            photo = picture.convertToFormat(QImage::Format_ARGB32);
        } catch (const std::exception&) {
            if (!self)
                co_return;
            Editor::ToolPageMessage::ShowCorruptedFile();
            LeaveToEditor();
            co_return;
        }
    }
    if (!photo.isNull() && DrawConstants::CanvasSize.width() == 0)
        DrawConstants::CanvasSize = QSizeF(photo.size());
    // A blank canvas brought back after a restart: the size it had.
    if (photo.isNull() && DrawConstants::CanvasSize.width() == 0 && m_keptLayers.contains(WidthKey))
        DrawConstants::CanvasSize =
            QSizeF(m_keptLayers.value(WidthKey).toDouble(), m_keptLayers.value(HeightKey).toDouble());
    // Also catches a size below one pixel: a width of 0.5 is cut to 0, which counts as empty.
    if (CanvasPixels().isEmpty()) {
        Editor::ToolPageMessage::ShowCorruptedFile();
        LeaveToEditor();
        co_return;
    }
    // The order is fixed by what each step needs: the presenter takes the resized panel, the
    // context is bound to the presenter, the engine takes the context, and SetUp makes its layers
    // with both.
    DrawingCanvas->resize(CanvasPixels());
    swapChainPresenter = std::make_shared<LumetraC::SwapChainPresenter>(DrawingCanvas, QSizeF(CanvasPixels()));
    CanvasDrawingContext = std::make_shared<LumetraC::DrawingContext>();
    CanvasDrawingContext->Bind(swapChainPresenter);
    DrawEngine = std::make_shared<LumetraC::DrawEngine>(CanvasDrawingContext);
    auto setUp = SetUp();
    co_await setUp;
}

// Lays the background, then the user's layers (restored, or fresh ones), then the stroke layer,
// and opens the page for input at the very end. If the page disappears or StartLayers fails, it
// returns early and m_ready stays false.
QCoro::Task<void> DrawPage::SetUp()
{
    const QPointer<DrawPage> self(this);
    DrawConstants::BrushColor = Qt::black;
    Fit();
    DrawBackgroundLayer();
    // Holds only the stroke in progress. It is transparent between strokes and is not part of
    // m_layers, so it never shows up as a row or in the kept state.
    m_mainLayer = std::make_shared<DrawLayer>(*CanvasDrawingContext);
    m_mainLayer->Layer()->Clear(*CanvasDrawingContext, Qt::transparent);

    bool restored = false;
    if (!m_keptLayers.isEmpty()) {
        auto restoring = RestoreDrawnLayers();
        restored = co_await restoring;
        if (!self)
            co_return;
        // A failed restore is not the end: the message is shown and the page goes on with the
        // layers of a fresh start.
        if (!restored)
            Editor::ToolPageMessage::Report(AppResources::draw_layers_not_kept());
    }
    if (restored) {
        // The user's work is on the canvas again: Close asks before dropping it.
        SetIsChange(true);
    } else {
        auto starting = StartLayers();
        const bool started = co_await starting;
        if (!self || !started)
            co_return;
    }
    // Takes the selected row and empties the kept state in one go. Nothing is awaited between here
    // and m_ready, so DrawnLayersState cannot be asked in between and return the emptied map.
    const int selectedRow = std::exchange(m_keptLayers, {}).value(SelectedKey, 0).toInt();

    // Only now: the inserts above are the set-up, not changes to follow.
    connect(&m_layers, &LayerCollection::CollectionChanged, this, &DrawPage::layerCollection_CollectionChanged);
    LayerControl->DrawEngine = DrawEngine;
    LayerControl->CanvasDrawingContext = CanvasDrawingContext;
    LayerControl->MainDrawLayer = m_mainLayer;
    LayerControl->SetCollection(&m_layers);
    // The stored row is checked against the current count, since it comes from outside the running
    // page.
    if (restored && selectedRow > 0 && selectedRow < m_layers.Count())
        LayerControl->SelectRow(selectedRow);
    DrawEngine->AddLayer(m_mainLayer->Layer());
    Draw();
    NormalDrawButton->setChecked(true);
    BrushSelectControl->SetCanvasDrawingContext(CanvasDrawingContext);
    BrushSelectControl->SelectBrushGrid_Loaded();
    // From here on strokes, refits on resize and Save work, and DrawnLayersState reads the live
    // layers instead of the kept map.
    m_ready = true;
    Fit();
}

// Creates the two layers of a fresh page: the photo or a white base, and an empty layer above it
// to draw on. Returns false if the page is gone or is being left, in which case SetUp must stop.
QCoro::Task<bool> DrawPage::StartLayers()
{
    const QPointer<DrawPage> self(this);
    std::shared_ptr<DrawLayer> base;
    if (!photo.isNull()) {
        try {
            auto making = DrawLayer::FromBitmap(*CanvasDrawingContext,
                                                std::make_shared<Imaging::WriteableBitmap>(photo));
            base = co_await making;
        } catch (const std::exception& error) {
            // Logged only; base stays null, and the check below turns that into the message for
            // the user.
            qCInfo(lcDrawPageCaught) << "DrawPage::StartLayers carried on after"
                                     << Quorbel::Diagnostics::ExceptionText(error);
        }
        if (!self)
            co_return false;
        if (!base) {
            Editor::ToolPageMessage::ShowCorruptedFile();
            LeaveToEditor();
            co_return false;
        }
    } else {
        base = std::make_shared<DrawLayer>(*CanvasDrawingContext);
        base->Layer()->Clear(*CanvasDrawingContext, Qt::white);
    }
    base->IsFirstLayer = true;
    m_layers.Insert(0, base);
    DrawEngine->AddLayer(base->Layer());
    base->Invalidate(*CanvasDrawingContext);

    auto first = std::make_shared<DrawLayer>(*CanvasDrawingContext);
    first->Layer()->Clear(*CanvasDrawingContext, Qt::transparent);
    // Inserting at row 0 again pushes the base down to row 1, so the empty layer is on top in the
    // list. The engine gets the base first and this one second, which gives the same stacking.
    m_layers.Insert(0, first);
    DrawEngine->AddLayer(first->Layer());
    first->Invalidate(*CanvasDrawingContext);
    co_return true;
}

// Rebuilds the stack from the files, all or nothing. The layers are collected in a local vector
// and reach m_layers and the engine only after every one has been read, so a failure halfway
// leaves both untouched for StartLayers.
QCoro::Task<bool> DrawPage::RestoreDrawnLayers()
{
    const QPointer<DrawPage> self(this);
    const QVariantMap state = m_keptLayers;
    if (state.value(NotKeptKey).toBool() || !state.contains(QStringLiteral("0")))
        co_return false;
    std::vector<std::shared_ptr<DrawLayer>> stack;
    // Stops at the first missing number, which works because the numbers are written without gaps.
    for (int i = 0; state.contains(QString::number(i)); ++i) {
        const QVariantMap entry = state.value(QString::number(i)).toMap();
        std::shared_ptr<DrawLayer> layer;
        try {
            auto decoding = DecodeUprightAsync(IO::WFile(entry.value(FileKey).toString()));
            QImage pixels = co_await decoding;
            if (!self)
                co_return false;
            // A layer of another size would not line up with the others.
            if (pixels.size() != CanvasPixels())
                co_return false;
            auto making = DrawLayer::FromBitmap(*CanvasDrawingContext, std::make_shared<Imaging::WriteableBitmap>(
                                                                           pixels.convertToFormat(QImage::Format_ARGB32)));
            layer = co_await making;
        } catch (const std::exception&) {
            co_return false;
        }
        if (!self || !layer)
            co_return false;
        layer->IsFirstLayer = entry.value(FirstKey).toBool();
        layer->SetVisibility(entry.value(VisibleKey, true).toBool());
        stack.push_back(std::move(layer));
    }
    // The vector runs from bottom to top. Each insert at row 0 pushes the earlier layers down, so
    // the last one ends as row 0, while the engine receives them in stacking order.
    for (const std::shared_ptr<DrawLayer>& layer : stack) {
        m_layers.Insert(0, layer);
        DrawEngine->AddLayer(layer->Layer());
        layer->Invalidate(*CanvasDrawingContext);
    }
    co_return true;
}

// Makes the checkerboard that shows through transparent parts. The layer gets a blank texture of
// the canvas size first, so it is complete and can be added even when the tile cannot be loaded.
void DrawPage::DrawBackgroundLayer()
{
    m_background = std::make_shared<LumetraC::Layer>();
    auto blank = std::make_shared<LumetraC::XUImage>();
    blank->SetSource(*CanvasDrawingContext, LumetraC::BitmapInfo(CanvasPixels().width(), CanvasPixels().height()));
    m_background->SetTexture(blank);
    try {
        auto tile = std::make_shared<LumetraC::XUImage>();
        tile->SetSource(*CanvasDrawingContext, Net::PackageAddress::ResolveFile(QStringLiteral(
                                                   "ms-appx:///Assets/checkerboard_pattern_new@2x.png")));
        auto pattern = std::make_shared<LumetraC::PatterFillBrush>();
        pattern->SetTexture(tile, QSizeF(CanvasPixels()));
        m_background->AddBrush(pattern);
        pattern->End();
    } catch (const std::exception&) {
        // Without the tile the canvas shows plain transparency.
    }
    DrawEngine->AddLayer(m_background);
    Draw();
}

// Carries a reordering in the list over to the engine. A drag arrives as two changes: dragging row
// 2 to row 0 first gives a removal with old index 2, which is only remembered, then an addition of
// the same item with new index 0, which moves the layer. An addition of any other item just
// forgets the remembered removal.
void DrawPage::layerCollection_CollectionChanged(const LayerCollection::Change& change)
{
    // The stroke layer and the background have no row in the list. They are taken out first so
    // that engine positions match list rows, and put back at the end, the background at position 0
    // under everything else.
    DrawEngine->RemoveLayerFromEngine(m_mainLayer->Layer());
    DrawEngine->RemoveLayerFromEngine(m_background);
    if (change.kind == LayerCollection::ChangeKind::Add) {
        // The second half of a row dragged in the list: its new place.
        if (change.item == removedLastLayer && oldStartingIndex != -1) {
            DrawEngine->AddLayerAtReverse(change.newStartingIndex, change.item->Layer());
            Draw();
        }
        removedLastLayer.reset();
    } else {
        removedLastLayer = change.item;
        oldStartingIndex = change.oldStartingIndex;
    }
    DrawEngine->AddLayer(m_mainLayer->Layer());
    DrawEngine->AddLayerAt(0, m_background);
}

// True while a press is held and the selected layer is visible. A hidden layer takes no strokes,
// and neither does the page when nothing is selected.
bool DrawPage::DrawPoints() const
{
    const std::shared_ptr<DrawLayer> selected = LayerControl->GetSelectedLayer();
    return m_pointerDown && selected && selected->Visibility();
}

// Starts a stroke: sets up a brush from the current settings and hands it to the stroke layer or,
// when erasing, to the selected layer.
void DrawPage::PointerPressed(QPointF canvasPoint)
{
    // Has to come before the check below, because DrawPoints reads it.
    m_pointerDown = true;
    SetIsChange(true);
    if (!m_ready || !DrawPoints())
        return;
    if (!Brush::DrawBrush::CurrentDrawBrush)
        Brush::DrawBrush::CurrentDrawBrush = std::make_shared<Brush::DrawBrush>();
    const Brush::DrawBrush& current = *Brush::DrawBrush::CurrentDrawBrush;
    drawingBrush = std::make_shared<LumetraC::BitmapBrush>();
    drawingBrush->SetTexture(current.TextureImage);
    // The size is kept on the screen: at zoom 2 a 50 brush lays 25 canvas pixels.
    drawingBrush->SetSize(static_cast<float>(current.TempParameters().Size() / Brush::BrushParameters::scroll));
    drawingBrush->SetSpacing(static_cast<float>(current.TempParameters().Spacing()));
    drawingBrush->SetColor(DrawConstants::BrushColor);
    drawingBrush->SetAngle(static_cast<float>(current.Parameters().Angle()));
    // Opacity is kept in percent, so 40 becomes an alpha of 0.4. It is set on the stroke layer,
    // not on the brush.
    m_mainLayer->Layer()->SetAlpha(static_cast<float>(current.Parameters().BrushOpacity() / 100.0));
    drawingBrush->Add({canvasPoint, -1});
    // Noted before the brush paints anything, so that ChangedSince in PointerReleased covers the
    // stroke from its first point.
    m_strokeRevision = m_mainLayer->Layer()->GetTexture()->Revision();
    const std::shared_ptr<DrawLayer> selected = LayerControl->GetSelectedLayer();
    if (m_drawMode == LumetraC::BrushDrawMode::Normal) {
        m_mainLayer->Layer()->AddBrush(drawingBrush);
        // Moves the stroke layer directly above the selected one. Layers higher up then cover the
        // stroke while it is drawn, just as they will after the merge.
        DrawEngine->RemoveLayerFromEngine(m_mainLayer->Layer());
        DrawEngine->AddLayerAfter(selected->Layer(), m_mainLayer->Layer());
    } else {
        // Erasing acts on the selected layer's own pixels, so there is nothing to merge on
        // release.
        drawingBrush->SetBrushDrawMode(LumetraC::BrushDrawMode::Clear);
        selected->Layer()->AddBrush(drawingBrush);
    }
    Draw();
}

void DrawPage::PointerMoved(QPointF canvasPoint)
{
    if (!m_ready || !DrawPoints() || !drawingBrush)
        return;
    drawingBrush->Add({canvasPoint, -1});
    Draw();
}

// Ends the stroke, and also runs when none was started, for instance when the pointer merely
// leaves the view. In that case it only resets the brush and the flag.
void DrawPage::PointerReleased()
{
    if (m_ready && DrawPoints() && drawingBrush) {
        const std::shared_ptr<DrawLayer> selected = LayerControl->GetSelectedLayer();
        // The brush is ended and drawn before the texture is asked for its changes, so the last
        // points are inside the merged area. The merge must in turn come before the wipe, or the
        // stroke would be lost.
        drawingBrush->End();
        Draw();
        if (m_drawMode == LumetraC::BrushDrawMode::Normal) {
            // Only what the stroke painted is merged and wiped, so the frame
            // after it composes that part alone.
            const QRect stroke = m_mainLayer->Layer()->GetTexture()->ChangedSince(m_strokeRevision);
            selected->MergeWith(*CanvasDrawingContext, *m_mainLayer, stroke);
            m_mainLayer->Layer()->Clear(*CanvasDrawingContext, Qt::transparent, stroke);
            Draw();
        }
        // The list picture is redrawn once per stroke rather than on each move.
        selected->Invalidate(*CanvasDrawingContext);
    }
    // Reset last, since DrawPoints above still needs the pressed flag.
    drawingBrush.reset();
    m_pointerDown = false;
}

// One usual wheel notch of 120 gives step 6 and a factor of 1.3 (0.7 the other way), and the
// result is held between 0.25 and 5. The division is a whole-number one, so a delta below 20
// leaves the scale alone.
void DrawPage::Zoom(int wheelDelta)
{
    const int step = wheelDelta / 20;
    const double scale = std::max(0.25, std::min(5.0, (1 + step / 20.0) * m_transform.ScaleY));
    CanvasTransform t = m_transform;
    t.ScaleX = t.ScaleY = scale;
    Brush::BrushParameters::scroll = scale;
    // Zooming pulls the view back towards the canvas centre.
    if (scale > 1 && scale <= 5) {
        t.TranslateX -= t.TranslateX / scale;
        t.TranslateY -= t.TranslateY / scale;
    } else {
        t.TranslateX -= t.TranslateX * scale;
        t.TranslateY -= t.TranslateY * scale;
    }
    SetDrawingCanvasTransform(t);
}

// Pans by the distance since the last call. With a canvas 800 wide and a wheel zoom of 2, k is 1
// and the bound 800: an offset of 790 moved by 20 reaches 810 and is set back to 790, while an
// offset of 900 moved by 20 goes to 880.
void DrawPage::Move(QPointF panelGridPoint)
{
    // Half the canvas, times the wheel zoom: the farthest the centre may go.
    const double k = 2.0 / Brush::BrushParameters::scroll;
    const double boundX = DrawingCanvas->width() / k;
    const double boundY = DrawingCanvas->height() / k;
    const QPointF d = panelGridPoint - TranslateOldPoint;
    // A step that would end beyond a bound is undone; an offset already
    // beyond the positive one (after a zoom) creeps back towards it.
    const auto pan = [](double& offset, double delta, double bound) {
        if (offset <= bound)
            offset += delta;
        if (offset > bound)
            offset -= std::abs(delta);
        if (offset < -bound)
            offset -= delta;
    };
    CanvasTransform t = m_transform;
    pan(t.TranslateX, d.x(), boundX);
    pan(t.TranslateY, d.y(), boundY);
    SetDrawingCanvasTransform(t);
    // The next move is measured from here; without this the whole distance from the press would be
    // added again on every event.
    TranslateOldPoint = panelGridPoint;
}

// Feeds touch points to m_pinch. Positions are taken relative to the page, the same coordinates
// PinchPlacement answers in, and a release or cancellation of a touch makes the tracker forget the
// pinch.
void DrawPage::ConnectPinch()
{
    // Fingers pinch; the mouse keeps painting through the event filter.
    auto* input = Platform::InputEvents::Of(DrawingPanelGrid->viewport());
    const auto touch = [](const Platform::PointerRoutedEventArgs& e) {
        return e.Pointer.DeviceType == Platform::PointerDeviceType::Touch;
    };
    connect(input, &Platform::InputEvents::PointerPressed, this, [this, touch](Platform::PointerRoutedEventArgs& e) {
        if (touch(e))
            m_pinch.Press(e.GetCurrentPoint(this));
    });
    connect(input, &Platform::InputEvents::PointerMoved, this, [this, touch](Platform::PointerRoutedEventArgs& e) {
        if (touch(e))
            PinchZoomAndMove(e);
    });
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerCanceled}) {
        connect(input, signal, this, [this, touch](Platform::PointerRoutedEventArgs& e) {
            if (touch(e))
                m_pinch.Forget();
        });
    }
}

// Gives the pinch code the current view in its own type. The centre must stay in step with the
// origin of (0.5, 0.5) used in Place, or the canvas would jump when a pinch begins.
Platform::CompositeTransform DrawPage::PinchTransform() const
{
    // The canvas turns about its centre, as Place lays it.
    Platform::CompositeTransform t;
    t.CenterX = DrawingCanvas->width() / 2.0;
    t.CenterY = DrawingCanvas->height() / 2.0;
    t.ScaleX = m_transform.ScaleX;
    t.ScaleY = m_transform.ScaleY;
    t.TranslateX = m_transform.TranslateX;
    t.TranslateY = m_transform.TranslateY;
    return t;
}

// The canvas's position before zoom and pan, in page coordinates: from the scene to the viewport,
// then from the viewport to the page. An item's pos leaves out its transform, which PinchTransform
// supplies separately.
Editor::PanelPlacement DrawPage::PinchPlacement() const
{
    const QPointF viewport = DrawingPanelGrid->viewportTransform().map(m_canvasItem->pos());
    return {DrawingPanelGrid->viewport()->mapTo(this, QPoint(0, 0)) + viewport, {0, 0}};
}

bool DrawPage::PinchZoomAndMove(const Platform::PointerRoutedEventArgs& e)
{
    if (!m_pinch.IsPinching())
        return false;
    // A pinch with no usable factor (the fingers together before, or now as
    // well) keeps the scale and still follows the midpoint.
    Platform::CompositeTransform t = PinchTransform();
    // A pinch has a lower limit but no upper one, unlike the wheel, which stops at 5.
    const Editor::ZoomBounds bounds{.MaxScale = std::numeric_limits<double>::infinity(),
                                    .MinScale = MinPinchScale,
                                    .Clamp = true};
    if (!m_pinch.PointerMoved(e, this, t, PinchPlacement(), bounds))
        return false;
    // Filled by position: both scales first, then both offsets.
    SetDrawingCanvasTransform({t.ScaleX, t.ScaleY, t.TranslateX, t.TranslateY});
    return true;
}

void DrawPage::SetDrawingCanvasTransform(const CanvasTransform& transform)
{
    m_transform = transform;
    Place();
}

// Scales the canvas to fit inside the view. A 2000 by 1000 canvas in a 1000 by 600 view gives
// min(0.5, 0.6), so 0.5. A view with no area yet would give 0, and 1 is used instead. The pan
// offsets are left as they are.
void DrawPage::Fit()
{
    const QSize canvas = CanvasPixels();
    if (canvas.isEmpty())
        return;
    const QSize area = DrawingPanelGrid->viewport()->size();
    const double fit = std::min(area.width() / double(canvas.width()), area.height() / double(canvas.height()));
    m_transform.ScaleX = m_transform.ScaleY = static_cast<float>(fit > 0 ? fit : 1.0);
    Place();
}

// Centres the unscaled canvas, then scales it about its middle. A 2000 wide canvas in a 1000 wide
// view starts at -500, and scaling by 0.5 about the centre makes it fill the view exactly.
void DrawPage::Place()
{
    const QSize canvas = CanvasPixels();
    const QSize area = DrawingPanelGrid->viewport()->size();
    m_canvasItem->setPos((area.width() - canvas.width()) / 2.0, (area.height() - canvas.height()) / 2.0);
    QTransform t;
    // With QTransform the call made last acts on the points first: they are scaled, then moved.
    // The offsets therefore count in view pixels whatever the zoom.
    t.translate(m_transform.TranslateX, m_transform.TranslateY);
    t.scale(m_transform.ScaleX, m_transform.ScaleY);
    Platform::ToolCanvas::SetRenderTransform(m_canvasItem, t, QPointF(0.5, 0.5));
}

void DrawPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    rootGrid->resize(size());
    PlaceBrushChooser();
}

// Converts to the canvas item's own coordinates. The panel is resized to CanvasPixels, so these
// are canvas pixels.
QPointF DrawPage::CanvasPoint(QPoint viewportPoint) const
{
    return m_canvasItem->mapFromScene(DrawingPanelGrid->mapToScene(viewportPoint));
}

bool DrawPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != DrawingPanelGrid->viewport())
        return EditorComponent::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return true;
        // Whether a drag pans or paints is decided at the press and holds until release. If Ctrl
        // is let go during a pan, the moves do nothing; they do not begin to paint.
        m_panning = e->modifiers().testFlag(Qt::ControlModifier);
        if (m_panning)
            TranslateOldPoint = e->position();
        else
            PointerPressed(CanvasPoint(e->position().toPoint()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_panning && e->modifiers().testFlag(Qt::ControlModifier) && e->buttons().testFlag(Qt::LeftButton))
            Move(e->position());
        else if (!m_panning)
            PointerMoved(CanvasPoint(e->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        // Clears the panning flag and reads its old value in one step, so the end of a pan does
        // not also end a stroke. Leaving the view ends a stroke just as a release does, but that
        // event is passed on.
        if (!std::exchange(m_panning, false))
            PointerReleased();
        return event->type() == QEvent::MouseButtonRelease;
    case QEvent::Resize:
        // The canvas refits whenever its view changes size, also when the
        // page's layout settles after the page itself was sized.
        if (m_ready)
            Fit();
        return false;
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        // Needs Ctrl and no other modifier. The event is consumed in either case, so the wheel
        // does not scroll the view.
        if (e->modifiers() == Qt::ControlModifier)
            Zoom(e->angleDelta().y());
        return true;
    }
    default:
        return EditorComponent::eventFilter(watched, event);
    }
}

void DrawPage::NormalDrawButton_OnClick()
{
    // The mode is tested before it is set below: a click on the mode already active opens or
    // closes the brush chooser, while a click from the other mode only switches.
    if (m_drawMode == LumetraC::BrushDrawMode::Normal)
        SelectBrushButton_Click();
    ClearDrawButton->setChecked(false);
    NormalDrawButton->setChecked(true);
    PickColorButton->setEnabled(true);
    m_drawMode = LumetraC::BrushDrawMode::Normal;
}

void DrawPage::ClearDrawButton_OnClick()
{
    if (m_drawMode == LumetraC::BrushDrawMode::Clear)
        SelectBrushButton_Click();
    ClearDrawButton->setChecked(true);
    NormalDrawButton->setChecked(false);
    m_drawMode = LumetraC::BrushDrawMode::Clear;
    PickColorButton->setEnabled(false);
}

// With the bar starting at 560 on a page 600 high, the chooser is 560 high; with the bar hidden it
// takes the full height.
void DrawPage::PlaceBrushChooser()
{
    // The chooser covers the page down to the bottom bar, not over it: a
    // second tap on the active mode (Draw or Erase) closes it again, so that
    // mode's button must stay within reach.
    const int barTop = bottomAppBarPanel->isVisible() ? bottomAppBarPanel->mapTo(this, QPoint(0, 0)).y() : height();
    BrushSelectControl->setGeometry(0, 0, width(), std::clamp(barTop, 0, height()));
}

// Toggles the chooser. It is placed anew each time, as the bar may have moved or been hidden
// since, and raised so that it lies above the page's other widgets.
void DrawPage::SelectBrushButton_Click()
{
    PlaceBrushChooser();
    BrushSelectControl->setVisible(!BrushSelectControl->isVisible());
    BrushSelectControl->raise();
}

void DrawPage::ColorPickerButton_Click()
{
    auto* dialog = LayerControl->colorPickerPopupDialog;
    dialog->SetColor(ColorPicker::Color::FromQColor(color));
    connect(dialog, &ColorPicker::ColorPickerDialog::ColorChanged, this, [this](ColorPicker::Color chosen) {
        color = chosen.ToQColor();
        DrawConstants::BrushColor = color;
        ShowBrushColor();
    });
    dialog->ShowOnRoot();
}

void DrawPage::ShowBrushColor()
{
    FillRect->setStyleSheet(QStringLiteral("QFrame#FillRect { background-color: %1; border: 1px solid palette(mid); }")
                                .arg(color.name(QColor::HexRgb)));
}

// Returns the selected layer to its starting state: the photo or white for the bottom layer,
// transparent for the others.
QCoro::Task<void> DrawPage::ClearLayerButton_OnClick()
{
    const std::shared_ptr<DrawLayer> selected = LayerControl->GetSelectedLayer();
    if (!selected || !CanvasDrawingContext)
        co_return;
    // A layer that holds nothing drawn yet is left as it is, and says so.
    if (const std::shared_ptr<LumetraC::XUImage>& texture = selected->Layer()->GetTexture();
        texture && !texture->Pixels().isNull()) {
        const QImage& pixels = texture->Pixels();
        // Works out what the cleared layer would look like and compares it with what is there. If
        // the photo's size differs from the texture's, this image stays null, cannot equal the
        // pixels, and the clearing goes ahead.
        QImage cleared;
        if (selected->IsFirstLayer && !photo.isNull()) {
            if (photo.size() == pixels.size())
                cleared = photo.convertToFormat(pixels.format());
        } else {
            cleared = QImage(pixels.size(), pixels.format());
            cleared.fill(LumetraC::PixelMath::Premultiplied(selected->IsFirstLayer ? QColor(Qt::white)
                                                                                    : QColor(Qt::transparent)));
        }
        if (cleared == pixels) {
            InPlacePress::Tell(*ClearLayerButton, QStringLiteral("a layer with nothing drawn on it"));
            co_return;
        }
    }
    ClearLayerButton->setEnabled(false);
    if (selected->IsFirstLayer && !photo.isNull())
        selected->Layer()->GetTexture()->ReplacePixels(photo);
    else
        selected->Layer()->Clear(*CanvasDrawingContext, selected->IsFirstLayer ? QColor(Qt::white) : QColor(Qt::transparent));
    Draw();
    selected->Invalidate(*CanvasDrawingContext);
    ClearLayerButton->setEnabled(true);
}

// Does nothing before LoadAsync has made the engine and after Dispose has dropped it.
void DrawPage::Draw()
{
    if (DrawEngine)
        DrawEngine->Draw();
}

// Composes the layers into an image, writes it as a PNG and passes the file to DestinationPipe.
// Returns false if the page is not set up, has nowhere to write, is gone, or the file could not be
// written.
QCoro::Task<bool> DrawPage::Save()
{
    if (!m_ready || !DestinationPipe)
        co_return false;
    const QPointer<DrawPage> self(this);
    // The checkerboard only shows transparency; it is not part of the drawing.
    DrawEngine->RemoveLayerFromEngine(m_background);
    auto target = std::make_shared<LumetraC::XUImage>();
    target->SetSource(*CanvasDrawingContext, LumetraC::BitmapInfo(CanvasPixels().width(), CanvasPixels().height()));
    // Pointing the context at an image lets the same engine draw the same layers there instead of
    // on the screen. The transparent background colour keeps unpainted parts transparent in the
    // file.
    CanvasDrawingContext->Bind(std::make_shared<LumetraC::ImagePresenter>(target, QSizeF(CanvasPixels())));
    DrawEngine->SetScreenBackgroundColor(Qt::transparent);
    DrawEngine->Draw();
    IO::WFile file;
    try {
        auto writing = Editor::SaveToTempPngAsync(target->Pixels());
        file = co_await writing;
    } catch (const std::exception&) {
        if (self) {
            // The page stays open after a failed write, so the screen presenter and the
            // checkerboard are put back before the message.
            CanvasDrawingContext->Bind(swapChainPresenter);
            DrawEngine->AddLayerAt(0, m_background);
            Draw();
            Editor::ToolPageMessage::Report(Editor::ToolPageMessage::SomethingWentWrong());
        }
        co_return false;
    }
    if (!self)
        co_return false;
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    // Frees the shared size, so that the next drawing page takes it from its own picture.
    DrawConstants::CanvasSize.setWidth(0);
    co_return true;
}

// The base class decides whether the page may be left, and the shared size is freed only if it
// was. That size is not a member, so it can be set after the wait without checking that the page
// still exists.
QCoro::Task<bool> DrawPage::Close()
{
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (left)
        DrawConstants::CanvasSize.setWidth(0);
    co_return left;
}

// Can run more than once, since the destructor calls it too and the engine is checked before use.
// m_ready goes first, so later input is ignored, and the list is disconnected before the engine is
// dropped, because its handler uses the engine unchecked.
void DrawPage::Dispose()
{
    m_ready = false;
    disconnect(&m_layers, nullptr, this, nullptr);
    if (DrawEngine)
        DrawEngine->Dispose();
    DrawEngine.reset();
    drawingBrush.reset();
    removedLastLayer.reset();
}

} // namespace Quorbel::Draw
