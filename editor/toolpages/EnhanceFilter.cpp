/*
 * Lets the user adjust clarity and saturation of a picture and hands the result on as a PNG file.
 * LoadState starts the decoding and the Loaded handler waits for its result through LoadStateTcs,
 * then fills a source and a destination bitmap. Slider changes store values, while a release, key
 * or wheel step starts PlayFilter, which computes a new destination from the untouched source.
 * Runs may overlap, so each is numbered and the newest one decides what is shown. Save writes the
 * destination bitmap and passes the file to DestinationPipe.
 */
#include "editor/toolpages/EnhanceFilter.h"

#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/WriteableBitmap.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/EffectsEngine.h"
#include "platform/activation/ActivationFactory.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace Quorbel::Editor {
namespace {

QString SaturationTitle()
{
    return ToolPageChrome::Localized("effect_param_saturation", "Saturation");
}

QString ClarityTitle()
{
    return ToolPageChrome::Localized("effect_param_clarity", "Clarity");
}

QByteArray CopyOf(const Imaging::WriteableBitmap& bitmap)
{
    // QByteArray copies the bytes here, so the result stays valid and unchanged whatever later
    // happens to the bitmap.
    const Imaging::IBuffer pixels = bitmap.PixelBuffer();
    return QByteArray(reinterpret_cast<const char*>(pixels.Data()), pixels.Length());
}

} // namespace

EnhanceFilter::EnhanceFilter(QWidget* parent) : EditorComponent(parent)
{
    connect(Platform::ElementLifetime::Of(this), &Platform::ElementLifetime::Loaded, this, [this] {
        // Loaded can come again when the page is shown anew. A second pass would connect the
        // slider handlers twice and reset the user's settings.
        if (m_loadedOnce)
            return;
        m_loadedOnce = true;
        FireAndForget(EnhanceFilter_Loaded());
    });
    InitializeComponent();
    isChange = false;
}

EnhanceFilter::~EnhanceFilter() = default;

void EnhanceFilter::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    DoneClose = chrome.row;
    editor_close = chrome.close;
    done = chrome.done;

    panel = new QWidget(this);
    auto* picture = new QGridLayout(panel);
    picture->setContentsMargins(0, 0, 0, 0);
    imageDesq = new Platform::ImageView(panel);
    imageDesq->setMinimumSize(160, 120);
    // Shares the grid cell with the picture and is created after it, so it lies on top while a run
    // is going.
    loadingControl = new LoadingControl(panel);
    picture->addWidget(imageDesq, 0, 0);
    picture->addWidget(loadingControl, 0, 0);
    root->addWidget(panel, 1);

    ColorPanel = new QWidget(this);
    auto* colour = new QVBoxLayout(ColorPanel);
    ControlSliderGrid = new QWidget(ColorPanel);
    auto* sliders = new QVBoxLayout(ControlSliderGrid);
    sliders->setContentsMargins(0, 0, 0, 0);
    ClaritySlider = new Controls::SliderControl(ControlSliderGrid);
    SatSlider = new Controls::SliderControl(ControlSliderGrid);
    sliders->addWidget(ClaritySlider);
    sliders->addWidget(SatSlider);
    colour->addWidget(ControlSliderGrid);
    controlGrid = new QWidget(ColorPanel);
    auto* buttons = new QHBoxLayout(controlGrid);
    buttons->setContentsMargins(0, 0, 0, 0);
    SaturationBtn = new QRadioButton(SaturationTitle(), controlGrid);
    AmountBtn = new QRadioButton(ClarityTitle(), controlGrid);
    auto* group = new QButtonGroup(this);
    group->addButton(AmountBtn);
    group->addButton(SaturationBtn);
    buttons->addStretch();
    buttons->addWidget(AmountBtn);
    buttons->addWidget(SaturationBtn);
    buttons->addStretch();
    colour->addWidget(controlGrid);
    root->addWidget(ColorPanel);
    // Matches the clarity button, which InitializeOnLoaded checks first; from then on the two
    // buttons swap the sliders.
    SatSlider->hide();

    ToolPageChrome::OnChecked(SaturationBtn, this, [this] { SaturationBtn_Checked(); });
    ToolPageChrome::OnChecked(AmountBtn, this, [this] { AmountBtn_Checked(); });
}

void EnhanceFilter::LoadState(LoadStateEventArgs&)
{
    FireAndForget(InitializePage());
}

QCoro::Task<void> EnhanceFilter::InitializePage()
{
    // Read only: a missing source is reported, never created.
    const TaskCompletionSource<QImage> loaded = LoadStateTcs;
    // Once decoding has finished, just the local completion source is touched, not the page, which
    // may be gone by then. A failure is passed on as an exception, so that the wait in
    // EnhanceFilter_Loaded ends in its catch block instead of hanging.
    try {
        auto decoding = DecodeUprightAsync(SourceImageFile);
        loaded.TrySetResult(co_await decoding);
    } catch (...) {
        loaded.TrySetException(std::current_exception());
    }
}

QCoro::Task<void> EnhanceFilter::EnhanceFilter_Loaded()
{
    const QPointer<EnhanceFilter> self = this;
    for (Controls::SliderControl* slider : {ClaritySlider, SatSlider}) {
        slider->PropsSlider->SetMinimum(0);
        slider->PropsSlider->SetMaximum(100);
        slider->PropsSlider->SetStepFrequency(1);
    }
    // Set before the handlers are connected, so this value doesn't reach
    // AmountSlider_ValueChanged_1; InitializeOnLoaded calls that explicitly.
    ClaritySlider->PropsSlider->SetValue(10);
    connect(ClaritySlider->PropsSlider, &Platform::Slider::ValueChanged, this,
            &EnhanceFilter::AmountSlider_ValueChanged_1);
    connect(SatSlider->PropsSlider, &Platform::Slider::ValueChanged, this,
            &EnhanceFilter::SaturationSlider_ValueChanged_1);
    // A run starts when the user lets go of a slider; moving it only stores
    // the value.
    connect(Platform::InputEvents::Of(ClaritySlider->PropsSlider->InnerSlider()),
            &Platform::InputEvents::PointerReleased, this,
            [this](Platform::PointerRoutedEventArgs&) { FireAndForget(ClaritySlider_PointerReleased()); });
    connect(Platform::InputEvents::Of(SatSlider->PropsSlider->InnerSlider()), &Platform::InputEvents::PointerReleased,
            this, [this](Platform::PointerRoutedEventArgs&) { FireAndForget(SatSlider_PointerReleased()); });
    // A key or the wheel moves a slider with no release to follow: the step
    // runs as a release does, once the slider holds its new value.
    for (Controls::SliderControl* slider : {ClaritySlider, SatSlider}) {
        QSlider* inner = slider->PropsSlider->InnerSlider();
        connect(
            inner, &QAbstractSlider::actionTriggered, this,
            [this, slider, inner] {
                // While a mouse button is down, the pointer release will start the run; starting
                // one here as well would process the same gesture twice.
                if (inner->isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton)
                    return;
                FireAndForget(slider == ClaritySlider ? ClaritySlider_PointerReleased() : SatSlider_PointerReleased());
            },
            Qt::QueuedConnection);
    }
    // Keeps Close and Done disabled from the wait for the picture through the first run;
    // PlayFilter lifts it, or the catch block below re-enables Close alone.
    SetBusy(true);
    try {
        auto waiting = LoadStateTcs.Task();
        QImage frame = co_await waiting;
        if (!self)
            co_return;
        auto initializing = InitializeOnLoaded(std::move(frame));
        co_await initializing;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // No picture: the page says so and can only be closed.
        loadingControl->SetIsVisible(false);
        loadingControl->hide();
        editor_close->setEnabled(true);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return;
    }
}

QCoro::Task<void> EnhanceFilter::InitializeOnLoaded(QImage frame)
{
    // The engine reads 32-bit B, G, R, A: grey, palette and 16-bit pictures
    // come to it as colour.
    const QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
    // Four bytes a pixel need no padding at the line ends, so the block is width × height × 4
    // bytes: 20000 for 100 × 50. The array is a copy and doesn't depend on the image's lifetime.
    const QByteArray bytes(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    // The source bitmap keeps the original pixels for every run, so repeated adjustments don't
    // build on each other. The destination starts as the same picture, which gives the view
    // something to show before the first run ends.
    _sourceWb = UpdateWriteableBitmapIsByteBuffer(
        std::make_shared<Imaging::WriteableBitmap>(pixels.width(), pixels.height()), bytes);
    _destWb = UpdateWriteableBitmapIsByteBuffer(
        std::make_shared<Imaging::WriteableBitmap>(pixels.width(), pixels.height()), bytes);
    ShowDestination();
    ClaritySlider->PropsSlider->SetValue(10);
    SatSlider->PropsSlider->SetValue(20);
    // Called directly so that both fields match the sliders before the first run, even if setting
    // a value raised no change: amount becomes 0.1 and saturation 0.8.
    AmountSlider_ValueChanged_1();
    SaturationSlider_ValueChanged_1();
    AmountBtn->setChecked(true);
    // The starting values are applied at once, so the page opens on an already enhanced picture.
    // Nothing after the wait touches the page, which may have been destroyed meanwhile.
    auto playing = PlayFilter();
    co_await playing;
}

void EnhanceFilter::AmountSlider_ValueChanged_1()
{
    amount = static_cast<float>(ClaritySlider->PropsSlider->Value()) / 100;
}

void EnhanceFilter::SaturationSlider_ValueChanged_1()
{
    SatSlider->SetTitle(SaturationTitle());
    // Runs against the slider: 0 gives 1, 20 gives 0.8 and 100 gives 0. The job takes this value
    // as it is, whereas amount is turned round when PlayFilter builds the job.
    saturation = static_cast<float>(1 - SatSlider->PropsSlider->Value() / 100);
}

QCoro::Task<void> EnhanceFilter::ClaritySlider_PointerReleased()
{
    isChange = true;
    ClaritySlider->SetTitle(ClarityTitle());
    // Reads the slider again, so the run uses its current value whether or not a change was
    // signalled before the release.
    AmountSlider_ValueChanged_1();
    auto playing = PlayFilter();
    co_await playing;
}

QCoro::Task<void> EnhanceFilter::SatSlider_PointerReleased()
{
    isChange = true;
    SatSlider->SetTitle(SaturationTitle());
    SaturationSlider_ValueChanged_1();
    auto playing = PlayFilter();
    co_await playing;
}

// Switching swaps the visible slider without starting a run. Both settings go into each run, so
// the hidden slider's value keeps its effect.
void EnhanceFilter::AmountBtn_Checked()
{
    ClaritySlider->SetTitle(ClarityTitle());
    SatSlider->hide();
    ClaritySlider->show();
    AmountSlider_ValueChanged_1();
}

void EnhanceFilter::SaturationBtn_Checked()
{
    SatSlider->SetTitle(SaturationTitle());
    ClaritySlider->hide();
    SatSlider->show();
    SaturationSlider_ValueChanged_1();
}

// Works on the job alone and touches no page member, which lets it run on a pool thread while the
// page is in use or already gone.
QByteArray EnhanceFilter::Enhance(EnhanceJob job)
{
    const auto length = static_cast<uint32_t>(job.source.size());
    // Source and destination are given the same width and height, and the engine writes into the
    // job's own array rather than into the bitmap on screen.
    Platform::Invoke(Effects::EffectsEngine::Statics(), &Filterwerk::IEffectsWrapperStatics::effect_custom_enhance,
                     length, reinterpret_cast<const uint8_t*>(job.source.constData()), job.width, job.height,
                     static_cast<uint32_t>(job.destination.size()), reinterpret_cast<uint8_t*>(job.destination.data()),
                     job.width, job.height, job.hist_s, job.saturation, 0, true, -1);
    return std::move(job.destination);
}

QCoro::Task<void> EnhanceFilter::PlayFilter()
{
    // Without a loaded picture there is nothing to process; leaving before the counter moves also
    // keeps the busy state untouched.
    if (!_sourceWb || !_destWb)
        co_return;
    const QPointer<EnhanceFilter> self = this;
    // Identifies this run. If run 2 starts while run 1 is still working, m_requested is 2, so run
    // 1 finds 1 != 2 on return and its pixels are dropped.
    const int number = ++m_requested;
    SetBusy(true);
    try {
        // Both pixel copies and the settings are taken before the first suspension, so later
        // slider moves or bitmap updates can't alter a job under way. With clarity at 10 the job
        // gets 1 - 0.1 = 0.9.
        EnhanceJob job{CopyOf(*_sourceWb), CopyOf(*_destWb), _sourceWb->PixelWidth(), _sourceWb->PixelHeight(),
                       1 - amount, saturation};
        QByteArray result;
        // A function set in RunEnhance takes the job in place of the pool; numbering and result
        // handling are the same for both ways.
        if (RunEnhance) {
            auto running = RunEnhance(std::move(job));
            result = co_await running;
        } else {
            auto running = IO::Detail::RunOnPoolAsync([job = std::move(job)]() mutable { return Enhance(std::move(job)); });
            result = co_await running;
        }
        // The page may have been destroyed during the wait, so this check has to come before
        // m_requested or the bitmaps are read.
        if (!self)
            co_return;
        if (number == m_requested)
            UpdateWriteableBitmapIsByteBuffer(_destWb, result);
    } catch (const std::exception&) {
        // A failed run leaves the picture as it was.
        if (!self)
            co_return;
    }
    // Only the latest run decides the picture and frees the buttons; an
    // older one coming back late changes nothing.
    if (number != m_requested)
        co_return;
    // A failed latest run gets here too, so the buttons are freed and the previous picture is
    // shown again.
    m_finished = number;
    SetBusy(false);
    ShowDestination();
}

std::shared_ptr<Imaging::WriteableBitmap>
EnhanceFilter::UpdateWriteableBitmapIsByteBuffer(std::shared_ptr<Imaging::WriteableBitmap> wb,
                                                  const QByteArray& bytBuffer)
{
    // PlayFilter ignores the returned pointer and relies on the pixels being written into the
    // bitmap it passes in.
    return Imaging::BitmapBin::UpdateWriteableBitmapPixels(std::move(wb), bytBuffer);
}

void EnhanceFilter::SetBusy(bool busy)
{
    // Close is locked along with Done, so neither button can be used to leave the page during a
    // run.
    editor_close->setEnabled(!busy);
    done->setEnabled(!busy);
    loadingControl->SetIsVisible(busy);
    loadingControl->setVisible(busy);
}

void EnhanceFilter::ShowDestination()
{
    // Called after each finished run as well, because the view has to be given the picture again
    // to show the new pixels.
    if (_destWb)
        imageDesq->SetSource(_destWb->Picture());
}

QCoro::Task<bool> EnhanceFilter::Save()
{
    // Refused during a run, when the destination still holds the result of earlier settings, and
    // when there is no pipe to receive the file.
    if (!_destWb || IsRunning() || !DestinationPipe)
        co_return false;
    const QPointer<EnhanceFilter> self = this;
    IO::WFile file;
    try {
        auto saving = Imaging::BitmapBin::SaveToTempFileAsPngAsync(_destWb);
        file = co_await saving;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        // The page stays with its settings, for another Done.
        qInfo() << "The enhanced picture could not be written:" << error.what();
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return false;
    }
    // SourceImageFile and DestinationPipe belong to the page, so they may be used after the wait
    // only if it still exists.
    if (!self)
        co_return false;
    // The temporary file is new and knows nothing of where the picture came from, so its origin
    // and sticker mark are carried over before the file is moved into the pipe.
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    co_return true;
}

} // namespace Quorbel::Editor
