#pragma once

#include "core/async/CancellationToken.h"
#include "editor/core/EditorComponent.h"

#include <QImage>
#include <QString>

class QListWidget;
class QPushButton;
class QToolButton;

namespace LumetraC {
class MaskBrushInfo;
}

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Controls {
class BlendControl;
class MagicLoading;
struct BlendEventArgs;
class SliderControl;
struct OnBrushSettingsChanged;
}

namespace Quorbel::Editor {
class MagicEffectsManager;
}

namespace Quorbel::Editor::Effects {

class EffectPreview;

// The online effects tool: the effects the downloaded settings list
// ("effect_packages"), each computed by the online effects service on the
// picture and laid over it, faded by a slider.
//
// Opening the page makes a working copy of the picture (at most about one
// megapixel) and starts its upload without waiting: the service may want the
// photo before the first effect. A pick asks the service for that effect;
// while one runs, a later pick wins and the earlier result is dropped. A
// failure of any kind but cancellation says "A network error occurred" and
// clears the pick, the picture unchanged; cancelling shows nothing.
//
// The result is shown by the effect page's preview, so it can be limited by a
// painted mask (erase and draw), a linear or radial gradient, which replaces
// every stroke before it, and inverted. The brush bar's Done keeps the
// changes made since it opened; its close drops them.
class MagicEffects : public EditorComponent {
    Q_OBJECT

public:
    // The largest working picture: 1024 x 1024 is kept, a larger one is
    // scaled to this many pixels.
    static constexpr qint64 MaxWorkingPixels = 1024LL * 1024;

    explicit MagicEffects(QWidget* parent = nullptr);
    ~MagicEffects() override;

    // Where the page talks to the service; the program's own unless set.
    void SetManager(MagicEffectsManager& manager) { m_manager = &manager; }

    // A navigation parameter: the uid or the title of the effect to pick
    // once the page is ready.
    QString DefaultEffect;

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override;

    // Picks the effect at index of the list (-1: none) and asks for it.
    void SelectItem(int index);
    // Cancels the request under way; the pick is cleared.
    void CancleMagicBtn_Click();
    // Fade: 0 shows the effect fully, 100 hides it.
    void PropsSlider_ValueChanged(double value);
    // The result's blend mode over the picture; nothing before a result.
    void BlendControl_OnSelectBlend(const Controls::BlendEventArgs& e);

    // The working size of a picture.
    static QSize WorkingSize(const QSize& picture);
    // The colour-preserving step: the picture's colours with the result's
    // brightness, computed by the effects engine on the calling thread. Both
    // images are of one size.
    static QImage PreserveColours(const QImage& picture, const QImage& result);
    // The toggle of that step; each change computes from the service's
    // image, so turning it off shows that image exactly again.
    QCoro::Task<void> ColorPreserveBtn_Toggled(bool checked);

    // The page's brush: a width of 2 / 1.5 of the panel's size and a soft
    // edge of a third of (100 - hardness), both in screen units, so divided
    // by scale (screen units per picture pixel); the opacity as reported,
    // at most 1.
    static void MagicBrushRule(LumetraC::MaskBrushInfo& brush, const Controls::OnBrushSettingsChanged& e,
                               double scale);

    // The brush bar: opened by BrushBtn; its Done keeps the mask changes made
    // since, its close takes them back, its Clear takes them back and stays.
    void BrushBtn_Click();
    void BrushDoneBtn_Click();
    void BrushCloseBtn_Click();
    void ClearBtn_Click();
    // Clear is live while this opening of the bar has painted something.
    void UpdateClear();
    bool IsBrushBarOpen() const;

    const QString& ImageID() const { return imageID; }
    int SelectedIndex() const { return selectedIndex; }
    const QString& EffectName() const { return effectName; }
    float MagicAlpha() const { return magicAlpha; }
    const QImage& Picture() const { return m_picture; }
    // The effect result at the picture's size; null until one came.
    const QImage& MagicImage() const { return m_magic; }
    // What lies over the picture: the result, or its colour-preserving form.
    const QImage& ShownMagic() const { return m_shownMagic; }
    // The picture with the result over it at the fade's alpha, before the
    // mask.
    QImage Faded() const;
    // A pick is being computed.
    bool IsBusy() const { return m_running > 0; }
    bool IsReady() const { return !m_picture.isNull(); }

    QListWidget* EffectsView = nullptr;
    Controls::SliderControl* Slider = nullptr;
    Controls::BlendControl* Blend = nullptr;
    EffectPreview* Preview = nullptr;
    QPushButton* BrushBtn = nullptr;
    QPushButton* ColorPreserveBtn = nullptr;
    QWidget* BrushBar = nullptr;
    QToolButton* EraseBtn = nullptr;
    QToolButton* DrawBtn = nullptr;
    QToolButton* LinearGradientBtn = nullptr;
    QToolButton* RadialGradientBtn = nullptr;
    QPushButton* InvertBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* BrushDoneBtn = nullptr;
    QPushButton* BrushCloseBtn = nullptr;
    QWidget* EffectsBar = nullptr;
    QPushButton* CancleMagicBtn = nullptr;
    // The ring while the picture opens.
    LoadingControl* loadingControl = nullptr;
    // Over the picture while an effect is awaited: the magic waiting
    // animation, running only then.
    QWidget* Loading = nullptr;
    Controls::MagicLoading* MagicLoading = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    // Back in the brush bar leaves the bar without its strokes, as its Close
    // does; elsewhere it closes the page.
    void GoBack(BackKeyPressedEventArgs& e) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadStateAsync();
    QCoro::Task<void> UploadAsync();
    QCoro::Task<void> MakeEffect(int index);
    void ClearSelection();
    void SetBusy(bool busy);
    void ShowPicture();
    void CloseBrushBar();

    MagicEffectsManager* m_manager;
    QString imageID;
    IO::WFile MainOriginSource;
    CancellationTokenSource m_cancel;
    QImage m_picture;
    QImage m_magic;
    QImage m_shownMagic;
    // Numbers the colour-preserving runs; a run for an older state is dropped.
    int m_colourRuns = 0;
    int selectedIndex = -1;
    QString effectName;
    QString m_effectTitle;
    float magicAlpha = 1;
    // The number of the latest pick, and how many picks are still running.
    int m_requested = 0;
    int m_running = 0;
    // The mask's history length when the brush bar opened.
    std::size_t m_maskAtOpen = 0;
    // The history length the last mask change left.
    std::size_t m_maskSeen = 0;
};

} // namespace Quorbel::Editor::Effects
