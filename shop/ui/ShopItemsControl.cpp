/*
 * Draws a list of shop items as a scrolling grid of buttons and turns a click on one into
 * ItemOnClick. Entries come from SetDataModel or from a bound model, and both ways end in Rebuild,
 * which throws the old cells away and makes one cell per entry, so m_cells and m_entries share
 * their indices. Rebuild and the size setters finish in LayOut, which fixes the cell size and
 * works out how many columns fit. Between rebuilds, a change of an item's install state rewrites
 * its label, and an ad's arrival shows its holder.
 */
#include "shop/ui/ShopItemsControl.h"

#include "api/lists/BaseNetworkDataModel.h"
#include "api/records/shop/ShopItem.h"
#include "controls/ads/AdvertisingManager.h"
#include "platform/ads/AdControl.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/ImageControl.h"
#include "shop/ui/ShopGridSizing.h"
#include "texts/AppResources.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quorbel::Shop {

namespace {

constexpr int CellSpacing = 6;

// Before the app model is initialized the answer is no, so an early resize uses the non-phone
// sizing.
bool IsPhone() { return AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone(); }

using ItemModel = Network::DataModel::BaseNetworkDataModel<std::shared_ptr<ShopItem>>;

// "Installed", or for an item not installed "Free" when it costs nothing.
QString StateText(const ShopItem& item)
{
    // Tested before the price, so a free item that is installed reads as installed. An item with a
    // price that is not installed gets an empty label.
    if (item.IsInstalled())
        return AppResources::gen_installed();
    return item.data()->price ? QString() : AppResources::shop_free();
}

} // namespace

ShopItemsControl::ShopItemsControl(QWidget* parent) : QScrollArea(parent), m_grid(nullptr)
{
    auto* cells = new QWidget;
    m_grid = new QGridLayout(cells);
    m_grid->setSpacing(CellSpacing);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setWidget(cells);
    // The inner widget follows the viewport's width, so the cells wrap into rows and overflow only
    // downwards.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Makes every cell anew, so pointers obtained earlier from Cell or AdCell are no longer valid.
void ShopItemsControl::SetDataModel(Entries entries)
{
    m_entries = std::move(entries);
    Rebuild();
}

void ShopItemsControl::BindModel(Network::DataModel::NetworkDataModelBase* model)
{
    // The old model may live on after the switch; still connected, it would keep triggering
    // rebuilds here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &ShopItemsControl::FollowModel);
        connect(model, &QAbstractItemModel::modelReset, this, &ShopItemsControl::FollowModel);
    }
    // Shows at once what the model already holds; with a null model it empties the grid.
    FollowModel();
}

// Reads the whole list again on each change, not just the rows touched. A null or destroyed model,
// or one of another item type, fails the cast and leaves the grid empty.
void ShopItemsControl::FollowModel()
{
    Entries entries;
    if (auto* items = dynamic_cast<ItemModel*>(m_model.data()))
        entries = items->Items();
    SetDataModel(std::move(entries));
}

// Lasts until the next resize, which works the width out again unless SetCellSize has been called.
void ShopItemsControl::SetShopItemWidth(double width)
{
    m_shopItemWidth = width;
    LayOut();
}

void ShopItemsControl::SetCellSize(double width, double height)
{
    m_hostSized = true;
    m_shopItemWidth = width;
    m_cellHeight = height;
    LayOut();
}

void ShopItemsControl::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    ShopItemsControl_SizeChanged(event->size().width());
}

void ShopItemsControl::ShopItemsControl_SizeChanged(double width)
{
    // Host-sized cells keep their width and margin, but LayOut still runs, because the column
    // count depends on the new viewport width.
    if (!m_hostSized) {
        const ShopGridSizing::ItemsControlSizing sizing = ShopGridSizing::ForItemsControl(width, IsPhone());
        m_shopItemWidth = sizing.ShopItemWidth;
        m_gridLeftMargin = sizing.GridLeftMargin;
    }
    LayOut();
}

QPushButton* ShopItemsControl::Cell(int index) const
{
    if (index < 0 || index >= m_cells.size())
        return nullptr;
    // An ad cell is a plain QWidget, so the cast gives null for it.
    return qobject_cast<QPushButton*>(m_cells.at(index));
}

QWidget* ShopItemsControl::AdCell(int index) const
{
    if (index < 0 || index >= m_cells.size() || m_entries.at(index))
        return nullptr;
    return m_cells.at(index);
}

void ShopItemsControl::Rebuild()
{
    // takeAt only detaches the layout item; the item and its widget each have to be deleted.
    while (QLayoutItem* child = m_grid->takeAt(0)) {
        delete child->widget();
        delete child;
    }
    m_cells.clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const auto& entry = m_entries.at(i);
        m_cells.append(entry ? MakeCell(static_cast<int>(i), entry) : MakeAdCell());
    }
    // LayOut never arrives at zero columns, so this forces it to place the new cells even if the
    // column count comes out as before.
    m_columns = 0;
    LayOut();
}

QWidget* ShopItemsControl::MakeCell(int index, const std::shared_ptr<ShopItem>& item)
{
    auto* cell = new QPushButton;
    cell->setObjectName(QStringLiteral("ShopItemCell"));
    cell->setProperty("index", index);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(6, 6, 6, 6);
    auto* picture = new ImageControl;
    picture->setObjectName(QStringLiteral("ShopItemPicture"));
    picture->SetStretch(Platform::Stretch::UniformToFill);
    // An item without a banner falls back to its category's icon.
    picture->SetUrl(item->ShopItemBannerUrl().isEmpty() ? item->ShopItemCategoryIconUrl() : item->ShopItemBannerUrl());
    column->addWidget(picture, 1);
    auto* name = new QLabel(item->data()->name);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* about = new QLabel(item->data()->mini_description());
    auto* state = new QLabel(StateText(*item));
    state->setObjectName(QStringLiteral("ShopItemState"));
    // An install or uninstall elsewhere (the item popup, a chooser) changes
    // the same item: the card follows it both ways.
    const QPointer<QLabel> shown(state);
    // Weak, because the callback is registered with the item itself: a shared pointer inside it
    // would let the item keep itself alive.
    const std::weak_ptr<ShopItem> followed = item;
    const std::uint64_t token = item->SubscribePropertyChanged([shown, followed](const QString& property) {
        if (property != u"IsInstalled" || !shown)
            return;
        // Queued to the label's thread, whichever thread changed the item. The text is worked out
        // when the call runs, so it shows the state of that moment, and a label deleted in between
        // gets no call.
        QMetaObject::invokeMethod(
            shown,
            [shown, followed] {
                if (const std::shared_ptr<ShopItem> changed = followed.lock(); changed && shown)
                    shown->setText(StateText(*changed));
            },
            Qt::QueuedConnection);
    });
    // Ends the subscription with the cell; otherwise each rebuild would leave one more dead
    // callback on an item that lives on.
    connect(cell, &QObject::destroyed, [followed, token] {
        if (const std::shared_ptr<ShopItem> gone = followed.lock())
            gone->UnsubscribePropertyChanged(token);
    });
    for (QLabel* label : {name, about, state}) {
        // The package's name and description come from the service.
        label->setTextFormat(Qt::PlainText);
        // A press on a label must reach the button beneath it, or only the bare parts of the card
        // would react.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(cell, &QPushButton::clicked, this, [this, item] { emit ItemOnClick(item); });
    return cell;
}

QWidget* ShopItemsControl::MakeAdCell()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ShopAdCell"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(AdsBannerEnum::Banner300_250, AdUnitEnum::shop);
    column->addWidget(ad);
    holder->setVisible(false);
    const QPointer<QWidget> guard(holder);
    // Asks the slot itself after either signal, so an error hides the cell only when no ad is
    // held.
    const auto follow = [guard, ad] {
        if (guard)
            guard->setVisible(ad->HasAd());
    };
    connect(ad, &Platform::AdControl::AdRefreshed, holder, follow);
    connect(ad, &Platform::AdControl::ErrorOccurred, holder, follow);
    return holder;
}

void ShopItemsControl::LayOut()
{
    // The width is 0 until the first sizing; the floor of 60 keeps the cells and the division
    // below sensible.
    const double width = std::max(m_shopItemWidth, 60.0);
    const double available = viewport()->width() - m_gridLeftMargin;
    // The last column needs no spacing after it, hence the spacing added to the available width.
    // With 400 available and cells of 128, 406 / 134 gives 3 columns, which take 396; with 395
    // available it gives 2.
    const int columns = std::max(1, static_cast<int>((available + CellSpacing) / (width + CellSpacing)));
    m_grid->setContentsMargins(static_cast<int>(m_gridLeftMargin), 0, 0, 0);
    for (QWidget* cell : m_cells)
        cell->setFixedSize(static_cast<int>(width), static_cast<int>(m_cellHeight));
    // The sizes are already applied above, so cells that keep their places need no new placement.
    // The count differs after a rebuild, when the grid is still empty.
    if (columns == m_columns && m_grid->count() == m_cells.size())
        return;
    m_columns = columns;
    // removeWidget keeps the widget alive and parented, so the same cells go back in at their new
    // places.
    for (QWidget* cell : m_cells)
        m_grid->removeWidget(cell);
    // Fills row by row: with 3 columns, entry 7 lands in row 2, column 1, both counted from 0.
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_grid->addWidget(m_cells.at(i), static_cast<int>(i / columns), static_cast<int>(i % columns));
}

} // namespace Quorbel::Shop
