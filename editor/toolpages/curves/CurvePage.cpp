/*
 * Runs the tone-curve page: it builds the widgets, opens the picture, makes a curve surface for it
 * and turns taps, drags and buttons into calls on that surface. Loading waits until the page is
 * laid out, because the surface is placed from measured sizes, and m_ready holds pointer edits
 * back until the surface has settled. What the surface draws comes back as an image, either
 * through Redraw or through its Redrawn callback. Save renders the curves at the picture's own
 * size and passes the file to DestinationPipe. The coroutines watch the page through a QPointer,
 * since it can be deleted while they wait.
 */
#include "editor/toolpages/curves/CurvePage.h"
#include "foundation/pictures/PictureFailureText.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/WriteableBitmap.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputEvents.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

#include <chrono>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcCurvePageCaught, "quorbel.editor.toolpages.curves")
} // namespace

namespace Quorbel::Editor {
namespace {

constexpr int PointRadius = 18;
constexpr int LeftOffsetMargin = 43;
constexpr int RightOffset = 50;
constexpr double PhoneGridHeight = 150;
constexpr auto SurfaceSettleTime = std::chrono::milliseconds(100);

// Without an initialised app model the answer is no, and CurrentModel is not asked.
bool IsPhone()
{
    return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
}

} // namespace

CurvePage::CurvePage(QWidget* parent) : EditorComponent(parent)
{
    // The widgets come first, because CurvePage_Loaded measures and sizes them.
    InitializeComponent();
    isChange = false;
    Platform::PerformOnceOnLoaded(this, [this] { CurvePage_Loaded(); });
}

CurvePage::~CurvePage()
{
    // While the page is whole: a surface still settling ends its wait now,
    // not at a timer that the end of the program never fires.
    m_pageLife.Cancel();
}

void CurvePage::InitializeComponent()
{
    setObjectName(QStringLiteral("CurvePage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);

    auto* header = new QHBoxLayout;
    editor_close = new QPushButton(AppResources::gen_close(), LayoutRoot);
    Delete = new QPushButton(AppResources::curves_delete_point(), LayoutRoot);
    ThemeIcon::Dress(*Delete, QStringLiteral("edit-delete"));
    Reset = new QPushButton(AppResources::gen_reset(), LayoutRoot);
    Done = new QPushButton(AppResources::gen_done(), LayoutRoot);
    header->addWidget(editor_close);
    header->addStretch();
    header->addWidget(Delete);
    header->addWidget(Reset);
    header->addStretch();
    header->addWidget(Done);
    layout->addLayout(header);

    CurveSettings = new QWidget(LayoutRoot);
    CurveSettings->setMinimumSize(240, 200);
    // Resizes of this area reach CurvePage_SizeChanged through eventFilter.
    CurveSettings->installEventFilter(this);
    auto* area = new QGridLayout(CurveSettings);
    area->setContentsMargins(0, 0, 0, 0);
    Image = new Platform::ImageView(CurveSettings);
    Image->SetStretch(Platform::Stretch::Fill);
    // The grid takes the input; the image only shows the surface.
    Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    area->addWidget(Image, 0, 0);
    GridHaight = new QWidget(CurveSettings);
    GridHaight->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Shares the image's cell, so it lies over the lower left corner of the picture.
    area->addWidget(GridHaight, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(CurveSettings, 1);

    auto* channels = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // "RGB" names the colour model and reads the same in every language.
    const std::array<std::pair<QString, int>, 4> channelButtons{{{QStringLiteral("RGB"), 0},
                                                                 {AppResources::red(), 1},
                                                                 {AppResources::green(), 2},
                                                                 {AppResources::blue(), 3}}};
    for (const auto& [text, tag] : channelButtons) {
        auto* button = new QRadioButton(text, LayoutRoot);
        // The tag is the channel index as text; RadioButton_Checked turns it back into a number
        // for the surface.
        button->setProperty("Tag", QString::number(tag));
        group->addButton(button);
        channels->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            // toggled also fires for the button that loses its check; acting on that one would
            // send the old channel to the surface as well.
            if (on)
                RadioButton_Checked(button);
        });
        // The first entry of the list becomes RGBButton, the channel the page starts with, so the
        // all-channels entry has to stay first.
        if (!RGBButton) {
            RGBButton = button;
            RGBButton->setObjectName(QStringLiteral("RGBButton"));
        }
    }
    channels->addStretch();
    layout->addLayout(channels);

    Delete->setEnabled(false);
    // Nothing to reset until a point is made.
    Reset->setEnabled(false);
    connect(editor_close, &QPushButton::clicked, this, &CurvePage::close_Click);
    connect(Delete, &QPushButton::clicked, this, &CurvePage::Delete_Click);
    connect(Reset, &QPushButton::clicked, this, &CurvePage::Reset_Click);
    connect(Done, &QPushButton::clicked, this, [this] { done_Click(Done); });

    auto* input = Platform::InputEvents::Of(CurveSettings);
    connect(input, &Platform::InputEvents::Tapped, this, &CurvePage::CurveSettings_Tapped);
    connect(input, &Platform::InputEvents::ManipulationStarted, this, &CurvePage::CurveSettings_ManipulationStarted);
    connect(input, &Platform::InputEvents::ManipulationDelta, this, &CurvePage::CurveSettings_ManipulationDelta);
    connect(input, &Platform::InputEvents::ManipulationCompleted, this,
            &CurvePage::CurveSettings_ManipulationCompleted);
    SetHitTestVisible(false);
}

void CurvePage::SetHitTestVisible(bool visible)
{
    LayoutRoot->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    // The close button stays usable, so a page that cannot set up can be left.
    editor_close->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

// On a desktop the height is a third of the area less fixed margins, and the width is a quarter of
// the height. An area 500 high gives (500 - 44) / 3 - 12 = 140 high and 35 wide; the minimum
// height of 200 still gives 40. A phone gets 150 by 37.5 whatever the area's height.
QSizeF CurvePage::GridHaightSize(double curveSettingsHeight, bool isPhone)
{
    const double h = isPhone ? PhoneGridHeight : (curveSettingsHeight - 44) / 3 - 12;
    return {h * 0.25, h};
}

void CurvePage::CurvePage_Loaded()
{
    // The grid's height is read from the laid-out page.
    if (layout())
        layout()->activate();
    if (LayoutRoot->layout())
        LayoutRoot->layout()->activate();
    m_gridHaight = GridHaightSize(CurveSettings->height(), IsPhone());
    // The widget is rounded up to whole pixels, so a width of 37.5 becomes 38, while m_gridHaight
    // keeps the exact size for the surface's setup.
    GridHaight->setFixedSize(int(std::ceil(m_gridHaight.width())), int(std::ceil(m_gridHaight.height())));
    // Set before the signal goes out. A load that gets here later sees the flag and does not wait
    // for a signal that has already passed; a load already waiting is woken by LoadedDone.
    m_loaded = true;
    emit LoadedDone();
}

void CurvePage::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadStateAsync());
}

QCoro::Task<std::unique_ptr<QIODevice>> CurvePage::InitializePage()
{
    // Read-only: a missing source is an error, never a new empty file.
    auto opening = SourceImageFile.OpenAsync();
    co_return co_await opening;
}

void CurvePage::Report(const QString& message)
{
    if (ShowError)
        ShowError(message);
    else
        ShowMessage::ShowErrorMessage(message);
}

QCoro::Task<void> CurvePage::LoadStateAsync()
{
    const QPointer<CurvePage> self = this;
    // A catch block cannot contain co_await, and finding out what is wrong with the file has to
    // wait. The handler therefore only notes the failure, and the rest is done after the try.
    bool failed = false;
    try {
        fileStreamAny = co_await InitializePage();
        if (!self)
            co_return;
        // The surface's grid is placed from GridHaight, which Loaded sizes.
        if (!m_loaded)
            co_await qCoro(this, &CurvePage::LoadedDone);
        // The page may have been deleted during the wait for its layout, so no member is touched
        // before this check.
        if (!self)
            co_return;
        co_await InitializeOnLoaded(fileStreamAny.get());
    } catch (const OperationCanceledException&) {
        // The page went while the surface settled.
        co_return;
    } catch (const std::exception& error) {
        failed = true;
        qInfo() << "The curves page could not open its picture:" << error.what();
    }
    if (!failed || !self)
        co_return;
    // With no surface, resizes, channel changes and Save do nothing, so the page can stay open
    // behind the error message.
    m_curves.reset();
    isChange = false;
    // Said as every way into the editor says it: what is wrong with which
    // file, in the user's language.
    auto asking = PictureFailureText::ProblemOf(SourceImageFile.FileFullPath());
    QString problem = co_await asking;
    if (!self)
        co_return;
    // An empty answer means no particular problem was found with the file, so the general loading
    // message is used, with an English text if that resource is absent.
    if (problem.isEmpty())
        problem = AppResources::GetString(QStringLiteral("msg_fail_load_image")).value_or(QStringLiteral("Failed to load image"));
    Report(problem);
}

// Reads the picture's size, makes the surface and brings it to its first drawing. An undecodable
// picture, like a failure in the surface, leaves by exception and is reported by LoadStateAsync.
// The stream must stay open while the surface uses it; the page keeps it in fileStreamAny.
QCoro::Task<void> CurvePage::InitializeOnLoaded(QIODevice* fileStream)
{
    const QPointer<CurvePage> self = this;
    {
        QImageReader reader(fileStream);
        reader.setAutoTransform(true);
        // size() is the stored size, before the orientation tag is applied. A 4000 by 3000 picture
        // with a quarter turn becomes 3000 by 4000 here. The Rotate90 bit is also part of the 270
        // degree and the mirrored quarter-turn values, so those swap the sides too.
        frame = reader.size();
        if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
            frame.transpose();
        if (!frame.isValid() || frame.isEmpty() || !reader.canRead())
            throw std::runtime_error("the picture does not decode");
    }
    // Reading the header moved the stream; the surface has to start from the first byte.
    fileStream->seek(0);
    isChange = false;
    Reset->setEnabled(false);
    CurveSurfaceSetup setup;
    // The surface is square and measured from the longer side of the area: 800 by 600 gives 4.5 *
    // 800 = 3600.
    setup.size = int(4.5 * std::max(CurveSettings->width(), CurveSettings->height()));
    setup.isOpaque = true;
    setup.imagewidth = float(frame.width());
    setup.imageheight = float(frame.height());
    setup.radius = PointRadius;
    // The grid's width is cut to whole pixels before the margin is added: 35 gives 78, and the
    // phone's 37.5 gives 37 + 43 = 80.
    setup.leftoffset = int(m_gridHaight.width()) + LeftOffsetMargin;
    setup.rightoffset = RightOffset;
    setup.gridheight = float(m_gridHaight.height());
    m_curves = CreateSurface ? CreateSurface(setup) : MakeArcwellCurveSurface(setup);
    // Set before the picture and the size go in, so that drawing caused by those calls is shown.
    m_curves->Redrawn = [this] { ShowSurface(); };
    m_curves->GetStream(fileStream);
    m_curves->SizeChanged(float(CurveSettings->width()), float(CurveSettings->height()));
    m_curves->CreateDeviceIndependentResources();
    // The wait hangs on the page's token. Destroying the page cancels it, and LoadStateAsync takes
    // the resulting exception as a quiet end, not as a failed picture.
    auto settling = Delay(SurfaceSettleTime, m_pageLife.Token());
    co_await settling;
    if (!self || !m_curves)
        co_return;
    // Checking a button that is already checked emits no signal, so in that case the handler is
    // called directly. Either way the surface is told its channel once before input opens.
    if (RGBButton->isChecked())
        RadioButton_Checked(RGBButton);
    else
        RGBButton->setChecked(true);
    m_ready = true;
    SetHitTestVisible(true);
    Redraw();
}

void CurvePage::ShowSurface()
{
    if (m_curves)
        Image->SetSource(m_curves->Image());
}

// Draws one frame and shows it at once, whether or not the surface raises Redrawn for it. m_curves
// is not checked here, so a caller needs a surface.
void CurvePage::Redraw()
{
    m_curves->BeginDraw();
    m_curves->EndDraw();
    ShowSurface();
}

// Resizes before the surface exists are passed over, since InitializeOnLoaded hands it the size
// the area has then. The event still goes on to the base class and the widget.
bool CurvePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CurveSettings && event->type() == QEvent::Resize && m_curves)
        CurvePage_SizeChanged();
    return EditorComponent::eventFilter(watched, event);
}

void CurvePage::CurvePage_SizeChanged()
{
    QString failure;
    // Sizing and drawing count as one attempt, and the first success ends the loop. After three
    // failures only the last error's text is reported.
    for (int attempt = 0; attempt < SizeUpdateAttempts; ++attempt) {
        try {
            m_curves->SizeChanged(float(CurveSettings->width()), float(CurveSettings->height()));
            Redraw();
            return;
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    Report(AppResources::GetString(QStringLiteral("upload_msg_error_rendering"))
               .value_or(QStringLiteral("Error while rendering the image"))
           + QStringLiteral(": ") + failure);
}

void CurvePage::CurveSettings_Tapped(Platform::TappedRoutedEventArgs& e)
{
    if (!m_ready)
        return;
    try {
        const QPointF p = e.GetPosition(CurveSettings);
        if (m_curves->InsertInSet(float(p.x()), float(p.y()))) {
            Delete->setEnabled(true);
            Reset->setEnabled(true);
            Redraw();
            isChange = true;
        }
    } catch (const std::exception&) {
        // A failed action is dropped; the page stays as it was.
    }
}

// A drag can begin away from any existing point, so the surface is first offered a new one at that
// place. MoveStarted follows in either case, with the same position, so that a point just made can
// be dragged in the same gesture.
void CurvePage::CurveSettings_ManipulationStarted(Platform::ManipulationStartedRoutedEventArgs& e)
{
    if (!m_ready)
        return;
    try {
        const float x = float(e.Position.x());
        const float y = float(e.Position.y());
        if (m_curves->InsertInSet(x, y)) {
            Delete->setEnabled(true);
            Reset->setEnabled(true);
            Redraw();
            isChange = true;
        }
        m_curves->MoveStarted(x, y);
    } catch (const std::exception& error) {
        qCInfo(lcCurvePageCaught) << "CurvePage::CurveSettings_ManipulationStarted carried on after"
                                  << Quorbel::Diagnostics::ExceptionText(error);
    }
}

void CurvePage::CurveSettings_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!m_ready)
        return;
    try {
        // No Redraw here: while dragging, the surface draws by itself and the image arrives
        // through Redrawn.
        m_curves->MoveDelta(float(e.Position.x()), float(e.Position.y()));
    } catch (const std::exception& error) {
        qCInfo(lcCurvePageCaught) << "CurvePage::CurveSettings_ManipulationDelta carried on after"
                                  << Quorbel::Diagnostics::ExceptionText(error);
    }
}

void CurvePage::CurveSettings_ManipulationCompleted(Platform::ManipulationCompletedRoutedEventArgs& e)
{
    if (!m_ready)
        return;
    try {
        m_curves->MoveEnded(float(e.Position.x()), float(e.Position.y()));
    } catch (const std::exception& error) {
        qCInfo(lcCurvePageCaught) << "CurvePage::CurveSettings_ManipulationCompleted carried on after"
                                  << Quorbel::Diagnostics::ExceptionText(error);
    }
}

// Runs an action under the page's common rules: it is skipped without a surface, and an exception
// is swallowed. Delete is switched off inside the try, so after a failed action it keeps its
// state. Nothing is drawn from here; new drawing shows through Redrawn.
void CurvePage::ActOnSurface(const std::function<void(CurveSurface&)>& action)
{
    if (!m_curves)
        return;
    try {
        action(*m_curves);
        Delete->setEnabled(false);
    } catch (const std::exception&) {
        // A failed action is dropped; the page stays as it was.
    }
}

void CurvePage::RadioButton_Checked(QRadioButton* sender)
{
    bool ok = false;
    const int index = sender->property("Tag").toString().toInt(&ok);
    // A tag that is no number is ignored, because toInt would return 0 for it, which is the index
    // of the all-channels curve.
    if (ok)
        ActOnSurface([index](CurveSurface& curves) { curves.SetActiveTag(index); });
}

void CurvePage::Delete_Click()
{
    // isChange and the Reset button keep their state, as the page does not count the points that
    // remain.
    ActOnSurface([](CurveSurface& curves) { curves.DeleteActivePoint(); });
}

void CurvePage::Reset_Click()
{
    ActOnSurface([](CurveSurface& curves) { curves.Reset(); });
    // The curves are straight again: the picture is the one the page opened.
    isChange = false;
    Reset->setEnabled(false);
}

// Renders the curves into a temporary PNG and writes it to DestinationPipe. Without a ready
// surface or a destination it returns false and shows no message. A failure while rendering or
// writing is reported and leaves the surface in place.
QCoro::Task<bool> CurvePage::Save()
{
    if (!m_ready || !m_curves || !DestinationPipe)
        co_return false;
    const QPointer<CurvePage> self = this;
    // Both buttons are off while the file is written, so that a click during the wait cannot
    // change the curves.
    Reset->setEnabled(false);
    Delete->setEnabled(false);
    bool saved = false;
    try {
        // As large as the upright picture, not as the area on screen.
        QImage bitmap(frame, QImage::Format_ARGB32);
        m_curves->Done(true);
        m_curves->BeginDraw();
        m_curves->GetBitmap(bitmap);
        auto written = Imaging::BitmapBin::SaveToTempFileAsPngAsync(
            std::static_pointer_cast<Imaging::BitmapSource>(std::make_shared<Imaging::WriteableBitmap>(bitmap)));
        IO::WFile file = co_await written;
        if (!self)
            co_return false;
        // The new file takes over the source's origins and sticker mark. They are set before the
        // move, which gives the file away.
        file.OriginSources = SourceImageFile.OriginSources;
        file.IsSticker = SourceImageFile.IsSticker;
        DestinationPipe->Write(std::move(file));
        // Resources go only after the result has been handed on; a failure earlier in the block
        // skips this, and Save can run again.
        m_curves->ReleaseResources();
        saved = true;
    } catch (const std::exception& error) {
        saved = false;
        qInfo() << "The curves result could not be written:" << error.what();
    }
    if (!self)
        co_return saved;
    // The page stays with its curves, for another Done.
    if (!saved)
        Report(AppResources::msg_picture_not_saved());
    // Reset comes back only if there are edits to undo.
    Reset->setEnabled(isChange);
    Delete->setEnabled(true);
    co_return saved;
}

QCoro::Task<bool> CurvePage::Close()
{
    const QPointer<CurvePage> self = this;
    const bool left = co_await EditorComponent::Close();
    // The base class decides whether the page is really left. If it stays open, its surface must
    // keep its resources; if it was deleted during the wait, m_curves is gone as well.
    if (self && left && m_curves)
        m_curves->ReleaseResources();
    co_return left;
}

} // namespace Quorbel::Editor
