#pragma once

#include "resources/Category.h"
#include "resources/DetailArgs.h"
#include "core/async/CancellationToken.h"
#include "shell/pages/CorePage.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QListWidget;

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Choosers {

// The lens flares of the first packaged lens-flare category as a grid; the
// tapped one is downloaded and answered, its Type "LNS", through the pipe
// named by "ReturnValuePipe" (a DetailArgsPtr). One download at a time: taps
// while it runs are not picks; the indicator's tap or back cancels it.
class LensFlareChooser : public CorePage {
    Q_OBJECT

public:
    explicit LensFlareChooser(QWidget* parent = nullptr);
    ~LensFlareChooser() override;

    std::optional<QString> ReturnValuePipe;
    const std::shared_ptr<Resources::Category>& SelectedCategory() const { return m_selectedCategory; }
    double ItemSize() const { return m_itemSize; }
    double avgItemSize = 130;

    QCoro::Task<void> DetailBorder_Tapped(std::shared_ptr<Resources::Detail> detail);
    void LoadingControl_Tapped();
    void MainGrid_SizeChanged(QSize size);
    void GoBack(BackKeyPressedEventArgs& e) override;

    QListWidget* LensFlareView = nullptr;
    LoadingControl* LoadingCtrl = nullptr;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> LensFlareChooser_Loaded();
    void SetLoading(bool visible);
    void ClosePage(Resources::DetailArgsPtr arg);

    std::shared_ptr<Resources::Category> m_selectedCategory;
    double m_itemSize = 0;
    std::optional<CancellationTokenSource> cancellationTokenSourceOfDetail;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Quorbel::Choosers
