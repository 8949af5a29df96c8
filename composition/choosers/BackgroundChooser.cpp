/*
 * Shows backgrounds in sections (colours, items at hand, shop packages still to install) and hands
 * one choice back through a named pipe. LoadState takes the pipe names and starts the load once;
 * ShowCategories then builds a section for each category. A successful choice ends in one of the
 * two Answer methods: with a ReturnValuePipe it is handed back as details, otherwise as an image
 * file, and then the page goes back. Long work runs in coroutines started with FireAndForget, so
 * the page may be gone when a wait ends, which m_alive tells. LoadingCtrl is both the overlay and
 * the busy flag.
 */
#include "composition/choosers/BackgroundChooser.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "composition/choosers/ChooserPanel.h"
#include "composition/choosers/ChooserSizing.h"
#include "composition/choosers/ChooserTiles.h"
#include "composition/choosers/IChooserShop.h"
#include "api/lists/DataModelCollection.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "core/json/QStringJson.h"
#include "resources/EditionsDetailsManager.h"
#include "resources/IShopResourceFiles.h"
#include "controls/colors/ColorPickerDialog.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"
#include "core/net/ImageDownloader.h"
#include "core/pipes/Pipe.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/storage/StorageManager.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcBackgroundChooserCaught, "quorbel.composition.choosers")
} // namespace

namespace Quorbel::Choosers {

using Resources::Category;
using Resources::ColorCategory;
using Resources::Detail;
using Resources::ShopCategory;

namespace {

QImage Swatch(const QColor& color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

} // namespace

BackgroundChooser::BackgroundChooser(QWidget* parent) : BasePage(parent)
{
    setObjectName(QStringLiteral("BackgroundChooser"));
    const ChooserPanel frame = ChooserPanel::Build(*this, AppResources::button_background(), QStringLiteral("LayoutRoot"));
    LayoutRoot = frame.Root;
    mainPanel1 = frame.Panel;
    CloseButton = frame.Close;
    ThemeIcon::Dress(*CloseButton, QStringLiteral("window-close"));
    mainPanel = frame.Scroll;
    auto* sections = new QWidget;
    m_sections = new QVBoxLayout(sections);
    // This stretch stays the last item: it pushes the sections to the top, and ShowCategories
    // counts on it when it clears the layout.
    m_sections->addStretch();
    mainPanel->setWidget(sections);
    mainPanel->setEnabled(false);
    LoadingCtrl = new LoadingControl(this);
    // SetBusy uses mainPanel and LoadingCtrl, so both must exist by now. The page stays busy until
    // the categories are shown.
    SetBusy(true);
    LayoutRoot->installEventFilter(this);
    LoadingCtrl->installEventFilter(this);
    connect(CloseButton, &QPushButton::clicked, this, [this] { GetNavigationHelper()->GoBack(); });
    mainPanel1->resize(ChooserSizing::BackgroundPanelSize({480, 720}));
}

BackgroundChooser::~BackgroundChooser() = default;

// An absent or empty name leaves the pipe as it was. The load flag is set before the coroutine
// starts, so a second LoadState can bring new pipe names but does not load again.
void BackgroundChooser::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = GetStateDictionary(e);
    for (auto [name, slot] : {std::pair{"DesinationPipe", &DesinationPipe}, std::pair{"ReturnValuePipe", &ReturnValuePipe}}) {
        const QString pipe = parameters.value(QString::fromLatin1(name)).toString();
        if (!pipe.isEmpty())
            *slot = pipe;
    }
    if (!m_loadStarted) {
        m_loadStarted = true;
        FireAndForget(BackgroundChooser_Loaded());
    }
}

// The result is kept in a local until the page is known to be alive, and the page is opened for
// use only after the sections are built.
QCoro::Task<void> BackgroundChooser::BackgroundChooser_Loaded()
{
    const std::weak_ptr<const int> alive = m_alive;
    SetModel(new Network::DataModel::DataModelPageAdapter(*new Network::DataModel::DataModelCollection(this)));
    auto getBackgrounds = Resources::EditionsDetailsManager::Instance().GetBackgrounds(key, cts.Token());
    Resources::Categories categories = co_await getBackgrounds;
    if (alive.expired())
        co_return;
    m_categories = std::move(categories);
    ShowCategories();
    m_loaded = true;
    SetBusy(false);
}

// Rebuilds everything from m_categories, after the load and again after an install. Clearing stops
// at one item, the stretch.
void BackgroundChooser::ShowCategories()
{
    while (m_sections->count() > 1) {
        QLayoutItem* item = m_sections->takeAt(0);
        // takeAt gives up the layout item, but the widget still belongs to its parent, so both
        // have to be removed. deleteLater spares a widget whose signal may still be running.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    int index = 0;
    for (const std::shared_ptr<Category>& category : m_categories) {
        QWidget* section = nullptr;
        // A shop category that is installed falls through to ItemsSection like a local one; only
        // one that is not yet installed gets the install tiles.
        if (const auto colors = std::dynamic_pointer_cast<ColorCategory>(category))
            section = ColorSection(*colors);
        else if (const auto shop = std::dynamic_pointer_cast<ShopCategory>(category); shop && !shop->IsInstalled())
            section = PlaceholderSection(shop);
        else
            section = ItemsSection(category);
        m_sections->insertWidget(index++, section);
    }
}

// The click handler keeps its own copy of the texts, because colors is only a reference and the
// clicks come later.
QWidget* BackgroundChooser::ColorSection(const ColorCategory& colors)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    auto* buttons = new QHBoxLayout;
    auto* picker = new QPushButton(AppResources::msg_pick_a_color(), section);
    picker->setObjectName(QStringLiteral("colorPickerBorder"));
    auto* transparent = new QPushButton(AppResources::gen_transparent(), section);
    transparent->setObjectName(QStringLiteral("transparentBackground"));
    ThemeIcon::Dress(*picker, QStringLiteral("color-management"));
    ThemeIcon::Dress(*transparent, QStringLiteral("edit-clear"));
    buttons->addWidget(picker);
    buttons->addWidget(transparent);
    layout->addLayout(buttons);
    QListWidget* list = ChooserTiles::MakeGrid(section, QStringLiteral("ColorListView"));
    ChooserTiles::SetTileSize(list, 40);
    list->setMinimumHeight(120);
    const QStringList texts = colors.lstColors;
    for (const QString& text : texts) {
        // The tile is added before its text is parsed, so rows and texts stay in step. With a bad
        // text at index 1 of three, row 1 just has no swatch, and a click on row 2 still takes
        // texts.at(2).
        const int row = ChooserTiles::Add(list, {}, AppResources::gen_color());
        try {
            ChooserTiles::SetIcon(list, row, Swatch(GetSolidColorBrush(text), 40));
        } catch (const std::invalid_argument& error) {
            qCInfo(lcBackgroundChooserCaught) << "BackgroundChooser::ColorSection carried on after"
                                              << Quorbel::Diagnostics::ExceptionText(error);
        }
        list->item(row)->setToolTip(text);
    }
    layout->addWidget(list);
    connect(picker, &QPushButton::clicked, this, &BackgroundChooser::colorPickerBorder_Tapped);
    connect(transparent, &QPushButton::clicked, this,
            [this] { FireAndForget(OpenEditorWithColor(QStringLiteral("#00FFFFFF"))); });
    connect(list, &QListWidget::itemClicked, this, [this, list, texts](QListWidgetItem* item) {
        const int row = list->row(item);
        if (row >= 0 && row < texts.size())
            FireAndForget(OpenEditorWithColor(texts.at(row)));
    });
    return section;
}

// Serves local categories and installed shop packages; a package shows its collage_backgrounds.
// The click handler holds the items and the package by shared pointer, so they stay valid even
// after m_categories has changed.
QWidget* BackgroundChooser::ItemsSection(const std::shared_ptr<Category>& category)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    if (!category->get_name().isEmpty())
        layout->addWidget(new QLabel(category->get_name(), section));
    const auto shop = std::dynamic_pointer_cast<ShopCategory>(category);
    const QList<std::shared_ptr<Detail>> items = shop ? shop->collage_backgrounds : category->items;
    QListWidget* list = ChooserTiles::MakeStrip(section, shop ? QStringLiteral("ShopListView") : QStringLiteral("LocalListView"));
    ChooserTiles::SetTileSize(list, 90);
    list->setFixedHeight(120);
    for (const std::shared_ptr<Detail>& item : items) {
        const int row = ChooserTiles::Add(list, {}, AppResources::button_background());
        if (!item->itemImg().isNull())
            ChooserTiles::SetIcon(list, row, item->itemImg());
        else
            ChooserTiles::LoadIcon(list, row, item->icon_url.toString());
    }
    layout->addWidget(list);
    connect(list, &QListWidget::itemClicked, this, [this, list, items, shop](QListWidgetItem* tile) {
        const int row = list->row(tile);
        if (row < 0 || row >= items.size())
            return;
        if (shop)
            FireAndForget(ShopListView_ItemClick(items.at(row), shop));
        else
            FireAndForget(LocalListView_ItemClick(items.at(row)));
    });
    return section;
}

// Shown for a package that is not installed. The click handler shares ownership of the category,
// and Downloaded later looks for this same pointer in m_categories to put the installed one in its
// place.
QWidget* BackgroundChooser::PlaceholderSection(const std::shared_ptr<ShopCategory>& category)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->addWidget(new QLabel(category->get_name(), section));
    auto* row = new QHBoxLayout;
    // Three preview tiles, each of which installs the package.
    for (int index = 0; index < 3; ++index) {
        auto* border = new QPushButton(section);
        border->setObjectName(QStringLiteral("InstallBorder"));
        border->setFixedSize(90, 90);
        border->setText(index < category->previewItemsUrl.size() ? QString() : AppResources::gen_install());
        connect(border, &QPushButton::clicked, this, [this, category] { FireAndForget(InstallItem_Tapped(category)); });
        row->addWidget(border);
    }
    row->addStretch();
    layout->addLayout(row);
    return section;
}

// Reads pairs of hex digits after each # is removed. Eight digits are alpha, red, green, blue:
// #80FF0000 gives alpha 128 and the colour 255, 0, 0. Otherwise the text is read as red, green,
// blue and is opaque: #FF8000 gives 255, 128, 0. A pair that is short or not hexadecimal throws
// std::invalid_argument, which callers have to catch.
QColor BackgroundChooser::GetSolidColorBrush(const QString& hex)
{
    const QString digits = QString(hex).remove(u'#');
    const auto pair = [&](int at) {
        bool ok = false;
        const int value = digits.mid(at, 2).toInt(&ok, 16);
        // The size test catches a single leftover digit, which toInt alone would accept: in FF800
        // the last pair is just 0.
        if (!ok || digits.mid(at, 2).size() != 2)
            throw std::invalid_argument("not a colour text");
        return value;
    };
    if (digits.size() == 8)
        return QColor(pair(2), pair(4), pair(6), pair(0));
    return QColor(pair(0), pair(2), pair(4), 255);
}

// Writes the eight-digit form that GetSolidColorBrush reads. Each part is padded to two digits, so
// red 255 with alpha 10 gives #0AFF0000. Upper case throughout keeps one spelling per colour,
// which the duplicate check in ColorChosen relies on.
QString BackgroundChooser::ColorText(const QColor& color)
{
    return QStringLiteral("#%1%2%3%4")
        .arg(color.alpha(), 2, 16, QLatin1Char('0'))
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The format keeps the alpha, so a transparent colour stays so in the PNG. It must not touch the
// page, as it runs on a pool thread while the page may be deleted.
QImage BackgroundChooser::ColorImage(const QColor& color)
{
    QImage image(QuorbelConst::ImageMaxSize(1, false), QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// With a ReturnValuePipe the colour goes back as its text, with no file made. Otherwise it becomes
// a one-colour PNG; if the text is no colour or the file cannot be written, there is no answer and
// the page stays open.
QCoro::Task<void> BackgroundChooser::OpenEditorWithColor(QString hexCode)
{
    if (ReturnValuePipe) {
        auto args = std::make_shared<Resources::DetailArgs>();
        args->BackgroundColor = hexCode;
        Answer(args);
        co_return;
    }
    QColor color;
    try {
        color = GetSolidColorBrush(hexCode);
    } catch (const std::invalid_argument&) {
        // Not a colour: no answer.
        co_return;
    }
    const std::weak_ptr<const int> alive = m_alive;
    SetBusy(true);
    // The file's place is worked out here; only the drawing and encoding run
    // on the pool.
    const IO::WFile target = IO::TempStream::GenerateTempFile();
    const QString path = target.FileFullPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto runOnPoolAsync = IO::Detail::RunOnPoolAsync([color, path] { return ColorImage(color).save(path, "PNG"); });
    const bool written = co_await runOnPoolAsync;
    if (alive.expired())
        co_return;
    SetBusy(false);
    std::optional<IO::WFile> file;
    if (written)
        file = target;
    if (file)
        Answer(*file);
}

void BackgroundChooser::colorPickerBorder_Tapped()
{
    auto* dialog = new ColorPicker::ColorPickerDialog(this);
    dialog->SetColor(ColorPicker::Color::FromArgb(255, 255, 255, 255));
    connect(dialog, &ColorPicker::ColorPickerDialog::ColorChanged, this,
            [this](ColorPicker::Color color) { FireAndForget(ColorChosen(color.ToQColor())); });
    dialog->ShowOnRoot();
}

QCoro::Task<void> BackgroundChooser::ColorChosen(QColor color)
{
    const std::weak_ptr<const int> alive = m_alive;
    const QString text = ColorText(color);
    auto getValue = StorageManager<QStringList>::Instance().GetValue(key);
    QStringList stored = co_await getValue;
    if (!stored.contains(text)) {
        stored.push_back(text);
        auto setValue = StorageManager<QStringList>::Instance().SetValue(key, stored);
        co_await setValue;
    }
    if (!alive.expired()) {
        auto openEditorWithColor = OpenEditorWithColor(text);
        co_await openEditorWithColor;
    }
}

// Without a ReturnValuePipe only the image file is needed: the 1024 address if there is one, else
// resource_url. An ms-appx address names a file of the app itself, so it is wrapped without a
// download.
QCoro::Task<void> BackgroundChooser::LocalListView_ItemClick(std::shared_ptr<Detail> item)
{
    if (ReturnValuePipe) {
        auto detailSelected = DetailSelected(item, nullptr);
        co_await detailSelected;
        co_return;
    }
    const QString address = item->resource_url_1024.isEmpty() ? item->resource_url : item->resource_url_1024;
    auto answerWithFile = AnswerWithFile([address](CancellationToken token) -> QCoro::Task<std::optional<IO::WFile>> {
        if (address.startsWith(QLatin1String("ms-appx:///")))
            co_return IO::WFile(address);
        auto prefetchImageAsync = ImageCache::ImageDownloader::PrefetchImageAsync(address, token);
        co_return co_await prefetchImageAsync;
    });
    co_await answerWithFile;
}

QCoro::Task<void> BackgroundChooser::ShopListView_ItemClick(std::shared_ptr<Detail> item,
                                                            std::shared_ptr<ShopCategory> category)
{
    if (ReturnValuePipe) {
        auto detailSelected = DetailSelected(item, category);
        co_await detailSelected;
        co_return;
    }
    auto answerWithFile = AnswerWithFile([item, category](CancellationToken token) -> QCoro::Task<std::optional<IO::WFile>> {
        const auto files = Resources::IShopResourceFiles::Current();
        // An empty result makes AnswerWithFile end the busy state and leave the page open.
        if (!files)
            co_return std::nullopt;
        auto getSvgStreamAsync = files->getSvgStreamAsync(category, item, token);
        co_return co_await getSvgStreamAsync;
    });
    co_await answerWithFile;
}

// Runs one fetch behind the loading overlay and answers with its file; a tap that comes while the
// overlay is up is dropped. A coroutine lambda reads its captures from its closure, so fetch is
// taken by value: this frame then keeps the closure alive until the wait is over.
QCoro::Task<void> BackgroundChooser::AnswerWithFile(
    std::function<QCoro::Task<std::optional<IO::WFile>>(CancellationToken)> fetch)
{
    if (LoadingCtrl->isVisibleTo(this))
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    cancellationTokenSourceOfDetail.emplace();
    // Taken before the wait, as the member may be reset below, or be gone with the page, by the
    // time the token is asked.
    const CancellationToken token = cancellationTokenSourceOfDetail->Token();
    SetBusy(true);
    std::optional<IO::WFile> file;
    try {
        auto fetching = fetch(token);
        file = co_await fetching;
    } catch (...) {
        // Any failure, a cancellation included, ends quietly: file stays empty, and the page stays
        // open with no message.
        if (!alive.expired())
            cancellationTokenSourceOfDetail.reset();
    }
    if (alive.expired())
        co_return;
    SetBusy(false);
    if (file && !token.IsCancellationRequested())
        Answer(*file);
}

// Like AnswerWithFile, but for the full details, and failures are told apart: a cancelled download
// is silent, while another std::exception shows a message. The category is null for a local item.
QCoro::Task<void> BackgroundChooser::DetailSelected(std::shared_ptr<Detail> item, std::shared_ptr<Category> category)
{
    if (LoadingCtrl->isVisibleTo(this))
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    cancellationTokenSourceOfDetail.emplace();
    // A local copy, because the handlers below reset the member and the last check still needs the
    // source.
    const CancellationTokenSource source = *cancellationTokenSourceOfDetail;
    SetBusy(true);
    Resources::DetailArgsPtr result;
    try {
        auto downloadDetail = Resources::EditionsDetailsManager::Instance().DownloadDetail(
            category, item, ItemType::Background, false, source, QString(), QString());
        result = co_await downloadDetail;
    } catch (const OperationCanceledException&) {
        if (!alive.expired())
            cancellationTokenSourceOfDetail.reset();
    } catch (const std::exception&) {
        if (!alive.expired()) {
            cancellationTokenSourceOfDetail.reset();
            ShowMessage::ShowErrorMessage(AppResources::GetString(QStringLiteral("msg_download_failed"))
                                              .value_or(QStringLiteral("Download failed")));
        }
    }
    if (alive.expired())
        co_return;
    SetBusy(false);
    if (result && !source.IsCancellationRequested())
        Answer(result);
}

// The value is written before going back, so it is in the pipe when the previous page is shown
// again. Without a pipe the page still goes back, just without a result.
void BackgroundChooser::Answer(Resources::DetailArgsPtr args)
{
    if (ReturnValuePipe)
        IO::Pipe<Resources::DetailArgsPtr>(*ReturnValuePipe).Write(std::move(args));
    GetNavigationHelper()->GoBack();
}

void BackgroundChooser::Answer(IO::WFile file)
{
    if (DesinationPipe)
        IO::Pipe<IO::WFile>(*DesinationPipe).Write(std::move(file));
    GetNavigationHelper()->GoBack();
}

QCoro::Task<void> BackgroundChooser::InstallItem_Tapped(std::shared_ptr<ShopCategory> category)
{
    if (!category || !category->Item)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    auto download = IChooserShop::Current()->Download(category->Item);
    const std::optional<IO::WFile> file = co_await download;
    if (!alive.expired()) {
        auto downloaded = Downloaded(file, category);
        co_await downloaded;
    }
}

// Turns a downloaded package into an installed category and swaps it in for the placeholder.
// Without a file there is nothing to do, and the placeholder stays.
QCoro::Task<void> BackgroundChooser::Downloaded(std::optional<IO::WFile> file, std::shared_ptr<ShopCategory> placeholder)
{
    if (!file || !placeholder)
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    try {
        // The installs of this page share one source, so that GoBack can cancel them together.
        if (!cancellationTokenSource)
            cancellationTokenSource.emplace();
        auto getShopCategoriesAsync = IChooserShop::Current()->getShopCategoriesAsync(
            {placeholder->Item, file}, cancellationTokenSource->Token());
        std::shared_ptr<ShopCategory> installed = co_await getShopCategoriesAsync;
        if (!installed)
            throw std::runtime_error("the package has no category");
        // The new category takes over the shop item, and IsInstalled makes ShowCategories choose
        // ItemsSection for it.
        installed->Item = placeholder->Item;
        installed->name = installed->category_name;
        installed->set_IsFromShop(true);
        installed->set_IsInstalled(true);
        // The icons are awaited one after another before the rebuild, so their results are there
        // when ItemsSection fills the tiles.
        for (const std::shared_ptr<Detail>& item : installed->collage_backgrounds) {
            auto updateIconImg = item->UpdateIconImg(installed);
            co_await updateIconImg;
        }
        if (alive.expired())
            co_return;
        // The search is by pointer and comes after the waits, since m_categories may have changed
        // meanwhile.
        const qsizetype at = m_categories.indexOf(placeholder);
        if (at < 0)
            throw std::runtime_error("the placeholder is no longer listed");
        m_categories[at] = installed;
        ShowCategories();
    } catch (const OperationCanceledException& error) {
        qCDebug(lcBackgroundChooserCaught) << "BackgroundChooser::Downloaded carried on after"
                                           << Quorbel::Diagnostics::ExceptionText(error);
    } catch (const std::exception&) {
        if (!alive.expired())
            ShowMessage::ShowErrorMessage(AppResources::GetString(QStringLiteral("msg_download_failed"))
                                              .value_or(QStringLiteral("Download failed")));
    }
}

// The overlay is in no layout, so its geometry is set by hand here and in resizeEvent. Raising it
// puts it over the panel, where it catches the taps.
void BackgroundChooser::SetBusy(bool busy)
{
    mainPanel->setEnabled(!busy);
    LoadingCtrl->setGeometry(rect());
    LoadingCtrl->SetIsVisible(busy);
    LoadingCtrl->setVisible(busy);
    if (busy)
        LoadingCtrl->raise();
}

// Back during a fetch only cancels it: the event is marked handled and BasePage::GoBack is not
// reached. During the first load cancellationTokenSourceOfDetail is still empty, so Back leaves
// even though the overlay is up. On leaving, running installs are cancelled as well.
void BackgroundChooser::GoBack(BackKeyPressedEventArgs& e)
{
    if (LoadingCtrl->isVisibleTo(this) && cancellationTokenSourceOfDetail) {
        cancellationTokenSourceOfDetail->Cancel();
        e.Handled = true;
        return;
    }
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    BasePage::GoBack(e);
}

void BackgroundChooser::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    LoadingCtrl->setGeometry(rect());
    if (!AppModel::CurrentModel().IsPhone())
        if (QWidget* window = this->window())
            mainPanel1->setFixedSize(ChooserSizing::BackgroundPanelSize(window->size()));
}

bool BackgroundChooser::eventFilter(QObject* watched, QEvent* event)
{
    // A tap beside the panel leaves; one on the panel stays on it.
    if (watched == LayoutRoot && event->type() == QEvent::MouseButtonRelease) {
        // The mouse position is relative to LayoutRoot, so comparing it with geometry() needs
        // mainPanel1 to be its direct child. The check matters because a release that the panel
        // ignores travels up to LayoutRoot.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!mainPanel1->geometry().contains(mouse->position().toPoint()))
            GetNavigationHelper()->GoBack();
    }
    // Cancelling only asks: the overlay goes away when the fetch returns and its coroutine calls
    // SetBusy(false).
    if (watched == LoadingCtrl && event->type() == QEvent::MouseButtonRelease && cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
    return BasePage::eventFilter(watched, event);
}

} // namespace Quorbel::Choosers
