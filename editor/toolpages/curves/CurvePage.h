#pragma once

#include "core/async/CancellationToken.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/curves/CurveSurface.h"

#include <QSize>

#include <functional>
#include <memory>

class QIODevice;
class QPushButton;
class QRadioButton;

namespace Quorbel::Platform {
class ImageView;
struct ManipulationCompletedRoutedEventArgs;
struct ManipulationDeltaRoutedEventArgs;
struct ManipulationStartedRoutedEventArgs;
struct TappedRoutedEventArgs;
} // namespace Quorbel::Platform

namespace Quorbel::Editor {

// The tone-curve tool: the user edits a curve for all channels or for one,
// by tapping to add points, dragging them, deleting the active one or
// resetting; the picture shows the result live, and Done hands the picture
// with the curves applied to the opener.
class CurvePage : public EditorComponent {
    Q_OBJECT

public:
    explicit CurvePage(QWidget* parent = nullptr);
    ~CurvePage() override;

    // Makes the surface; replaceable, so that the page's calls can be watched.
    static inline std::function<std::unique_ptr<CurveSurface>(const CurveSurfaceSetup&)> CreateSurface;
    // Reports a picture that cannot be opened or a surface that cannot be
    // sized; the default shows the error popup.
    static inline std::function<void(QString)> ShowError;
    // How often a failing size update is tried before it is reported.
    static constexpr int SizeUpdateAttempts = 3;

    // The size Loaded gives GridHaight for a CurveSettings of that height.
    static QSizeF GridHaightSize(double curveSettingsHeight, bool isPhone);

    QCoro::Task<bool> Save() override;
    QCoro::Task<bool> Close() override;

    void CurvePage_Loaded();
    void CurvePage_SizeChanged();
    void CurveSettings_Tapped(Platform::TappedRoutedEventArgs& e);
    void CurveSettings_ManipulationStarted(Platform::ManipulationStartedRoutedEventArgs& e);
    void CurveSettings_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void CurveSettings_ManipulationCompleted(Platform::ManipulationCompletedRoutedEventArgs& e);
    void RadioButton_Checked(QRadioButton* sender);
    void Delete_Click();
    void Reset_Click();

    // The surface exists and the page takes input.
    bool IsReady() const { return m_ready; }
    CurveSurface* curves() const { return m_curves.get(); }
    QSize FrameSize() const { return frame; }
    // GridHaight's size as Loaded set it (its widget is sized to whole pixels).
    QSizeF GridHaightSizeSet() const { return m_gridHaight; }

    QWidget* LayoutRoot = nullptr;
    QWidget* CurveSettings = nullptr;
    QWidget* GridHaight = nullptr;
    QRadioButton* RGBButton = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* Delete = nullptr;
    QPushButton* Reset = nullptr;
    QPushButton* Done = nullptr;
    Platform::ImageView* Image = nullptr;

signals:
    void LoadedDone();

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> LoadStateAsync();
    QCoro::Task<std::unique_ptr<QIODevice>> InitializePage();
    QCoro::Task<void> InitializeOnLoaded(QIODevice* fileStream);
    void Redraw();
    void ShowSurface();
    void Report(const QString& message);
    void SetHitTestVisible(bool visible);
    // A channel, delete or reset action; any of them leaves no point active.
    void ActOnSurface(const std::function<void(CurveSurface&)>& action);

    std::unique_ptr<CurveSurface> m_curves;
    std::unique_ptr<QIODevice> fileStreamAny;
    QSize frame;
    QSizeF m_gridHaight;
    bool m_loaded = false;
    bool m_ready = false;
    // Cancelled when the page goes: the surface's settling wait ends with it.
    CancellationTokenSource m_pageLife;
};

} // namespace Quorbel::Editor
