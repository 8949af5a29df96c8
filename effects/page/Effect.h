#pragma once
// The effect page: the editor's tool that shows the effect catalogue along
// its bottom, previews the chosen effect on the current picture level by
// level, lets the user tune it in the settings panel, limit it with a mask
// and apply it, and hands the result back to the editor on Done.
//
// Opened with "SourceImageFile" and "DestinationPipe" like every tool, and
// optionally "PresetEffect" (a title), "DefoultParams" ({"menu": position in
// the menu, "item": category}) and "lastCategoryIndex", which select what
// the catalogue opens on. Tools opened from the catalogue ("Tiny Planet",
// "Color Splash") answer on ComponentReturnImagePipe; the page then works on
// their result.
//
// The picture is opened read-only; one that is missing or does not decode
// is told to the user and the page goes back to the editor.
#include "editor/core/EditorComponent.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/IEffectPageHooks.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/Parametrs.h"
#include "effects-core/WorkingImage.h"
#include "effects/menu/USChooserMenu.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Editor::Effects {

class EffectCatalogueMenu;
class EffectPreview;
class EffectPreviewPipeline;
class EffectSettingsBinding;
class EffectSettingsControl;

class Effect : public EditorComponent, public IEffectPageHooks {
    Q_OBJECT

public:
    using ChooserMenu = Mask::ChooserMenuUserControl::USChooserMenu;
    using EffectChooserEventArgs = ChooserMenu::EffectChooserEventArgs;

    // "efffect component return pipe ++++": where the tools opened from the
    // catalogue put their result.
    static IO::Pipe<IO::WFile> ComponentReturnImagePipe();
    // How often the gradient tooltip has been shown on this device.
    static inline const QString toolTipKey = QStringLiteral("click_erase_effect_tooltipKey");
    // The tool pages two catalogue entries open instead of an effect.
    static inline const QString TinyPlanetPage = QStringLiteral("TinyPlanet");
    static inline const QString ColorSplashPage = QStringLiteral("TintoraPage");

    // Tells the user a failure; the default shows the error message box.
    static inline std::function<void(QString)> ShowError;

    explicit Effect(QWidget* parent = nullptr);
    ~Effect() override;

    // --- navigation parameters ---
    int32_t lastCategoryIndex = 0;
    QVariantMap DefoultParams;
    QString PresetEffect;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // --- lifecycle ---
    using CorePage::OnNavigatedTo;
    // Set-up once the picture is decoded: the scene, the catalogue and the
    // restored selection. Answers 1.
    QCoro::Task<int32_t> OnNavigatedTo();
    // The set-up has finished (the catalogue answers from now on).
    bool IsReady() const { return m_ready; }
    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    void DisposeDrawing();
    void ShowLoading();
    void HidLoading();

    // --- catalogue ---
    QCoro::Task<void> PanelOfEffect();
    QCoro::Task<void> PanelOfMask_ItemSelected(EffectChooserEventArgs e);
    QCoro::Task<void> OpenComponent(QString type, QVariantMap parameter);
    // The selection being handled, or the last one; for callers that must
    // wait for it.
    QCoro::Task<void> SelectionSettled();

    // --- preview ---
    // Recomputes the preview of the current effect; completes with the
    // full-size result buffer once the run has ended, however it ended.
    QCoro::Task<std::shared_ptr<MyImage>> AsincApplyEffectShout();
    // How one preview run ended: whether it ran to its end (not superseded,
    // not failed), and how long it took in milliseconds.
    struct PreviewOutcome {
        bool succeeded = false;
        int64_t milliseconds = 0;
    };
    // The same run, answering its own outcome (runs requested meanwhile do
    // not change it).
    QCoro::Task<PreviewOutcome> PreviewAsync();
    void BtnsActive();
    // Whether the last preview run ran to its end.
    bool LastRunSucceeded() const { return m_lastRunSucceeded; }
    EffectPreviewPipeline& Pipeline() { return *m_pipeline; }
    EffectCatalogueMenu* CatalogueMenu() const { return m_catalogue.get(); }

    // --- settings panel ---
    void PanelSetingsEffectSlider();
    EffectSettingsBinding& SettingsBinding() { return *m_binding; }

    // --- apply, reset ---
    QCoro::Task<void> ApplyBtn_Click_1();
    void DonApplayOriginalEffect();
    QCoro::Task<void> resetBtn_Click_1();

    // --- IEffectPageHooks ---
    Parametrs& PageParametrs() override { return parametrs; }
    void CollapseEffectCursor() override;
    QPointF EffectCentre() const override;
    void CursorInitTransform(const Parametrs& param) override;
    void ResetForNone() override;
    void SetCurentBlendmode(int32_t blendMode) override;
    std::shared_ptr<MyImage> LastSourceImage() override;

    // --- state ---
    Parametrs parametrs;
    WorkingImage working;
    int32_t _menuIndex = 0;
    int32_t _itemIndex = 0;
    int32_t _menuIndexOld = 0;
    int32_t _itemIndexOld = 0;
    int32_t _menuIndexCopy = 0;
    int32_t _itemIndexCopy = 0;
    bool isApply = false;
    bool returnidImagePip = false;
    bool DefoultSettings = true;
    bool isClickToEffect = false;
    bool blocFiltersClick = true;
    bool blockCategorySelector = false;
    bool isFirstTimeSelected = true;
    bool isToolTipOpened = false;
    bool clikcToNoun = false;
    bool IsClone = false;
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
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    QWidget* adSection = nullptr;
    QWidget* LayoutGrid = nullptr;
    EffectPreview* parentGridSwapChain = nullptr;
    EffectSettingsControl* gridSettings = nullptr;
    QWidget* Grid2 = nullptr;
    QToolButton* OriginalBtn = nullptr;
    QToolButton* MaskBtn = nullptr;
    QToolButton* LinearGradientBtn = nullptr;
    QToolButton* RadialGradientBtn = nullptr;
    QPushButton* Invert = nullptr;
    QPushButton* RefreshBtn = nullptr;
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
    // The banners of the page's own ad sections: two 160 x 600 beside the
    // picture and one under it (320 x 50 on a phone, which has no side ones).
    void FillAdSections();
    QCoro::Task<void> LoadPageAsync();
    // The picture could not be opened: say so and go back without a result.
    void LeaveUnopened(const QString& why);
    void Report(const QString& message);
    void DrawBtn_Toggled(bool checked);
    void ShowResult(std::size_t level, const std::shared_ptr<MyImage>& result);
    void Regrade();
    void ShowGradientToolTip();
    void ChooserSelected(const EffectChooserEventArgs& e);
    std::shared_ptr<MyImage> GradedIfAsked(const std::shared_ptr<MyImage>& result);
    QString EffectKey(int32_t menuIndex, int32_t itemIndex) const;

    std::shared_ptr<PackageOverlayTextureLoader> m_overlays = std::make_shared<PackageOverlayTextureLoader>();
    EffectParameterTable m_table{*this, *m_overlays};
    std::unique_ptr<EffectCatalogueMenu> m_catalogue;
    std::shared_ptr<EffectPreviewPipeline> m_pipeline;
    std::unique_ptr<EffectSettingsBinding> m_binding;
    std::optional<QCoro::Task<void>> m_selection;
    std::optional<QCoro::Task<void>> m_loading;
    QLinearGradient m_gradient;
    std::shared_ptr<MyImage> m_lastShown;
    bool m_ready = false;
    bool m_lastRunSucceeded = false;
    bool m_disposed = false;
    bool m_menuConnected = false;
};

// Registers the page under its page type name "Effect".
void RegisterEffectPage();

}  // namespace Quorbel::Editor::Effects
