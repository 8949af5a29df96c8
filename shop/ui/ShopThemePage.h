#pragma once

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shop/ui/ShopPopupOpener.h"

#include <QPointer>

class QLabel;

#include <memory>

namespace Quorbel {
class ShopItem;
}

namespace Quorbel::Shop {

class ShopDataModel;
class ShopItemsControl;

// The catalogue items of one theme (a shop link naming a category). The list
// model is built on the first activation from the "Category" parameter and
// kept for the page's life, so coming back asks for nothing.
class ShopThemePage final : public BasePage {
    Q_OBJECT

public:
    static inline const char* PageType = "ShopThemePage";
    static inline const QString CategoryKey = QStringLiteral("Category");
    static void RegisterPageType();

    explicit ShopThemePage(QWidget* parent = nullptr);

    ShopDataModel* ThemeModel() const;
    const QString& Category() const { return m_category; }
    void SetCategory(const QString& category) { m_category = category; }
    double ItemWidth() const { return m_itemWidth; }
    ShopItemPopup* OpenPopup() const { return m_popups.Popup(); }

    void Grid_Tapped(std::shared_ptr<ShopItem> item);
    void Grid_SizeChanged(QSizeF size);

    ShopItemsControl* ItemsView;
    // Says so when the theme has no packages, in place of an empty grid.
    QLabel* EmptyBlock;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowEmptyState();

    ShopPopupOpener m_popups;
    QPointer<ShopDataModel> m_themeModel;
    QString m_category;
    double m_itemWidth = 320;
    double pageWidth = 0;
    double pageHeight = 0;
};

} // namespace Quorbel::Shop
