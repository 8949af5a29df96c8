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
#include "effects/page/EffectToolPage.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class QPushButton;
class QToolButton;

namespace Quorbel::Editor {
class SideAdSections;
}

namespace Quorbel::Editor::FaceTool {

class FaceTool : public Effects::EffectToolPage {
    Q_OBJECT

public:
    using MyImage = Effects::MyImage;

    // The engine the previews call; the process's own unless replaced.
    static inline std::function<Filterwerk::IEffectsWrapperStatics*()> Engine;

    explicit FaceTool(QWidget* parent = nullptr);
    ~FaceTool() override;

    // --- navigation parameters (lastCategoryIndex, DefoultParams,
    // PresetEffect: EffectToolPage) ---
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // --- lifecycle ---
    using CorePage::OnNavigatedTo;
    // Set-up once the picture is decoded: the scene, the menu and the
    // preselection. Answers 1.
    QCoro::Task<int32_t> OnNavigatedTo() override;
    // In draw mode Done applies what is painted, waits for it, leaves draw
    // mode and answers false; otherwise it hands the result over.
    QCoro::Task<bool> Save() override;

    // --- menu ---
    QCoro::Task<void> PanelOfEffect() override;
    // The packaged pictures and settings marks of the menu's entries.
    void LoadeMenuItemsBitmap(int32_t menuIn);
    QCoro::Task<void> PanelOfMask_ItemSelected(EffectChooserEventArgs e) override;
    // Chooses catalogue entry itemIndex of menu menuIndex ("None" is 0).
    QCoro::Task<void> ChooseAsync(int32_t menuIndex, int32_t itemIndex);

    // --- preview ---
    QCoro::Task<PreviewOutcome> AsincApplyEffectShout() { return PreviewAsync(); }

    // --- buttons ---
    QCoro::Task<void> ApplyBtn_Click_1() override;
    QCoro::Task<void> resetBtn_Click_1() override;
    void BtnsActive();

    // --- state (the shared part: EffectToolPage) ---
    QString selectedEffectName;
    std::set<int32_t> categorisIndex;
    bool sunlesstanIsworq = false;

    // --- the view (the shared part: EffectToolPage) ---
    QToolButton* DragBtn = nullptr;
    SideAdSections* adSections = nullptr;
    QPushButton* clearBtn = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void Report(const QString& message) override;
    QString EntryKey(int32_t menuIndex, int32_t itemIndex) const override;
    void DrawBtn_Toggled(bool checked) override;
    QToolButton* ToolButton(Effects::MaskTool tool) const override;
    void PreviewStarting(Effects::EffectPreviewPipeline::Request& request) override;
    void ShowLevel(std::size_t level, const std::shared_ptr<MyImage>& result) override;
    void PreviewEnded(bool succeeded, bool superseded) override;
    bool SettingsOnTap() const override { return isClickToEffect && !parametrs.isNoteSetings; }

private:
    void InitializeComponent();
    void DragBtn_Toggled(bool checked);
    void LeaveBrushEffect(const QString& title);
    void PanelSetingsEffectSlider();
    // "None" after an apply: the picture the page was opened with again.
    void ResetToOrigin();
    Filterwerk::IEffectsWrapperStatics* CurrentEngine() const;
};

// Registers the page under its page type name "FaceTool".
void RegisterFaceTool();

}  // namespace Quorbel::Editor::FaceTool
