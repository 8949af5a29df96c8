/*
 * Runs the editor page that paints parts of a picture from another spot of the same picture.
 * LoadState starts an asynchronous load that sets drawEngine last; until then presses and moves
 * are ignored. One press picks the source point, the next fixes the offset to it and begins a
 * stroke made from the shared brushInfo. Handlers only set letRender, and the rendering callback
 * does the drawing. Points pass from the viewport to the grid, where pan and zoom are undone, and
 * then to picture pixels by dividing by scale.
 */
#include "retouch/clone/ClonePage.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "lumetra/UImage.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "platform/ads/AdControl.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/CloneBrush.h"
#include "platform/drawing/CloneBrushInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcClonePageCaught, "quorbel.retouch.clone")
} // namespace

namespace Quorbel::Editor {
namespace {

// Zoom is relative to the fitted picture: 1 shows the whole of it.
constexpr double MinimumZoom = 0.5;
constexpr double MaximumZoom = 5.0;
// The pinch may go further than the wheel; its bounds are stops.
constexpr ZoomBounds PinchZoom{8.0, 0.5};
// Side ads only where the window leaves room for them beside the picture.
constexpr int AdsWindowWidth = 1344;

// A mouse presses with its left button only; a finger or pen also counts while it is in contact.
bool IsPressing(const Platform::PointerPoint& point)
{
    return point.Properties.IsLeftButtonPressed || (point.DeviceType != Platform::PointerDeviceType::Mouse
                                                    && point.IsInContact);
}

// Expects picture pixels, so callers convert with PicturePoint first.
LumetraC::Touch TouchAt(QPointF picture)
{
    return {picture, -1.0F};
}

} // namespace

ClonePage::ClonePage(QWidget* parent) : EditorComponent(parent)
{
    // The widgets come first: BrushControl is built on SwpAreaGrid, and the later layout reads the
    // brush control, the markers and brushInfo.
    InitializeComponent();
    isChange = false;
    brushInfo = std::make_shared<LumetraC::CloneBrushInfo>();
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    BrushControl = new Controls::BrushSizeSettingsControl(SwpAreaGrid);
    Platform::PerformOnceOnLoaded(this, [this] { ClonePage_Loaded(); });
}

ClonePage::~ClonePage()
{
    // The callback captures this and draws with drawEngine, so it has to stop before either goes
    // away.
    m_rendering.Reset();
    // The engine objects go before the panel that shows them.
    if (drawEngine)
        drawEngine->Dispose();
    drawEngine.reset();
    cloneBrush.reset();
    swpPresenter.reset();
    drawingContext.reset();
    cloneImage.reset();
}

// Builds the header, the canvas between two hidden ad columns, and the scene. The picture panel
// and both markers are children of swpParentGrid, so a single position and transform moves and
// zooms them together, and marker positions are in grid units.
void ClonePage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ParentGrid = new QWidget(this);
    root->addWidget(ParentGrid);
    auto* layout = new QVBoxLayout(ParentGrid);

    DoneClose = new QWidget(ParentGrid);
    auto* header = new QHBoxLayout(DoneClose);
    header->setContentsMargins(0, 0, 0, 0);
    editor_close = new QPushButton(AppResources::gen_close(), DoneClose);
    Focus = new QRadioButton(AppResources::clone_source(), DoneClose);
    DrawBtn = new QRadioButton(AppResources::gen_draw(), DoneClose);
    EraseBtn = new QRadioButton(AppResources::gen_erase(), DoneClose);
    DragBtn = new QRadioButton(AppResources::gen_move(), DoneClose);
    DeleteBtn = new QPushButton(AppResources::gen_delete(), DoneClose);
    done = new QPushButton(AppResources::gen_done(), DoneClose);
    // The group keeps one mode checked at a time, so checking a button from code also leaves the
    // previous mode.
    auto* modes = new QButtonGroup(DoneClose);
    for (QRadioButton* button : {Focus, DrawBtn, EraseBtn, DragBtn})
        modes->addButton(button);
    Focus->setChecked(true);
    header->addWidget(editor_close);
    header->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{Focus, DrawBtn, EraseBtn, DragBtn, DeleteBtn})
        header->addWidget(w);
    header->addStretch();
    header->addWidget(done);
    layout->addWidget(DoneClose);
    // Nothing to save, erase or throw away before a first stroke.
    done->setEnabled(false);
    EraseBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);

    auto* row = new QHBoxLayout;
    adSectionLeft = new QWidget(ParentGrid);
    adSectionRight = new QWidget(ParentGrid);
    for (QWidget* ad : {adSectionLeft, adSectionRight}) {
        new QVBoxLayout(ad);
        ad->layout()->setContentsMargins(0, 0, 0, 0);
        ad->hide();
    }
    SwpAreaGrid = new Platform::ToolCanvas(ParentGrid);
    SwpAreaGrid->setMinimumSize(100, 100);
    SwpAreaGrid->installEventFilter(this);
    row->addWidget(adSectionLeft);
    row->addWidget(SwpAreaGrid, 1);
    row->addWidget(adSectionRight);
    layout->addLayout(row, 1);

    loading = new LoadingControl(ParentGrid);
    layout->addWidget(loading);

    swpParentGrid = new QGraphicsRectItem;
    swpParentGrid->setPen(Qt::NoPen);
    swpParentGrid->setAcceptedMouseButtons(Qt::NoButton);
    SwpAreaGrid->Scene()->addItem(swpParentGrid);
    SwapChain = new LumetraC::SwapChainPanel;
    // Neither the panel nor the items may take a press, because all pointer input is read from the
    // viewport at the end of this method.
    SwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* panel = SwpAreaGrid->Scene()->addWidget(SwapChain);
    panel->setParentItem(swpParentGrid);
    panel->setAcceptedMouseButtons(Qt::NoButton);
    // Below the markers, which keep the default value 0.
    panel->setZValue(-1);

    // Light and dark strokes, so that the markers show on any picture.
    const QPen light(Qt::white, 3);
    const QPen dark(Qt::black, 1.5);
    copyFromImage = new QGraphicsRectItem(swpParentGrid);
    copyFromImage->setPen(Qt::NoPen);
    OuterEllipseOfCopyFrom = new QGraphicsEllipseItem(copyFromImage);
    OuterEllipseOfCopyFrom->setPen(light);
    CopyFromEllipse = new QGraphicsEllipseItem(copyFromImage);
    CopyFromEllipse->setPen(dark);
    copyToImage = new QGraphicsRectItem(swpParentGrid);
    copyToImage->setPen(Qt::NoPen);
    copyToRing = new QGraphicsEllipseItem(copyToImage);
    copyToRing->setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    whiteCross = new QGraphicsPathItem(copyToImage);
    whiteCross->setPen(light);
    blackCross = new QGraphicsPathItem(copyToImage);
    blackCross->setPen(dark);
    for (QGraphicsItem* marker : std::initializer_list<QGraphicsItem*>{copyFromImage, copyToImage}) {
        marker->setAcceptedMouseButtons(Qt::NoButton);
        marker->hide();
    }
    // The marker has no size yet, so the cross is centred on its corner for now. SetBrushSize
    // later reads the length back from the path and centres it again.
    SizeCross(12);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &ClonePage::close_Click);
    connect(Focus, &QRadioButton::clicked, this, &ClonePage::focus_Click);
    connect(DrawBtn, &QRadioButton::clicked, this, &ClonePage::DrawBtn_Click);
    connect(EraseBtn, &QRadioButton::clicked, this, &ClonePage::EraseBtn_Click);
    // Listens to toggled, not clicked, so that the wheel handler's setChecked runs it too. The
    // other modes react to clicked, which setChecked does not emit; code that checks DrawBtn
    // therefore sets the mode flags itself.
    connect(DragBtn, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            DragBtn_Checked();
    });
    connect(DeleteBtn, &QPushButton::clicked, this, &ClonePage::DeleteBtn_Click);

    auto* input = Platform::InputEvents::Of(SwpAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, &ClonePage::SwapChain_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &ClonePage::SwapChain_PointerMoved);
    // Leaving the canvas or losing the pointer ends a stroke or a pan just as lifting it does.
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerExited,
                        &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, &ClonePage::SwapChain_PointerReleased);
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &ClonePage::ClonePage_PointerWheelChanged);
}

void ClonePage::ClonePage_Loaded()
{
    try {
        if (AppModel::CurrentModel().IsPhone())
            return;
        for (QWidget* section : {adSectionLeft, adSectionRight}) {
            Platform::AdControl* ad =
                AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner160_600, AdUnitEnum::editorComponent);
            section->layout()->addWidget(ad);
        }
    } catch (const std::exception&) {
        // A page without ads works all the same.
    }
    ParentGrid_SizeChanged();
}

void ClonePage::LoadState(LoadStateEventArgs&)
{
    // Only the first call starts the load; repeated calls return here.
    if (std::exchange(m_started, true))
        return;
    FireAndForget(PrepareAndReport());
}

QCoro::Task<void> ClonePage::PrepareAndReport()
{
    // The page can be destroyed while the coroutine waits. This pointer is then null, and is
    // checked before members are touched again.
    const QPointer<ClonePage> self = this;
    QString failure;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception&) {
        // Only the text is stored here, since the exception may arrive after the page is gone.
        failure = AppResources::msg_picture_not_loaded();
    }
    if (!self || failure.isEmpty())
        co_return;
    m_failed = true;
    loading->hide();
    Report(failure);
}

// Uses the ShowError callback if one is set, and the message popup otherwise.
void ClonePage::Report(const QString& message) const
{
    if (ShowError)
        ShowError(message);
    else
        ShowMessage::ShowErrorMessage(message);
}

// Loads the picture twice: the first copy becomes the layer's texture, the second the brush's
// SourceImage. DeleteBtn_Click can thus replace the first without touching the second. A picture
// that does not load is thrown to PrepareAndReport, which shows the message.
QCoro::Task<void> ClonePage::PrepearObjects()
{
    const QPointer<ClonePage> self = this;
    brushInfo->IsDraw = true;
    connect(BrushControl, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    drawingContext = std::make_shared<LumetraC::DrawingContext>();
    currentUImage = std::make_unique<Lumetra::UImage>();
    auto loadingPicture = currentUImage->LoadAsync(SourceImageFile, *drawingContext);
    co_await loadingPicture;
    if (!self)
        co_return;
    if (!currentUImage->IsLoaded())
        throw std::runtime_error("the picture does not decode");
    layerWidth = currentUImage->InnerUImage()->PixelWidth();
    layerHeight = currentUImage->InnerUImage()->PixelHeight();
    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(layerWidth, layerHeight));
    // Earlier calls stopped short for want of a presenter, so this is the first one that works out
    // scale, width and height.
    ParentGrid_SizeChanged();
    drawingContext->Bind(swpPresenter);
    // Held in a local until the end: if the second load throws, drawEngine stays empty, and
    // presses, moves and Save keep returning early.
    auto engine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    engine->SetScreenBackgroundColor(Qt::transparent);
    cloneImage = std::make_shared<LumetraC::Layer>();
    cloneImage->SetTexture(currentUImage->InnerUImage());
    engine->AddLayer(cloneImage);

    sourceUImage = std::make_unique<Lumetra::UImage>();
    auto loadingSource = sourceUImage->LoadAsync(SourceImageFile, *drawingContext);
    co_await loadingSource;
    if (!self)
        co_return;
    if (!sourceUImage->IsLoaded())
        throw std::runtime_error("the picture does not decode");
    brushInfo->BrushHardness = hardness;
    brushInfo->SourceImage = sourceUImage->InnerUImage();
    brushInfo->BrushOpacity = opacity;
    SetBrushSize();
    brushInfo->IsDraw = true;
    brushInfo->TranslateX = 0;
    brushInfo->TranslateY = 0;
    brushInfo->ParentLayer = cloneImage;
    // Presses wait for the engine: it exists only once everything is in place.
    drawEngine = std::move(engine);
    letRender = true;
    loading->hide();
}

void ClonePage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    ParentGrid_SizeChanged();
}

bool ClonePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SwpAreaGrid && event->type() == QEvent::Resize) {
        // After the canvas has taken its new size.
        QMetaObject::invokeMethod(this, &ClonePage::ParentGrid_SizeChanged, Qt::QueuedConnection);
    }
    return EditorComponent::eventFilter(watched, event);
}

void ClonePage::ParentGrid_SizeChanged()
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
    const bool roomForAds = !phone && window()->width() > AdsWindowWidth;
    // A column without an ad stays hidden at any width. A window of exactly 1344 is still too
    // narrow.
    for (QWidget* section : {adSectionLeft, adSectionRight})
        section->setVisible(roomForAds && !section->layout()->isEmpty());
    SetBrushSize();
    if (!swpPresenter)
        return;
    SetSwapChainSize();
    swpParentGrid->setRect(0, 0, width, height);
    SwapChain->resize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    swapChainTransform.ScaleX = scaleX;
    swapChainTransform.ScaleY = scaleY;
    PlaceParentGrid();
    // Repeated because the scale has just changed, and the brush width in picture pixels and the
    // marker size depend on it.
    SetBrushSize();
    letRender = true;
}

// Fits the whole picture into the canvas and keeps its proportions. A picture of 2000 by 1000 in
// an area of 800 by 600 takes the smaller of 0.4 and 0.6, and so becomes 800 by 400. Without a
// known picture size the old values stay.
void ClonePage::SetSwapChainSize()
{
    if (!(layerWidth > 0) || !(layerHeight > 0))
        return;
    const QSize area = SwpAreaGrid->viewport()->size();
    const double s = std::min(area.width() / double(layerWidth), area.height() / double(layerHeight));
    scale = scaleX = scaleY = s;
    width = layerWidth * s;
    height = layerHeight * s;
}

void ClonePage::PlaceParentGrid()
{
    const QSizeF area = SwpAreaGrid->viewport()->size();
    // The position only centres the fitted picture, in the example above 100 from the top. Pan and
    // zoom stay apart in the transform, so a resize keeps them.
    swpParentGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);
    swpParentGrid->setTransform(SwapChainParentGridTransform.ToTransform());
}

// Gives picture pixels, so that the brush keeps its size on screen at any zoom. A panel size of 30
// is 30 * 2 / 1.5 = 40 on screen; with scale 0.5 and zoom 2 that is 40 / 0.5 / 2 = 40 picture
// pixels. Scale and zoom must not be zero.
float ClonePage::BrushWidthFor(double panelSize, double scale, double zoom)
{
    return static_cast<float>(panelSize * 2 / 1.5 / scale / zoom);
}

// The result is a length in picture pixels that shrinks as the setting rises, down to 0 at 100.
// With size 30, scale 0.5 and zoom 2, r is 15, and a setting of 75 leaves 15 * 25 / 100 = 3.75.
float ClonePage::BrushHardnessFor(double panelSize, double hardness, double scale, double zoom)
{
    const double r = panelSize / static_cast<float>(scale) * 0.5 / zoom;
    return static_cast<float>(r * (100 - hardness) / 100);
}

void ClonePage::SetBrushSize()
{
    // Before the first layout scale is 0, and the size keeps its value instead of being divided by
    // it.
    if (scale != 0)
        size = BrushWidthFor(BrushControl->Size(), scale, scrollScale);
    // Markers are measured in grid units, since the grid's transform adds the zoom. A brush of 40
    // picture pixels at scale 0.5 gets a side of 20, which zoom 2 shows as 40.
    const double side = size * swapChainTransform.ScaleX;
    for (QGraphicsRectItem* marker : {copyFromImage, copyToImage})
        marker->setRect(0, 0, side, side);
    OuterEllipseOfCopyFrom->setRect(0, 0, side, side);
    CopyFromEllipse->setRect(0, 0, side, side);
    copyToRing->setRect(0, 0, side, side);
    SizeCross(whiteCross->path().boundingRect().width());
    brushInfo->BrushOpacity = opacity;
    brushInfo->BrushWidth = size;
    brushInfo->BrushHardness = hardness;
    // This offset is in grid units and goes stale when the scale changes, unlike the one in
    // brushInfo, which is in picture pixels.
    if (sourcePoint && clonePoint)
        Tarberutyun = (*clonePoint - *sourcePoint) * swapChainTransform.ScaleX;
}

// Centres the cross on copyToImage, whose rectangle must be set beforehand. Both items get the
// same path; the thinner black one lies on top, so the white shows as its outline.
void ClonePage::SizeCross(double length)
{
    const double side = copyToImage->rect().width();
    const QPointF c(side / 2, side / 2);
    QPainterPath cross;
    cross.moveTo(c - QPointF(length / 2, 0));
    cross.lineTo(c + QPointF(length / 2, 0));
    cross.moveTo(c - QPointF(0, length / 2));
    cross.lineTo(c + QPointF(0, length / 2));
    whiteCross->setPath(cross);
    blackCross->setPath(cross);
}

// Updates the brush but not the markers, which take the new size at the next SetBrushSize, for
// instance on a press.
void ClonePage::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    Controls::BrushSizeSettingsControl::Scale = scrollScale * scale;
    size = BrushWidthFor(e.BrushSize, scale, scrollScale);
    hardness = BrushHardnessFor(e.BrushSize, e.Hardness, scaleX, scrollScale);
    opacity = static_cast<float>(e.Opacity);
    brushInfo->BrushOpacity = opacity;
    brushInfo->BrushWidth = size;
    brushInfo->BrushHardness = hardness;
}

double ClonePage::WheelZoom(double zoom, int delta)
{
    // Whole steps only: a delta of 120 gives 6 and a factor of 1.3, and -120 gives 0.7. A delta
    // below 20 either way gives step 0 and leaves the zoom as it was. From zoom 4 the factor 1.3
    // would reach 5.2, which is cut to 5.
    const int step = delta / 20;
    const double f = step / 20.0 + 1;
    return std::max(MinimumZoom, std::min(MaximumZoom, f * zoom));
}

void ClonePage::ClonePage_PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    // Needs Ctrl and no other modifier; any other wheel event stays unhandled.
    if (e.KeyModifiers != Qt::ControlModifier)
        return;
    e.Handled = true;
    if (cloneBrush)
        cloneBrush->End();
    // Fires toggled if the mode was not yet active, so DragBtn_Checked clears the mode flags and
    // hides the brush settings.
    DragBtn->setChecked(true);
    Platform::CompositeTransform& t = SwapChainParentGridTransform;
    const double z = WheelZoom(t.ScaleY, e.Pointer.Properties.MouseWheelDelta);
    t.ScaleY = z;
    t.ScaleX = z;
    scrollScale = t.ScaleX;
    // Between the limits the pan is pulled towards the centre, more strongly the nearer the zoom
    // is to 1: 60 becomes 30 at zoom 2, but 12 at 1.25. Cross and rings are divided by the zoom
    // because the grid's transform multiplies them again: at zoom 2 the pen is 2.5 wide and shows
    // as 5.
    if (scrollScale > 1 && scrollScale < MaximumZoom) {
        t.TranslateX -= t.TranslateX / scrollScale;
        t.TranslateY -= t.TranslateY / scrollScale;
        SizeCross(12 / scrollScale);
        const double thickness = 2 / (scrollScale / 2.5);
        for (QGraphicsEllipseItem* ring : {CopyFromEllipse, OuterEllipseOfCopyFrom}) {
            QPen pen = ring->pen();
            pen.setWidthF(thickness);
            ring->setPen(pen);
        }
    }
    PlaceParentGrid();
    SetBrushSize();
}

// Undoes centring, pan and zoom. The viewport point is used directly as a scene point, so the
// canvas must show its scene without a shift or scale of its own.
QPointF ClonePage::GridPoint(QPointF viewport) const
{
    return swpParentGrid->mapFromScene(viewport);
}

QPointF ClonePage::PicturePoint(QPointF viewport) const
{
    // At scale 0.5 the grid point (100, 50) is the picture point (200, 100). Before the first
    // layout the answer is the origin, which avoids a division by zero.
    return scale > 0 ? GridPoint(viewport) / scale : QPointF();
}

QPointF ClonePage::ViewportPoint(QPointF picture) const
{
    return swpParentGrid->mapToScene(picture * scale);
}

// An item's position is its top left corner, so half the current side is taken off to centre it.
// The marker must have its size before it is placed.
void ClonePage::PlaceSourceMarker(QPointF grid)
{
    const double half = copyFromImage->rect().width() / 2;
    copyFromImage->setPos(grid - QPointF(half, half));
}

void ClonePage::PlaceBrushMarker(QPointF grid)
{
    const double half = copyToImage->rect().width() / 2;
    copyToImage->setPos(grid - QPointF(half, half));
}

void ClonePage::SwapChain_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    if (!drawEngine || !IsPressing(e.Pointer))
        return;
    // Every press that gets this far counts as a change for Close, including a pan or the choice
    // of a source point.
    isChange = true;
    // Sizes the markers and brush for the present zoom before anything below is placed or drawn
    // with them.
    SetBrushSize();
    const QPointF at = e.Pointer.Position;
    if (DragBtn->isChecked()) {
        copyFromImage->hide();
        copyToImage->hide();
        pointers.Press(e.Pointer);
        pointerPressed = true;
        TranslateOldPoint = at;
        return;
    }
    const QPointF picture = PicturePoint(at);
    // The first press only chooses the source point and draws nothing.
    if (isFirst) {
        sourcePoint = picture;
        PlaceSourceMarker(GridPoint(at));
        isFirst = false;
        copyFromImage->show();
        return;
    }
    done->setEnabled(true);
    EraseBtn->setEnabled(true);
    // The first stroke after choosing a source fixes the offset, and later strokes keep it. With
    // the source at (100, 100) and the press at (160, 130), TranslateX is 60 and TranslateY is 30.
    if (focusClicked && sourcePoint) {
        clonePoint = picture;
        PlaceBrushMarker(GridPoint(at));
        Tarberutyun = (*clonePoint - *sourcePoint) * swapChainTransform.ScaleX;
        focusClicked = false;
        brushInfo->TranslateX = static_cast<float>(clonePoint->x() - sourcePoint->x());
        brushInfo->TranslateY = static_cast<float>(clonePoint->y() - sourcePoint->y());
    }
    // Each stroke has its own brush. The pressed point is added at once, so a click without
    // movement still gives the stroke one touch.
    cloneBrush = std::make_shared<LumetraC::CloneBrush>(brushInfo);
    cloneBrush->Add(TouchAt(picture));
    cloneImage->AddBrush(cloneBrush);
    letRender = true;
    pointerPressed = true;
    DeleteBtn->setEnabled(true);
    // Erasing does not use the source point, so its marker shows only while drawing.
    copyFromImage->setVisible(brushInfo->IsDraw);
    copyToImage->show();
}

void ClonePage::SwapChain_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!drawEngine)
        return;
    const QPointF at = e.Pointer.Position;
    const bool pressing = IsPressing(e.Pointer);
    if (pressing && focusClicked && !DragBtn->isChecked() && sourcePoint) {
        // Until the first stroke a drag moves the source point.
        PlaceSourceMarker(GridPoint(at));
        sourcePoint = PicturePoint(at);
        isFirst = false;
        copyFromImage->show();
    }
    if (pointerPressed && pressing) {
        if (DragBtn->isChecked()) {
            if (pointers.IsPinching()) {
                if (pointers.PointerMoved(e, SwpAreaGrid->viewport(), SwapChainParentGridTransform,
                                          {swpParentGrid->pos(), QPointF()}, PinchZoom)) {
                    // The brush width and the pan limits read scrollScale, so it must follow the
                    // transform. The brush itself catches up at the next press.
                    scrollScale = SwapChainParentGridTransform.ScaleX;
                    PlaceParentGrid();
                }
            } else {
                PanStepTo(at);
            }
            return;
        }
        if (cloneBrush) {
            cloneBrush->Add(TouchAt(PicturePoint(at)));
            letRender = true;
        }
    }
    // Runs without a pressed button too: the source marker trails the pointer at the fixed offset.
    if (!focusClicked) {
        const QPointF grid = GridPoint(at);
        PlaceBrushMarker(grid);
        PlaceSourceMarker(grid - Tarberutyun);
    }
}

// Grows with the zoom: a grid 700 wide may be panned by 400 at zoom 1 and by 800 at zoom 2.
double ClonePage::PanLimit(double extent, double zoom)
{
    return extent * zoom / 1.75;
}

// A step that would cross the limit is taken back: with limit 400, 390 plus 20 becomes 410 and
// returns to 390, and -390 less 20 returns to -390. A value already above the limit, as after
// zooming out, moves inwards by the length of the step whichever way the pointer goes, so 500
// becomes 480.
double ClonePage::PanStep(double t, double d, double limit)
{
    if (t <= limit)
        t += d;
    if (t > limit)
        t -= std::abs(d);
    if (t < -limit)
        t -= d;
    return t;
}

void ClonePage::PanStepTo(QPointF viewport)
{
    Platform::CompositeTransform& t = SwapChainParentGridTransform;
    const QPointF d = viewport - TranslateOldPoint;
    t.TranslateX = PanStep(t.TranslateX, d.x(), PanLimit(swpParentGrid->rect().width(), scrollScale));
    t.TranslateY = PanStep(t.TranslateY, d.y(), PanLimit(swpParentGrid->rect().height(), scrollScale));
    // Steps are measured from the previous event, even if the limit has taken the last one back.
    TranslateOldPoint = viewport;
    PlaceParentGrid();
}

void ClonePage::SwapChain_PointerReleased(Platform::PointerRoutedEventArgs&)
{
    // In move mode there is no stroke to end; the pointers are dropped so that the next press
    // starts afresh.
    if (DragBtn->isChecked()) {
        pointers.Forget();
        pointerPressed = false;
        return;
    }
    if (!pointerPressed && !sourcePoint)
        return;
    // With the source chosen, the page switches to drawing. focusClicked stays true, because the
    // next press still has to fix the offset.
    if (focusClicked) {
        DrawBtn->setChecked(true);
        drawClicked = true;
    }
    letRender = true;
    pointerPressed = false;
    if (cloneBrush)
        cloneBrush->End();
    copyFromImage->hide();
    copyToImage->hide();
}

// The first click on a mode selects it; a further click on the same mode shows or hides the brush
// settings.
void ClonePage::TogglePanel(bool sameMode)
{
    if (!sameMode)
        return;
    if (BrushControl->isSettingsPanelVisible())
        BrushControl->Hide();
    else
        BrushControl->Show();
}

void ClonePage::focus_Click()
{
    brushInfo->IsDraw = true;
    BrushControl->Hide();
    // The next press will set a new source point, and the one after it a new offset.
    isFirst = true;
    focusClicked = true;
    copyFromImage->hide();
    copyToImage->hide();
    drawClicked = eraseClicked = false;
}

void ClonePage::DrawBtn_Click()
{
    brushInfo->IsDraw = true;
    SetBrushSize();
    // Must read drawClicked before it is set below, or the first click would already open or close
    // the settings.
    TogglePanel(drawClicked);
    drawClicked = true;
    eraseClicked = false;
    // Without a source point, drawing starts by asking for one; with one, strokes go on with the
    // present offset.
    isFirst = focusClicked = !sourcePoint.has_value();
}

void ClonePage::EraseBtn_Click()
{
    SetBrushSize();
    brushInfo->IsDraw = false;
    TogglePanel(eraseClicked);
    focusClicked = false;
    drawClicked = false;
    eraseClicked = true;
}

void ClonePage::DragBtn_Checked()
{
    // With both flags cleared, returning to draw or erase selects the mode without toggling the
    // settings.
    drawClicked = eraseClicked = false;
    BrushControl->Hide();
    focusClicked = false;
}

// Discards the strokes by giving the layer a fresh image of the source file. The source point and
// offset stay, so drawing can go on from them.
void ClonePage::DeleteBtn_Click()
{
    done->setEnabled(false);
    brushInfo->IsDraw = true;
    drawClicked = eraseClicked = false;
    BrushControl->Hide();
    DrawBtn->setChecked(true);
    EraseBtn->setEnabled(false);
    if (cloneImage) {
        // Not loaded here: the engine asks for the pixels when it draws.
        currentUImage = std::make_unique<Lumetra::UImage>(SourceImageFile);
        cloneImage->SetTexture(currentUImage->InnerUImage());
    }
    letRender = true;
    DeleteBtn->setEnabled(false);
}

// Several changes between two ticks cost one drawing. The flag is cleared even while there is no
// engine, which is why PrepearObjects sets it again at the end.
void ClonePage::CompositionTarget_Rendering()
{
    if (!letRender)
        return;
    if (drawEngine)
        drawEngine->Draw();
    letRender = false;
}

// Draws the layers once more into an image of the picture's own size, saves it and writes the file
// to DestinationPipe. Failures are logged and reported, and end as false. If the page is not ready
// or has no pipe, it returns false without a message.
QCoro::Task<bool> ClonePage::Save()
{
    if (!drawEngine || !DestinationPipe)
        co_return false;
    const QPointer<ClonePage> self = this;
    const QSizeF size(layerWidth, layerHeight);
    bool saved = false;
    try {
        Lumetra::UImage target;
        target.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *drawingContext);
        // The engine draws to whatever the context is bound to. Zoom and pan belong to the scene
        // item on screen, so they do not enter the saved image.
        drawingContext->Bind(std::make_shared<LumetraC::ImagePresenter>(target.InnerUImage(), size));
        drawEngine->Draw();
        auto saving = target.SaveAsFileAsync(*drawingContext, false, 0, 0, 0, 0);
        IO::WFile file = co_await saving;
        if (!self)
            co_return false;
        file.OriginSources = SourceImageFile.OriginSources;
        file.IsSticker = SourceImageFile.IsSticker;
        AnalyticsLogger::Instance().EffectApply(QStringLiteral("effect_clone"), target.InnerUImage()->PixelHeight(),
                                                target.InnerUImage()->PixelWidth(), 0, false, true, false);
        // Last, so that a failure never leaves a result behind in the pipe.
        DestinationPipe->Write(std::move(file));
        saved = true;
    } catch (const std::exception& error) {
        qCInfo(lcClonePageCaught) << "ClonePage::Save carried on after" << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return saved;
    // Back on screen, so that the page keeps drawing if it stays.
    drawingContext->Bind(swpPresenter);
    letRender = true;
    if (!saved)
        Report(AppResources::msg_picture_not_saved());
    co_return saved;
}

// Gives false if the user declines to discard or the page goes away during the question; otherwise
// the base class decides.
QCoro::Task<bool> ClonePage::Close()
{
    const QPointer<ClonePage> self = this;
    if (isChange) {
        auto asking = AskWhetherToDiscard();
        const bool discard = co_await asking;
        if (!discard || !self)
            co_return false;
        // Discarded: the base leaves without asking again.
        isChange = false;
    }
    // The editor takes the unchanged picture back.
    if (DestinationPipe)
        DestinationPipe->Write(SourceImageFile);
    auto leaving = EditorComponent::Close();
    co_return co_await leaving;
}

} // namespace Quorbel::Editor
