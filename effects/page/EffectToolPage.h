#pragma once
// What the editor's effect tool pages have in common: the effect page and the
// face tool each show a menu of effects under the effect preview (its layers,
// mask brush, invert, undo, clear and hold), run the chosen effect level by
// level through a preview pipeline, apply what is painted into the picture and
// hand the result back on Done.
//
// This base holds their shared state and widgets by the names the pages use,
// builds the parts of the view that are alike, and runs the shared steps: the
// picture's loading, the preview runs, the hand-over of a choice from the menu
// and the wait for it, opening a sub-tool on the return pipe, applying,
// handing over and closing. A page supplies its catalogue, its own tools and
// the layout of its top bar, and what it does with each choice.
#include "editor/core/EditorComponent.h"
#include "effects-core/Parametrs.h"
#include "effects-core/WorkingImage.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/preview/MaskTool.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLoggingCategory;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Editor::Effects {

class EffectPreview;
class EffectSettingsBinding;
class EffectSettingsControl;

class EffectToolPage : public EditorComponent {
    Q_OBJECT

public:
    using ChooserMenu = Mask::ChooserMenuUserControl::USChooserMenu;
    using EffectChooserEventArgs = ChooserMenu::EffectChooserEventArgs;

    // "efffect component return pipe ++++": where the tools opened from the
    // menu put their result.
    static IO::Pipe<IO::WFile> ComponentReturnImagePipe();

    ~EffectToolPage() override;

    // --- navigation parameters ---
    int32_t lastCategoryIndex = 0;
    QVariantMap DefoultParams;
    QString PresetEffect;

    // --- lifecycle ---
    using CorePage::OnNavigatedTo;
    // Set-up once the picture is decoded; answers 1.
    virtual QCoro::Task<int32_t> OnNavigatedTo() = 0;
    // Builds the menu from the catalogue and restores a preselection.
    virtual QCoro::Task<void> PanelOfEffect() = 0;
    // The set-up has finished (the menu answers from now on).
    bool IsReady() const { return m_ready; }
    // In draw mode it leaves draw mode; while a preview runs it does
    // nothing; both answer false. Otherwise the editor's close.
    QCoro::Task<bool> Close() override;
    void DisposeDrawing();
    void ShowLoading();
    void HidLoading();

    // --- menu ---
    virtual QCoro::Task<void> PanelOfMask_ItemSelected(EffectChooserEventArgs e) = 0;
    // The choice being handled, or the last one; for callers that must wait
    // for it.
    QCoro::Task<void> SelectionSettled();
    // Opens the tool page type on a temporary PNG of the picture, answering
    // on ComponentReturnImagePipe.
    QCoro::Task<void> OpenComponent(QString type, QVariantMap parameter);

    // --- preview ---
    // How one preview run ended: whether it ran to its end (not superseded,
    // not failed), and how long it took in milliseconds.
    struct PreviewOutcome {
        bool succeeded = false;
        int64_t milliseconds = 0;
    };
    // Recomputes the preview of the current effect and answers the run's own
    // outcome (runs requested meanwhile do not change it).
    QCoro::Task<PreviewOutcome> PreviewAsync();
    EffectPreviewPipeline& Pipeline() { return *m_pipeline; }

    // --- buttons ---
    virtual QCoro::Task<void> ApplyBtn_Click_1() = 0;
    virtual QCoro::Task<void> resetBtn_Click_1() = 0;

    // --- state ---
    Parametrs parametrs;
    WorkingImage working;
    int32_t _menuIndex = 0;
    int32_t _itemIndex = 0;
    int32_t _menuIndexOld = 0;
    int32_t _itemIndexOld = 0;
    bool isApply = false;
    bool returnidImagePip = false;
    bool DefoultSettings = true;
    bool isClickToEffect = false;
    bool blocFiltersClick = true;
    bool clikcToNoun = false;
    bool isDrawMode = false;
    int32_t curentBlendmode = -1;
    int64_t tryProcessingTime = 0;
    int64_t applyProcessingTime = 0;

    // --- the view ---
    QWidget* LayoutRoot = nullptr;
    QWidget* Top_panel = nullptr;
    QPushButton* editor_close = nullptr;
    QLabel* TitleText = nullptr;
    QToolButton* DrawBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* resetBtn = nullptr;
    QPushButton* done = nullptr;
    QWidget* LayoutGrid = nullptr;
    EffectPreview* parentGridSwapChain = nullptr;
    EffectSettingsControl* gridSettings = nullptr;
    QWidget* Grid2 = nullptr;
    QToolButton* OriginalBtn = nullptr;
    QToolButton* MaskBtn = nullptr;
    QPushButton* Invert = nullptr;
    QPushButton* drawUndo = nullptr;
    QPushButton* BeforeAfterBtnBrush = nullptr;
    QWidget* menugrid = nullptr;
    ChooserMenu* PanelOfMask = nullptr;
    LoadingControl* loadingControl = nullptr;

protected:
    // name: the page's registered type name; log: its logging category.
    EffectToolPage(QWidget* parent, const QString& name, const QLoggingCategory& log);

    // --- what each page supplies ---
    // Tells the user a failure.
    virtual void Report(const QString& message) = 0;
    // The analytics key of the page's catalogue entry; throws
    // std::out_of_range where the catalogue has none.
    virtual QString EntryKey(int32_t menuIndex, int32_t itemIndex) const = 0;
    virtual void DrawBtn_Toggled(bool checked) = 0;
    // The mask tool's button of the draw panel.
    virtual QToolButton* ToolButton(MaskTool tool) const = 0;
    // A run is about to start: what the page adds to its request.
    virtual void PreviewStarting(EffectPreviewPipeline::Request&) {}
    // A level of the current run is done (on the UI thread).
    virtual void ShowLevel(std::size_t level, const std::shared_ptr<MyImage>& result) = 0;
    // A run ended, neither superseded by a newer one nor with the page gone.
    virtual void PreviewEnded(bool /*succeeded*/, bool /*superseded*/) {}
    // The picture a sub-tool opens on.
    virtual std::shared_ptr<MyImage> SubToolPicture() const;
    // The gradient's redraw, where the page has one.
    virtual void Regrade() {}
    // While it answers true the menu's choices are dropped.
    virtual bool SelectionBlocked() const { return false; }
    // Whether tapping the chosen entry again opens or closes its settings.
    virtual bool SettingsOnTap() const { return isClickToEffect; }

    // The settings panel to the page's parameters; after every other
    // connection of the panel.
    void BindSettings();
    // Ends whatever preview runs or waits; a page calls it as it goes,
    // while its own members still stand.
    void CancelPreviews();

    // --- the shared parts of the view, built by the page in this order ---
    // LayoutRoot filling the page, Top_panel its first row; answers the
    // column. Top_panel holds Close, the title, what tools makes (the
    // page's own tools), the draw toggle, Apply, Reset and Done, in this
    // order; the page lays them out.
    QVBoxLayout* BuildRoot(const std::function<void()>& tools = {});
    // LayoutGrid: the preview over the settings panel; the page places it.
    void BuildWorkArea();
    // Grid2, the draw panel, hidden, the next row of column: Erase and
    // Draw, the mask tools modes makes (and puts in the row), Invert, the
    // clear button it answers, Undo and the hold-to-compare Before.
    QPushButton* BuildDrawPanel(QVBoxLayout& column, const std::function<void(QHBoxLayout&)>& modes = {});
    // menugrid with the menu, the next row of column.
    void BuildMenu(QVBoxLayout& column);
    // The loading indicator over the page; then nothing can be done or left
    // until the picture is open, and the top bar's buttons go to their
    // handlers. clear is the draw panel's clear button.
    void FinishView(QPushButton* clear);
    // The draw panel's buttons and the preview's signals; the page connects
    // its own further tools.
    void ConnectDrawPanel(QPushButton* clear);
    // The menu's choices and taps to the page, once.
    void ConnectMenu();

    // --- the shared steps ---
    void LoadState(LoadStateEventArgs& e) override;
    // The end of the set-up, once the picture shows: the page can be done or
    // left, the menu is built and takes taps, and the page is ready.
    QCoro::Task<void> FinishOpeningAsync();
    // The picture could not be opened: say so and go back without a result.
    void LeaveUnopened(const QString& why);
    // The preview's run is over: the indicator goes, the page can be left
    // again and draw mode is offered where drawing is.
    void EndBusy(bool drawing);
    // A choice of an effect that runs on the page (not a sub-tool): the page
    // can be left again, the choice becomes the current effect, and the
    // settings of the one before are cleared.
    void BeginChosenEffect();
    // After the choice's own run: counted, and logged when it ran to its
    // end, with the size of full.
    void CountTried(const PreviewOutcome& tried, const QString& key, const MyImage& full);
    // "None" was chosen: the picture as it was, nothing to paint.
    void BackToNone();
    // A choice failed: told, and the page usable again.
    void SelectionFailed();
    // Waits for the preview and puts what the user sees into the picture.
    // False when it failed or the page has gone.
    QCoro::Task<bool> ApplyPaintedAsync();
    // The analytics key of a catalogue entry; empty for none.
    QString EffectKey(int32_t menuIndex, int32_t itemIndex) const;
    // Counts an apply (byApplyButton) or a hand-over and logs it.
    void CountApplied(bool byApplyButton);
    // There is a result to hand over and somewhere to hand it.
    bool CanHandOver() const;
    // Writes the composed result, or the picture as it came when nothing
    // changed, into DestinationPipe, timed in applyProcessingTime. False
    // when the page has gone or it failed; then the user is told and the
    // page stays usable.
    QCoro::Task<bool> HandOverAsync();

    std::shared_ptr<EffectPreviewPipeline> m_pipeline;
    std::unique_ptr<EffectSettingsBinding> m_binding;
    bool m_ready = false;
    bool m_disposed = false;

private:
    QCoro::Task<void> LoadPageAsync();
    void ChooserSelected(const EffectChooserEventArgs& e);
    // The choice, then any made while it ran, one after another.
    QCoro::Task<void> ChooseInTurn(EffectChooserEventArgs e);

    const QLoggingCategory& m_log;
    std::optional<QCoro::Task<void>> m_selection;
    std::optional<EffectChooserEventArgs> m_waitingChoice;
    std::optional<QCoro::Task<void>> m_loading;
    bool m_menuConnected = false;
};

}  // namespace Quorbel::Editor::Effects
