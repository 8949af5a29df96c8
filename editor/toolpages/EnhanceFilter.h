#pragma once

#include "core/async/TaskCompletionSource.h"
#include "editor/core/EditorComponent.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Imaging {
class WriteableBitmap;
}

namespace Quorbel::Platform {
class ImageView;
}

namespace Quorbel::Controls {
class SliderControl;
}

namespace Quorbel::Editor {

// One enhancement run as it goes to the engine: the source and destination
// pixels (32-bit B, G, R, A, the picture's size) and the two settings.
struct EnhanceJob {
    QByteArray source;
    QByteArray destination;
    int width = 0;
    int height = 0;
    float hist_s = 0;
    float saturation = 0;
};

// The one-step enhance tool: the effects engine's automatic enhancement of
// the whole picture with two settings, clarity and saturation, each on its
// own slider. Every release of a slider starts a run on a worker from the
// untouched source; each run carries a number, and a result that comes back
// after a later run was asked for is dropped, so the picture shown (and
// saved by Done) is always that of the latest settings. Done and Close wait
// while the latest run is going.
class EnhanceFilter : public EditorComponent {
    Q_OBJECT

public:
    explicit EnhanceFilter(QWidget* parent = nullptr);
    ~EnhanceFilter() override;

    // Runs a job on a worker and yields its destination pixels. The default
    // calls the engine on the thread pool; replaceable for tests.
    using EnhanceRunner = std::function<QCoro::Task<QByteArray>(EnhanceJob job)>;
    static inline EnhanceRunner RunEnhance;
    // The engine call itself, on the calling thread: the job's destination
    // holds the result afterwards. Throws when the engine is missing.
    static QByteArray Enhance(EnhanceJob job);

    QCoro::Task<bool> Save() override;

    QCoro::Task<void> EnhanceFilter_Loaded();
    QCoro::Task<void> InitializeOnLoaded(QImage frame);
    void AmountSlider_ValueChanged_1();
    void SaturationSlider_ValueChanged_1();
    QCoro::Task<void> ClaritySlider_PointerReleased();
    QCoro::Task<void> SatSlider_PointerReleased();
    void AmountBtn_Checked();
    void SaturationBtn_Checked();
    QCoro::Task<void> PlayFilter();
    static std::shared_ptr<Imaging::WriteableBitmap>
    UpdateWriteableBitmapIsByteBuffer(std::shared_ptr<Imaging::WriteableBitmap> wb, const QByteArray& bytBuffer);

    float Amount() const { return amount; }
    float Saturation() const { return saturation; }
    const std::shared_ptr<Imaging::WriteableBitmap>& SourceBitmap() const { return _sourceWb; }
    const std::shared_ptr<Imaging::WriteableBitmap>& DestinationBitmap() const { return _destWb; }
    // Whether a run asked for is still going.
    bool IsRunning() const { return m_finished != m_requested; }
    int RunsRequested() const { return m_requested; }

    // The elements, in the order of the view.
    QWidget* panel = nullptr;
    QWidget* ColorPanel = nullptr;
    QWidget* DoneClose = nullptr;
    QWidget* ControlSliderGrid = nullptr;
    QWidget* controlGrid = nullptr;
    LoadingControl* loadingControl = nullptr;
    QRadioButton* SaturationBtn = nullptr;
    QRadioButton* AmountBtn = nullptr;
    Controls::SliderControl* ClaritySlider = nullptr;
    Controls::SliderControl* SatSlider = nullptr;
    Platform::ImageView* imageDesq = nullptr;
    QPushButton* editor_close = nullptr;
    QPushButton* done = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;

private:
    void InitializeComponent();
    QCoro::Task<void> InitializePage();
    void SetBusy(bool busy);
    void ShowDestination();

    std::shared_ptr<Imaging::WriteableBitmap> _sourceWb;
    std::shared_ptr<Imaging::WriteableBitmap> _destWb;
    TaskCompletionSource<QImage> LoadStateTcs;
    float amount = 0.1f;
    float saturation = 0.2f;
    // Runs asked for, and the number of the latest run that has come back
    // or been given up.
    int m_requested = 0;
    int m_finished = 0;
    bool m_loadedOnce = false;
};

} // namespace Quorbel::Editor
