#pragma once

#include "api/records/community/InterestItem.h"
#include "controls/popups/PopupControl.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Quorbel {

namespace Platform {
class Frame;
}

// The window-filling popup in which the signed-in user picks at least three
// subjects of interest from those the community service offers. Done sends
// the names in the order they were picked and closes once the service took
// them; a refusal or a failure keeps the popup, and the choice, open with the
// message. Either way the signed-in user is reloaded afterwards, so that the
// stored interests follow. Closed by any other way while the account still
// has fewer than three interests and fewer than three are picked, the popup
// also takes the hosting frame back: the page that needed them cannot go on.
class InterestsPage final : public PopupControl {
    Q_OBJECT

public:
    static constexpr int Enough = 3;

    // The tile side for the popup's width: two columns of 310 on a wide popup
    // (laid out as if 628 wide), else columns of at least 150.
    struct TileSize {
        double minItemSize = 154;
        double ItemSize = 0;
    };
    static TileSize ForWidth(double width);

    explicit InterestsPage(QWidget* parent = nullptr);
    ~InterestsPage() override;

    // The frame that steps back when the popup closes without enough
    // interests; the opener sets it.
    QPointer<Platform::Frame> Frame;
    // The names to preselect, set by the opener before the popup shows.
    std::optional<QStringList> SelectedInterests;

    const QList<InterestItem>& InterestsModel() const { return m_interests; }
    double ItemSize() const { return m_sizes.ItemSize; }
    // The picked names in the order they were picked.
    QStringList SelectedNames() const;
    bool IsSending() const { return m_sending; }

    void Close(OnCloseEventArgs args = {}) override;

    QListWidget* InterestsGridView;
    QPushButton* DoneBtn;
    QLabel* WarningTBlock;

signals:
    // The offered interests have come and the preselection is made.
    void InterestsLoaded();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> InterestsPage_Loaded();
    QCoro::Task<void> GetInterests();
    void InterestsGridView_SelectionChanged();
    QCoro::Task<void> Button_Click();
    void LayoutRoot_SizeChanged(double width);
    QListWidgetItem* AddTile(const InterestItem& interest);

    QList<InterestItem> m_interests;
    QList<QListWidgetItem*> m_pickOrder;
    TileSize m_sizes;
    bool m_loadStarted = false;
    bool m_sending = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Quorbel
