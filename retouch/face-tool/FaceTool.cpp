#include "retouch/face-tool/FaceTool.h"
#include "editor/toolpages/SideAdSections.h"

#include "controls/panels/BlendControl.h"
#include "core/async/FireAndForget.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/PackageImageLoader.h"
#include "effects/menu/MyItem.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/page/SelectionMembers.h"
#include "effects/page/EffectSettingsBinding.h"
#include "effects/preview/EffectPreview.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/PageRegistry.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceEffectDispatch.h"
#include "retouch/face-tool/FaceEffectParams.h"
#include "texts/AppResources.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <stdexcept>

namespace Quorbel::Editor::FaceTool {
namespace {

Q_LOGGING_CATEGORY(lcFace, "quorbel.retouch.face")

using Extension::Attibute::MemberInfo;
using Effects::EffectPreviewPipeline;
using Effects::MaskTool;

QImage ToImage(const Effects::PackageImage& packaged)
{
    QImage image(packaged.width, packaged.height, QImage::Format_ARGB32);
    for (int32_t y = 0; y < packaged.height; ++y) {
        std::memcpy(image.scanLine(y), packaged.pixels.data() + std::size_t(y) * packaged.width * 4,
                    std::size_t(packaged.width) * 4);
    }
    return image;
}

}  // namespace

FaceTool::FaceTool(QWidget* parent) : EffectToolPage(parent, QStringLiteral("FaceTool"), lcFace())
{
    InitializeComponent();
}

FaceTool::~FaceTool() { CancelPreviews(); }

void FaceTool::InitializeComponent()
{
    // The move toggle beside the draw toggle: one of the two is always on.
    QVBoxLayout* layout = BuildRoot([this] {
        DragBtn = new QToolButton(Top_panel);
        DragBtn->setText(AppResources::gen_move());
        DragBtn->setCheckable(true);
        DragBtn->setChecked(true);
    });
    auto* top = new QHBoxLayout(Top_panel);
    top->addWidget(editor_close);
    top->addWidget(TitleText);
    top->addStretch(1);
    top->addWidget(DragBtn);
    top->addWidget(DrawBtn);
    top->addStretch(1);
    top->addWidget(ApplyBtn);
    top->addWidget(resetBtn);
    top->addWidget(done);

    BuildWorkArea();
    adSections = new SideAdSections(*layout, LayoutGrid, *this);

    // The painting controls sit over the menu, which stays: the next face
    // effect is one tap away while painting.
    clearBtn = BuildDrawPanel(*layout);

    BuildMenu(*layout);
    PanelOfMask->HidesUnderPanelWhenClosed = false;
    // One menu: there are no categories to choose from.
    PanelOfMask->SetHasCategory(Platform::Visibility::Collapsed);

    FinishView(clearBtn);
    connect(DragBtn, &QToolButton::toggled, this, &FaceTool::DragBtn_Toggled);
    ConnectDrawPanel(clearBtn);
    BindSettings();
}

QToolButton* FaceTool::ToolButton(MaskTool tool) const
{
    return tool == MaskTool::Draw ? MaskBtn : OriginalBtn;
}

std::vector<MemberInfo> FaceTool::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    Effects::AddSelectionMembers<FaceTool>(members);
    return members;
}

// --- lifecycle ---

void FaceTool::LoadState(LoadStateEventArgs& e)
{
    m_ready = false;
    EffectToolPage::LoadState(e);
}

void FaceTool::Report(const QString& message)
{
    ToolPageMessage::Report(message);
}

QCoro::Task<int32_t> FaceTool::OnNavigatedTo()
{
    parametrs = Parametrs();
    categorisIndex.clear();
    _menuIndex = _itemIndex = _menuIndexOld = _itemIndexOld = 0;
    isClickToEffect = false;
    if (!m_pipeline) {
        m_pipeline = std::make_shared<EffectPreviewPipeline>();
    }
    if (working.wbOrigine == working._source_images.back()) {
        // An apply writes into the working image in place; "None" goes back
        // to a copy of its own.
        working.wbOrigine = std::make_shared<MyImage>(working.wbOrigine->Clone());
    }
    const std::shared_ptr<MyImage> source = working._source_images.back();
    parentGridSwapChain->Drawing(*source, *source);
    parentGridSwapChain->CreateOptionPanels(LayoutGrid);
    // The face effects have no centre to place.
    parentGridSwapChain->CollapseEffectCursor();
    DrawBtn->setChecked(false);
    parentGridSwapChain->SelectPaintingMode(MaskTool::Erase);
    clearBtn->setEnabled(false);
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(isApply);
    m_disposed = false;
    auto finishing = FinishOpeningAsync();
    co_await finishing;
    co_return 1;
}

// --- menu ---

QCoro::Task<void> FaceTool::PanelOfEffect()
{
    const QPointer<FaceTool> self = this;
    Mask::ChooserMenuUserControl::USMyModelCollection category;
    for (const FaceCatalogue::Menu& menu : FaceCatalogue::EfectCategoris()) {
        auto model = std::make_shared<Mask::ChooserMenuUserControl::USMyModel>();
        model->SetMenuItemText(menu.front().Key);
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
    ConnectMenu();
    ShowLoading();
    try {
        LoadeMenuItemsBitmap(lastCategoryIndex);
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
        preselected = std::pair{m, i - 1};
    }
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
    auto settling = SelectionSettled();
    co_await settling;
}

void FaceTool::LoadeMenuItemsBitmap(int32_t menuIn)
{
    const auto& items = PanelOfMask->MyItems();
    if (menuIn < 0 || static_cast<std::size_t>(menuIn) >= items.size()) {
        throw std::out_of_range("no such face menu");
    }
    const FaceCatalogue::Menu& menu = FaceCatalogue::EfectCategoris()[static_cast<std::size_t>(menuIn)];
    const auto& entries = items[static_cast<std::size_t>(menuIn)]->Items;
    // Sets of its own: making the pictures changes nothing on the page.
    Parametrs p;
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

QString FaceTool::EntryKey(int32_t menuIndex, int32_t itemIndex) const
{
    return FaceCatalogue::Entry(menuIndex, itemIndex).Value;
}

QCoro::Task<void> FaceTool::PanelOfMask_ItemSelected(EffectChooserEventArgs e)
{
    if (blocFiltersClick) {
        co_return;
    }
    if (e.ItemIndex == -1) {
        try {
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
    auto choosing = ChooseAsync(e.MenuIndex, e.ItemIndex + 1);
    co_await choosing;
}

void FaceTool::LeaveBrushEffect(const QString& title)
{
    Effects::EffectPreview* preview = parentGridSwapChain;
    if (preview->ClickCorectionEffects() && !FaceCatalogue::IsBrushEffect(title)) {
        // Leaving the painted effects: a plain mask and brush again.
        preview->LeaveCorrectionMask();
        preview->SetBrushSetings(40, 75, 1);
        Invert->show();
        preview->SelectPaintingMode(MaskTool::Erase);
    }
}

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
        BeginChosenEffect();
        sunlesstanIsworq = false;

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
        CountTried(tried, entry.Value, *working._source_images.back());
        isChange = true;
        if (title == FaceCatalogue::None) {
            BackToNone();
            gridSettings->hide();
            preview->SelectPaintingMode(MaskTool::Erase);
        }
        gridSettings->Blend->SetBlendMode(QStringLiteral("Normal"));
    } catch (const std::exception& failure) {
        qCWarning(lcFace) << "the face effect could not be chosen:" << failure.what();
        if (self) {
            SelectionFailed();
        }
    }
}

void FaceTool::ResetToOrigin()
{
    parentGridSwapChain->ResetCursorForNone();
    if (isApply && working.wbOrigine && !working._source_images.empty()) {
        const std::shared_ptr<MyImage> origin = std::make_shared<MyImage>(working.wbOrigine->Clone());
        working._source_images = working.mipmap->CreatBuffersListThisImage(origin);
        working._dest_images = Effects::Mipmap::CopyListBuffers(working._source_images);
        parentGridSwapChain->SetSourceImage(*origin);
    }
    clikcToNoun = true;
    isApply = false;
    parentGridSwapChain->ResetZoom();
}

// --- preview ---

Filterwerk::IEffectsWrapperStatics* FaceTool::CurrentEngine() const
{
    return Engine ? Engine() : Effects::EffectsEngine::Statics();
}

void FaceTool::PreviewStarting(EffectPreviewPipeline::Request& request)
{
    const FaceEffectDispatch dispatch(*CurrentEngine());
    request.runLevel = [dispatch, menu = _menuIndexOld, item = _itemIndexOld](
                           const MyImage& source, MyImage& result, Parametrs& p, const CancellationToken&,
                           int32_t instanceId) {
        dispatch.ApplyEffect(item, menu, QPointF(source.PixelWidth(), source.PixelHeight()), source.ImageBuffer(),
                             result.ImageBuffer(), p, true, instanceId);
    };
}

void FaceTool::ShowLevel(std::size_t level, const std::shared_ptr<MyImage>& result)
{
    parentGridSwapChain->Blending(*result);
    if (level + 1 == working._source_images.size()) {
        BtnsActive();
    }
}

void FaceTool::PreviewEnded(bool succeeded, bool superseded)
{
    if (!succeeded && !superseded) {
        Report(ToolPageMessage::SomethingWentWrong());
    }
}

void FaceTool::BtnsActive()
{
    if (isApply) {
        resetBtn->setEnabled(true);
    }
    if (clikcToNoun) {
        ApplyBtn->setEnabled(false);
        resetBtn->setEnabled(false);
    }
    EndBusy(true);
}

void FaceTool::PanelSetingsEffectSlider()
{
    Effects::EffectSettingsBinding::Flags flags;
    flags.sunlesstanIsworq = sunlesstanIsworq;
    m_binding->PanelSetingsEffectSlider(flags, nullptr);
}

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
    auto applying = ApplyPaintedAsync();
    const bool applied = co_await applying;
    if (!self) {
        co_return;
    }
    HidLoading();
    applyProcessingTime = stopwatch.elapsed();
    DrawBtn->setEnabled(true);
    if (!applied) {
        ApplyBtn->setEnabled(true);
        Report(ToolPageMessage::SomethingWentWrong());
        co_return;
    }
    CountApplied(true);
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
    if (!CanHandOver()) {
        co_return false;
    }
    auto handing = HandOverAsync();
    const bool handed = co_await handing;
    if (!self || !handed) {
        co_return handed;
    }
    CountApplied(false);
    DisposeDrawing();
    co_return true;
}

void RegisterFaceTool()
{
    Platform::PageRegistry::Register<FaceTool>(QStringLiteral("FaceTool"));
}

}  // namespace Quorbel::Editor::FaceTool
