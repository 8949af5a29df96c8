#pragma once

#include "controls/categories/IShopCategoryIcons.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <memory>

class QBoxLayout;
class QScrollArea;

namespace Quorbel::Resources {
class Category;
class ShopCategory;
}

namespace Quorbel::Controls {

class EditorCategoryButton;

struct CategoryInformatin {
    int Index;
    QString CategoryName;
};

struct CatchingExceptionInformation {
    bool IsNotDamagedFilesFromShop;
    QString ShopMessage;
    bool CancleOperation;
};

enum class CategoryPageType {
    None = 0,
    Clipart = 1,
    Frame = 2,
    FrameCollage = 3,
    CustomCollage = 4,
    CollageBgCategory = 5,
    CustomCollageBg = 6,
    LensFlare = 7,
    TextArt = 8,
};

// A scrollable strip of category buttons for the editor's item choosers:
// the local categories, then shop categories one by one as their icons
// arrive. Choosing a button moves the checked mark to it and reports its
// position and name.
class CategoryChooserControl : public QWidget {
    Q_OBJECT

public:
    explicit CategoryChooserControl(QWidget* parent = nullptr);

    // How shop icons are found; without it shop buttons have no picture.
    static void SetShopCategoryIcons(std::shared_ptr<IShopCategoryIcons> icons);

    double CategoryPanelWidth() const { return categoryPanelWidth; }
    void SetCategoryPanelWidth(double value);
    bool IsHorizontal = false;
    bool IsMinimize = false;

    // One button per local category, in list order; shop categories in the
    // list are left to AddShopCategoryButtonList.
    void CreateCategoryButtonsList(const QList<std::shared_ptr<Resources::Category>>& categories, CategoryPageType menuType);
    QCoro::Task<CatchingExceptionInformation> AddShopCategoryButtonList(std::shared_ptr<Resources::ShopCategory> category,
                                                                        CategoryPageType menuType,
                                                                        CancellationToken cancellationToken);
    void SelectCategoryByIndex(int index);
    // Checks the button at index without unchecking others or reporting;
    // "" when there is no such button.
    QString ChangeCategory(int index);
    void ClearPanel();

    QList<EditorCategoryButton*> Buttons() const;

    QScrollArea* CategoryScrollViewer;
    QWidget* CategoriesPanel;

signals:
    void CategoryChanged(QObject* sender, const Quorbel::Controls::CategoryInformatin& e);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Append(EditorCategoryButton* button);
    void cBut_Click(EditorCategoryButton* button);

    double categoryPanelWidth = 200;
    QBoxLayout* m_panelLayout;
};

} // namespace Quorbel::Controls
