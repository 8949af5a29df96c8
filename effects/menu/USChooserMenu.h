#pragma once
// The menu strip from which the effect page (and the other retouch pages)
// picks its current entry: the entries of one category at a time in a
// horizontal list, each a thumbnail with a caption, and a fold-out panel of
// category buttons that a toggle button opens and closes with a short
// animation.
//
// The host fills MyItems, calls OnNavigatedTo, connects ItemSelected and
// SettingsClick, and may then restore a choice with SetSelectedItemState.
// Everything runs on the UI thread.
#include "effects/menu/USMyModel.h"
#include "platform/ui/Visibility.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QButtonGroup;
class QFrame;
class QListView;
class QModelIndex;
class QScrollArea;
class QToolButton;

namespace Quorbel::Platform {
class Storyboard;
}

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class ChooserArrow;
class ChooserFoldPanel;
class ChooserItemListModel;

class USChooserMenu : public QWidget {
    Q_OBJECT

public:
    // What ItemSelected announces: the category's index in MyItems and the
    // entry's index within it, -1 when only a category was chosen.
    struct EffectChooserEventArgs {
        int32_t MenuIndex = 0;
        int32_t ItemIndex = -1;

        bool operator==(const EffectChooserEventArgs&) const = default;
    };

    // The names under which the two bindable properties are known.
    static inline const char* const HasCategoryProp = "HasCategory";
    static inline const char* const MyPropertyProperty = "MyItems";

    explicit USChooserMenu(QWidget* parent = nullptr);
    ~USChooserMenu() override;

    // Builds the view once; a second call does nothing.
    void InitializeComponent();

    // The categories. Fill or assign them, then call OnNavigatedTo.
    USMyModelCollection& MyItems() { return m_myItems; }
    const USMyModelCollection& MyItems() const { return m_myItems; }
    void SetMyItems(USMyModelCollection value) { m_myItems = std::move(value); }

    // Whether the category toggle button shows (Visible by default).
    Platform::Visibility HasCategory() const { return m_hasCategory; }
    void SetHasCategory(Platform::Visibility value);
    // Shows or hides the category buttons; nothing is stored.
    void SetPanelCategoriesVisibility(Platform::Visibility value);

    // Lays the categories panel out for the current MyItems, builds one
    // category button per category and shows the first category (which
    // opens the panel and announces that category when someone listens).
    // With no categories nothing is built.
    void OnNavigatedTo();

    // Chooses category k and, unless horizontalIndex is -1, its entry at that
    // position, as a tap would, and announces the choice exactly once with
    // MenuIndex k and ItemIndex horizontalIndex. Throws std::out_of_range,
    // before changing anything, for a category or position the menu lacks.
    void SetSelectedItemState(int32_t horizontalIndex, int32_t k);

    // Folds the categories panel closed (true) or open (false) in 200 ms.
    void PanelAnimation(bool close);
    // Whether a panel folded closed is also hidden. The face tool's menu
    // leaves it shown (folded to nothing it takes no room or input).
    bool HidesUnderPanelWhenClosed = true;
    // (Re)builds the category buttons of MyItems.
    void PanelButtonInitializator();

    // The category whose entries the list shows.
    int32_t MenuItemIndex() const { return menuItemIndex; }
    // Whether the categories panel is open (it switches at once when an
    // animation starts).
    bool IsPanelOpen() const { return p; }
    // The list's selected position, -1 when none.
    int32_t SelectedIndex() const;

    // The named elements of the view.
    QWidget* grid = nullptr;
    QWidget* ListRowDefinition = nullptr;
    ChooserFoldPanel* underPanel = nullptr;
    QToolButton* buttonPanelManager = nullptr;
    QListView* panelOfListbox = nullptr;
    ChooserArrow* img = nullptr;
    QFrame* underPanelForOpacity = nullptr;
    QScrollArea* CategoriesScroll = nullptr;
    QWidget* PanelEffectCategories = nullptr;

signals:
    void ItemSelected(QObject* sender,
                      const Quorbel::Editor::Mask::ChooserMenuUserControl::USChooserMenu::EffectChooserEventArgs& e);
    // The entry that is already selected was clicked again.
    void SettingsClick(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_Checked(int32_t categoryIndex);
    void buttonPanelManager_Click();
    void panelOfListbox_SelectionChanged();
    void panelOfListbox_ItemClick(const QModelIndex& index);
    void WrapGrid_KeyDown1(int key);
    void USChooserMenu_SizeChanged();
    void PanelAnimationCompleted(int scaleTo);

    void ShowCategory(int32_t categoryIndex);
    void SelectListIndex(int32_t index);
    void Announce(int32_t menuIndex, int32_t itemIndex, bool markSelection);
    bool HasItemSelectedHandler() const;
    void LayOutPanels();
    void PlaceUnderPanel();
    int WindowHeight() const;

    USMyModelCollection m_myItems;
    Platform::Visibility m_hasCategory = Platform::Visibility::Visible;
    ChooserItemListModel* m_listModel = nullptr;
    QButtonGroup* m_categoryButtons = nullptr;
    QPointer<Platform::Storyboard> m_panelStoryboard;
    QPointer<QWidget> m_overlayHost;
    // underPanel, which may lie on (and go with) the window.
    QPointer<ChooserFoldPanel> m_underPanelGuard;

    int32_t countOfElement = 0;
    int32_t menuItemIndex = 0;
    bool isSElect = true;
    bool p = false;
    bool keyDownIzWork = false;
    bool oneWorkKeyDown = false;
    bool m_initialized = false;
    // While a change is made from code, the handlers it runs announce
    // nothing; the code announces once itself.
    bool m_quiet = false;
    int32_t m_selectedAtPress = -1;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
