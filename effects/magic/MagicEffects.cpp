/*
 * Lets the user pick an online effect, lays the service's result over the picture and fades,
 * blends or masks it. LoadStateAsync brings the picture to a working size, shows it and uploads it
 * under imageID; each pick then runs MakeEffect, which refers to the photo by that id. m_magic
 * keeps the result as it came and m_shownMagic the variant on show, which ShowPicture lays over
 * m_picture for the preview. Counters tell a current answer from an outdated one, and coroutines
 * that use the page after a wait first check that it still exists. Save writes the preview's final
 * picture to DestinationPipe.
 */
#include "effects/magic/MagicEffects.h"

#include "api/answers/FailureText.h"
#include "api/client/Merovant.h"
#include "controls/panels/BlendControl.h"
#include "controls/panels/MagicLoading.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/RunOnPool.h"
#include "editor/magic/MagicEffectsManager.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/MyImage.h"
#include "effects/preview/EffectPreview.h"
#include "platform/activation/ActivationFactory.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/ui/Slider.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/SuspendAttribute.h"
#include "texts/AppResources.h"

#include <QDebug>
#include <QGridLayout>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor::Effects {
namespace {

// The list is read anew on each call and is empty while there are no settings. Rows of EffectsView
// serve as indexes into it, so an index has to be checked against the current list, as SelectItem
// does.
std::vector<MagicEffectData> EffectPackages()
{
    const auto settings = Merovant::Instance().SettingsItem();
    return settings && settings->effect_packages ? *settings->effect_packages : std::vector<MagicEffectData>{};
}

// The preview's pixels: B, G, R, A bytes, which is ARGB32 in memory here.
MyImage ToMyImage(const QImage& image)
{
    // At 4 bytes a pixel the rows have no padding, so sizeInBytes is width * height * 4 and the
    // bytes can be copied in one run.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint8_t> bytes(pixels.constBits(), pixels.constBits() + pixels.sizeInBytes());
    return MyImage(std::move(bytes), pixels.width(), pixels.height());
}

QImage ToQImage(const MyImage& image)
{
    // A QImage made over foreign bytes does not own them. The copy() gives the returned image its
    // own pixels, so it stays valid after the MyImage is gone.
    const std::span<const uint8_t> bytes = image.ImageBuffer();
    return QImage(bytes.data(), image.PixelWidth(), image.PixelHeight(), image.PixelWidth() * 4,
                  QImage::Format_ARGB32)
        .copy();
}

} // namespace

MagicEffects::MagicEffects(QWidget* parent)
    : EditorComponent(parent), m_manager(&MagicEffectsManager::Instance())
{
    InitializeComponent();
    isChange = false;
    // A new id for each page ties the uploaded photo to the effect requests made for it.
    imageID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Tiles are added in package order, so a tile's row is the index SelectItem expects.
    for (const MagicEffectData& effect : EffectPackages()) {
        auto* tile = new QListWidgetItem(effect.title, EffectsView);
        tile->setTextAlignment(Qt::AlignCenter);
        tile->setSizeHint(QSize(120, 48));
    }
    Slider->SetTitle(ToolPageChrome::Localized("fade", "Fade"));
    // InitializeComponent has already set the slider's range and start value, so those calls
    // cannot reach this handler.
    connect(Slider->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { PropsSlider_ValueChanged(value); });
    connect(EffectsView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SelectItem(EffectsView->row(item)); });
    connect(CancleMagicBtn, &QPushButton::clicked, this, &MagicEffects::CancleMagicBtn_Click);
}

// Tells the upload and effect requests holding this token to stop. A coroutine that resumes after
// the page is gone finds its QPointer null and leaves before it touches a member.
MagicEffects::~MagicEffects() { m_cancel.Cancel(); }

void MagicEffects::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    editor_close = chrome.close;
    done = chrome.done;

    auto* panel = new QWidget(this);
    auto* picture = new QGridLayout(panel);
    picture->setContentsMargins(0, 0, 0, 0);
    Preview = new EffectPreview(panel);
    Preview->setMinimumSize(160, 120);
    Preview->SetBrushRule(&MagicEffects::MagicBrushRule);
    loadingControl = new LoadingControl(panel);
    Loading = new QWidget(panel);
    Loading->setObjectName(QStringLiteral("Loading"));
    auto* waiting = new QVBoxLayout(Loading);
    MagicLoading = new Controls::MagicLoading(Loading);
    MagicLoading->setObjectName(QStringLiteral("MagicLoading"));
    MagicLoading->setAccessibleName(ToolPageChrome::Localized("gen_loading", "Loading…"));
    waiting->addWidget(MagicLoading, 0, Qt::AlignCenter);
    Loading->hide();
    // All three share one grid cell, so the two waiting displays lie over the preview instead of
    // taking space beside it.
    picture->addWidget(Preview, 0, 0);
    picture->addWidget(loadingControl, 0, 0);
    picture->addWidget(Loading, 0, 0);
    root->addWidget(panel, 1);
    // The brush and gradient panels open over the bottom of the picture.
    Preview->CreateOptionPanels(panel);

    // The slider gives the fade in percent: 0 shows the effect at full strength, 100 hides it.
    Slider = new Controls::SliderControl(this);
    Slider->PropsSlider->SetMinimum(0);
    Slider->PropsSlider->SetMaximum(100);
    Slider->PropsSlider->SetValue(0);
    root->addWidget(Slider);
    Blend = new Controls::BlendControl(this);
    Blend->setMaximumHeight(56);
    root->addWidget(Blend);
    connect(Blend, &Controls::BlendControl::OnSelectBlend, this,
            [this](QObject*, const Controls::BlendEventArgs& e) { BlendControl_OnSelectBlend(e); });

    BrushBar = new QWidget(this);
    auto* brush = new QHBoxLayout(BrushBar);
    BrushCloseBtn = new QPushButton(ToolPageChrome::Localized("gen_close", "Close"), BrushBar);
    EraseBtn = ToolPageLayout::ModeButton(AppResources::gen_erase(), BrushBar);
    DrawBtn = ToolPageLayout::ModeButton(AppResources::gen_draw(), BrushBar);
    LinearGradientBtn = ToolPageLayout::ModeButton(AppResources::gen_linear(), BrushBar);
    RadialGradientBtn = ToolPageLayout::ModeButton(AppResources::gen_radial(), BrushBar);
    InvertBtn = new QPushButton(AppResources::invert(), BrushBar);
    ClearBtn = new QPushButton(AppResources::gen_clear(), BrushBar);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    BrushDoneBtn = new QPushButton(ToolPageChrome::Localized("gen_done", "Done"), BrushBar);
    brush->addWidget(BrushCloseBtn);
    brush->addStretch();
    for (QWidget* button : std::initializer_list<QWidget*>{EraseBtn, DrawBtn, LinearGradientBtn, RadialGradientBtn,
                                                           InvertBtn, ClearBtn})
        brush->addWidget(button);
    brush->addStretch();
    brush->addWidget(BrushDoneBtn);
    BrushBar->hide();
    root->addWidget(BrushBar);
    connect(EraseBtn, &QToolButton::clicked, Preview, &EffectPreview::OriginalBtn_Click);
    connect(DrawBtn, &QToolButton::clicked, Preview, &EffectPreview::MaskBtn_Click);
    connect(LinearGradientBtn, &QToolButton::clicked, Preview, &EffectPreview::LinearGradientBtn_Click);
    connect(RadialGradientBtn, &QToolButton::clicked, Preview, &EffectPreview::RadialBtn_Click);
    connect(InvertBtn, &QPushButton::clicked, Preview, &EffectPreview::Invert_Click);
    connect(ClearBtn, &QPushButton::clicked, this, &MagicEffects::ClearBtn_Click);
    connect(Preview, &EffectPreview::MaskChanged, this, [this] {
        // A stroke says it changed the mask while it is drawn and joins the
        // mask's steps only as it ends; an undo lowers their count.
        const std::size_t count = Preview->MaskHistoryCount();
        // Say the bar opened at 2 steps. During a first stroke the count is still 2, and 2 >= 2
        // enables Clear; at its end 3 > 2 keeps it enabled and 3 is remembered. Undoing it gives
        // 2, which is neither above 2 nor at least 3, so Clear is disabled.
        ClearBtn->setEnabled(count > m_maskAtOpen || count >= m_maskSeen);
        m_maskSeen = count;
    });
    connect(BrushDoneBtn, &QPushButton::clicked, this, &MagicEffects::BrushDoneBtn_Click);
    connect(BrushCloseBtn, &QPushButton::clicked, this, &MagicEffects::BrushCloseBtn_Click);
    connect(Preview, &EffectPreview::CheckedToolChanged, this, [this](MaskTool tool) {
        QToolButton* button = tool == MaskTool::Erase            ? EraseBtn
                              : tool == MaskTool::Draw           ? DrawBtn
                              : tool == MaskTool::LinearGradient ? LinearGradientBtn
                                                                 : RadialGradientBtn;
        // This only makes the button match the tool the preview chose. setChecked does not emit
        // clicked, so the preview's handlers are not called again from here.
        button->setChecked(true);
    });

    EffectsBar = new QWidget(this);
    auto* effects = new QHBoxLayout(EffectsBar);
    effects->setContentsMargins(0, 0, 0, 0);
    EffectsView = new QListWidget(EffectsBar);
    EffectsView->setObjectName(QStringLiteral("EffectsView"));
    EffectsView->setFlow(QListView::LeftToRight);
    EffectsView->setFixedHeight(64);
    EffectsView->setSpacing(4);
    EffectsView->setSelectionMode(QAbstractItemView::SingleSelection);
    CancleMagicBtn = new QPushButton(ToolPageChrome::Localized("gen_cancel", "Cancel"), EffectsBar);
    CancleMagicBtn->setObjectName(QStringLiteral("CancleMagicBtn"));
    CancleMagicBtn->hide();
    BrushBtn = new QPushButton(AppResources::gen_brush(), EffectsBar);
    BrushBtn->setObjectName(QStringLiteral("BrushBtn"));
    BrushBtn->setEnabled(false);
    ColorPreserveBtn = new QPushButton(AppResources::magic_keep_colors(), EffectsBar);
    ColorPreserveBtn->setObjectName(QStringLiteral("ColorPreserveBtn"));
    ColorPreserveBtn->setCheckable(true);
    ColorPreserveBtn->setEnabled(false);
    effects->addWidget(EffectsView, 1);
    effects->addWidget(CancleMagicBtn);
    effects->addWidget(ColorPreserveBtn);
    effects->addWidget(BrushBtn);
    // Listens to toggled, not clicked, so that unchecking the button from code after a failure
    // also runs the handler and brings the plain result back.
    connect(ColorPreserveBtn, &QPushButton::toggled, this,
            [this](bool checked) { FireAndForget(ColorPreserveBtn_Toggled(checked)); });
    root->addWidget(EffectsBar);
    connect(BrushBtn, &QPushButton::clicked, this, &MagicEffects::BrushBtn_Click);
    // SetBusy uses the Done button, the cancel button and both loading widgets, so it can run only
    // once they have been created.
    SetBusy(false);
    loadingControl->SetIsVisible(true);
    loadingControl->show();
}

// Adds DefaultEffect, marked with SuspendAttribute, to the base class's members. The accessors
// reach the page by a dynamic_cast to a reference, which throws std::bad_cast for an object of
// another type.
std::vector<Extension::Attibute::MemberInfo> MagicEffects::RuntimeMembers() const
{
    using Extension::Attibute::MemberInfo;
    auto members = EditorComponent::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    MemberInfo member{QStringLiteral("DefaultEffect"), MemberInfo::Kind::Property, false, marker, {}, {}};
    member.Get = [](const Extension::Attibute::IRuntimeMembers& page) {
        return QVariant(dynamic_cast<const MagicEffects&>(page).DefaultEffect);
    };
    member.Set = [](Extension::Attibute::IRuntimeMembers& page, const QVariant& value) {
        dynamic_cast<MagicEffects&>(page).DefaultEffect = value.toString();
    };
    members.push_back(std::move(member));
    return members;
}

// Scales both sides by the square root of the pixel ratio, which keeps the proportions. With a
// limit of 1,000,000 pixels, for example, 4000 x 1000 gives a factor of 0.5 and so 2000 x 500. The
// product is taken in 64 bits because large sides would overflow an int, and qMax keeps a very
// thin picture from rounding to a side of 0.
QSize MagicEffects::WorkingSize(const QSize& picture)
{
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (pixels <= MaxWorkingPixels)
        return picture;
    const double factor = std::sqrt(double(MaxWorkingPixels) / double(pixels));
    return QSize(qMax(1, int(std::lround(picture.width() * factor))), qMax(1, int(std::lround(picture.height() * factor))));
}

void MagicEffects::LoadState(LoadStateEventArgs&) { FireAndForget(LoadStateAsync()); }

QCoro::Task<void> MagicEffects::LoadStateAsync()
{
    const QPointer<MagicEffects> self = this;
    try {
        auto decoding = DecodeUprightOnPoolAsync(SourceImageFile);
        QImage picture = co_await decoding;
        if (!self)
            co_return;
        const QSize size = WorkingSize(picture.size());
        if (size != picture.size())
            picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Faded and PreserveColours work on m_picture, and the results laid over it are ARGB32 as
        // well.
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        // The file holds the scaled picture, not the source, so the service works on the same
        // pixels the preview shows.
        auto saving = SaveToTempPngAsync(picture);
        IO::WFile copy = co_await saving;
        if (!self)
            co_return;
        // The members are filled only after both waits have succeeded and the page is known to
        // exist, so a failed decode or write leaves them untouched.
        MainOriginSource = std::move(copy);
        m_picture = std::move(picture);
        const MyImage pixels = ToMyImage(m_picture);
        // There is no effect yet, so the picture stands in for both images. Later changes go
        // through Blending, which ShowPicture calls only once there is a scene.
        Preview->Drawing(pixels, pixels);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        loadingControl->SetIsVisible(false);
        loadingControl->hide();
        ToolPageMessage::ShowCorruptedFile();
        co_return;
    }
    loadingControl->SetIsVisible(false);
    loadingControl->hide();
    ShowPicture();
    // The upload is started but not waited for, so the user can already pick an effect while it
    // runs.
    auto uploading = UploadAsync();
    FireAndForget(std::move(uploading));
    if (DefaultEffect.isEmpty())
        co_return;
    const std::vector<MagicEffectData> effects = EffectPackages();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // DefaultEffect may hold a uid or a title. The first match in list order wins, and without
        // a match nothing is selected.
        if (effects[i].uid == DefaultEffect || effects[i].title == DefaultEffect) {
            SelectItem(int(i));
            co_return;
        }
    }
}

QCoro::Task<void> MagicEffects::UploadAsync()
{
    // Not awaited by anyone: a failed upload shows in the first effect's
    // answer, so it is only logged here.
    try {
        // Nothing after this wait touches a member, so this coroutine needs no QPointer to the
        // page.
        auto uploading = m_manager->UploadPhoto(imageID, MainOriginSource, m_cancel.Token());
        co_await uploading;
    } catch (const std::exception& e) {
        qInfo() << "The photo did not reach the online effects service:" << e.what();
    }
}

void MagicEffects::SelectItem(int index)
{
    const std::vector<MagicEffectData> effects = EffectPackages();
    // A tile click and DefaultEffect both arrive here. An index outside the current list, or a
    // page that is not ready, drops the selection and sends no request; MakeEffect relies on this
    // check when it indexes the list.
    if (index < 0 || std::size_t(index) >= effects.size() || !IsReady()) {
        ClearSelection();
        return;
    }
    selectedIndex = index;
    EffectsView->setCurrentRow(index);
    AnalyticsLogger::Instance().MagicEffectTry(AnalyticsSessionIds::editor_sid, effects[std::size_t(index)].title,
                                               effects[std::size_t(index)].uid, true);
    FireAndForget(MakeEffect(index));
}

QCoro::Task<void> MagicEffects::MakeEffect(int index)
{
    const QPointer<MagicEffects> self = this;
    // Copied before the first wait, so the uid and title stay those of the pick even if the
    // settings change meanwhile.
    const MagicEffectData effect = EffectPackages()[std::size_t(index)];
    // The number marks the latest pick, while m_running counts open requests. Pick A, then B: when
    // A answers first, m_running falls from 2 to 1, the page stays busy and A is dropped because 1
    // is not 2. If B answers first it is shown, and the page stays busy until A is back.
    const int number = ++m_requested;
    ++m_running;
    SetBusy(true);
    std::optional<IO::WFile> file;
    bool failed = false;
    std::exception_ptr failure;
    try {
        auto accepting = m_manager->AcceptMagic(effect.uid, imageID, MainOriginSource, m_cancel.Token());
        file = co_await accepting;
        // An empty answer without an exception counts as a failure. A cancelled request leaves
        // file empty and failed false, which is how the code below tells the two apart.
        failed = !file;
    } catch (const OperationCanceledException&) {
        // The user cancelled: nothing to tell.
    } catch (const std::exception& e) {
        qInfo() << "The online effect failed:" << e.what();
        failed = true;
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Success, failure and cancelling all pass through here, so the count cannot stay raised and
    // leave the page busy. An outdated pick is counted down too before it leaves, and its failure
    // is not reported.
    --m_running;
    SetBusy(m_running > 0);
    // A later pick decides the picture.
    if (number != m_requested)
        co_return;
    QImage result = file ? QImage(file->FileFullPath()) : QImage();
    if (file && result.isNull())
        failed = true;
    if (failed) {
        // Only the list's selection is dropped. m_magic is still the earlier result, so the look
        // on screen stays.
        ClearSelection();
        // An answer that came without a usable picture is one that could not
        // be read; a thrown failure says itself what went wrong.
        ToolPageMessage::Report(failure ? FailureText::OfQuery(failure) : FailureText::Unreadable());
        co_return;
    }
    if (result.isNull())
        co_return; // cancelled
    // The result lies exactly over the picture whatever size the service made.
    if (result.size() != m_picture.size())
        result = result.scaled(m_picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // m_magic stays as the service made it, so turning colour keeping off needs no new request.
    // m_shownMagic is the one that gets painted.
    m_magic = result.convertToFormat(QImage::Format_ARGB32);
    m_shownMagic = m_magic;
    BrushBtn->setEnabled(true);
    ColorPreserveBtn->setEnabled(true);
    // The button keeps its state from one effect to the next, so no toggled signal comes for the
    // new result and the handler is called directly. The plain result shows until the colours are
    // done.
    if (ColorPreserveBtn->isChecked()) {
        auto preserving = ColorPreserveBtn_Toggled(true);
        FireAndForget(std::move(preserving));
    }
    effectName = effect.uid;
    m_effectTitle = effect.title;
    isChange = true;
    ShowPicture();
}

void MagicEffects::CancleMagicBtn_Click()
{
    m_cancel.Cancel();
    // Requests made from here on need a source that has not been cancelled, so it is replaced
    // before the upload below takes its token.
    m_cancel = CancellationTokenSource();
    // The upload went with the old token: the service gets the photo again.
    if (IsReady())
        FireAndForget(UploadAsync());
    ClearSelection();
}

void MagicEffects::ClearSelection()
{
    selectedIndex = -1;
    EffectsView->clearSelection();
    // clearSelection leaves the current item in place, so the current row has to be reset as well.
    EffectsView->setCurrentRow(-1);
}

void MagicEffects::PropsSlider_ValueChanged(double value)
{
    // Turns the fade into an opacity: 0 gives 1.0, 25 gives 0.75 and 100 gives 0, at which Save
    // writes nothing.
    magicAlpha = float((100 - value) / 100);
    ShowPicture();
}

void MagicEffects::BlendControl_OnSelectBlend(const Controls::BlendEventArgs& e)
{
    if (m_magic.isNull() || !Preview->HasScene())
        return;
    // The blend mode is kept by the preview and plays no part in Faded, so the picture need not be
    // composed again.
    Preview->SetCurentBlendmode(e.BlendMode);
}

QImage MagicEffects::Faded() const
{
    // The copy shares its pixels with m_picture until the painter writes, and then gets its own,
    // so m_picture stays unchanged. At an opacity of 0.75 an opaque effect value of 200 over 100
    // gives 200 * 0.75 + 100 * 0.25 = 175.
    QImage composed = m_picture;
    if (m_shownMagic.isNull() || composed.isNull())
        return composed;
    QPainter painter(&composed);
    painter.setOpacity(magicAlpha);
    painter.drawImage(0, 0, m_shownMagic);
    return composed;
}

void MagicEffects::ShowPicture()
{
    // Callers may run this at any stage: until the page is ready and the preview has a scene it
    // does nothing.
    if (IsReady() && Preview->HasScene())
        Preview->Blending(ToMyImage(Faded()));
}

void MagicEffects::MagicBrushRule(LumetraC::MaskBrushInfo& brush, const Controls::OnBrushSettingsChanged& e,
                                  double scale)
{
    const double size = static_cast<float>(e.BrushSize);
    const double hardness = static_cast<float>(e.Hardness);
    // Size 30 at scale 2 gives 30 * 2 / 1.5 / 2 = 20. Hardness runs the other way: 70 gives (100 -
    // 70) / 3 / 2 = 5, and 100 gives 0. Both are divided by scale, which therefore must not be 0.
    brush.BrushWidth = static_cast<float>(((size * 2) / 1.5) / scale);
    brush.BrushHardness = static_cast<float>(((100 - hardness) / 3) / scale);
    brush.BrushOpacity = static_cast<float>(std::clamp(e.Opacity, 0.0, 1.0));
}

QImage MagicEffects::PreserveColours(const QImage& picture, const QImage& result)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage destination = result.convertToFormat(QImage::Format_ARGB32);
    // The call below gets one width and height for both buffers, so they have to be equally large.
    // It writes through bits(), which first detaches destination, and so the caller's result keeps
    // its pixels.
    if (source.size() != destination.size())
        throw std::invalid_argument("PreserveColours: the picture and the result differ in size");
    Platform::Invoke(EffectsEngine::Statics(), &Filterwerk::IEffectsWrapperStatics::effect_colors_preserved,
                     static_cast<uint32_t>(source.sizeInBytes()), source.constBits(), source.width(), source.height(),
                     static_cast<uint32_t>(destination.sizeInBytes()), destination.bits());
    return destination;
}

QCoro::Task<void> MagicEffects::ColorPreserveBtn_Toggled(bool checked)
{
    const QPointer<MagicEffects> self = this;
    // Counted before any early return, so unchecking the button also makes a computation still
    // under way outdated.
    const int run = ++m_colourRuns;
    if (m_magic.isNull())
        co_return;
    if (!checked) {
        m_shownMagic = m_magic;
        ShowPicture();
        co_return;
    }
    try {
        // The lambda holds its own image copies and no pointer to the page, so the pool thread
        // does not depend on the page's members.
        auto running = IO::Detail::RunOnPoolAsync(
            [picture = m_picture, result = m_magic] { return PreserveColours(picture, result); });
        QImage preserved = co_await running;
        if (!self || run != m_colourRuns)
            co_return;
        m_shownMagic = std::move(preserved);
        ShowPicture();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Unchecking emits toggled, and that run of this handler puts m_magic back on show.
        ColorPreserveBtn->setChecked(false);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    }
}

bool MagicEffects::IsBrushBarOpen() const { return BrushBar->isVisible(); }

void MagicEffects::BrushBtn_Click()
{
    if (m_magic.isNull() || IsBrushBarOpen())
        return;
    // The step count at opening is the mark that Clear and Close go back to. Strokes kept from
    // earlier openings lie below it.
    m_maskAtOpen = Preview->MaskHistoryCount();
    // The strokes paint the effect itself in or out: it shows fully and
    // unblended while they are made.
    Blend->SetBlendMode(QStringLiteral("Normal"));
    Slider->PropsSlider->SetValue(0);
    EffectsBar->hide();
    Slider->hide();
    Blend->hide();
    BrushBar->show();
    // Only marks the button, since setChecked emits no clicked. DrawBtn_Checked is what addresses
    // the preview, and CloseBrushBar makes the matching DrawBtn_Unchecked call.
    EraseBtn->setChecked(true);
    Preview->DrawBtn_Checked();
    UpdateClear();
}

void MagicEffects::UpdateClear()
{
    // Clear takes back what this opening of the bar painted: with nothing
    // painted yet it has nothing to do.
    m_maskSeen = Preview->MaskHistoryCount();
    ClearBtn->setEnabled(m_maskSeen > m_maskAtOpen);
}

// The strokes are kept: the next opening counts them into m_maskAtOpen, so Clear can no longer
// take them back.
void MagicEffects::BrushDoneBtn_Click() { CloseBrushBar(); }

void MagicEffects::GoBack(BackKeyPressedEventArgs& e)
{
    if (!IsBrushBarOpen()) {
        EditorComponent::GoBack(e);
        return;
    }
    // While the bar is open, going back means its Close button: the new strokes are dropped and
    // the page stays.
    e.Handled = true;
    BrushCloseBtn_Click();
}

void MagicEffects::BrushCloseBtn_Click()
{
    ClearBtn_Click();
    CloseBrushBar();
}

// Opened at 2 steps and now at 5, this undoes three times. The loop ends only because each undo
// lowers the step count.
void MagicEffects::ClearBtn_Click()
{
    // Back to the mask as it was when the bar opened: the effect as it was
    // last kept, and the painting mode the bar opens with.
    while (Preview->MaskHistoryCount() > m_maskAtOpen)
        Preview->UndoBtn_Click();
    // A gradient tool gives way to the brush, and its shown panel to the
    // brush's; a painting mode only changes to Erase.
    if (Preview->IsDrawMode())
        Preview->SelectPaintingMode(MaskTool::Erase);
    else
        Preview->OriginalBtn_Click();
    // The undos may have changed the button through MaskChanged, so its state and m_maskSeen are
    // settled once the count is final.
    UpdateClear();
}

// Brings back what BrushBtn_Click hid, but not the fade and blend mode from before: they stay at 0
// and "Normal" until the user changes them.
void MagicEffects::CloseBrushBar()
{
    Preview->DrawBtn_Unchecked();
    BrushBar->hide();
    Slider->show();
    Blend->show();
    EffectsBar->show();
}

void MagicEffects::SetBusy(bool busy)
{
    // Done stays disabled while a request is open, so a picture cannot be saved just before its
    // effect arrives. Save tests IsBusy itself too.
    done->setEnabled(!busy);
    CancleMagicBtn->setVisible(busy);
    Loading->setVisible(busy);
    if (!busy) {
        MagicLoading->Hide();
        return;
    }
    // A run told to stop goes on with its cycle; told to go on, it keeps
    // running rather than a second one queuing behind it.
    if (MagicLoading->IsRunning())
        MagicLoading->IsShow = true;
    else
        MagicLoading->Show();
}

QCoro::Task<bool> MagicEffects::Save()
{
    if (!IsReady() || IsBusy() || !DestinationPipe)
        co_return false;
    const QPointer<MagicEffects> self = this;
    AnalyticsLogger::Instance().MagicEffectApply(AnalyticsSessionIds::editor_sid, m_effectTitle, effectName, true);
    m_manager->Reset(QString());
    // A result faded out entirely changes nothing, so nothing is written.
    if (m_magic.isNull() || magicAlpha <= 0)
        co_return true;
    IO::WFile file;
    try {
        // The picture comes from the preview, not from Faded, because the blend mode and the mask
        // strokes are held there.
        auto saving = SaveToTempPngAsync(ToQImage(Preview->DoneApplyCreat()));
        file = co_await saving;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        // The page stays with its look, for another Done.
        qInfo() << "The magic result could not be written:" << error.what();
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return false;
    }
    if (!self)
        co_return false;
    // The new file takes over the source's origin and sticker mark, which the PNG written from
    // bare pixels does not carry.
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    co_return true;
}

QCoro::Task<bool> MagicEffects::Close()
{
    // The page may be gone once closing is done, so what is needed afterwards is copied into
    // locals first. If the page stays open, its requests run on and the manager is not reset.
    MagicEffectsManager* const manager = m_manager;
    CancellationTokenSource running = m_cancel;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (left) {
        running.Cancel();
        manager->Reset(QString());
    }
    co_return left;
}

} // namespace Quorbel::Editor::Effects
