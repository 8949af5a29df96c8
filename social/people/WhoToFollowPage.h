#pragma once

#include "shell/pages/BasePage.h"

#include <memory>

class QLabel;
class QListView;

namespace Quorbel {

class ArtistListModel;

// The people suggested to the signed-in user, 30 a page, as a plain list
// without the interests step of finding friends: follow from the row's
// button, the rest of the row opens the profile. Opened without parameters.
class WhoToFollowPage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "WhoToFollowPage";
    static void RegisterPageType();

    explicit WhoToFollowPage(QWidget* parent = nullptr);
    ~WhoToFollowPage() override;

    ArtistListModel* DataModel() const { return dataModel; }

    QLabel* txtTitle;
    QListView* mainView;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WhoToFollowPage_Loaded();

    ArtistListModel* dataModel = nullptr;
};

} // namespace Quorbel
