/*
 * Runs an effect page from opening the picture, through choosing, previewing and painting an
 * effect, to handing the result over. LoadState starts LoadPageAsync, which creates the pipeline
 * and fills working; a menu choice passes through ChooserSelected to ChooseInTurn, and
 * PreviewAsync sends a copied parameter set and the level lists to the pipeline. ApplyPaintedAsync
 * makes the composition the new source, and HandOverAsync writes the composition or the untouched
 * source file to DestinationPipe. A QPointer taken before a co_await tells the code after it
 * whether the page still exists.
 */
#include "effects/page/EffectToolPage.h"

#include "controls/panels/BlendControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "effects/page/EffectResult.h"
#include "effects/page/EffectSettingsBinding.h"
#include "effects/preview/EffectPreview.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "platform/activation/ActivationException.h"
#include "platform/ui/Frame.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace Quorbel::Editor::Effects {

// OpenComponent gives this pipe's name to the tool it opens, and LoadIncomingAsync reads the pipe
// when the page loads again, so both ends must take it from here.
IO::Pipe<IO::WFile> EffectToolPage::ComponentReturnImagePipe()
{
    return IO::Pipe<IO::WFile>(QStringLiteral("efffect component return pipe ++++"));
}

EffectToolPage::EffectToolPage(QWidget* parent, const QString& name, const QLoggingCategory& log)
    : EditorComponent(parent), m_log(log)
{
    setObjectName(name);
    isChange = false;
}

EffectToolPage::~EffectToolPage() = default;

// --- the view ---

QVBoxLayout* EffectToolPage::BuildRoot(const std::function<void()>& tools)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* column = new QVBoxLayout(LayoutRoot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Top_panel = new QWidget(LayoutRoot);
    editor_close = new QPushButton(AppResources::gen_close(), Top_panel);
    TitleText = new QLabel(Top_panel);
    // tools runs while Top_panel holds the close button and the title, so a page can add its own
    // elements before the common buttons are created.
    if (tools) {
        tools();
    }
    DrawBtn = new QToolButton(Top_panel);
    DrawBtn->setText(AppResources::gen_draw());
    DrawBtn->setCheckable(true);
    ApplyBtn = new QPushButton(AppResources::gen_apply(), Top_panel);
    resetBtn = new QPushButton(AppResources::gen_reset(), Top_panel);
    done = new QPushButton(AppResources::gen_done(), Top_panel);
    column->addWidget(Top_panel);
    return column;
}

void EffectToolPage::BuildWorkArea()
{
    LayoutGrid = new QWidget(LayoutRoot);
    auto* grid = new QVBoxLayout(LayoutGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    parentGridSwapChain = new EffectPreview(LayoutGrid);
    parentGridSwapChain->setMinimumSize(200, 150);
    grid->addWidget(parentGridSwapChain, 1);
    gridSettings = new EffectSettingsControl(LayoutGrid);
    gridSettings->SetIsEffect(true);
    gridSettings->hide();
    grid->addWidget(gridSettings);
}

// clear is returned rather than kept in a member, and FinishView and ConnectDrawPanel take it as
// an argument.
QPushButton* EffectToolPage::BuildDrawPanel(QVBoxLayout& column, const std::function<void(QHBoxLayout&)>& modes)
{
    Grid2 = new QWidget(LayoutRoot);
    auto* draw = new QHBoxLayout(Grid2);
    OriginalBtn = ToolPageLayout::ModeButton(AppResources::gen_erase(), Grid2);
    MaskBtn = ToolPageLayout::ModeButton(AppResources::gen_draw(), Grid2);
    draw->addWidget(OriginalBtn);
    draw->addWidget(MaskBtn);
    if (modes) {
        modes(*draw);
    }
    Invert = new QPushButton(AppResources::invert(), Grid2);
    auto* clear = new QPushButton(AppResources::gen_clear(), Grid2);
    drawUndo = new QPushButton(AppResources::gen_undo(), Grid2);
    BeforeAfterBtnBrush = new QPushButton(AppResources::gen_before(), Grid2);
    for (QWidget* w : std::initializer_list<QWidget*>{Invert, clear, drawUndo, BeforeAfterBtnBrush}) {
        draw->addWidget(w);
    }
    Grid2->hide();
    column.addWidget(Grid2);
    return clear;
}

void EffectToolPage::BuildMenu(QVBoxLayout& column)
{
    menugrid = new QWidget(LayoutRoot);
    auto* menu = new QVBoxLayout(menugrid);
    menu->setContentsMargins(0, 0, 0, 0);
    PanelOfMask = new ChooserMenu(menugrid);
    menu->addWidget(PanelOfMask);
    column.addWidget(menugrid);
}

void EffectToolPage::FinishView(QPushButton* clear)
{
    loadingControl = new LoadingControl(this);
    loadingControl->hide();

    // Each of these is switched on elsewhere: DrawBtn by BeginChosenEffect, ApplyBtn by a mask
    // change, resetBtn by a mask change after an apply, and clear by the preview's
    // RefreshEnabledChanged.
    DrawBtn->setEnabled(false);
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
    clear->setEnabled(false);
    // Nothing to do or leave until the picture is open.
    done->setEnabled(false);
    editor_close->setEnabled(false);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &EffectToolPage::close_Click);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { FireAndForget(ApplyBtn_Click_1()); });
    connect(resetBtn, &QPushButton::clicked, this, [this] { FireAndForget(resetBtn_Click_1()); });
    connect(DrawBtn, &QToolButton::toggled, this, &EffectToolPage::DrawBtn_Toggled);
}

void EffectToolPage::ConnectDrawPanel(QPushButton* clear)
{
    EffectPreview* preview = parentGridSwapChain;
    connect(OriginalBtn, &QToolButton::clicked, preview, &EffectPreview::OriginalBtn_Click);
    connect(MaskBtn, &QToolButton::clicked, preview, &EffectPreview::MaskBtn_Click);
    connect(Invert, &QPushButton::clicked, preview, &EffectPreview::Invert_Click);
    connect(clear, &QPushButton::clicked, preview, &EffectPreview::RefreshBtn_Click);
    connect(drawUndo, &QPushButton::clicked, preview, &EffectPreview::UndoBtn_Click);
    connect(BeforeAfterBtnBrush, &QPushButton::pressed, preview, &EffectPreview::BeforeAfterBtnBrush_PointerPressed);
    connect(BeforeAfterBtnBrush, &QPushButton::released, preview,
            &EffectPreview::BeforeAfterBtnBrush_PointerReleased);
    connect(preview, &EffectPreview::TitleTextChanged, TitleText, &QLabel::setText);
    connect(preview, &EffectPreview::RefreshEnabledChanged, clear, &QPushButton::setEnabled);
    connect(preview, &EffectPreview::CheckedToolChanged, this,
            [this](MaskTool tool) { ToolButton(tool)->setChecked(true); });
    connect(preview, &EffectPreview::MaskChanged, this, [this] {
        ApplyBtn->setEnabled(true);
        if (isApply) {
            resetBtn->setEnabled(true);
        }
    });
}

void EffectToolPage::CancelPreviews()
{
    if (m_pipeline) {
        m_pipeline->Cancel();
    }
}

void EffectToolPage::BindSettings()
{
    // The binding keeps references to gridSettings and parametrs, so BuildWorkArea has to run
    // first. DefoultSettings, cleared by the first callback, is what CountApplied later reports.
    EffectSettingsBinding::Page page;
    page.SettingsChanged = [this] { DefoultSettings = false; };
    page.Recompute = [this] { FireAndForget(PreviewAsync()); };
    page.Regrade = [this] { Regrade(); };
    m_binding = std::make_unique<EffectSettingsBinding>(*gridSettings, parametrs, std::move(page));
}

// --- lifecycle ---

void EffectToolPage::LoadState(LoadStateEventArgs&)
{
    m_loading.emplace(LoadPageAsync());
}

QCoro::Task<void> EffectToolPage::LoadPageAsync()
{
    // These locals are taken before the first suspension because the catch blocks log with them
    // even when the page has gone.
    const QPointer<EffectToolPage> self = this;
    const QLoggingCategory& log = m_log;
    const QString path = SourceImageFile.FilePath();
    try {
        if (!m_pipeline) {
            m_pipeline = std::make_shared<EffectPreviewPipeline>();
        }
        auto loading = LoadIncomingAsync(working, this, SourceImageFile);
        if (co_await loading) {
            // A tool opened from the menu answered: its file is the picture
            // from now on, whether it changed it or handed back what it was
            // given.
            isChange = true;
            isApply = true;
            returnidImagePip = true;
        }
    } catch (const Platform::ActivationException& e) {
        // The picture is fine: the effects engine is what did not start
        // (its library missing, or refusing to, as under a misspelt
        // FILTERWERK_ISA). The editor keeps the picture as it was.
        qCWarning(log) << "cannot open" << path << e.what();
        if (self) {
            LeaveUnopened(AppResources::error_effects_engine_not_started());
        }
        co_return;
    } catch (const std::exception& e) {
        qCWarning(log) << "cannot open" << path << e.what();
        if (self) {
            LeaveUnopened(AppResources::msg_fail_load_image());
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    auto setting = OnNavigatedTo();
    co_await setting;
}

QCoro::Task<void> EffectToolPage::FinishOpeningAsync()
{
    const QPointer<EffectToolPage> self = this;
    done->setEnabled(true);
    editor_close->setEnabled(true);
    blocFiltersClick = false;
    auto building = PanelOfEffect();
    co_await building;
    if (self) {
        // Set last, because Close uses it to tell a page still opening, whose close button is
        // disabled, from an open page that is busy.
        m_ready = true;
    }
}

void EffectToolPage::LeaveUnopened(const QString& why)
{
    isChange = false;
    Report(why);
    DisposeDrawing();
    // Queued: the page may still be in the middle of being navigated to.
    QTimer::singleShot(0, this, [this] { LeaveToEditor(); });
}

void EffectToolPage::ShowLoading()
{
    loadingControl->SetIsVisible(true);
    loadingControl->show();
    loadingControl->raise();
}

void EffectToolPage::HidLoading()
{
    loadingControl->SetIsVisible(false);
    loadingControl->hide();
}

void EffectToolPage::DisposeDrawing()
{
    // Cancelling comes first, since a cancelled run hands no further level to a preview that has
    // let go of its drawing. m_disposed then makes CanHandOver answer false.
    CancelPreviews();
    parentGridSwapChain->DisposeDrawing();
    m_disposed = true;
}

// --- menu ---

void EffectToolPage::ConnectMenu()
{
    // Connecting twice would run both handlers twice per signal; a tap on the chosen entry would
    // then toggle the settings open and at once closed again.
    if (m_menuConnected) {
        return;
    }
    m_menuConnected = true;
    connect(PanelOfMask, &ChooserMenu::ItemSelected, this,
            [this](QObject*, const EffectChooserEventArgs& e) { ChooserSelected(e); });
    // The chosen entry tapped again opens or closes its settings.
    connect(PanelOfMask, &ChooserMenu::SettingsClick, this, [this] {
        if (SettingsOnTap()) {
            gridSettings->toggleButton->toggle();
        }
    });
}

void EffectToolPage::ChooserSelected(const EffectChooserEventArgs& e)
{
    // With effect A still running, taps on B and then C leave C in m_waitingChoice, so B is not
    // run.
    if (SelectionBlocked()) {
        // The menu already shows this choice: it is taken when the running
        // one ends, and a later choice replaces it.
        m_waitingChoice = e;
        return;
    }
    m_selection.emplace(ChooseInTurn(e));
}

// e is a copy because the reference ChooserSelected received may no longer be valid when the
// coroutine resumes.
QCoro::Task<void> EffectToolPage::ChooseInTurn(EffectChooserEventArgs e)
{
    const QPointer<EffectToolPage> self = this;
    for (;;) {
        auto choosing = PanelOfMask_ItemSelected(e);
        co_await choosing;
        if (!self || !m_waitingChoice || SelectionBlocked()) {
            co_return;
        }
        // Emptying the slot before the choice runs means it is not run twice, and a choice made
        // during that run finds a free place.
        e = *std::exchange(m_waitingChoice, std::nullopt);
    }
}

QCoro::Task<void> EffectToolPage::SelectionSettled()
{
    if (!m_selection) {
        co_return;
    }
    // The task moves to a local first, so that a choice made during the wait can fill m_selection
    // without replacing the task awaited here. A second caller finds the slot empty and returns at
    // once.
    QCoro::Task<void> selection = std::move(*m_selection);
    m_selection.reset();
    co_await selection;
}

void EffectToolPage::BeginChosenEffect()
{
    editor_close->setEnabled(true);
    done->setEnabled(true);
    // PreviewAsync and CountApplied read the Old pair, so it has to be set before the first
    // preview of the new effect.
    _itemIndexOld = _itemIndex;
    _menuIndexOld = _menuIndex;
    DrawBtn->setEnabled(true);
    ApplyBtn->setEnabled(false);
    isClickToEffect = true;
    clikcToNoun = false;
    // PanelSetingsEffectSlider builds rows for whichever of these lists are set, so one left over
    // from the previous effect would bring its rows into the new panel.
    parametrs.brush.reset();
    parametrs.radioBtnName.reset();
    parametrs.radioBtnNameTwo.reset();
    parametrs.brushButneList.reset();
    parametrs.namesSlider.reset();
    parentGridSwapChain->ClinDesctoqElementsMinusIventFunk();
    gridSettings->Blend->show();
}

void EffectToolPage::CountTried(const PreviewOutcome& tried, const QString& key, const MyImage& full)
{
    // The photo's count goes up even for a failed or superseded preview; the analytics event needs
    // a run that succeeded.
    Photo_Info().effects_tried += 1;
    // Only the choice's own run counts, not one a change started meanwhile.
    if (tried.succeeded) {
        AnalyticsLogger::Instance().EffectTry(key, full.PixelHeight(), full.PixelWidth(), double(tried.milliseconds));
    }
}

void EffectToolPage::BackToNone()
{
    // Back where the page started: nothing to hand over but the picture it
    // was given, unless an apply or a sub-tool changed it.
    isChange = isApply;
    DrawBtn->setChecked(false);
    DrawBtn->setEnabled(false);
    // Levels are listed smallest first, so back() is the full-size source. After an apply it holds
    // the applied picture, not the one first opened.
    parentGridSwapChain->ResetEffect(*working._source_images.back());
}

void EffectToolPage::SelectionFailed()
{
    editor_close->setEnabled(true);
    done->setEnabled(true);
    HidLoading();
    Report(AppResources::error_message_something_wrong());
}

std::shared_ptr<MyImage> EffectToolPage::SubToolPicture() const
{
    return working._source_images.back();
}

QCoro::Task<void> EffectToolPage::OpenComponent(QString type, QVariantMap parameter)
{
    const QPointer<EffectToolPage> self = this;
    const QLoggingCategory& log = m_log;
    try {
        auto saving = SubToolPicture()->SaveToTempFileAsPixelBufferAsync();
        IO::WFile file = co_await saving;
        if (!self) {
            co_return;
        }
        // The temporary file takes over the source's origin entries, so that the tool receives
        // them with the picture.
        file.OriginSources = SourceImageFile.OriginSources;
        parameter.insert(QStringLiteral("SourceImageFile"), FileToParameter(file));
        parameter.insert(QStringLiteral("DestinationPipe"), ComponentReturnImagePipe().Name());
        Platform::Frame* frame = get_PageFrame();
        // A missing frame and a refused navigation both end in the catch below, which makes the
        // page usable again.
        if (!frame || !frame->Navigate(type, parameter)) {
            throw std::runtime_error(("no page " + type).toStdString());
        }
    } catch (const std::exception& e) {
        qCWarning(log) << "cannot open" << type << e.what();
        if (self) {
            // The page stays usable: the menu takes taps again.
            blocFiltersClick = false;
            editor_close->setEnabled(true);
            done->setEnabled(true);
            Report(AppResources::error_message_something_wrong());
        }
    }
}

// --- preview ---

QCoro::Task<EffectToolPage::PreviewOutcome> EffectToolPage::PreviewAsync()
{
    const QPointer<EffectToolPage> self = this;
    const QLoggingCategory& log = m_log;
    // With no pipeline or no levels yet, the answer is a default outcome, and the buttons and the
    // loading indicator are left as they are.
    if (!m_pipeline || working._source_images.empty()) {
        co_return PreviewOutcome{};
    }
    QElapsedTimer stopwatch;
    stopwatch.start();
    DrawBtn->setEnabled(false);
    editor_close->setEnabled(false);
    done->setEnabled(false);
    loadingControl->show();

    EffectPreviewPipeline::Request request;
    request.menuIndex = _menuIndexOld;
    request.itemIndex = _itemIndexOld;
    request.sources = working._source_images;
    request.results = working._dest_images;
    // The worker gets a clone so that the settings handlers can go on changing parametrs on the UI
    // thread during the run.
    request.parametrs = parametrs.Clone();
    // self is captured next to this because a run can outlive the page through the pipeline's
    // shared ownership; the test keeps a late level away from a destroyed page.
    request.shown = [this, self](std::size_t level, const std::shared_ptr<MyImage>& result) {
        if (self) {
            ShowLevel(level, result);
        }
    };
    PreviewStarting(request);
    bool succeeded = false;
    bool superseded = false;
    try {
        auto running = m_pipeline->RunAsync(std::move(request));
        succeeded = co_await running;
        // There are three results: true is success, false means a newer run or a cancel took over,
        // and an exception leaves both flags false, which marks a failure.
        superseded = !succeeded;
    } catch (const std::exception& e) {
        qCWarning(log) << "the preview failed:" << e.what();
    }
    // Timed whatever the outcome; only a run that ended well is reported.
    const PreviewOutcome outcome{succeeded, stopwatch.elapsed()};
    if (!self) {
        co_return outcome;
    }
    tryProcessingTime = outcome.milliseconds;
    if (!succeeded && !superseded) {
        // A failed run leaves the page usable; a superseded one leaves the
        // indicator to the newer run.
        EndBusy(isClickToEffect);
    }
    PreviewEnded(succeeded, superseded);
    co_return outcome;
}

void EffectToolPage::EndBusy(bool drawing)
{
    HidLoading();
    editor_close->setEnabled(true);
    done->setEnabled(true);
    DrawBtn->setEnabled(drawing);
}

// --- apply, hand over, close ---

QCoro::Task<bool> EffectToolPage::ApplyPaintedAsync()
{
    const QPointer<EffectToolPage> self = this;
    const QLoggingCategory& log = m_log;
    try {
        // A preview still running would write into the buffers being
        // replaced.
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return false;
        }
        const MyImage result = parentGridSwapChain->DoneApplyCreat();
        // Holding top keeps the full-size buffer alive while _source_images is replaced by the
        // list rebuilt from it.
        const std::shared_ptr<MyImage> top = working._source_images.back();
        CopyPixels(result, *top);
        // Source and result both become the composition at full size. The source levels are then
        // rebuilt from top, so that a coarse preview of the next effect starts from the applied
        // picture too.
        CopyPixels(result, *working._dest_images.back());
        working._source_images = working.mipmap->CreatBuffersListThisImage(top);
        parentGridSwapChain->ApplyFinished(*top);
        co_return true;
    } catch (const std::exception& e) {
        qCWarning(log) << "apply failed:" << e.what();
    }
    co_return false;
}

QString EffectToolPage::EffectKey(int32_t menuIndex, int32_t itemIndex) const
{
    try {
        // EntryKey can throw out_of_range for a position without an entry; the caller then gets an
        // empty key and its own work goes on.
        return EntryKey(menuIndex, itemIndex);
    } catch (const std::out_of_range&) {
        return QString();
    }
}

void EffectToolPage::CountApplied(bool byApplyButton)
{
    Photo_Info().effects_applied += 1;
    const std::shared_ptr<MyImage> top = working._source_images.back();
    // applyProcessingTime and DefoultSettings are read here as they stand, so both must be up to
    // date before the call.
    AnalyticsLogger::Instance().EffectApply(EffectKey(_menuIndexOld, _itemIndexOld), top->PixelHeight(),
                                            top->PixelWidth(), double(applyProcessingTime), DefoultSettings,
                                            byApplyButton, false);
}

bool EffectToolPage::CanHandOver() const
{
    // HandOverAsync writes through DestinationPipe and composes from the levels and the preview,
    // so these tests are its preconditions.
    return DestinationPipe && !working._source_images.empty() && !m_disposed;
}

QCoro::Task<bool> EffectToolPage::HandOverAsync()
{
    const QPointer<EffectToolPage> self = this;
    const QLoggingCategory& log = m_log;
    // With both buttons off, a second tap cannot start another hand-over, and Close refuses to
    // leave. This method turns them on again only after a failure.
    done->setEnabled(false);
    editor_close->setEnabled(false);
    QElapsedTimer stopwatch;
    stopwatch.start();
    bool handed = false;
    try {
        if (isChange) {
            // Settling comes before composing, because a worker could still be writing into the
            // result buffers.
            auto settling = m_pipeline->SettleAsync();
            co_await settling;
            if (!self) {
                co_return false;
            }
            auto saving = SaveComposedResultAsync(*parentGridSwapChain, working, SourceImageFile);
            IO::WFile file = co_await saving;
            if (!self) {
                co_return false;
            }
            DestinationPipe->Write(std::move(file));
        } else {
            DestinationPipe->Write(SourceImageFile);
        }
        handed = true;
    } catch (const std::exception& e) {
        qCWarning(log) << "save failed:" << e.what();
    }
    if (!self) {
        co_return handed;
    }
    applyProcessingTime = stopwatch.elapsed();
    if (!handed) {
        // The scene stays: the user can try again or go on editing.
        done->setEnabled(true);
        editor_close->setEnabled(true);
        Report(AppResources::error_message_something_wrong());
    }
    co_return handed;
}

QCoro::Task<bool> EffectToolPage::Close()
{
    const QPointer<EffectToolPage> self = this;
    // Before m_ready the close button is still disabled from FinishView, and that must not hold
    // the user on the page; later a disabled button means work such as a preview or a hand-over is
    // under way, and closing is refused.
    if (!editor_close->isEnabled() && m_ready) {
        co_return false;
    }
    // In draw mode the first close just leaves drawing; a second one goes on to close the page.
    if (DrawBtn->isChecked()) {
        parentGridSwapChain->ResetInvertButtne();
        isDrawMode = false;
        DrawBtn->setChecked(false);
        co_return false;
    }
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (left && self) {
        done->setEnabled(false);
        DisposeDrawing();
    }
    co_return left;
}

}  // namespace Quorbel::Editor::Effects
