/*
 * Fills an icon list with background patterns from an IPatternSource and, when one is clicked,
 * fetches its file and emits PatternChanged with the path. Packaged patterns load when the widget
 * is first shown or through Init; those of shop packages are added by InsertDetailsFromShop. Both
 * go through Append, which ties each list row to its entry in m_details. The work runs in
 * coroutines that can outlast the widget, so after a wait they check a QPointer before touching
 * members, and two cancellation sources stop the listing and the file fetch separately.
 */
#include "controls/panels/PatternControl.h"

#include "resources/ShopCategory.h"
#include "resources/Detail.h"
#include "controls/panels/OptionPanelStyle.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/net/PackageAddress.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace Quorbel::Controls {
namespace {

// Returns a null pixmap for an empty path or an unreadable picture. Shop patterns are then left
// out, while packaged ones still get a tile, only without a picture.
QPixmap Thumbnail(const QString& path)
{
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        return picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {};
}

// Turns an icon address into a file path. An address that is neither a package address nor a local
// file, or that fails to resolve, gives an empty string, which Thumbnail answers with a null
// pixmap.
QString LocalPath(const QUrl& url)
{
    const QString address = url.toString();
    try {
        if (Net::PackageAddress::IsPackageAddress(address))
            return Net::PackageAddress::ResolveFile(address);
    } catch (const std::exception&) {
        return {};
    }
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

PatternControl::PatternControl(std::shared_ptr<IPatternSource> source, QWidget* parent)
    : QWidget(parent), lvPattern(new QListWidget(this)), m_source(std::move(source))
{
    lvPattern->setViewMode(QListView::IconMode);
    lvPattern->setIconSize(QSize(64, 64));
    lvPattern->setResizeMode(QListView::Adjust);
    // Tiles cannot be dragged about, so a row number keeps matching its index in m_details.
    lvPattern->setMovement(QListView::Static);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvPattern);
    connect(lvPattern, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { FireAndForget(CategoryDetailsCtrl_DetailSelected(lvPattern->row(item))); });
}

PatternControl::~PatternControl()
{
    CancelLoading();
}

// Runs on every show; PatternControl_Loaded returns at once when the patterns are there or on
// their way.
void PatternControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FireAndForget(PatternControl_Loaded());
}

// Needs m_patterns to hold a list, so callers create it first. The name is read before info is
// moved away. The new item adds itself to lvPattern, so count() already includes it and an unnamed
// first tile gets number 1.
void PatternControl::Append(const QPixmap& thumbnail, DetailInformation info)
{
    m_patterns->append(thumbnail);
    // The tile shows the pattern alone: a screen reader says the name its
    // package gives it, or which pattern it is where it has none.
    const QString listed = info.detail ? info.detail->name.trimmed() : QString();
    m_details.append(std::move(info));
    auto* const tile = new QListWidgetItem(QIcon(thumbnail), QString(), lvPattern);
    tile->setData(Qt::AccessibleTextRole,
                  listed.isEmpty() ? NumberedName(AppResources::category_pattern(), lvPattern->count()) : listed);
}

QCoro::Task<void> PatternControl::PatternControl_Loaded()
{
    // An engaged m_patterns means loaded, even when empty; m_loading covers the wait, during which
    // another show could start a second load.
    if (m_patterns || m_loading)
        co_return;
    m_loading = true;
    const QPointer<PatternControl> self(this);
    const auto categories = co_await m_source->GetEditionCategoriesAsync();
    if (!self)
        co_return;
    m_loading = false;
    m_patterns.emplace();
    for (const auto& category : categories)
        for (const auto& detail : category->items)
            Append(Thumbnail(LocalPath(detail->icon_url)), {category, detail});
}

// Waits for the packaged patterns before adding those of the shop. Does nothing once m_patterns
// exists; InitPatterns lists the shop patterns without that condition.
QCoro::Task<void> PatternControl::Init()
{
    if (m_patterns)
        co_return;
    const QPointer<PatternControl> self(this);
    co_await PatternControl_Loaded();
    if (self)
        co_await InsertDetailsFromShop();
}

void PatternControl::InitPatterns()
{
    FireAndForget(InsertDetailsFromShop());
}

QCoro::Task<void> PatternControl::InsertDetailsFromShop()
{
    const QPointer<PatternControl> self(this);
    cancellationTokenSource.emplace();
    // A local copy, so the token can still be asked after a wait when the widget and its source
    // are gone.
    const CancellationToken token = cancellationTokenSource->Token();
    try {
        const auto categories = co_await m_source->GetUserShopBackgroundsAsync(token);
        for (const auto& category : categories) {
            if (!self || token.IsCancellationRequested())
                co_return;
            // The category's items are rebuilt from its backgrounds, so listing the same category
            // object again does not double them.
            category->items.clear();
            for (const auto& detail : category->collage_backgrounds)
                category->items.append(detail);
            // The loop waits for each icon, and category->items could be refilled meanwhile; the
            // copy keeps the indices valid.
            const QList<std::shared_ptr<Resources::Detail>> details = category->items;
            for (qsizetype n = 0; n < details.size(); ++n) {
                const std::shared_ptr<Resources::Detail> detail = details[n];
                const std::optional<QString> icon = co_await IconOf(category, detail);
                if (!self || token.IsCancellationRequested())
                    co_return;
                const QPixmap thumbnail = icon ? Thumbnail(*icon) : QPixmap();
                // A resource whose icon cannot be read joins neither list.
                if (!thumbnail.isNull()) {
                    if (!m_patterns)
                        m_patterns.emplace();
                    Append(thumbnail, {category, detail});
                }
            }
        }
    } catch (const std::exception&) {
        // A cancelled or failed listing ends the loading; what was added stays.
    }
}

// Turns a failed icon into no icon, so that one bad resource is skipped instead of ending the
// whole listing in the caller's catch. The pointers are taken by value because the coroutine may
// suspend.
QCoro::Task<std::optional<QString>> PatternControl::IconOf(std::shared_ptr<Resources::ShopCategory> category,
                                                          std::shared_ptr<Resources::Detail> detail)
{
    try {
        co_return co_await m_source->getDetailIconAsync(std::move(category), std::move(detail));
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

void PatternControl::CancelLoading()
{
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    if (cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
}

// Empties the lists but leaves m_patterns engaged, so a later show does not load the packaged
// patterns again. It cancels nothing.
void PatternControl::Dispose()
{
    if (m_patterns)
        m_patterns->clear();
    m_details.clear();
    lvPattern->clear();
}

QCoro::Task<void> PatternControl::CategoryDetailsCtrl_DetailSelected(int index)
{
    if (!m_patterns || index < 0 || index >= m_details.size())
        co_return;
    // Copied, since m_details may be cleared or grow during the waits below.
    const DetailInformation info = m_details[index];
    if (!cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail.emplace();
    const CancellationToken token = cancellationTokenSourceOfDetail->Token();
    const QPointer<PatternControl> self(this);
    // The category's type decides the route: a ShopCategory reads the file from its package,
    // anything else is downloaded.
    const auto shop = std::dynamic_pointer_cast<Resources::ShopCategory>(info.category);
    try {
        std::optional<QString> file;
        if (shop) {
            try {
                file = co_await m_source->getSvgStreamAsync(shop, info.detail, token);
            } catch (const OperationCanceledException&) {
                // Cancellation is passed to the outer handler, which drops the used source; other
                // failures end the selection here.
                throw;
            } catch (const std::exception&) {
                co_return;
            }
            token.ThrowIfCancellationRequested();
            if (!self)
                co_return;
            if (!file) {
                ShowMessage::ShowErrorMessage(
                    OptionPanelStyle::Text("gen_cant_load_item", "Can\u2019t load the item, please reinstall the package"));
                co_return;
            }
        } else {
            try {
                file = co_await m_source->DownloadDetailAsync(info.detail, token);
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception&) {
                // A cancelled download may also surface as an ordinary error. Checking the token
                // first sends it to the outer handler, so no failure message appears.
                token.ThrowIfCancellationRequested();
                if (self)
                    ShowMessage::ShowErrorMessage(OptionPanelStyle::Text("msg_download_failed", "Download failed"));
                co_return;
            }
            token.ThrowIfCancellationRequested();
            if (!self || !file)
                co_return;
        }
        // Both branches have returned by now if the widget is gone or there is no file.
        emit PatternChanged(*file);
    } catch (const OperationCanceledException&) {
        if (self)
            cancellationTokenSourceOfDetail.reset();
    }
}

} // namespace Quorbel::Controls
