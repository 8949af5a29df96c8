#pragma once

#include "composition/text/FontCollection.h"
#include "controls/popups/PopupControl.h"
#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSizeF>

#include <memory>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Quorbel {
class IShopItemPopup;
class ShopItem;
} // namespace Quorbel

namespace Quorbel::Resources {
class Category;
class ShopCategory;
} // namespace Quorbel::Resources

namespace Quorbel::Text {

// The popup in which the text tool picks a group of fonts: one tile per
// packaged font group marked local (the desktop's own fonts among them),
// then the shop's font packages that the packaged list names, installed ones
// first. A tap on a group delivers its fonts through CollectionChange and
// closes; a package still to install opens its shop popup instead.
class FontsCategoryChooser : public PopupControl {
    Q_OBJECT

public:
    using CategoryPtr = std::shared_ptr<Resources::Category>;

    FontsCategoryChooser();
    ~FontsCategoryChooser() override;

    // The tile size for a grid of the given width: two tiles a row from 600
    // on, one below; flatter once a tile is 450 wide.
    static QSizeF ItemSize(double gridWidth);

    const QList<CategoryPtr>& Categories() const { return m_categories; }
    double ItemWidth() const { return m_itemSize.width(); }
    double ItemHeight() const { return m_itemSize.height(); }
    bool IsLoading() const;
    bool HasShopPopup() const { return shopItemPopup != nullptr; }

    // Reads the packaged groups and starts merging the shop's packages.
    QCoro::Task<> FontsCategoryChooser_Loaded();
    QCoro::Task<> AddShopCategories();
    // A tap on a tile: loads its fonts, or opens the shop for a package
    // still to install.
    QCoro::Task<> CategoryListView_Tapped(CategoryPtr category);
    void LoadingControl_Tapped();
    QCoro::Task<> InstallItem_Tapped(CategoryPtr category);
    void OpenShopItem(const std::shared_ptr<Resources::ShopCategory>& category, const QString& shopUid = {});
    QCoro::Task<> Downloaded(std::optional<IO::WFile> file, std::shared_ptr<Resources::ShopCategory> currentCategory,
                             std::shared_ptr<ShopItem> currentItem);
    void Removed(const std::shared_ptr<ShopItem>& currentItem);
    void FontChooserGrid_SizeChanged(QSizeF size);

    void ShowOnRoot(bool isFullScreen = false, HorizontalAlignment horizontal = HorizontalAlignment::Center,
                    VerticalAlignment vertical = VerticalAlignment::Center, bool openAnimation = false) override;
    // A shop popup open on top is closed alone; during a load the load is
    // cancelled and the chooser stays.
    void Close(OnCloseEventArgs args = {}) override;

    QListWidget* CategoryListView = nullptr;
    QPushButton* LoadingControl = nullptr;

signals:
    void CollectionChange(const Quorbel::Text::FontCollection& fonts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitCancellationTokenSource();
    CancellationToken Token() const;
    QCoro::Task<std::optional<FontCollection>> GetSystemFontsName(CategoryPtr category, CancellationToken token);
    void ShowTiles();
    void ApplyTileSize();
    void FitToTiles();
    void SetLoading(bool loading);
    int IndexOfPackage(const std::shared_ptr<ShopItem>& item) const;

    QList<CategoryPtr> allCategories;
    QList<CategoryPtr> m_categories;
    std::optional<CancellationTokenSource> cancellationTokenSource;
    IShopItemPopup* shopItemPopup = nullptr;
    QSizeF m_itemSize;
    double pageWidth = 0;
    double pageHeight = 0;
    // Guards the tasks still running when the chooser goes.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Quorbel::Text
