#include "effects/point-retouch/PointRetouchPage.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "core/async/NextSignal.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/WriteableBitmap.h"
#include "effects-core/EffectsEngine.h"
#include "effects/point-retouch/RetouchGeometry.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/ToolCanvas.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcPointRetouchPageCaught, "quorbel.effects.point-retouch")
} // namespace

namespace Quorbel::Editor::Effects {

namespace {

// The picture element: the result drawn into its unzoomed layout rectangle;
// the zoom and pan are its item transform. A photo of many megapixels is not
// resampled at every paint: a copy at the size it is shown at is kept, made
// by a fast cut to twice that size and a smooth halving.
class PictureItem final : public QGraphicsItem {
public:
    QRectF boundingRect() const override { return {QPointF(), size}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget) override
    {
        if (picture.isNull() || size.isEmpty())
            return;
        const double dpr = widget ? widget->devicePixelRatioF() : 1.0;
        const double scale = std::hypot(painter->worldTransform().m11(), painter->worldTransform().m12()) * dpr;
        const QSize wanted = (size * scale).toSize().boundedTo(picture.size());
        if (display.isNull() || display.size() != wanted) {
            const QSize twice = (wanted * 2).boundedTo(picture.size());
            display = picture.scaled(twice, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        painter->drawImage(boundingRect(), display);
    }
    void Show(const QImage& value)
    {
        picture = value;
        display = QImage();
        update();
    }
    void Resize(QSizeF value)
    {
        prepareGeometryChange();
        size = value;
    }

private:
    QImage picture;
    QImage display;
    QSizeF size;
};
} // namespace

QString PointRetouchPage::SomethingWrong() { return AppResources::error_message_something_wrong(); }

PointRetouchPage::PointRetouchPage(QWidget* parent) : EditorComponent(parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);
    column = layout;

    header = new QHBoxLayout;
    editor_close = new QPushButton(AppResources::gen_close(), LayoutRoot);
    done = new QPushButton(AppResources::gen_done(), LayoutRoot);
    header->addWidget(editor_close);
    header->addStretch();
    header->addWidget(done);
    layout->addLayout(header);

    Top_panel = new QWidget(LayoutRoot);
    auto* top = new QVBoxLayout(Top_panel);
    top->setContentsMargins(0, 0, 0, 0);
    gridImage = new Platform::ToolCanvas(Top_panel);
    gridImage->setMinimumSize(200, 200);
    gridImage->setBackgroundBrush(QColor(0x20, 0x20, 0x20));
    top->addWidget(gridImage);
    layout->addWidget(Top_panel, 1);
    loadingControl = new LoadingControl(LayoutRoot);
    // Its row stays when it hides, so that the canvas, and with it the
    // picture's scale, does not change while runs come and go.
    QSizePolicy keep = loadingControl->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    loadingControl->setSizePolicy(keep);
    loadingControl->hide();
    layout->addWidget(loadingControl);

    commands = new QHBoxLayout;
    resetBtn = new QPushButton(AppResources::gen_reset(), LayoutRoot);
    UndoBtn2 = new QPushButton(AppResources::gen_undo(), LayoutRoot);
    commands->addWidget(resetBtn);
    commands->addWidget(UndoBtn2);
    commands->addStretch();
    layout->addLayout(commands);
    resetBtn->setEnabled(false);
    UndoBtn2->setEnabled(false);

    auto* picture = new PictureItem;
    m_picture = picture;
    gridImage->Scene()->addItem(picture);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &PointRetouchPage::close_Click);
    connect(resetBtn, &QPushButton::clicked, this, &PointRetouchPage::resetBtn_Click_1);
    connect(UndoBtn2, &QPushButton::clicked, this, &PointRetouchPage::UndoBtn2_Click);

    gridImage->viewport()->installEventFilter(this);
    Platform::InputEvents* input = Platform::InputEvents::Of(gridImage->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, &PointRetouchPage::imageDesq_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &PointRetouchPage::imageDesq_PointerMoved);
    connect(input, &Platform::InputEvents::PointerReleased, this, &PointRetouchPage::imageDesq_PointerReleased);
    connect(input, &Platform::InputEvents::PointerCanceled, this, &PointRetouchPage::imageDesq_PointerReleased);
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &PointRetouchPage::PointerWheelChanged);
}

PointRetouchPage::~PointRetouchPage() = default;

void PointRetouchPage::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadPictureAsync());
}

void PointRetouchPage::LoadPicture(IO::WFile source)
{
    SourceImageFile = std::move(source);
    FireAndForget(LoadPictureAsync());
}

QCoro::Task<void> PointRetouchPage::LoadPictureAsync()
{
    const QPointer<PointRetouchPage> self = this;
    loadingControl->show();
    QImage decoded;
    try {
        auto decoding = DecodeUprightAsync(SourceImageFile);
        decoded = co_await decoding;
    } catch (const std::exception& error) {
        qCInfo(lcPointRetouchPageCaught) << "PointRetouchPage::LoadPictureAsync carried on after"
                                         << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    loadingControl->hide();
    if (decoded.isNull()) {
        // Nothing to retouch: say so and hand the editor back what it had.
        Report(SomethingWrong());
        QTimer::singleShot(0, this, [this] { LeaveToEditor(); });
        co_return;
    }
    EditorBitmapImage = decoded.convertToFormat(QImage::Format_ARGB32);
    _sours_image = EditorBitmapImage.copy();
    _dest_image = EditorBitmapImage.copy();
    ShowResult(_dest_image);
    Relayout();
    auto loading = OnPictureLoaded();
    co_await loading;
    if (!self)
        co_return;
    m_loaded = true;
    UpdateButtons();
}

void PointRetouchPage::ShowResult(const QImage& picture)
{
    static_cast<PictureItem*>(m_picture)->Show(picture);
}

void PointRetouchPage::Report(const QString& message)
{
    if (ShowError)
        ShowError(message);
    else
        ShowMessage::ShowErrorMessage(message);
}

bool PointRetouchPage::eventFilter(QObject* watched, QEvent* event)
{
    // The canvas changes size with the window and with the rows around it
    // (the busy indicator, the settings panel), so it is watched itself.
    if (watched == gridImage->viewport() && event->type() == QEvent::Resize)
        Relayout();
    return EditorComponent::eventFilter(watched, event);
}

void PointRetouchPage::Relayout()
{
    if (EditorBitmapImage.isNull())
        return;
    const QSizeF area = gridImage->viewport()->size();
    if (area.isEmpty())
        return;
    const QSizeF fitted = QSizeF(EditorBitmapImage.size()).scaled(area, Qt::KeepAspectRatio);
    const QRectF rect(QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
    if (rect == m_pictureRect)
        return;
    const QSizeF old = m_pictureRect.size();
    m_pictureRect = rect;
    auto* item = static_cast<PictureItem*>(m_picture);
    item->Resize(fitted);
    item->setPos(rect.topLeft());
    item->setTransform(swapChainTransform.ToTransform());
    OnPictureResized(old, fitted);
}

QTransform PointRetouchPage::PictureToCanvas() const
{
    return swapChainTransform.ToTransform() * QTransform::fromTranslate(m_pictureRect.x(), m_pictureRect.y());
}

QPointF PointRetouchPage::CanvasCentre() const
{
    const QSizeF area = gridImage->viewport()->size();
    return {area.width() / 2, area.height() / 2};
}

QPointF PointRetouchPage::CanvasFromPage(QPointF page) const
{
    return gridImage->viewport()->mapFrom(this, page);
}

PanelPlacement PointRetouchPage::Placement() const
{
    return {gridImage->viewport()->mapTo(this, QPointF()) + m_pictureRect.topLeft(), QPointF()};
}

// --- runs ---

Filterwerk::IEffectsWrapperStatics* PointRetouchPage::CurrentEngine()
{
    return Engine ? Engine() : EffectsEngine::Statics();
}

std::optional<std::size_t> PointRetouchPage::SliderIndex(const EffectSettingsControl& panel,
                                                         const Controls::SliderControl* row)
{
    const auto found = std::find(panel.slider.begin(), panel.slider.end(), row);
    if (found == panel.slider.end())
        return std::nullopt;
    return std::size_t(found - panel.slider.begin());
}

void PointRetouchPage::Enqueue(Run run)
{
    if (run.replaceable && !m_queue.empty() && m_queue.back().replaceable)
        m_queue.back() = std::move(run);
    else
        m_queue.push_back(std::move(run));
    // Started from the event loop, so that the events of one turn (a fast
    // slider drag) are queued, and a waiting run replaced, before any starts.
    if (!m_running && m_queue.size() == 1)
        QTimer::singleShot(0, this, [this] { FireAndForget(Drain()); });
}

QCoro::Task<void> PointRetouchPage::Drain()
{
    if (m_running)
        co_return;
    m_running = true;
    SetBusy(true);
    const QPointer<PointRetouchPage> self = this;
    while (!m_queue.empty()) {
        Run run = std::move(m_queue.front());
        m_queue.pop_front();
        std::optional<Work> work = run.start();
        if (!work)
            continue;
        bool ok = true;
        QImage result = std::move(work->pixels);
        if (work->body) {
            try {
                auto running = IO::Detail::RunOnPoolAsync(
                    [body = work->body, pixels = std::move(result)]() mutable -> std::pair<bool, QImage> {
                        const bool fine = body(pixels);
                        return {fine, std::move(pixels)};
                    });
                auto [fine, pixels] = co_await running;
                ok = fine;
                result = std::move(pixels);
            } catch (const std::exception&) {
                ok = false;
            }
            if (!self)
                co_return;
        }
        if (ok) {
            if (work->done)
                work->done(std::move(result));
        } else {
            Report(SomethingWrong());
        }
    }
    m_running = false;
    SetBusy(false);
    UpdateButtons();
    emit RunFinished(StepCount());
}

QCoro::Task<void> PointRetouchPage::Idle()
{
    const QPointer<PointRetouchPage> self = this;
    while (self && IsBusy()) {
        auto finished = NextSignal(self.data(), &PointRetouchPage::RunFinished);
        co_await finished;
    }
}

void PointRetouchPage::SetBusy(bool busy)
{
    loadingControl->setVisible(busy);
    UndoBtn2->setEnabled(!busy && StepCount() > 0);
    resetBtn->setEnabled(!busy && StepCount() > 0);
}

void PointRetouchPage::UpdateButtons()
{
    UndoBtn2->setEnabled(!IsBusy() && StepCount() > 0);
    resetBtn->setEnabled(!IsBusy() && StepCount() > 0);
}

void PointRetouchPage::UndoBtn2_Click()
{
    Enqueue({[this]() -> std::optional<Work> {
        if (StepCount() == 0)
            return std::nullopt;
        // The step goes only with a successful replay, so that a failed undo
        // leaves the steps and the picture as they were.
        return Work{ReplayBase(), ReplayBody(std::size_t(StepCount() - 1)), [this](QImage result) {
                        PopStep();
                        _dest_image = std::move(result);
                        ShowResult(_dest_image);
                    }};
    }});
}

void PointRetouchPage::resetBtn_Click_1()
{
    Enqueue({[this]() -> std::optional<Work> {
        ClearSteps();
        _sours_image = EditorBitmapImage.copy();
        _dest_image = EditorBitmapImage.copy();
        ShowResult(_dest_image);
        return std::nullopt;
    }});
}

// --- save and close ---

QCoro::Task<bool> PointRetouchPage::Save()
{
    const QPointer<PointRetouchPage> self = this;
    auto settling = Idle();
    co_await settling;
    if (!self || _dest_image.isNull() || !DestinationPipe)
        co_return false;
    const QImage result = _dest_image;
    auto saving = Imaging::BitmapBin::SaveToTempFileAsPngAsync(std::make_shared<Imaging::WriteableBitmap>(result));
    IO::WFile file = co_await saving;
    if (!self)
        co_return false;
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    AnalyticsLogger::Instance().EffectApply(EffectName(), result.height(), result.width(), 0, false, true, false);
    co_return true;
}

QCoro::Task<bool> PointRetouchPage::Close()
{
    const QPointer<PointRetouchPage> self = this;
    auto asking = AskWhetherToDiscard();
    const bool discard = co_await asking;
    if (!discard || !self)
        co_return false;
    // The face tool reloads whatever comes back; without a file it would
    // fall back to the editor's picture and lose what it applied before.
    if (DestinationPipe)
        DestinationPipe->Write(SourceImageFile);
    LogItemOpen();
    LeaveToEditor();
    co_return true;
}

// --- view input ---

void PointRetouchPage::imageDesq_PointerPressed(Platform::PointerRoutedEventArgs& e)
{
    if (!m_loaded)
        return;
    pointerPressdIsTuch = true;
    if (e.KeyModifiers == Qt::ControlModifier) {
        controlClick = true;
        TranslateOldPoint = e.GetCurrentPoint(this).Position;
        return;
    }
    controlClick = false;
    positionPrssd = e.GetCurrentPoint(this).Position;
    if (records.pointerList.empty())
        m_hadPinch = false;
    records.Press(e.GetCurrentPoint(this));
    if (records.pointerList.size() == 1) {
        OnOnePointerPressed(e);
    } else if (records.pointerList.size() == 2) {
        m_hadPinch = true;
        OnPinchStarted();
    }
}

void PointRetouchPage::imageDesq_PointerMoved(Platform::PointerRoutedEventArgs& e)
{
    if (!pointerPressdIsTuch || !m_loaded)
        return;
    const QPointF position = e.GetCurrentPoint(this).Position;
    if (e.KeyModifiers == Qt::ControlModifier) {
        const QPointF delta = (position - TranslateOldPoint) * brushZoom;
        swapChainTransform.TranslateX += delta.x();
        swapChainTransform.TranslateY += delta.y();
        m_picture->setTransform(swapChainTransform.ToTransform());
        OnPanned(delta);
        TranslateOldPoint = position;
        controlClick = true;
        return;
    }
    controlClick = false;
    if (position == positionPrssd)
        return;
    if (records.pointerList.size() == 1 && records.pointerList.contains(e.Pointer.PointerId)) {
        OnOnePointerMoved(e);
    } else if (records.IsPinching()) {
        const double before = swapChainTransform.ScaleX;
        const bool first = !records.firstMidlePoint.has_value();
        if (records.PointerMoved(e, this, swapChainTransform, Placement(), PinchBounds())) {
            brushZoom *= swapChainTransform.ScaleX / before;
            m_picture->setTransform(swapChainTransform.ToTransform());
            OnPinched(first);
        }
    }
}

void PointRetouchPage::imageDesq_PointerReleased(Platform::PointerRoutedEventArgs& e)
{
    const bool wasPressed = pointerPressdIsTuch;
    pointerPressdIsTuch = false;
    const bool wasControl = controlClick || e.KeyModifiers == Qt::ControlModifier;
    controlClick = false;
    const bool single = records.pointerList.size() == 1 && records.pointerList.contains(e.Pointer.PointerId);
    // Every release forgets its pointer: a pointer kept after a Ctrl release
    // would pair with the next finger as a pinch.
    records.oldPointerList.erase(e.Pointer.PointerId);
    records.pointerList.erase(e.Pointer.PointerId);
    if (wasPressed && !wasControl && single && !m_hadPinch && m_loaded)
        OnSingleRelease(e);
}

void PointRetouchPage::PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    if (e.KeyModifiers != Qt::ControlModifier || !m_loaded)
        return;
    const std::optional<double> scale =
        RetouchGeometry::WheelZoom(swapChainTransform.ScaleY, e.Pointer.Properties.MouseWheelDelta);
    if (!scale)
        return;
    swapChainTransform.ScaleX = *scale;
    swapChainTransform.ScaleY = *scale;
    brushZoom = *scale;
    m_picture->setTransform(swapChainTransform.ToTransform());
    e.Handled = true;
}

} // namespace Quorbel::Editor::Effects
