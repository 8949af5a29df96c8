/*
 * Drives an editor page that applies face effects from a catalogue to a photo, previews them and
 * lets the user paint where they show. LoadState starts the load, which goes through OnNavigatedTo
 * and PanelOfEffect to fill the menu; a tap then reaches ChooseAsync, which sets the parameters
 * and awaits AsincApplyEffectShout for the preview. Apply writes the result into the working
 * picture, reset goes through the "None" entry, and Save hands a file to DestinationPipe. These
 * coroutines share the image lists in working, the parameters, the button states and a few flags.
 * ChooseAsync, ApplyBtn_Click_1 and Save let the preview pipeline settle before they replace,
 * overwrite or compose the buffers, and a QPointer taken at the start tells a resumed coroutine
 * whether the page still exists.
 */
#include "retouch/face-tool/FaceTool.h"
#include "editor/toolpages/SideAdSections.h"

#include "controls/panels/BlendControl.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/PackageImageLoader.h"
#include "effects/menu/MyItem.h"
#include "effects/page/Effect.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/page/EffectResult.h"
#include "effects/page/SelectionMembers.h"
#include "effects/page/EffectSettingsBinding.h"
#include "effects/preview/EffectPreview.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceEffectDispatch.h"
#include "retouch/face-tool/FaceEffectParams.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <stdexcept>

namespace Quorbel::Editor::FaceTool {
namespace {

Q_LOGGING_CATEGORY(lcFace, "quorbel.retouch.face")

using Extension::Attibute::MemberInfo;
using Effects::EffectPreviewPipeline;
using Effects::CopyPixels;
using Effects::MaskTool;

// Expects tightly packed rows of four bytes per pixel, already in the byte order of Format_ARGB32,
// since the bytes are copied without conversion.
QImage ToImage(const Effects::PackageImage& packaged)
{
    QImage image(packaged.width, packaged.height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < packaged.height; ++y) {
        // The cast widens y first, so the whole offset is computed in size_t and cannot overflow
        // int32_t. For a picture 3 pixels wide, row 2 starts at 2 * 3 * 4 = 24 and 12 bytes are
        // copied.
        std::memcpy(image.scanLine(y), packaged.pixels.data() + std::size_t(y) * packaged.width * 4,
                    std::size_t(packaged.width) * 4);
    }
    return image;
}

}  // namespace

// Shares the pipe of the Effect page instead of having one of its own. OpenComponent passes its
// name to a sub-tool as the destination for the answer.
IO::Pipe<IO::WFile> FaceTool::ComponentReturnImagePipe()
{
    return Effects::Effect::ComponentReturnImagePipe();
}

// The widgets have to be built before the binding, which is given a reference to the settings
// panel that InitializeComponent creates.
FaceTool::FaceTool(QWidget* parent) : EditorComponent(parent)
{
    setObjectName(QStringLiteral("FaceTool"));
    InitializeComponent();
    Effects::EffectSettingsBinding::Page page;
    // Touching a setting marks the choice as no longer on its defaults; ChooseAsync sets the flag
    // back to true, and both analytics calls for an applied effect report it.
    page.SettingsChanged = [this] { DefoultSettings = false; };
    // A changed setting repeats the preview for the current effect without going through
    // ChooseAsync, so the parameters the user has adjusted are kept.
    page.Recompute = [this] { FireAndForget(AsincApplyEffectShout()); };
    page.Regrade = [] {};
    m_binding = std::make_unique<Effects::EffectSettingsBinding>(*gridSettings, parametrs, std::move(page));
    isChange = false;
}

// Stops a preview still under way. Its shown callback also checks a QPointer, so a late result
// does not reach the destroyed page.
FaceTool::~FaceTool()
{
    if (m_pipeline) {
        m_pipeline->Cancel();
    }
}

// Builds the page in code, from top to bottom: title bar, preview with its settings, painting
// controls, effect menu. The signals are connected last, so initial states such as the checked
// DragBtn do not run the handlers while widgets are still missing.
void FaceTool::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Top_panel = new QWidget(LayoutRoot);
    auto* top = new QHBoxLayout(Top_panel);
    editor_close = new QPushButton(AppResources::gen_close(), Top_panel);
    TitleText = new QLabel(Top_panel);
    DragBtn = new QToolButton(Top_panel);
    DragBtn->setText(AppResources::gen_move());
    DragBtn->setCheckable(true);
    // Starts checked to meet the rule kept by the two toggle handlers: either moving or drawing is
    // on.
    DragBtn->setChecked(true);
    DrawBtn = new QToolButton(Top_panel);
    DrawBtn->setText(AppResources::gen_draw());
    DrawBtn->setCheckable(true);
    ApplyBtn = new QPushButton(AppResources::gen_apply(), Top_panel);
    resetBtn = new QPushButton(AppResources::gen_reset(), Top_panel);
    done = new QPushButton(AppResources::gen_done(), Top_panel);
    top->addWidget(editor_close);
    top->addWidget(TitleText);
    top->addStretch(1);
    top->addWidget(DragBtn);
    top->addWidget(DrawBtn);
    top->addStretch(1);
    top->addWidget(ApplyBtn);
    top->addWidget(resetBtn);
    top->addWidget(done);
    layout->addWidget(Top_panel);

    LayoutGrid = new QWidget(LayoutRoot);
    auto* grid = new QVBoxLayout(LayoutGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    parentGridSwapChain = new Effects::EffectPreview(LayoutGrid);
    parentGridSwapChain->setMinimumSize(200, 150);
    grid->addWidget(parentGridSwapChain, 1);
    gridSettings = new Effects::EffectSettingsControl(LayoutGrid);
    gridSettings->SetIsEffect(true);
    gridSettings->hide();
    grid->addWidget(gridSettings);
    adSections = new SideAdSections(*layout, LayoutGrid, *this);

    // The painting controls sit over the menu, which stays: the next face
    // effect is one tap away while painting.
    Grid2 = new QWidget(LayoutRoot);
    auto* draw = new QHBoxLayout(Grid2);
    OriginalBtn = ToolPageLayout::ModeButton(AppResources::gen_erase(), Grid2);
    MaskBtn = ToolPageLayout::ModeButton(AppResources::gen_draw(), Grid2);
    Invert = new QPushButton(AppResources::invert(), Grid2);
    clearBtn = new QPushButton(AppResources::gen_clear(), Grid2);
    drawUndo = new QPushButton(AppResources::gen_undo(), Grid2);
    BeforeAfterBtnBrush = new QPushButton(AppResources::gen_before(), Grid2);
    for (QWidget* w : std::initializer_list<QWidget*>{OriginalBtn, MaskBtn, Invert, clearBtn, drawUndo,
                                                      BeforeAfterBtnBrush}) {
        draw->addWidget(w);
    }
    Grid2->hide();
    layout->addWidget(Grid2);

    menugrid = new QWidget(LayoutRoot);
    auto* menu = new QVBoxLayout(menugrid);
    menu->setContentsMargins(0, 0, 0, 0);
    PanelOfMask = new ChooserMenu(menugrid);
    PanelOfMask->HidesUnderPanelWhenClosed = false;
    // One menu: there are no categories to choose from.
    PanelOfMask->SetHasCategory(Platform::Visibility::Collapsed);
    menu->addWidget(PanelOfMask);
    layout->addWidget(menugrid);

    loadingControl = new LoadingControl(this);
    loadingControl->hide();

    // Nothing can be used until a picture is there. OnNavigatedTo enables done and editor_close;
    // the others follow from a chosen effect, a painted mask or an earlier apply.
    DrawBtn->setEnabled(false);
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
    clearBtn->setEnabled(false);
    done->setEnabled(false);
    editor_close->setEnabled(false);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &FaceTool::close_Click);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { FireAndForget(ApplyBtn_Click_1()); });
    connect(resetBtn, &QPushButton::clicked, this, [this] { FireAndForget(resetBtn_Click_1()); });
    connect(DrawBtn, &QToolButton::toggled, this, &FaceTool::DrawBtn_Toggled);
    connect(DragBtn, &QToolButton::toggled, this, &FaceTool::DragBtn_Toggled);
    ConnectDrawPanel();
}

// Connects the painting buttons straight to the preview, which owns the mask, and brings the
// preview's state back to the title and the buttons.
void FaceTool::ConnectDrawPanel()
{
    Effects::EffectPreview* preview = parentGridSwapChain;
    connect(OriginalBtn, &QToolButton::clicked, preview, &Effects::EffectPreview::OriginalBtn_Click);
    connect(MaskBtn, &QToolButton::clicked, preview, &Effects::EffectPreview::MaskBtn_Click);
    connect(Invert, &QPushButton::clicked, preview, &Effects::EffectPreview::Invert_Click);
    connect(clearBtn, &QPushButton::clicked, preview, &Effects::EffectPreview::RefreshBtn_Click);
    connect(drawUndo, &QPushButton::clicked, preview, &Effects::EffectPreview::UndoBtn_Click);
    // Press and release are separate signals because the comparison lasts as long as the button is
    // held down; a click would arrive only at the release.
    connect(BeforeAfterBtnBrush, &QPushButton::pressed, preview,
            &Effects::EffectPreview::BeforeAfterBtnBrush_PointerPressed);
    connect(BeforeAfterBtnBrush, &QPushButton::released, preview,
            &Effects::EffectPreview::BeforeAfterBtnBrush_PointerReleased);
    connect(preview, &Effects::EffectPreview::TitleTextChanged, TitleText, &QLabel::setText);
    connect(preview, &Effects::EffectPreview::RefreshEnabledChanged, clearBtn, &QPushButton::setEnabled);
    // The preview can change the tool itself, for example through SelectPaintingMode. setChecked
    // does not emit clicked, so updating the button here does not call back into the preview.
    connect(preview, &Effects::EffectPreview::CheckedToolChanged, this, [this](MaskTool tool) {
        (tool == MaskTool::Draw ? MaskBtn : OriginalBtn)->setChecked(true);
    });
    // A changed mask is what makes Apply available. Reset is added only when something has been
    // applied before, because otherwise there is no earlier state of the picture to return to.
    connect(preview, &Effects::EffectPreview::MaskChanged, this, [this] {
        ApplyBtn->setEnabled(true);
        if (isApply) {
            resetBtn->setEnabled(true);
        }
    });
}

// Extends the list of the base class, so the members added for the effect selection come on top of
// the inherited ones.
std::vector<MemberInfo> FaceTool::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    Effects::AddSelectionMembers<FaceTool>(members);
    return members;
}

// --- lifecycle ---

void FaceTool::LoadState(LoadStateEventArgs&)
{
    // Until the load has finished, Close accepts a request even though editor_close is disabled,
    // so a page that is slow to load can still be left.
    m_ready = false;
    // The task is kept in a member because the coroutine goes on after LoadState has returned.
    m_loading.emplace(LoadPageAsync());
}

// Loads the picture, then sets up the page. A picture that cannot be opened ends in LeaveUnopened,
// so OnNavigatedTo can count on at least one source image.
QCoro::Task<void> FaceTool::LoadPageAsync()
{
    const QPointer<FaceTool> self = this;
    try {
        auto loading = Effects::LoadIncomingAsync(working, SourceImageFile);
        if (co_await loading) {
            // A sub-tool answered: its file is the picture from now on,
            // whether it changed it or handed back what it was given.
            isChange = true;
            isApply = true;
            returnidImagePip = true;
        }
    } catch (const std::exception& e) {
        qCWarning(lcFace) << "cannot open" << SourceImageFile.FilePath() << e.what();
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

// Gives up on a picture that did not load: the message comes first, then the drawing is disposed
// of, which also makes Save refuse from here on.
void FaceTool::LeaveUnopened(const QString& why)
{
    isChange = false;
    ToolPageMessage::Report(why);
    DisposeDrawing();
    // Leaving waits for the next turn of the event loop, so the page is not taken down while
    // LoadPageAsync is still on the stack. With this as context, Qt drops the call if the page is
    // destroyed before then.
    QTimer::singleShot(0, this, [this] { LeaveToEditor(); });
}

// Puts the page into its starting state for the loaded picture, then fills the menu. m_ready turns
// true only after PanelOfEffect, and with it any preselected effect, has finished.
QCoro::Task<int32_t> FaceTool::OnNavigatedTo()
{
    const QPointer<FaceTool> self = this;
    parametrs = Parametrs();
    categorisIndex.clear();
    _menuIndex = _itemIndex = _menuIndexOld = _itemIndexOld = 0;
    isClickToEffect = false;
    // The pipeline survives a repeated visit; it is created once and used again.
    if (!m_pipeline) {
        m_pipeline = std::make_shared<EffectPreviewPipeline>();
    }
    // Both pointers name the same image when they are equal, so without the clone an apply would
    // also overwrite the picture kept for "None".
    if (working.wbOrigine == working._source_images.back()) {
        // An apply writes into the working image in place; "None" goes back
        // to a copy of its own.
        working.wbOrigine = std::make_shared<MyImage>(working.wbOrigine->Clone());
    }
    const std::shared_ptr<MyImage> source = working._source_images.back();
    // The same image serves as original and as result, since no effect has been computed yet.
    parentGridSwapChain->Drawing(*source, *source);
    parentGridSwapChain->CreateOptionPanels(LayoutGrid);
    // The face effects have no centre to place.
    parentGridSwapChain->CollapseEffectCursor();
    DrawBtn->setChecked(false);
    parentGridSwapChain->SelectPaintingMode(MaskTool::Erase);
    clearBtn->setEnabled(false);
    ApplyBtn->setEnabled(false);
    // isApply is true here when a sub-tool returned a picture, and then Reset is available from
    // the start.
    resetBtn->setEnabled(isApply);
    done->setEnabled(true);
    editor_close->setEnabled(true);
    // Choosing an entry that opens another page blocks the menu; loading the page again is what
    // lifts the block after such a visit.
    blocFiltersClick = false;
    m_disposed = false;
    auto building = PanelOfEffect();
    co_await building;
    if (self) {
        m_ready = true;
    }
    co_return 1;
}

void FaceTool::ShowLoading()
{
    loadingControl->SetIsVisible(true);
    loadingControl->show();
    loadingControl->raise();
}

void FaceTool::HidLoading()
{
    loadingControl->SetIsVisible(false);
    loadingControl->hide();
}

// Cancels the pipeline before the preview lets go of its drawing, because a running preview hands
// its results to that widget. m_disposed then keeps Save from working on it.
void FaceTool::DisposeDrawing()
{
    if (m_pipeline) {
        m_pipeline->Cancel();
    }
    parentGridSwapChain->DisposeDrawing();
    m_disposed = true;
}

// --- menu ---

QCoro::Task<void> FaceTool::PanelOfEffect()
{
    const QPointer<FaceTool> self = this;
    Mask::ChooserMenuUserControl::USMyModelCollection category;
    for (const FaceCatalogue::Menu& menu : FaceCatalogue::EfectCategoris()) {
        auto model = std::make_shared<Mask::ChooserMenuUserControl::USMyModel>();
        model->SetMenuItemText(menu.front().Key);
        // Entry 0 supplies the text of the menu itself and is not listed. The strip therefore
        // counts from zero where the catalogue counts from one: catalogue entry 3 becomes strip
        // index 2.
        for (std::size_t i = 1; i < menu.size(); ++i) {
            auto item = std::make_shared<Mask::ChooserMenuUserControl::MyItem>();
            item->SetText(menu[i].Key);
            item->SetIndex(static_cast<int32_t>(i - 1));
            model->Items.push_back(std::move(item));
        }
        category.push_back(std::move(model));
    }
    PanelOfMask->SetMyItems(std::move(category));
    PanelOfMask->OnNavigatedTo();
    // This method runs on each load of the page, but the connections must be made once; a second
    // pair would handle every tap twice.
    if (!m_menuConnected) {
        m_menuConnected = true;
        connect(PanelOfMask, &ChooserMenu::ItemSelected, this,
                [this](QObject*, const EffectChooserEventArgs& e) { ChooserSelected(e); });
        connect(PanelOfMask, &ChooserMenu::SettingsClick, this, [this] {
            // The settings panel reacts only while an effect is chosen and that effect has
            // settings to show.
            if (isClickToEffect && !parametrs.isNoteSetings) {
                gridSettings->toggleButton->toggle();
            }
        });
    }
    ShowLoading();
    try {
        LoadeMenuItemsBitmap(lastCategoryIndex);
        // Recorded only after the pictures have loaded. If loading throws, the menu stays
        // unrecorded and opening it tries again.
        categorisIndex.insert(lastCategoryIndex);
    } catch (const std::exception& e) {
        // The entries stay without pictures and can still be chosen.
        qCWarning(lcFace) << "the face menu pictures did not load:" << e.what();
    }
    HidLoading();
    _menuIndex = lastCategoryIndex;

    // At most one preselection, each used once.
    std::optional<std::pair<int32_t, int32_t>> preselected;
    if (!DefoultParams.isEmpty()) {
        bool menuOk = false;
        bool itemOk = false;
        const int32_t position = DefoultParams.value(QStringLiteral("menu")).toInt(&menuOk);
        const int32_t menu = DefoultParams.value(QStringLiteral("item")).toInt(&itemOk);
        if (menuOk && itemOk) {
            preselected = std::pair{menu, position};
        } else {
            qCWarning(lcFace) << "the face tool ignores DefoultParams without a menu and an item:" << DefoultParams;
        }
    } else if (!PresetEffect.isEmpty()) {
        const auto [m, i] = FaceCatalogue::GetEffectIndex(PresetEffect);
        // Changes the catalogue index into a strip index, so catalogue entry 3 is selected as
        // position 2. PanelOfMask_ItemSelected adds the one back.
        preselected = std::pair{m, i - 1};
    }
    // Both are cleared, even when unusable, so loading the page again does not repeat the
    // preselection.
    DefoultParams.clear();
    PresetEffect.clear();
    if (preselected) {
        try {
            PanelOfMask->SetSelectedItemState(preselected->second, preselected->first);
        } catch (const std::out_of_range& e) {
            qCWarning(lcFace) << "the face tool has no entry" << preselected->second << "in menu"
                              << preselected->first << "to preselect:" << e.what();
        }
    }
    if (!self) {
        co_return;
    }
    // Preselecting can start a choice through ItemSelected. Waiting for it here keeps the page
    // from counting as ready while that choice is still running.
    auto settling = SelectionSettled();
    co_await settling;
}

// Fills in the pictures of one menu and hides the settings mark on entries without settings. An
// unknown menu index throws, and both callers log that and carry on.
void FaceTool::LoadeMenuItemsBitmap(int32_t menuIn)
{
    const auto& items = PanelOfMask->MyItems();
    if (menuIn < 0 || static_cast<std::size_t>(menuIn) >= items.size()) {
        throw std::out_of_range("no such face menu");
    }
    // The same index works for both lists because PanelOfEffect creates one model per catalogue
    // menu, in catalogue order.
    const FaceCatalogue::Menu& menu = FaceCatalogue::EfectCategoris()[static_cast<std::size_t>(menuIn)];
    const auto& entries = items[static_cast<std::size_t>(menuIn)]->Items;
    // Sets of its own: making the pictures changes nothing on the page.
    Parametrs p;
    // j counts catalogue entries and j - 1 the strip, so entry 1 fills strip item 0. Checking both
    // sizes keeps the loop inside the shorter list.
    for (std::size_t j = 1; j < menu.size() && j - 1 < entries.size(); ++j) {
        FaceEffectParams::InitializeEffectsParams(menuIn, static_cast<int32_t>(j), p);
        const Parametrs c = p.Clone();
        const auto& item = entries[j - 1];
        item->SetImageSource(ToImage(Effects::PackageImageLoader::ReadImage(menu[j].thumbnail)));
        if (c.isNoteSetings) {
            item->SetHasSettings(Platform::Visibility::Collapsed);
        }
    }
}

// Signal handlers cannot be awaited, so the task is stored for SelectionSettled to pick up.
void FaceTool::ChooserSelected(const EffectChooserEventArgs& e)
{
    m_selection.emplace(PanelOfMask_ItemSelected(e));
}

QCoro::Task<void> FaceTool::SelectionSettled()
{
    if (!m_selection) {
        co_return;
    }
    // The task is moved out and the member emptied before the wait. A tap that arrives meanwhile
    // can then store its own task without replacing the one awaited here.
    QCoro::Task<void> selection = std::move(*m_selection);
    m_selection.reset();
    co_await selection;
}

// Returns a null string for an index outside the catalogue instead of throwing, because the
// analytics calls that use it run after the try blocks of apply and save.
QString FaceTool::EffectKey(int32_t menuIndex, int32_t itemIndex) const
{
    try {
        return FaceCatalogue::Entry(menuIndex, itemIndex).Value;
    } catch (const std::out_of_range&) {
        return QString();
    }
}

// Handles both kinds of menu event: an item index of -1 means that a menu was opened, anything
// else that an effect was tapped. The event is taken by value because the coroutine can outlive
// the signal that delivered it.
QCoro::Task<void> FaceTool::PanelOfMask_ItemSelected(EffectChooserEventArgs e)
{
    if (blocFiltersClick) {
        co_return;
    }
    if (e.ItemIndex == -1) {
        try {
            // Looking up entry 0 also checks the menu index: an unknown menu throws here, before
            // any of the page's indices have changed.
            LeaveBrushEffect(FaceCatalogue::Entry(e.MenuIndex, 0).Key);
        } catch (const std::out_of_range& failure) {
            qCWarning(lcFace) << "no face menu" << e.MenuIndex << failure.what();
            co_return;
        }
        lastCategoryIndex = e.MenuIndex;
        _menuIndex = e.MenuIndex;
        _itemIndex = 0;
        isClickToEffect = false;
        if (!categorisIndex.contains(_menuIndex)) {
            // Marked before loading, so pictures that fail here are not tried again until
            // OnNavigatedTo clears the set.
            categorisIndex.insert(_menuIndex);
            ShowLoading();
            try {
                LoadeMenuItemsBitmap(_menuIndex);
            } catch (const std::exception& failure) {
                qCWarning(lcFace) << "the face menu pictures did not load:" << failure.what();
            }
            HidLoading();
        }
        co_return;
    }
    lastCategoryIndex = e.MenuIndex;
    // Strip index 2 becomes catalogue entry 3, because entry 0 is the one the strip leaves out.
    auto choosing = ChooseAsync(e.MenuIndex, e.ItemIndex + 1);
    co_await choosing;
}

// Does something only when the preview is in correction mode and the new title is not a brush
// effect. Moving from one brush effect to another keeps that mode.
void FaceTool::LeaveBrushEffect(const QString& title)
{
    Effects::EffectPreview* preview = parentGridSwapChain;
    if (preview->ClickCorectionEffects() && !FaceCatalogue::IsBrushEffect(title)) {
        // Leaving the painted effects: a plain mask and brush again.
        preview->LeaveCorrectionMask();
        // Width 40, hardness 75 and opacity 1, in the order in which ChooseAsync passes the brush
        // of a catalogue entry.
        preview->SetBrushSetings(40, 75, 1);
        Invert->show();
        preview->SelectPaintingMode(MaskTool::Erase);
    }
}

// Carries out one choice, by catalogue index. An entry with a page opens that page and stops
// there; any other resets the parameters of the last effect, loads its own, builds the settings
// panel and waits for the preview. An exception on the way ends in a message with close and done
// enabled again.
QCoro::Task<void> FaceTool::ChooseAsync(int32_t menuIndex, int32_t itemIndex)
{
    const QPointer<FaceTool> self = this;
    try {
        DefoultSettings = true;
        const FaceEntry& entry = FaceCatalogue::Entry(menuIndex, itemIndex);
        _itemIndex = itemIndex;
        _menuIndex = menuIndex;
        const QString title = entry.Key;
        Effects::EffectPreview* preview = parentGridSwapChain;
        LeaveBrushEffect(title);
        curentBlendmode = -1;
        editor_close->setEnabled(false);
        done->setEnabled(false);
        // Returns before the Old indices are updated, so they go on naming the last effect this
        // page previewed itself. The menu stays blocked unless OpenComponent fails.
        if (!entry.page.isEmpty()) {
            selectedEffectName = title;
            blocFiltersClick = true;
            auto opening = OpenComponent(entry.page, {});
            co_await opening;
            co_return;
        }
        if (entry.brush) {
            selectedEffectName = title;
            preview->CorectionCategoryProperty();
            DrawBtn->setEnabled(true);
            DrawBtn->setChecked(true);
            // A throwaway set of parameters shows whether the effect has settings. The panel's
            // visibility is needed now for the layout, while the real parameters must wait until
            // the pipeline has settled.
            Parametrs probe;
            FaceEffectParams::InitializeEffectsParams(menuIndex, itemIndex, probe);
            gridSettings->setVisible(!probe.isNoteSetings);
            // The preset is a size on screen: the draw panel and the settings
            // panel take their room first, so the picture's fit it is
            // divided by is the one the user paints at.
            LayoutGrid->layout()->activate();
            LayoutRoot->layout()->activate();
            preview->SetBrushSetings(entry.brush->width, entry.brush->hardness, entry.brush->opacity);
        }
        editor_close->setEnabled(true);
        done->setEnabled(true);
        // The preview and the analytics calls for applied effects read the Old pair, which changes
        // only here and on loading, not when the user merely opens another menu.
        _itemIndexOld = _itemIndex;
        _menuIndexOld = _menuIndex;
        DrawBtn->setEnabled(true);
        ApplyBtn->setEnabled(false);
        isClickToEffect = true;
        clikcToNoun = false;
        sunlesstanIsworq = false;
        // These optional parts belong to the previous effect. They are emptied so that the
        // settings panel cannot show sliders or buttons which the new effect does not fill in.
        parametrs.brush.reset();
        parametrs.radioBtnName.reset();
        parametrs.radioBtnNameTwo.reset();
        parametrs.brushButneList.reset();
        parametrs.namesSlider.reset();
        preview->ClinDesctoqElementsMinusIventFunk();
        gridSettings->Blend->show();

        // "None" may put the picture back and the run reuses the buffers:
        // nothing of an earlier run may still be at work on them.
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return;
        }
        parametrs.mipmapMode = false;
        const FacePreset preset = FaceEffectParams::InitializeEffectsParams(_menuIndex, _itemIndex, parametrs);
        parametrs.mipmapMode = preset.mipmapMode;
        sunlesstanIsworq = preset.sunlesstanIsworq;
        // Has to come before the preview, which copies the current image lists into its request;
        // the run then works on the restored picture.
        if (title == FaceCatalogue::None) {
            ResetToOrigin();
        }
        PanelSetingsEffectSlider();
        if (preset.collapseBlend) {
            gridSettings->Blend->hide();
        }
        // The panel opens on the effects that have settings.
        gridSettings->setVisible(!parametrs.isNoteSetings);
        if (!parametrs.isNoteSetings) {
            gridSettings->toggleButton->setChecked(true);
        }
        auto previewing = AsincApplyEffectShout();
        const PreviewOutcome tried = co_await previewing;
        if (!self) {
            co_return;
        }
        // Counts each attempt that gets this far, whereas the analytics event below is sent only
        // for a preview that succeeded.
        Photo_Info().effects_tried += 1;
        if (tried.succeeded) {
            const std::shared_ptr<MyImage>& full = working._source_images.back();
            AnalyticsLogger::Instance().EffectTry(entry.Value, full->PixelHeight(), full->PixelWidth(),
                                                  double(tryProcessingTime));
        }
        isChange = true;
        if (title == FaceCatalogue::None) {
            // Back where the page started: nothing to hand over but the
            // picture it was given, unless a sub-tool changed it.
            isChange = isApply;
            // The finished preview has just enabled DrawBtn through BtnsActive, so painting is
            // switched off here, after the wait, and not earlier.
            DrawBtn->setChecked(false);
            DrawBtn->setEnabled(false);
            gridSettings->hide();
            preview->ResetEffect(*working._source_images.back());
            preview->SelectPaintingMode(MaskTool::Erase);
        }
        gridSettings->Blend->SetBlendMode(QStringLiteral("Normal"));
    } catch (const std::exception& failure) {
        qCWarning(lcFace) << "the face effect could not be chosen:" << failure.what();
        if (self) {
            editor_close->setEnabled(true);
            done->setEnabled(true);
            HidLoading();
            ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        }
    }
}

// Goes back to the unmodified picture. The buffers are rebuilt only if something was applied;
// otherwise the sources still hold it. No preview may be running, which ChooseAsync ensures by
// settling the pipeline first.
void FaceTool::ResetToOrigin()
{
    parentGridSwapChain->ResetCursorForNone();
    if (isApply && working.wbOrigine && !working._source_images.empty()) {
        // Works on a clone because the next apply writes into the last source image; the original
        // stays intact for another reset.
        const std::shared_ptr<MyImage> origin = std::make_shared<MyImage>(working.wbOrigine->Clone());
        working._source_images = working.mipmap->CreatBuffersListThisImage(origin);
        working._dest_images = Effects::Mipmap::CopyListBuffers(working._source_images);
        parentGridSwapChain->SetSourceImage(*origin);
    }
    // Tells BtnsActive to turn Apply and Reset off once the preview is complete. ChooseAsync
    // clears the flag at the start of a choice, so it must be set after that.
    clikcToNoun = true;
    isApply = false;
    parentGridSwapChain->ResetZoom();
}

// Saves the current picture to a temporary file and opens another page on it, passing the file and
// the name of the pipe for the answer. The arguments are taken by value because they are used
// after the save has been awaited.
QCoro::Task<void> FaceTool::OpenComponent(QString type, QVariantMap parameter)
{
    const QPointer<FaceTool> self = this;
    try {
        auto saving = working._source_images.back()->SaveToTempFileAsPixelBufferAsync();
        IO::WFile file = co_await saving;
        if (!self) {
            co_return;
        }
        // Carries the origin information over, since the temporary file is a new one and would
        // otherwise lose it.
        file.OriginSources = SourceImageFile.OriginSources;
        parameter.insert(QStringLiteral("SourceImageFile"), FileToParameter(file));
        parameter.insert(QStringLiteral("DestinationPipe"), ComponentReturnImagePipe().Name());
        Platform::Frame* frame = get_PageFrame();
        if (!frame || !frame->Navigate(type, parameter)) {
            // Turns a missing frame or a refused navigation into an exception, so both share the
            // recovery below with a failed save.
            throw std::runtime_error(("no page " + type).toStdString());
        }
    } catch (const std::exception& e) {
        qCWarning(lcFace) << "cannot open" << type << e.what();
        if (self) {
            // The page stays usable: the menu takes taps again.
            blocFiltersClick = false;
            editor_close->setEnabled(true);
            done->setEnabled(true);
            ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        }
    }
}

// --- preview ---

Filterwerk::IEffectsWrapperStatics* FaceTool::CurrentEngine() const
{
    return Engine ? Engine() : Effects::EffectsEngine::Statics();
}

// Runs the current effect over all sizes of the picture and shows the results as they arrive. The
// outcome tells ChooseAsync whether the run completed and how long it took. Without a pipeline or
// images it returns the default outcome and leaves the buttons alone.
QCoro::Task<FaceTool::PreviewOutcome> FaceTool::AsincApplyEffectShout()
{
    const QPointer<FaceTool> self = this;
    if (!m_pipeline || working._source_images.empty()) {
        co_return PreviewOutcome{};
    }
    QElapsedTimer stopwatch;
    stopwatch.start();
    // These stay off until BtnsActive, after the last level, or the failure branch below turns
    // them on again.
    DrawBtn->setEnabled(false);
    editor_close->setEnabled(false);
    done->setEnabled(false);
    loadingControl->show();

    EffectPreviewPipeline::Request request;
    request.menuIndex = _menuIndexOld;
    request.itemIndex = _itemIndexOld;
    // The request holds its own lists and a clone of the parameters, so moving a slider or
    // replacing the lists in working does not change a run that has already started.
    request.sources = working._source_images;
    request.results = working._dest_images;
    request.parametrs = parametrs.Clone();
    const FaceEffectDispatch dispatch(*CurrentEngine());
    // Captures the dispatcher and both indices by value and not the page, so computing a level
    // does not depend on the page's members or lifetime.
    request.runLevel = [dispatch, menu = _menuIndexOld, item = _itemIndexOld](
                           const MyImage& source, MyImage& result, Parametrs& p, const CancellationToken&,
                           int32_t instanceId) {
        dispatch.ApplyEffect(item, menu, QPointF(source.PixelWidth(), source.PixelHeight()), source.ImageBuffer(),
                             result.ImageBuffer(), p, true, instanceId);
    };
    request.shown = [this, self](std::size_t level, const std::shared_ptr<MyImage>& result) {
        if (!self) {
            return;
        }
        parentGridSwapChain->Blending(*result);
        // The last level is the full-size picture. With three levels, 0 and 1 are only drawn, and
        // level 2 also releases the buttons.
        if (level + 1 == working._source_images.size()) {
            BtnsActive();
        }
    };
    bool succeeded = false;
    bool superseded = false;
    try {
        auto running = m_pipeline->RunAsync(std::move(request));
        succeeded = co_await running;
        // A false result without an exception counts as superseded, not as failed: no message
        // appears, and the controls are left to whichever run comes after it.
        superseded = !succeeded;
    } catch (const std::exception& e) {
        qCWarning(lcFace) << "the face preview failed:" << e.what();
    }
    const PreviewOutcome outcome{succeeded, stopwatch.elapsed()};
    if (!self) {
        co_return outcome;
    }
    tryProcessingTime = outcome.milliseconds;
    if (!succeeded && !superseded) {
        HidLoading();
        editor_close->setEnabled(true);
        done->setEnabled(true);
        // Painting makes sense only with an effect chosen, so a failure before that leaves DrawBtn
        // off.
        DrawBtn->setEnabled(isClickToEffect);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    }
    co_return outcome;
}

// Releases the controls after a complete preview. The order matters: an earlier apply enables
// Reset, but choosing "None" then overrides it and turns off both Apply and Reset.
void FaceTool::BtnsActive()
{
    if (isApply) {
        resetBtn->setEnabled(true);
    }
    if (clikcToNoun) {
        ApplyBtn->setEnabled(false);
        resetBtn->setEnabled(false);
    }
    HidLoading();
    editor_close->setEnabled(true);
    done->setEnabled(true);
    DrawBtn->setEnabled(true);
}

void FaceTool::PanelSetingsEffectSlider()
{
    Effects::EffectSettingsBinding::Flags flags;
    flags.sunlesstanIsworq = sunlesstanIsworq;
    m_binding->PanelSetingsEffectSlider(flags, nullptr);
}

// The two toggle handlers set each other's button. This ends by itself because Qt emits toggled
// only on an actual change: checking Draw unchecks Drag, whose handler finds Draw checked and does
// nothing more.
void FaceTool::DrawBtn_Toggled(bool checked)
{
    isDrawMode = checked;
    if (checked) {
        DragBtn->setChecked(false);
        parentGridSwapChain->DrawBtn_Checked();
        Grid2->show();
    } else {
        parentGridSwapChain->DrawBtn_Unchecked();
        Grid2->hide();
        DragBtn->setChecked(true);
    }
}

void FaceTool::DragBtn_Toggled(bool checked)
{
    if (checked) {
        DrawBtn->setChecked(false);
    } else if (!DrawBtn->isChecked()) {
        // One of the two modes is always on.
        DragBtn->setChecked(true);
    }
}

// --- apply, reset ---

QCoro::Task<void> FaceTool::ApplyBtn_Click_1()
{
    const QPointer<FaceTool> self = this;
    QElapsedTimer stopwatch;
    stopwatch.start();
    clearBtn->setEnabled(false);
    DrawBtn->setEnabled(false);
    isApply = true;
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
    ShowLoading();
    bool applied = false;
    try {
        // A running preview may still be writing into the result buffers that are read and
        // overwritten below.
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return;
        }
        const MyImage result = parentGridSwapChain->DoneApplyCreat();
        const std::shared_ptr<MyImage> top = working._source_images.back();
        // The pixels go into the existing full-size image and into its result buffer, and the
        // smaller sizes are then rebuilt from it, so all levels show the applied picture.
        CopyPixels(result, *top);
        CopyPixels(result, *working._dest_images.back());
        working._source_images = working.mipmap->CreatBuffersListThisImage(top);
        parentGridSwapChain->ApplyFinished(*top);
        applied = true;
    } catch (const std::exception& e) {
        qCWarning(lcFace) << "apply failed:" << e.what();
    }
    HidLoading();
    applyProcessingTime = stopwatch.elapsed();
    DrawBtn->setEnabled(true);
    if (!applied) {
        ApplyBtn->setEnabled(true);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return;
    }
    Photo_Info().effects_applied += 1;
    const std::shared_ptr<MyImage> top = working._source_images.back();
    // Unlike the call in Save, this one passes true as the sixth argument; the rest of the
    // arguments are formed alike.
    AnalyticsLogger::Instance().EffectApply(EffectKey(_menuIndexOld, _itemIndexOld), top->PixelHeight(),
                                            top->PixelWidth(), double(applyProcessingTime), DefoultSettings, true,
                                            false);
    isChange = true;
    resetBtn->setEnabled(true);
    // The applied effect is part of the picture now; painting it again
    // starts from a hidden effect, as a new choice would.
    if (FaceCatalogue::IsBrushEffect(selectedEffectName) && parentGridSwapChain->HasScene()) {
        parentGridSwapChain->CorectionCategoryProperty();
    }
}

QCoro::Task<void> FaceTool::resetBtn_Click_1()
{
    // ChooseAsync does not check the block itself, so it is tested here as it is for menu taps.
    if (blocFiltersClick) {
        co_return;
    }
    // "None", catalogue entry 0, which the strip does not list: the effect,
    // its mask and any apply go.
    auto choosing = ChooseAsync(0, 0);
    co_await choosing;
}

// --- save and close ---

QCoro::Task<bool> FaceTool::Save()
{
    const QPointer<FaceTool> self = this;
    if (DrawBtn->isChecked()) {
        // Done while painting keeps the painting: it is applied, to its
        // end, before draw mode is left, so a second Done finds it whole.
        if (ApplyBtn->isEnabled()) {
            auto applying = ApplyBtn_Click_1();
            co_await applying;
            if (!self) {
                co_return false;
            }
        }
        isDrawMode = false;
        DrawBtn->setChecked(false);
        co_return false;
    }
    // After a successful save the drawing is disposed of, so a further call stops here and does
    // not write to the pipe twice.
    if (!DestinationPipe || working._source_images.empty() || m_disposed) {
        co_return false;
    }
    done->setEnabled(false);
    editor_close->setEnabled(false);
    QElapsedTimer stopwatch;
    stopwatch.start();
    bool handed = false;
    try {
        // A changed picture is composed from the preview and saved to a new file; an unchanged one
        // is passed on as the very file that came in, without being encoded again.
        if (isChange) {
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
        qCWarning(lcFace) << "save failed:" << e.what();
    }
    // Checked again after the try block, since an exception can also arrive after a wait during
    // which the page was destroyed.
    if (!self) {
        co_return handed;
    }
    if (!handed) {
        // The drawing stays: the user can try again or go on editing.
        done->setEnabled(true);
        editor_close->setEnabled(true);
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
        co_return false;
    }
    applyProcessingTime = stopwatch.elapsed();
    Photo_Info().effects_applied += 1;
    const std::shared_ptr<MyImage> top = working._source_images.back();
    AnalyticsLogger::Instance().EffectApply(EffectKey(_menuIndexOld, _itemIndexOld), top->PixelHeight(),
                                            top->PixelWidth(), double(applyProcessingTime), DefoultSettings, false,
                                            false);
    // Comes last because the size for the analytics call is still read from the working images
    // above.
    DisposeDrawing();
    co_return true;
}

// In draw mode the first close only ends painting, without applying it, and returns false; the
// next one leaves the page through the base class.
QCoro::Task<bool> FaceTool::Close()
{
    const QPointer<FaceTool> self = this;
    // A disabled button on a loaded page means that work is in progress, and closing has to wait.
    // Before m_ready is set the button does not count, so loading can be abandoned.
    if (!editor_close->isEnabled() && m_ready) {
        co_return false;
    }
    if (DrawBtn->isChecked()) {
        parentGridSwapChain->ResetInvertButtne();
        isDrawMode = false;
        DrawBtn->setChecked(false);
        co_return false;
    }
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    // Disposes of the drawing only if the base class agreed to leave; after a refusal the page
    // stays usable as it was.
    if (left && self) {
        done->setEnabled(false);
        DisposeDrawing();
    }
    co_return left;
}

// Makes the page available under a name, which is how pages are opened here: OpenComponent, too,
// passes a name to the frame.
void RegisterFaceTool()
{
    Platform::PageRegistry::Register<FaceTool>(QStringLiteral("FaceTool"));
}

}  // namespace Quorbel::Editor::FaceTool
