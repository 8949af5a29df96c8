/*
 * Fills a grid with lens flares and hands the picked one, once downloaded, to whoever named the
 * pipe. LoadState starts the reading that fills the grid, a tap starts a download under a new
 * cancellation source, and ClosePage writes the answer and goes back. The loading indicator's
 * visibility doubles as the busy flag: it blocks further picks and turns back into a cancel. Both
 * coroutines watch m_alive weakly to notice after an await that the page is gone.
 */
#include "composition/choosers/LensFlareChooser.h"

#include "composition/choosers/ChooserSizing.h"
#include "composition/choosers/ChooserTiles.h"
#include "resources/EditionsDetailsManager.h"
#include "resources/LocalResourceManager.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/pipes/Pipe.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/PageActions.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Quorbel::Choosers {

using Resources::Detail;

LensFlareChooser::LensFlareChooser(QWidget* parent) : CorePage(parent)
{
    setObjectName(QStringLiteral("LensFlareChooser"));
    auto* root = new QVBoxLayout(this);
    auto* close = new QPushButton(AppResources::gen_close(), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    PageActions::Cancel(*close);
    root->addWidget(close, 0, Qt::AlignLeft);
    LensFlareView = ChooserTiles::MakeGrid(this, QStringLiteral("LensFlareView"));
    root->addWidget(LensFlareView, 1);
    LoadingCtrl = new LoadingControl(this);
    LoadingCtrl->setVisible(false);
    LoadingCtrl->installEventFilter(this);
    LensFlareView->installEventFilter(this);
    connect(close, &QPushButton::clicked, this, [this] { GetNavigationHelper()->GoBack(); });
    connect(LensFlareView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = LensFlareView->row(item);
        // The row can index the items because LensFlareChooser_Loaded adds one tile per item in
        // the same order. Until that has run there is no category and a tap does nothing.
        if (m_selectedCategory && row >= 0 && row < m_selectedCategory->items.size())
            FireAndForget(DetailBorder_Tapped(m_selectedCategory->items.at(row)));
    });
}

LensFlareChooser::~LensFlareChooser() = default;

void LensFlareChooser::LoadState(LoadStateEventArgs& e)
{
    const QString pipe = GetStateDictionary(e).value(QStringLiteral("ReturnValuePipe")).toString();
    // An empty name leaves ReturnValuePipe as it was, so a value set on the public field
    // beforehand survives.
    if (!pipe.isEmpty())
        ReturnValuePipe = pipe;
    FireAndForget(LensFlareChooser_Loaded());
}

QCoro::Task<void> LensFlareChooser::LensFlareChooser_Loaded()
{
    // Taken before the await: m_alive dies with the page, so afterwards only this local may be
    // asked.
    const std::weak_ptr<const int> alive = m_alive;
    auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::LensFlare);
    const std::optional<Resources::Categories> categories =
        co_await reading;
    if (alive.expired() || !categories || categories->isEmpty())
        co_return;
    m_selectedCategory = categories->first();
    // Emptied first, so that rows still match the items if the page is loaded a second time.
    ChooserTiles::Clear(LensFlareView);
    for (const std::shared_ptr<Detail>& flare : m_selectedCategory->items)
        ChooserTiles::LoadIcon(LensFlareView, ChooserTiles::Add(LensFlareView, flare->name), flare->icon_url.toString());
}

QCoro::Task<void> LensFlareChooser::DetailBorder_Tapped(std::shared_ptr<Detail> detail)
{
    // isVisibleTo tells whether the indicator is shown within the page, even while the page itself
    // is hidden.
    if (!detail || LoadingCtrl->isVisibleTo(this))
        co_return;
    const std::weak_ptr<const int> alive = m_alive;
    cancellationTokenSourceOfDetail.emplace();
    // The download and the check after it use this copy, so neither depends on the member, which
    // is reset on a cancel and gone once the page is destroyed.
    const CancellationTokenSource source = *cancellationTokenSourceOfDetail;
    SetLoading(true);
    Resources::DetailArgsPtr result;
    try {
        auto downloadDetail = Resources::EditionsDetailsManager::Instance().DownloadDetail(
            m_selectedCategory, detail, ItemType::LensFlare, false, source, QString(), QString());
        result = co_await downloadDetail;
    } catch (const OperationCanceledException&) {
        if (!alive.expired())
            cancellationTokenSourceOfDetail.reset();
    } catch (const std::exception&) {
        // The page stays open without a message.
    }
    // Must stand before SetLoading, which touches the page's widgets.
    if (alive.expired())
        co_return;
    SetLoading(false);
    // A cancel can come too late to stop the download. The result is then there but dropped, and
    // the page stays open.
    if (!result || source.IsCancellationRequested())
        co_return;
    result->Type = QStringLiteral("LNS");
    ClosePage(result);
}

void LensFlareChooser::ClosePage(Resources::DetailArgsPtr arg)
{
    if (!cancellationTokenSourceOfDetail || cancellationTokenSourceOfDetail->IsCancellationRequested())
        return;
    // Written before going back, so that the page returned to can find the answer. Without a pipe
    // name the page just closes.
    if (ReturnValuePipe)
        IO::Pipe<Resources::DetailArgsPtr>(*ReturnValuePipe).Write(std::move(arg));
    GetNavigationHelper()->GoBack();
}

void LensFlareChooser::SetLoading(bool visible)
{
    // The indicator is in no layout, so it is stretched over the page here and raised above the
    // grid.
    LoadingCtrl->setGeometry(rect());
    LoadingCtrl->SetIsVisible(visible);
    LoadingCtrl->setVisible(visible);
    if (visible)
        LoadingCtrl->raise();
}

void LensFlareChooser::LoadingControl_Tapped()
{
    // This only asks for the stop: the indicator stays until DetailBorder_Tapped resumes and hides
    // it.
    if (cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
}

void LensFlareChooser::MainGrid_SizeChanged(QSize size)
{
    m_itemSize = ChooserSizing::ItemSize(size.width(), avgItemSize);
    // The fraction is cut before the 22 comes off: an item size of 130.7 gives tiles of 108.
    ChooserTiles::SetTileSize(LensFlareView, static_cast<int>(m_itemSize) - 22);
}

void LensFlareChooser::GoBack(BackKeyPressedEventArgs& e)
{
    if (LoadingCtrl->isVisibleTo(this)) {
        LoadingControl_Tapped();
        e.Handled = true;
        return;
    }
    CorePage::GoBack(e);
}

bool LensFlareChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LensFlareView && event->type() == QEvent::Resize)
        MainGrid_SizeChanged(static_cast<QResizeEvent*>(event)->size());
    if (watched == LoadingCtrl && event->type() == QEvent::MouseButtonRelease)
        LoadingControl_Tapped();
    return CorePage::eventFilter(watched, event);
}

} // namespace Quorbel::Choosers
