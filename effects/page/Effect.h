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
#include "effects-core/EffectParameterTable.h"
#include "effects-core/IEffectPageHooks.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects/page/EffectToolPage.h"

#include <QCoro/QCoroTask>
#include <QLinearGradient>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QToolButton;

namespace Quorbel::Editor::Effects {

class EffectCatalogueMenu;

class Effect : public EffectToolPage, public IEffectPageHooks {
    Q_OBJECT

public:
    // How often the gradient tooltip has been shown on this device.
    static inline const QString toolTipKey = QStringLiteral("click_erase_effect_tooltipKey");
    // The tool pages two catalogue entries open instead of an effect.
    static inline const QString TinyPlanetPage = QStringLiteral("TinyPlanet");
    static inline const QString ColorSplashPage = QStringLiteral("TintoraPage");

    // Tells the user a failure; the default shows the error message box.
    static inline std::function<void(QString)> ShowError;

    explicit Effect(QWidget* parent = nullptr);
    ~Effect() override;

    // --- navigation parameters (lastCategoryIndex, DefoultParams,
    // PresetEffect: EffectToolPage) ---
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // --- lifecycle ---
    using CorePage::OnNavigatedTo;
    // Set-up once the picture is decoded: the scene, the catalogue and the
    // restored selection. Answers 1.
    QCoro::Task<int32_t> OnNavigatedTo() override;
    QCoro::Task<bool> Save() override;

    // --- catalogue ---
    QCoro::Task<void> PanelOfEffect() override;
    QCoro::Task<void> PanelOfMask_ItemSelected(EffectChooserEventArgs e) override;

    // --- preview ---
    // Recomputes the preview of the current effect; completes with the
    // full-size result buffer once the run has ended, however it ended.
    QCoro::Task<std::shared_ptr<MyImage>> AsincApplyEffectShout();
    void BtnsActive();
    // Whether the last preview run ran to its end.
    bool LastRunSucceeded() const { return m_lastRunSucceeded; }

    // The look chosen and not yet applied, with its slider values and check
    // box, as the session keeps it against a crash: {"menu", "item",
    // "values", "colors", "checked"}, empty while none is. Set before the
    // page opens, it is chosen again once the page is ready, with those
    // settings where the look still has the same sliders.
    QVariantMap ChosenLookState() const;
    void SetChosenLookState(const QVariantMap& state) { m_keptLook = state; }
    // The picture with the looks applied on the page by Apply and not yet
    // handed over, as the session keeps it: a file the page writes after
    // each Apply (its path; empty while nothing was applied). Set before
    // the page opens, the page opens on it as on a tool's answer.
    QString AppliedPictureState() const { return m_ready ? m_appliedPicture : m_keptApplied; }
    void SetAppliedPictureState(const QString& path) { m_keptApplied = path; }
    EffectCatalogueMenu* CatalogueMenu() const { return m_catalogue.get(); }

    // --- settings panel ---
    void PanelSetingsEffectSlider();
    EffectSettingsBinding& SettingsBinding() { return *m_binding; }

    // --- apply, reset ---
    QCoro::Task<void> ApplyBtn_Click_1() override;
    void DonApplayOriginalEffect();
    QCoro::Task<void> resetBtn_Click_1() override;

    // --- IEffectPageHooks ---
    Parametrs& PageParametrs() override { return parametrs; }
    void CollapseEffectCursor() override;
    QPointF EffectCentre() const override;
    void CursorInitTransform(const Parametrs& param) override;
    void ResetForNone() override;
    void SetCurentBlendmode(int32_t blendMode) override;
    std::shared_ptr<MyImage> LastSourceImage() override;

    // --- state (the shared part: EffectToolPage) ---
    int32_t _menuIndexCopy = 0;
    int32_t _itemIndexCopy = 0;
    bool blockCategorySelector = false;
    bool isFirstTimeSelected = true;
    bool isToolTipOpened = false;
    bool IsClone = false;

    // --- the view (the shared part: EffectToolPage) ---
    QWidget* adSectionLeft = nullptr;
    QWidget* adSectionRight = nullptr;
    QWidget* adSection = nullptr;
    QToolButton* LinearGradientBtn = nullptr;
    QToolButton* RadialGradientBtn = nullptr;
    QPushButton* RefreshBtn = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void Report(const QString& message) override;
    QString EntryKey(int32_t menuIndex, int32_t itemIndex) const override;
    void DrawBtn_Toggled(bool checked) override;
    QToolButton* ToolButton(MaskTool tool) const override;
    void PreviewStarting(EffectPreviewPipeline::Request& request) override;
    void ShowLevel(std::size_t level, const std::shared_ptr<MyImage>& result) override;
    void PreviewEnded(bool succeeded, bool superseded) override;
    // Until an effect has been chosen the results are still blank: the
    // tool then works on the page's own picture.
    std::shared_ptr<MyImage> SubToolPicture() const override;
    bool SelectionBlocked() const override { return blockCategorySelector; }
    void Regrade() override;

private:
    void InitializeComponent();
    void ConnectDrawPanel();
    // The banners of the page's own ad sections: two 160 x 600 beside the
    // picture and one under it (320 x 50 on a phone, which has no side ones).
    void FillAdSections();
    void ShowGradientToolTip();
    std::shared_ptr<MyImage> GradedIfAsked(const std::shared_ptr<MyImage>& result);
    // The kept look's settings laid over the defaults the table just gave,
    // when the look chosen is the kept one; the kept look acts once.
    void LayKeptSettings();
    // Whether a look now previewed waits for Apply or Done; the session is
    // told when that changes.
    void SetLookPending(bool pending);
    // Writes the picture as Apply left it, for the session; a later Apply's
    // file wins over one still being written.
    QCoro::Task<void> KeepAppliedAsync();

    std::shared_ptr<PackageOverlayTextureLoader> m_overlays = std::make_shared<PackageOverlayTextureLoader>();
    EffectParameterTable m_table{*this, *m_overlays};
    std::unique_ptr<EffectCatalogueMenu> m_catalogue;
    QLinearGradient m_gradient;
    std::shared_ptr<MyImage> m_lastShown;
    bool m_lastRunSucceeded = false;
    QVariantMap m_keptLook;
    bool m_lookPending = false;
    QString m_keptApplied;
    QString m_appliedPicture;
    int m_appliedWrites = 0;
};

// Registers the page under its page type name "Effect".
void RegisterEffectPage();

}  // namespace Quorbel::Editor::Effects
