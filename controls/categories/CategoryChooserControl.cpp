/*
 * Fills a scrolling panel with category buttons and turns a click on one into CategoryChanged.
 * Local and shop categories both end in Append, which places the button and connects its Click to
 * cBut_Click. The panel's layout is the one record of the buttons: Buttons() reads it afresh, and
 * positions, selection and clearing go through that list. The source of shop icons is shared by
 * the controls, and is looked up when a shop button is requested.
 */
#include "controls/categories/CategoryChooserControl.h"

#include "resources/ShopCategory.h"
#include "controls/categories/TextArtCategoryButton.h"
#include "core/async/OperationCanceledException.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace Quorbel::Controls {
namespace {

std::shared_ptr<IShopCategoryIcons>& ShopIcons()
{
    static std::shared_ptr<IShopCategoryIcons> icons;
    return icons;
}

QString IconUri(const Resources::Category& category)
{
    return QStringLiteral("ms-appx:///Assets/resources/icons/") + category.category_icon;
}

} // namespace

CategoryChooserControl::CategoryChooserControl(QWidget* parent)
    : QWidget(parent), CategoryScrollViewer(new QScrollArea(this)), CategoriesPanel(new QWidget)
{
    m_panelLayout = new QBoxLayout(QBoxLayout::TopToBottom, CategoriesPanel);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(2);
    // The closing stretch takes the spare room, so the buttons stay packed at the start. Append
    // counts on it being the last item.
    m_panelLayout->addStretch(1);
    CategoryScrollViewer->setWidget(CategoriesPanel);
    CategoryScrollViewer->setWidgetResizable(true);
    CategoryScrollViewer->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CategoryScrollViewer);
}

void CategoryChooserControl::SetShopCategoryIcons(std::shared_ptr<IShopCategoryIcons> icons)
{
    ShopIcons() = std::move(icons);
}

// IsHorizontal is a plain field with no setter to react to a change, so direction and scroll bars
// are set from it here; a change made while the control is visible shows at the next show.
void CategoryChooserControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (IsHorizontal) {
        m_panelLayout->setDirection(QBoxLayout::LeftToRight);
        CategoryScrollViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        CategoryScrollViewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        CategoriesPanel->setMinimumWidth(int(categoryPanelWidth));
        m_panelLayout->setDirection(QBoxLayout::TopToBottom);
        CategoryScrollViewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        CategoryScrollViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void CategoryChooserControl::SetCategoryPanelWidth(double value)
{
    categoryPanelWidth = value;
    CategoriesPanel->setMinimumWidth(int(value));
    CategoriesPanel->setMaximumWidth(int(value));
    for (EditorCategoryButton* button : Buttons()) {
        button->CategoryMenuButton()->setFixedWidth(int(value));
        button->CategoryMenuButtonGrid()->setFixedWidth(int(value));
    }
}

// The stretch is a layout item without a widget, so the cast yields null and it is left out. An
// index into this list is therefore a button's position in the strip.
QList<EditorCategoryButton*> CategoryChooserControl::Buttons() const
{
    QList<EditorCategoryButton*> buttons;
    for (int i = 0; i < m_panelLayout->count(); ++i)
        if (auto* button = qobject_cast<EditorCategoryButton*>(m_panelLayout->itemAt(i)->widget()))
            buttons.append(button);
    return buttons;
}

void CategoryChooserControl::Append(EditorCategoryButton* button)
{
    // Before the closing stretch.
    m_panelLayout->insertWidget(m_panelLayout->count() - 1, button);
    connect(button, &EditorCategoryButton::Click, this, [this](EditorCategoryButton* sender, CategoryTapEventArgs&) {
        cBut_Click(sender);
    });
}

void CategoryChooserControl::CreateCategoryButtonsList(const QList<std::shared_ptr<Resources::Category>>& categories,
                                                       CategoryPageType menuType)
{
    for (const auto& category : categories) {
        if (!category || dynamic_cast<const Resources::ShopCategory*>(category.get()))
            continue;
        auto* button = new TextArtCategoryButton(CategoriesPanel);
        button->ContentButton->setFixedWidth(int(categoryPanelWidth));
        button->ContentButtonGrid->setFixedWidth(int(categoryPanelWidth));
        // This page type shows names only, so no icon is loaded for it.
        if (menuType == CategoryPageType::CustomCollage) {
            button->SetIsPicHidden(true);
            button->setFixedHeight(50);
            button->CheckedBorder->setFixedHeight(50);
        } else {
            button->SetImageUriString(IconUri(*category));
            button->setFixedHeight(50);
        }
        button->CategoryNameTextBlock->setText(category->name);
        Append(button);
    }
}

// Shop buttons join the strip in the order their icons arrive, which need not be the order of the
// calls. ClearPanel doesn't reach a button that is still waiting here; cancelling the token keeps
// it out. The message is the same on each return, so a caller tells the outcomes apart by
// CancleOperation.
QCoro::Task<CatchingExceptionInformation>
CategoryChooserControl::AddShopCategoryButtonList(std::shared_ptr<Resources::ShopCategory> category, CategoryPageType,
                                                  CancellationToken cancellationToken)
{
    // The button waits outside the strip until its icon has come.
    auto button = std::make_unique<TextArtCategoryButton>();
    button->CategoryMenuButton()->setFixedWidth(int(categoryPanelWidth));
    button->CategoryMenuButtonGrid()->setFixedWidth(int(categoryPanelWidth));
    button->setFixedHeight(50);
    // The control may be destroyed during the wait, so self is checked before any member is used
    // again.
    const QPointer<CategoryChooserControl> self(this);
    try {
        std::optional<QString> icon;
        if (const std::shared_ptr<IShopCategoryIcons> icons = ShopIcons())
            icon = co_await icons->getShopCategoryIconAsync(category, cancellationToken);
        cancellationToken.ThrowIfCancellationRequested();
        if (!self)
            co_return CatchingExceptionInformation{true, QStringLiteral("Sucsses"), true};
        // With no icon, or one that can't be loaded, the button is still added, only without a
        // picture.
        if (icon) {
            QPixmap picture;
            if (picture.load(*icon))
                button->SetButtonIconByBitmapImage(picture.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    } catch (const OperationCanceledException&) {
        co_return CatchingExceptionInformation{true, QStringLiteral("Sucsses"), true};
    }
    button->CategoryNameTBlock()->setText(category->category_name.isEmpty() ? category->name : category->category_name);
    button->setParent(CategoriesPanel);
    Append(button.release());
    co_return CatchingExceptionInformation{true, QStringLiteral("Sucsses"), false};
}

void CategoryChooserControl::cBut_Click(EditorCategoryButton* button)
{
    // The position is worked out at the click: after two local buttons, the first shop button
    // reports 2.
    emit CategoryChanged(button, CategoryInformatin{int(Buttons().indexOf(button)), button->CategoryNameTBlock()->text()});
}

void CategoryChooserControl::SelectCategoryByIndex(int index)
{
    const QList<EditorCategoryButton*> buttons = Buttons();
    if (index < 0 || index >= buttons.size())
        return;
    // CheckButton emits Click, so choosing by index reports CategoryChanged just as a tap does.
    CategoryTapEventArgs e;
    buttons[index]->CheckButton(e);
}

QString CategoryChooserControl::ChangeCategory(int index)
{
    const QList<EditorCategoryButton*> buttons = Buttons();
    if (index < 0 || index >= buttons.size())
        return QString();
    buttons[index]->SetIsChecked(true);
    return buttons[index]->CategoryNameTBlock()->text();
}

void CategoryChooserControl::ClearPanel()
{
    // Buttons() returns a separate list, so taking items out of the layout doesn't disturb the
    // loop. A button may be cleared from within its own Click, hence deleteLater; until then it is
    // still a child of the panel and has to be hidden.
    for (EditorCategoryButton* button : Buttons()) {
        m_panelLayout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
}

} // namespace Quorbel::Controls
