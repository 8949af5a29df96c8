#pragma once

#include "api/lists/NetworkDataModel.h"
#include "core/pipes/Pipe.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QPushButton;

namespace Quorbel {

class HashtagPhotoGrid;
class NetworkErrorControl;
class Photo;
class SimpleUser;

// A grid of community stickers loaded from one address ({"ContentUrl",
// "StickerPageTitle", "ShowWithUsername", "IsFromEditor", "UserInfo"}): a
// sticker card's list or one user's stickers. Opened from the community
// pages a sticker opens the browser and the user button the profile; opened
// by the editor's sticker chooser a sticker goes back to the chooser through
// "StickerChosenPipe" and the user button stacks that user's sticker page.
class StickerPage : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("StickerPage");
    using StickerList = Network::DataModel::NetworkDataModel<Photo>;
    // What the editor's chooser reads: the sticker and where it was picked.
    using StickerChoice = std::pair<std::shared_ptr<Photo>, QString>;
    static constexpr double minItemSize = 140;
    static constexpr double Spacing = 4;

    StickerPage();
    ~StickerPage() override;
    static void RegisterPageType();
    static const IO::Pipe<StickerChoice>& StickerChosenPipe();

    // The side of a tile for the grid's width: as many columns of at least
    // 140 as fit, or the whole width when not even two do.
    static double TileSize(double gridWidth);

    StickerList* StickersDataModel() const { return stickersDataModel.get(); }
    bool IsFromEditor() const { return isFromEditor; }
    const std::optional<bool>& ShowWithUsername() const { return showWithUsername; }
    const std::shared_ptr<SimpleUser>& UserInfo() const { return userInfo; }
    double ItemSize() const { return itemSize; }

    HashtagPhotoGrid* const StickerView;
    QPushButton* const UserButton;
    NetworkErrorControl* const StickersError;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Stickers_ItemClick(const std::shared_ptr<Photo>& sticker);
    void UserButton_Click();

    QString contentUrl;
    std::optional<bool> showWithUsername;
    bool isFromEditor = false;
    std::shared_ptr<SimpleUser> userInfo;
    std::unique_ptr<StickerList> stickersDataModel;
    IDataModel* pageModel = nullptr;
    double itemSize = 0;
};

} // namespace Quorbel
