/*
 * Shows a strip with one category's entries and a folding panel of category buttons, and reports
 * choices through ItemSelected and SettingsClick. OnNavigatedTo builds the buttons from m_myItems;
 * checking a button fills the list, and selecting an entry announces it and moves the selection
 * mark. Taps, keys and calls from code run through the same handlers, so m_quiet silences the
 * announcements while code makes changes, and keyDownIzWork holds back keyboard moves until Enter.
 * The panel is laid on the window, so its place, visibility and deletion are handled here by hand.
 */
#include "effects/menu/USChooserMenu.h"

#include "controls/lists/RowDirection.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "controls/badges/NewFeature.h"
#include "effects/menu/ChooserArrow.h"
#include "effects/menu/ChooserFoldPanel.h"
#include "effects/menu/ChooserItemDelegate.h"
#include "effects/menu/ChooserItemListModel.h"
#include "platform/ui/Storyboard.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

using Platform::Visibility;

namespace {

constexpr int kPanelWidth = 152;
constexpr int kButtonHeight = 40;
// A cell's 70 pixels, the list's spacing of 1 above and below and the scroll bar's 6 make 78;
// change them together.
constexpr int kListRowHeight = 78;
constexpr std::chrono::milliseconds kPanelDuration{200};

const char* const kScrollBarStyle =
    "QScrollBar:horizontal { height: 6px; background: transparent; margin: 0; }"
    "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
    "QScrollBar::handle { background: #5a5a62; border-radius: 3px; min-width: 24px; min-height: 24px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

const char* const kStripStyle =
    "#ChooserMenuStrip { background: #1b1b1d; }"
    "QListView { background: #1b1b1d; border: none; }"
    "QToolButton#buttonPanelManager { background: #2a2a2e; border: none; }"
    "QToolButton#buttonPanelManager:hover { background: #34343a; }";

const char* const kPanelStyle =
    "#underPanelForOpacity { background: #232326; border: none; }"
    "QScrollArea, QScrollArea > QWidget > QWidget { background: #232326; border: none; }"
    "QPushButton { background: #232326; border: none; }"
    "QPushButton:hover { background: #2f2f34; }"
    "QPushButton:checked { background: #2fb5e6; }"
    "QLabel#MenuItemText { color: #e6e6e6; background: transparent; }";

// Runs a change from code with the menu's handlers announcing nothing.
class QuietScope {
public:
    explicit QuietScope(bool& quiet) : m_quiet(quiet), m_was(quiet) { m_quiet = true; }
    // Puts back the earlier value rather than false, so ShowCategory's scope, which ends inside
    // that of SetSelectedItemState, leaves the outer one quiet.
    ~QuietScope() { m_quiet = m_was; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    bool& m_quiet;
    bool m_was;
};

QWidget* CategoryButtonContent(const USMyModel& category, QWidget* parent)
{
    auto* content = new QWidget(parent);
    // The content lies on top of the button, so clicks have to pass through it for the button to
    // be checked.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->setFixedSize(kPanelWidth, kButtonHeight);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(12, 0, 6, 0);
    row->setSpacing(4);
    auto* text = new QLabel(content);
    text->setObjectName(QStringLiteral("MenuItemText"));
    QFont font = text->font();
    font.setPixelSize(StyleSheetFontScaler::Pixels(15));
    text->setFont(font);
    // The row has 152 - 12 - 6 = 134 pixels inside its margins; a caption of 104 leaves 30 for the
    // gaps and the badge.
    text->setFixedWidth(140 - 36);
    text->setText(RowDirection::Fitted(category.MenuItemText(), text->fontMetrics(), text->width()));
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addStretch();
    // One badge for the category however many of its entries are new.
    const bool hasNew = std::any_of(category.Items.begin(), category.Items.end(), [](const auto& item) {
        return item && item->NewFeatureVisibility() == Visibility::Visible;
    });
    if (hasNew) {
        row->addWidget(new NewFeature(content), 0, Qt::AlignVCenter);
    }
    return content;
}

}  // namespace

USChooserMenu::USChooserMenu(QWidget* parent) : QWidget(parent)
{
    isSElect = true;
    // Has to come before the lines below, which use the widgets it creates. There are no
    // categories yet, so LayOutPanels gives the panel a height of 0 until OnNavigatedTo.
    InitializeComponent();
    Platform::SetVisibility(buttonPanelManager, m_hasCategory);
    ListRowDefinition->setFixedHeight(kListRowHeight);
    m_myItems = {};
    underPanel->setFixedWidth(kPanelWidth);
    countOfElement = int32_t(m_myItems.size());
    LayOutPanels();
}

USChooserMenu::~USChooserMenu()
{
    // The panel lies on the window while the menu shows; it goes with the
    // menu.
    if (m_underPanelGuard && m_underPanelGuard->parentWidget() != this)
        delete m_underPanelGuard;
}

void USChooserMenu::InitializeComponent()
{
    if (m_initialized)
        return;
    m_initialized = true;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("ChooserMenuStrip"));
    grid->setAttribute(Qt::WA_StyledBackground);
    grid->setStyleSheet(QString::fromLatin1(kStripStyle) + QString::fromLatin1(kScrollBarStyle));
    root->addWidget(grid);
    auto* gridLayout = new QVBoxLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    ListRowDefinition = new QWidget(grid);
    gridLayout->addWidget(ListRowDefinition);
    auto* row = new QHBoxLayout(ListRowDefinition);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    buttonPanelManager = new QToolButton(ListRowDefinition);
    buttonPanelManager->setObjectName(QStringLiteral("buttonPanelManager"));
    buttonPanelManager->setFixedWidth(36);
    buttonPanelManager->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    buttonPanelManager->setToolTip(AppResources::gen_categories());
    auto* arrowLayout = new QVBoxLayout(buttonPanelManager);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    img = new ChooserArrow(buttonPanelManager);
    arrowLayout->addWidget(img, 0, Qt::AlignCenter);
    row->addWidget(buttonPanelManager);

    panelOfListbox = new QListView(ListRowDefinition);
    panelOfListbox->setObjectName(QStringLiteral("panelOfListbox"));
    panelOfListbox->setFlow(QListView::LeftToRight);
    panelOfListbox->setWrapping(false);
    panelOfListbox->setUniformItemSizes(true);
    panelOfListbox->setSpacing(1);
    panelOfListbox->setSelectionMode(QAbstractItemView::SingleSelection);
    panelOfListbox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panelOfListbox->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    panelOfListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelOfListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panelOfListbox->setItemDelegate(new ChooserItemDelegate(panelOfListbox));
    m_listModel = new ChooserItemListModel(this);
    // Setting the model gives the view a new selection model, so selectionChanged is connected
    // further down, after this; a connection made earlier would listen to the replaced one.
    panelOfListbox->setModel(m_listModel);
    row->addWidget(panelOfListbox, 1);

    underPanel = new ChooserFoldPanel(this);
    m_underPanelGuard = underPanel;
    underPanel->setObjectName(QStringLiteral("underPanel"));
    underPanel->setStyleSheet(QString::fromLatin1(kPanelStyle) + QString::fromLatin1(kScrollBarStyle));
    underPanelForOpacity = new QFrame(underPanel);
    underPanelForOpacity->setObjectName(QStringLiteral("underPanelForOpacity"));
    auto* opacityLayout = new QVBoxLayout(underPanelForOpacity);
    opacityLayout->setContentsMargins(0, 0, 0, 0);
    CategoriesScroll = new QScrollArea(underPanelForOpacity);
    CategoriesScroll->setWidgetResizable(false);
    CategoriesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CategoriesScroll->setFrameShape(QFrame::NoFrame);
    opacityLayout->addWidget(CategoriesScroll);
    PanelEffectCategories = new QWidget();
    PanelEffectCategories->setObjectName(QStringLiteral("PanelEffectCategories"));
    auto* buttons = new QVBoxLayout(PanelEffectCategories);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    // The scroll area takes ownership of the parentless widget. Its layout is set before this
    // call, as QScrollArea needs for the widget to show.
    CategoriesScroll->setWidget(PanelEffectCategories);
    underPanel->SetContent(underPanelForOpacity);
    underPanel->hide();

    m_categoryButtons = new QButtonGroup(this);
    m_categoryButtons->setExclusive(true);

    connect(buttonPanelManager, &QToolButton::clicked, this, [this] { buttonPanelManager_Click(); });
    connect(panelOfListbox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { panelOfListbox_SelectionChanged(); });
    connect(panelOfListbox, &QListView::clicked, this,
            [this](const QModelIndex& index) { panelOfListbox_ItemClick(index); });
    // A change of category toggles two buttons, the one left and the one chosen; only the chosen
    // one is handled, so the list is filled once.
    connect(m_categoryButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            btn_Checked(id);
    });
    // Keys arrive at the list itself, mouse presses and the wheel at its viewport, so both are
    // filtered.
    panelOfListbox->installEventFilter(this);
    panelOfListbox->viewport()->installEventFilter(this);
}

void USChooserMenu::SetHasCategory(Visibility value)
{
    m_hasCategory = value;
    Platform::SetVisibility(buttonPanelManager, value);
}

void USChooserMenu::SetPanelCategoriesVisibility(Visibility value)
{
    Platform::SetVisibility(PanelEffectCategories, value);
}

// Reads m_myItems, so the categories must be set first; until this runs, the buttons and the
// panel's height still follow the old ones.
void USChooserMenu::OnNavigatedTo()
{
    countOfElement = int32_t(m_myItems.size());
    LayOutPanels();
    // Checking the first new button shows the first category.
    PanelButtonInitializator();
}

void USChooserMenu::PanelButtonInitializator()
{
    // buttons() returns a copy of the list, so the group can be changed inside the loop.
    for (QAbstractButton* button : m_categoryButtons->buttons()) {
        m_categoryButtons->removeButton(button);
        delete button;
    }
    auto* layout = static_cast<QVBoxLayout*>(PanelEffectCategories->layout());
    for (int32_t i = 0; i < countOfElement; ++i) {
        const auto& category = m_myItems[std::size_t(i)];
        auto* button = new QPushButton(PanelEffectCategories);
        button->setCheckable(true);
        button->setFixedSize(kPanelWidth, kButtonHeight);
        button->setObjectName(QStringLiteral("category_%1").arg(i));
        // A null category still gets a button, without a caption, so button ids stay equal to
        // positions in m_myItems.
        if (category)
            CategoryButtonContent(*category, button);
        m_categoryButtons->addButton(button, i);
        layout->addWidget(button);
    }
    if (QAbstractButton* first = m_categoryButtons->button(0))
        first->setChecked(true);
}

// Chooses category k and its entry horizontalIndex, or no entry for -1, as if tapped. Both are
// checked before anything changes, so a throw leaves the menu as it was. SetSelectedItemState(2,
// 1) fills the list with category 1, selects row 2 and announces {1, 2} once, where taps would
// announce {1, -1} and then {1, 2}. The announcement is made even if that choice was already
// showing.
void USChooserMenu::SetSelectedItemState(int32_t horizontalIndex, int32_t k)
{
    QAbstractButton* button = m_categoryButtons->button(k);
    if (!button || k < 0 || k >= int32_t(m_myItems.size()) || !m_myItems[std::size_t(k)])
        throw std::out_of_range("the chooser menu has no category " + std::to_string(k));
    const auto itemCount = int32_t(m_myItems[std::size_t(k)]->Items.size());
    if (horizontalIndex < -1 || horizontalIndex >= itemCount)
        throw std::out_of_range("category " + std::to_string(k) + " has no entry at " +
                                std::to_string(horizontalIndex));
    {
        // Checking the button and selecting the entry each run the handler
        // a tap would run; the choice is announced once, below, so a host
        // that drops choices while it handles one never loses this one.
        const QuietScope quiet(m_quiet);
        button->setChecked(true);
        SelectListIndex(horizontalIndex);
    }
    Announce(k, horizontalIndex, HasItemSelectedHandler());
}

int32_t USChooserMenu::SelectedIndex() const
{
    const QModelIndexList selected = panelOfListbox->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void USChooserMenu::btn_Checked(int32_t categoryIndex)
{
    // Keeps a selection change during the list swap from toggling the panel, since the call
    // further down does that once for the whole step.
    isSElect = false;
    if (categoryIndex < 0 || categoryIndex >= int32_t(m_myItems.size()))
        return;
    ShowCategory(categoryIndex);
    if (!m_quiet)
        Announce(categoryIndex, -1, false);
    // PanelAnimation takes whether to close and sets p to the opposite, so passing p toggles: an
    // open panel closes, a closed one opens.
    PanelAnimation(p);
    // True only if the panel has just opened; the next selection in the list then closes it.
    isSElect = p;
    if (m_listModel->rowCount() > 0)
        panelOfListbox->scrollTo(m_listModel->index(0));
}

void USChooserMenu::buttonPanelManager_Click()
{
    PanelAnimation(p);
    isSElect = p;
}

void USChooserMenu::panelOfListbox_SelectionChanged()
{
    // The first selection change after a navigation key is swallowed: the highlight moves, but
    // nothing is announced until Enter. A change made by code does not use up the flag.
    if (keyDownIzWork && !m_quiet) {
        keyDownIzWork = false;
        return;
    }
    // Comes before the quiet check, so a selection made by code folds the panel as a tap does.
    if (isSElect) {
        PanelAnimation(p);
        isSElect = false;
    }
    // Without a connected handler the entries' selection marks stay as they are too, because
    // Announce sets them.
    if (m_quiet || !HasItemSelectedHandler())
        return;
    Announce(menuItemIndex, SelectedIndex(), true);
}

// Opens the settings only on a click at the entry that was already selected. With entry 3
// selected, a press stores 3 in m_selectedAtPress; releasing on entry 3 emits SettingsClick, while
// a click on entry 4 only selects it.
void USChooserMenu::panelOfListbox_ItemClick(const QModelIndex& index)
{
    const auto* item = static_cast<const MyItem*>(index.data(ChooserItemListModel::ItemRole).value<void*>());
    if (item && m_selectedAtPress == item->Index())
        emit SettingsClick(this);
}

// Called from the event filter, so before the list acts on the key. Enter announces the current
// selection once; repeated presses do nothing until another key resets oneWorkKeyDown. Other keys
// arm keyDownIzWork, so that the selection change they cause is held back.
void USChooserMenu::WrapGrid_KeyDown1(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!oneWorkKeyDown) {
            oneWorkKeyDown = true;
            keyDownIzWork = false;
            panelOfListbox_SelectionChanged();
        }
        return;
    }
    keyDownIzWork = true;
    oneWorkKeyDown = false;
}

// Folds or unfolds the panel together with the arrow. Opening runs the scale from 0 to 1 and the
// angle from -180 to 0, closing the reverse. p changes at the start, not at the end, so a call
// during the animation already sees the new state.
void USChooserMenu::PanelAnimation(bool close)
{
    p = !close;
    const double scaleTo = close ? 0 : 1;
    const double angleFrom = close ? 0 : -180;
    const double angleTo = close ? -180 : 0;

    if (m_panelStoryboard)
        m_panelStoryboard->deleteLater();
    auto* storyboard = new Platform::Storyboard(this);
    m_panelStoryboard = storyboard;
    storyboard->AddDoubleAnimation(img, "Angle", angleFrom, angleTo, kPanelDuration);
    storyboard->AddDoubleAnimation(underPanel, "Scale", 1 - scaleTo, scaleTo, kPanelDuration);
    if (!close) {
        // The panel is placed and shown before the animation begins, as it may be hidden from the
        // last close; it is hidden again only when closing has completed.
        PlaceUnderPanel();
        underPanel->show();
        underPanel->raise();
    }
    const int target = int(scaleTo);
    connect(storyboard, &Platform::Storyboard::Completed, this, [this, target] { PanelAnimationCompleted(target); });
    storyboard->Begin();
}

void USChooserMenu::PanelAnimationCompleted(int scaleTo)
{
    if (scaleTo == 1) {
        // LayOutPanels takes its limit from this maximum, so the maximum has to be set first.
        CategoriesScroll->setMaximumHeight(WindowHeight() - 200);
        LayOutPanels();
    } else if (HidesUnderPanelWhenClosed) {
        underPanel->hide();
    }
}

void USChooserMenu::USChooserMenu_SizeChanged()
{
    // A closed panel is left alone; its height is set again when it has opened.
    if (p) {
        CategoriesScroll->setMaximumHeight(WindowHeight() - 150);
        LayOutPanels();
    }
}

void USChooserMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    USChooserMenu_SizeChanged();
    PlaceUnderPanel();
}

void USChooserMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaceUnderPanel();
    // The open panel comes back with its menu.
    if (p && underPanel->isHidden() && underPanel->Scale() > 0)
        underPanel->show();
}

void USChooserMenu::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The panel lies on the window, not in the menu: it must not stay over
    // whatever page shows next.
    if (underPanel->parentWidget() != this)
        underPanel->hide();
}

bool USChooserMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panelOfListbox && event->type() == QEvent::KeyPress) {
        WrapGrid_KeyDown1(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == panelOfListbox->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A click is no keyboard move: it is never swallowed, and it
            // opens the settings only when it lands on what was selected
            // before the press.
            keyDownIzWork = false;
            // The filter runs before the view handles the press, so this is still the selection
            // from before the click.
            m_selectedAtPress = SelectedIndex();
        } else if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            QScrollBar* bar = panelOfListbox->horizontalScrollBar();
            // Turns the wheel sideways: a delta of 120 moves the strip 120 pixels towards its
            // start, as the list scrolls per pixel. Returning true keeps the view from handling
            // the same event again.
            bar->setValue(bar->value() - delta);
            return true;
        }
    } else if (watched == m_overlayHost && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        PlaceUnderPanel();
    }
    return QWidget::eventFilter(watched, event);
}

// The index must lie within m_myItems; btn_Checked checks it. menuItemIndex is set before the list
// is swapped, so whatever reacts to the swap reads the new category. A null category shows an
// empty list.
void USChooserMenu::ShowCategory(int32_t categoryIndex)
{
    const QuietScope quiet(m_quiet);
    menuItemIndex = categoryIndex;
    const auto& category = m_myItems[std::size_t(categoryIndex)];
    m_listModel->SetItems(category ? category->Items : std::vector<std::shared_ptr<MyItem>>{});
    panelOfListbox->selectionModel()->clearSelection();
}

void USChooserMenu::SelectListIndex(int32_t index)
{
    QItemSelectionModel* selection = panelOfListbox->selectionModel();
    if (index < 0) {
        selection->clearSelection();
        return;
    }
    const QModelIndex at = m_listModel->index(index);
    // Sets the current index along with the selection, so arrow keys go on from this entry.
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    panelOfListbox->scrollTo(at);
}

// Emits first and marks afterwards, so a handler still reads the earlier Selected flags. The marks
// go to the category showing after the emission, read from menuItemIndex, as a handler may have
// changed it. An itemIndex of -1 with markSelection clears the category's flags; without
// markSelection they stay untouched.
void USChooserMenu::Announce(int32_t menuIndex, int32_t itemIndex, bool markSelection)
{
    emit ItemSelected(this, EffectChooserEventArgs{menuIndex, itemIndex});
    if (!markSelection || menuItemIndex < 0 || menuItemIndex >= int32_t(m_myItems.size()))
        return;
    const auto& category = m_myItems[std::size_t(menuItemIndex)];
    if (!category)
        return;
    for (const auto& item : category->Items)
        if (item)
            item->SetSelected(false);
    if (itemIndex >= 0 && itemIndex < int32_t(category->Items.size()) && category->Items[std::size_t(itemIndex)])
        category->Items[std::size_t(itemIndex)]->SetSelected(true);
}

bool USChooserMenu::HasItemSelectedHandler() const
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&USChooserMenu::ItemSelected);
    return isSignalConnected(signal);
}

// Gives the button column its full height and the panel the part that fits. With 12 categories and
// a maximum of 400, the column is 480 high and the panel 400, so it scrolls; 5 categories take
// 200. Until a maximum is set, Qt's very large default lets the panel take the full height.
void USChooserMenu::LayOutPanels()
{
    const int fullHeight = kButtonHeight * countOfElement;
    PanelEffectCategories->setFixedSize(kPanelWidth, fullHeight);
    const int shown = std::max(0, std::min(fullHeight, CategoriesScroll->maximumHeight()));
    underPanelForOpacity->setFixedSize(kPanelWidth, shown);
    underPanel->SetFullSize(QSize(kPanelWidth, shown));
}

void USChooserMenu::PlaceUnderPanel()
{
    QWidget* host = window();
    if (host != this && underPanel->parentWidget() != host) {
        // Lay the panel on the window so that it can open over the page
        // above the strip instead of being cut to the strip.
        const bool shown = underPanel->isVisible() || p;
        underPanel->setParent(host);
        // The menu can move to another window; the filter on the former one is taken off so that
        // its events no longer place the panel.
        if (m_overlayHost)
            m_overlayHost->removeEventFilter(this);
        m_overlayHost = host;
        host->installEventFilter(this);
        underPanel->setVisible(shown);
    }
    QWidget* parent = underPanel->parentWidget();
    // In the window the anchor is the strip's top left corner in window coordinates, so it has to
    // be worked out again whenever the window is resized or laid out; in the menu itself it is the
    // bottom left corner.
    underPanel->SetAnchor(parent == this ? QPoint(0, height()) : mapTo(parent, QPoint(0, 0)));
    if (underPanel->isVisible())
        underPanel->raise();
}

int USChooserMenu::WindowHeight() const
{
    return window()->height();
}

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
