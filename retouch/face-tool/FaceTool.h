#pragma once
// The face tool: "Face Fix", "Suntan" and "Teeth whiten" painted in with the
// mask brush over the picture, and "Blemish Fix", "Red eye" and "Color Eye"
// a tap away on pages of their own.
//
// The picture area is the effect page's preview (its layers, mask brush,
// invert, undo, refresh, hold and zoom); the previews run through the effect
// page's pipeline, with the face tool's own dispatch running each level. A
// painted effect starts hidden everywhere (an inverted mask) and shows where
// the user paints.
//
// The sub-tool pages open with a temporary PNG of the working image and
// answer on the effect page's return pipe; whatever file they put there
// (their result, or on Discard the picture they were given) becomes the
// face tool's picture, which then counts as changed.
//
// Opened with "SourceImageFile" and "DestinationPipe" like every tool, and
// optionally "PresetEffect" (a title) or "DefoultParams" ({"menu": position
// in the strip, "item": menu}). A picture that cannot be opened is told to
// the user and the page goes back to the editor.
#include "editor/core/EditorComponent.h"
#include "effects-core/Parametrs.h"
#include "effects-core/WorkingImage.h"
#include "effects/menu/USChooserMenu.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class QLabel;
class QPushButton;
class QToolButton;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Editor {
class SideAdSections;
}

namespace Quorbel::Editor::Effects {
class EffectPreview;
class EffectPreviewPipeline;
class EffectSettingsBinding;
class EffectSettingsControl;
class MyImage;
}  // namespace Quorbel::Editor::Effects

namespace Quorbel::Editor::FaceTool {

class FaceTool : public EditorComponent {
    Q_OBJECT

public:
    using ChooserMenu = Mask::ChooserMenuUserControl::USChooserMenu;
    using EffectChooserEventArgs = ChooserMenu::EffectChooserEventArgs;
    using MyImage = Effects::MyImage;

    // "efffect component return pipe ++++", shared with the effect page:
    // where the sub-tool pages put their answer.
    static IO::Pipe<IO::WFile> ComponentReturnImagePipe();
    // The engine the previews call; the process's own unless replaced.
    static inline std::function<Filterwerk::IEffectsWrapperStatics*()> Engine;

    explicit FaceTool(QWidget* parent = nullptr);
    ~FaceTool() override;

    // --- navigation parameters ---
    int32_t lastCategoryIndex = 0;
    QVariantMap DefoultParams;
    QString PresetEffect;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // --- lifecycle ---
    using CorePage::OnNavigatedTo;
    // Set-up once the picture is decoded: the scene, the menu and the
    // preselection. Answers 1.
    QCoro::Task<int32_t> OnNavigatedTo();
    bool IsReady() const { return m_ready; }
    // In draw mode Done applies what is painted, waits for it, leaves draw
    // mode and answers false; otherwise it hands the result over.
    QCoro::Task<bool> Save() override;
    // In draw mode it clears the painting and leaves draw mode; while a
    // preview runs it does nothing; both answer false.
    QCoro::Task<bool> Close() override;
    void DisposeDrawing();

    // --- menu ---
    QCoro::Task<void> PanelOfEffect();
    // The packaged pictures and settings marks of the menu's entries.
    void LoadeMenuItemsBitmap(int32_t menuIn);
    QCoro::Task<void> PanelOfMask_ItemSelected(EffectChooserEventArgs e);
    // Chooses catalogue entry itemIndex of menu menuIndex ("None" is 0).
    QCoro::Task<void> ChooseAsync(int32_t menuIndex, int32_t itemIndex);
    // The choice being handled, or the last one.
    QCoro::Task<void> SelectionSettled();
    QCoro::Task<void> OpenComponent(QString type, QVariantMap parameter);

    // --- preview ---
    struct PreviewOutcome {
        bool succeeded = false;
        int64_t milliseconds = 0;
    };
    QCoro::Task<PreviewOutcome> AsincApplyEffectShout();
    Effects::EffectPreviewPipeline& Pipeline() { return *m_pipeline; }

    // --- buttons ---
    QCoro::Task<void> ApplyBtn_Click_1();
    QCoro::Task<void> resetBtn_Click_1();
    void BtnsActive();

    // --- state ---
    Parametrs parametrs;
    Effects::WorkingImage working;
    int32_t _menuIndex = 0;
    int32_t _itemIndex = 0;
    int32_t _menuIndexOld = 0;
    int32_t _itemIndexOld = 0;
    QString selectedEffectName;
    std::set<int32_t> categorisIndex;
    bool isApply = false;
    bool returnidImagePip = false;
    bool DefoultSettings = true;
    bool isClickToEffect = false;
    bool blocFiltersClick = true;
    bool clikcToNoun = false;
    bool sunlesstanIsworq = false;
    bool isDrawMode = false;
    int32_t curentBlendmode = -1;
    int64_t tryProcessingTime = 0;
    int64_t applyProcessingTime = 0;

    // --- the view ---
    QWidget* LayoutRoot = nullptr;
    QWidget* Top_panel = nullptr;
    QPushButton* editor_close = nullptr;
    QLabel* TitleText = nullptr;
    QToolButton* DragBtn = nullptr;
    QToolButton* DrawBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* resetBtn = nullptr;
    QPushButton* done = nullptr;
    QWidget* LayoutGrid = nullptr;
    SideAdSections* adSections = nullptr;
    Effects::EffectPreview* parentGridSwapChain = nullptr;
    Effects::EffectSettingsControl* gridSettings = nullptr;
    QWidget* Grid2 = nullptr;
    QToolButton* OriginalBtn = nullptr;
    QToolButton* MaskBtn = nullptr;
    QPushButton* Invert = nullptr;
    QPushButton* clearBtn = nullptr;
    QPushButton* drawUndo = nullptr;
    QPushButton* BeforeAfterBtnBrush = nullptr;
    QWidget* menugrid = nullptr;
    ChooserMenu* PanelOfMask = nullptr;
    LoadingControl* loadingControl = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;

private:
    void InitializeComponent();
    void ConnectDrawPanel();
    QCoro::Task<void> LoadPageAsync();
    void LeaveUnopened(const QString& why);
    void ShowLoading();
    void HidLoading();
    void DrawBtn_Toggled(bool checked);
    void DragBtn_Toggled(bool checked);
    void ChooserSelected(const EffectChooserEventArgs& e);
    void LeaveBrushEffect(const QString& title);
    void PanelSetingsEffectSlider();
    // "None" after an apply: the picture the page was opened with again.
    void ResetToOrigin();
    QString EffectKey(int32_t menuIndex, int32_t itemIndex) const;
    Filterwerk::IEffectsWrapperStatics* CurrentEngine() const;

    std::shared_ptr<Effects::EffectPreviewPipeline> m_pipeline;
    std::unique_ptr<Effects::EffectSettingsBinding> m_binding;
    std::optional<QCoro::Task<void>> m_selection;
    std::optional<QCoro::Task<void>> m_loading;
    bool m_ready = false;
    bool m_disposed = false;
    bool m_menuConnected = false;
};

// Registers the page under its page type name "FaceTool".
void RegisterFaceTool();

}  // namespace Quorbel::Editor::FaceTool
