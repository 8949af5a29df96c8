/*
 * Lets the user pick a collage layout from five strips of icons and hands the choice back through
 * a named pipe. LoadState takes the pipe's name and starts loading once; the loader reads the
 * categories and starts one FillList per strip, which takes its icons from the disk cache or
 * renders them on a miss. A counter shared by the fills swaps the loading control for the strips
 * when the last fill ends. A row number in a strip is also an index into m_items, so the two are
 * cleared and extended together. Code that resumes after a wait checks m_alive before it touches
 * the page.
 */
#include "composition/collage/GridCollageChooser.h"

#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "composition/choosers/ChooserPanel.h"
#include "composition/choosers/ChooserSizing.h"
#include "composition/choosers/ChooserTiles.h"
#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "resources/EditionsDetailsManager.h"
#include "core/async/FireAndForget.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/pipes/Pipe.h"
#include "editor/toolpages/TempPng.h"
#include "import/chooser/CollageFunctions.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace Quorbel::Editor::Collage {

using Resources::Detail;

namespace {

// Indexed by List, so the order must follow the enum. The strings are part of the stored cache
// keys; changing one makes the icons already kept under it unreachable.
const char* const KeyPrefixes[GridCollageChooser::ListCount] = {
    "collage_grid_square", "collage_grid_landscape", "collage_grid_portrait", "collage_grid_fb cover",
    "collage_grid_lines"};

} // namespace

GridCollageChooser::GridCollageChooser(QWidget* parent)
    : BasePage(parent), diskCache(IO::DiskCacheRegistry::GetDiskCache(CacheFolder, CacheLimit))
{
    setObjectName(QStringLiteral("GridCollageChooser"));
    const Choosers::ChooserPanel frame = Choosers::ChooserPanel::Build(*this, AppResources::button_grid(), QStringLiteral("layoutGrid"));
    layoutGrid = frame.Root;
    mainPanel1 = frame.Panel;
    CloseButton = frame.Close;
    mainPanel = frame.Scroll;
    auto* lists = new QWidget;
    auto* column = new QVBoxLayout(lists);
    const QString titles[ListCount] = {AppResources::square(), AppResources::gen_landscape(), AppResources::gen_portrait(), AppResources::collage_fb_cover(), AppResources::lines()};
    const QString names[ListCount] = {QStringLiteral("SquareList"), QStringLiteral("LandscapeList"),
                                      QStringLiteral("PortraitList"), QStringLiteral("FBCoverList"),
                                      QStringLiteral("LinesList")};
    // The index ties together title, object name, view, m_items and category, so these must stay
    // in the same order.
    for (int list = 0; list < ListCount; ++list) {
        column->addWidget(new QLabel(titles[list], lists));
        QListWidget* view = Choosers::ChooserTiles::MakeStrip(lists, names[list]);
        Choosers::ChooserTiles::SetTileSize(view, 96);
        // A layout is chosen by selecting it.
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setFixedHeight(124);
        column->addWidget(view);
        m_lists[list] = view;
        // The signal carries only the newly selected rows, so a pure deselection arrives as an
        // empty list. The row check drops a row that has no layout in m_items.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list](const QItemSelection& selected) {
                    QList<std::shared_ptr<Detail>> added;
                    for (const QModelIndex& index : selected.indexes())
                        if (index.row() < m_items[list].size())
                            added.append(m_items[list][index.row()]);
                    List_SelectionChanged(added);
                });
    }
    column->addStretch();
    mainPanel->setWidget(lists);
    // The strips stay hidden until HideLoading, so a layout cannot be tapped while they are still
    // being filled.
    mainPanel->setVisible(false);
    LoadControl = new LoadingControl(this);
    LoadControl->SetIsVisible(true);
    LoadControl->raise();
    layoutGrid->installEventFilter(this);
    connect(CloseButton, &QPushButton::clicked, this, [this] { GetNavigationHelper()->GoBack(); });
    mainPanel1->resize(Choosers::ChooserSizing::BackgroundPanelSize({480, 720}));
}

GridCollageChooser::~GridCollageChooser() = default;

// Portrait at position 3 gives "collage_grid_portrait3_" and 16 hex digits, the first 8 bytes of
// the SHA-1.
QString GridCollageChooser::IconKey(List list, qsizetype position, const Detail& layout)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QString& path : layout.paths) {
        digest.addData(path.toUtf8());
        // The separator keeps path boundaries in the digest: "a","bc" is hashed as "a|bc|" and
        // "ab","c" as "ab|c|", which would otherwise be the same bytes.
        digest.addData(QByteArrayView("|"));
    }
    return QString::fromLatin1(KeyPrefixes[list]) + QString::number(position) + QLatin1Char('_') +
           QString::fromLatin1(digest.result().toHex().left(16));
}

void GridCollageChooser::LoadState(LoadStateEventArgs& e)
{
    const QString pipe = GetStateDictionary(e).value(QStringLiteral("ReturnValuePipe")).toString();
    // An empty or absent name leaves the previous pipe in place instead of clearing it.
    if (!pipe.isEmpty())
        ReturnValuePipe = pipe;
    // LoadState may run again for the same page; the flag is set as it is tested, so the strips
    // are filled only once.
    if (!std::exchange(m_loadStarted, true))
        FireAndForget(GridCollageChooser_Loaded());
}

QCoro::Task<void> GridCollageChooser::GridCollageChooser_Loaded()
{
    // The page owns the only lasting reference, so this expires with the page. It is taken before
    // the first wait because members must not be read afterwards until it has been tested.
    const std::weak_ptr<const int> alive = m_alive;
    SetModel(new Network::DataModel::DataModelPageAdapter(*new Network::DataModel::DataModelCollection(this)));
    std::optional<Resources::Categories> categories;
    try {
        auto reading = Resources::EditionsDetailsManager::Instance().GetCustomCollages();
        categories = co_await reading;
    } catch (const std::exception&) {
        // Read as no list at all.
    }
    // Without the list the page stays loading; Close still works.
    if (alive.expired() || !categories)
        co_return;
    m_categories = *categories;
    for (int list = 0; list < ListCount; ++list) {
        m_items[list].clear();
        Choosers::ChooserTiles::Clear(m_lists[list]);
    }
    // The five lists fill side by side, each one layout after another.
    m_fillsRunning = ListCount;
    // The counter holds the full number before the first fill starts. A fill whose category is
    // missing ends without waiting and counts down at once; counting up one by one would then
    // reach zero early and show the strips too soon.
    for (int list = 0; list < ListCount; ++list) {
        auto filling = FillList(List(list));
        FireAndForget(std::move(filling));
    }
}

QCoro::Task<void> GridCollageChooser::FillList(List list)
{
    const std::weak_ptr<const int> alive = m_alive;
    try {
        // Throwing leads to the handler below, so a strip without a category still reaches the
        // countdown at the end. Returning here would leave the page loading forever.
        if (list >= m_categories.size())
            throw std::out_of_range("no category for this list");
        // The local copy keeps the layouts alive across the waits, even if the page and its
        // m_categories are gone by then.
        const QList<std::shared_ptr<Detail>> layouts = m_categories[list]->items;
        for (qsizetype position = 0; position < layouts.size(); ++position) {
            auto making = GetDetailWithIconAsync(layouts[position], IconKey(list, position, *layouts[position]));
            const std::shared_ptr<Detail> layout = co_await making;
            if (alive.expired())
                co_return;
            // No wait lies between adding the layout and adding its tile, so the new row number
            // matches the layout's index whenever a selection is handled.
            m_items[list].append(layout);
            const int row = Choosers::ChooserTiles::Add(m_lists[list], QString(), AppResources::gen_collage());
            // A small PNG of our own cache folder: read at once.
            if (layout->iconFile)
                Choosers::ChooserTiles::SetIcon(m_lists[list], row, QImage(layout->iconFile->FileFullPath()));
        }
    } catch (const std::exception&) {
        // The list keeps the layouts added so far; the others go on.
    }
    // The page may have gone before an exception brought control here, so the test must come
    // first; the short circuit then leaves the counter untouched.
    if (!alive.expired() && --m_fillsRunning == 0)
        HideLoading();
}

// Looks the icon up by key and, on a miss, renders it, writes it to a temporary PNG and moves that
// into the cache. The parameters are taken by value so that they live as long as the coroutine.
QCoro::Task<std::shared_ptr<Detail>> GridCollageChooser::GetDetailWithIconAsync(std::shared_ptr<Detail> detail,
                                                                              QString key)
{
    // Own reference to the cache: the page can be destroyed during the waits below, so no member
    // is read after this line.
    const std::shared_ptr<IO::DiskCache> cache = diskCache;
    auto lookup = cache->GetObjectAsync(key, CancellationToken::None());
    std::optional<IO::WFile> file = co_await lookup;
    if (!file) {
        const QImage icon = Controls::CollageFunctions::CrateIconAsync(*detail, IconSize, IconBorder);
        auto saving = SaveToTempPngAsync(icon);
        const IO::WFile written = co_await saving;
        auto storing = cache->MoveToCacheAsync(key, written, CancellationToken::None());
        file = co_await storing;
    }
    // Set on the shared Detail itself, so the entry in m_categories carries the icon file too.
    detail->iconFile = file;
    co_return detail;
}

// Runs when the last fill ends, whether the fills succeeded or stopped early, so the page can open
// with short or empty strips.
void GridCollageChooser::HideLoading()
{
    LoadControl->SetIsVisible(false);
    LoadControl->setVisible(false);
    mainPanel->setVisible(true);
    m_loaded = true;
}

void GridCollageChooser::List_SelectionChanged(const QList<std::shared_ptr<Detail>>& added)
{
    if (added.isEmpty())
        return;
    // The answer is written before GoBack, so it is already in the pipe when navigation starts.
    // Without a pipe name the page just goes back.
    if (ReturnValuePipe) {
        auto args = std::make_shared<Resources::DetailArgs>();
        args->Item = added.first();
        IO::Pipe<Resources::DetailArgsPtr>(*ReturnValuePipe).Write(std::move(args));
    }
    GetNavigationHelper()->GoBack();
}

void GridCollageChooser::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The loading control is placed by hand to cover the whole page, so it has to follow each
    // resize.
    LoadControl->setGeometry(rect());
    // The panel's bounds are those of the background chooser's.
    if (!AppModel::CurrentModel().IsPhone())
        if (QWidget* window = this->window())
            mainPanel1->setFixedSize(Choosers::ChooserSizing::BackgroundPanelSize(window->size()));
}

bool GridCollageChooser::eventFilter(QObject* watched, QEvent* event)
{
    // A tap beside the panel leaves; one on the panel stays on it.
    if (watched == layoutGrid && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Releases that the panel's children ignore travel up to layoutGrid and arrive here as
        // well, so the position decides. It is in layoutGrid's coordinates, which fits the panel's
        // geometry only while the panel is its direct child.
        if (!mainPanel1->geometry().contains(mouse->position().toPoint()))
            GetNavigationHelper()->GoBack();
    }
    return BasePage::eventFilter(watched, event);
}

} // namespace Quorbel::Editor::Collage
