#include "import/chooser/sources/FacebookSource.h"

#include "api/outside/FbDataModel.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "core/async/QueuedStart.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "import/network/CloudAccounts.h"

#include <QPointer>

namespace Quorbel::Controls {

QCoro::Task<void> FacebookSource::TokenRefused()
{
    co_return;
}

QCoro::Task<void> FacebookSource::Facebook_Click()
{
    co_await Open(QStringLiteral("Facebook"));
}

QCoro::Task<void> FacebookSource::ListTop()
{
    m_facebookModels.Reset();
    // One sign-in at most: a sign-in that says yes and keeps no token ends
    // in the network message, not in another sign-in. The session manager
    // reads the token itself.
    co_await LoadSource([this](const QString&) {
        auto albums = WatchedFacebookList(std::make_shared<FacebookList>(FacebookList::AlbumsKind, QString()));
        m_facebookModels.Push(albums, QString());
        m_chooser.ShowListing(std::move(albums));
    });
}

bool FacebookSource::FacebookBackToAlbum()
{
    return BackStep(m_facebookModels);
}

void FacebookSource::AddTiles(int first, int last)
{
    // An album also shows its name.
    const FacebookList& facebook = Shown();
    for (int row = first; row <= last; ++row) {
        const FBItem& item = facebook.At(row);
        m_chooser.AddTile(row, item.Name, item.CoverPhotoUri.value_or(item.ImageUri.value_or(QUrl())));
    }
}

std::shared_ptr<FacebookSource::FacebookList>
FacebookSource::WatchedFacebookList(std::shared_ptr<FacebookList> listing)
{
    const std::weak_ptr<FacebookList> refused = listing;
    // Queued, so the refused load has ended in its error state before the
    // list asks again.
    listing->SetTokenRefused(
        QueuedStart(&m_chooser, [this, refused](ChoosePicControlNew&) { return SignInToFacebookAgain(refused); }));
    return listing;
}

QCoro::Task<void> FacebookSource::SignInToFacebookAgain(std::weak_ptr<FacebookList> refused)
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    std::optional<QString> token;
    try {
        auto renewing = Import::RenewedToken(OutsideAccount::Facebook);
        token = co_await renewing;
    } catch (...) {
        // Said where the sign-in failed; the list keeps its error state.
    }
    // The session manager reads the new token itself.
    const std::shared_ptr<FacebookList> listing = refused.lock();
    if (!self || !token || !listing)
        co_return;
    m_chooser.LoadControl->setVisible(true);
    m_chooser.LoadControl->raise();
    auto refreshing = listing->Refresh();
    co_await refreshing;
}

QCoro::Task<void> FacebookSource::Pick(int index)
{
    const FBItem item = Shown().At(index);
    const int type = Shown().type;
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    m_chooser.BeginTap();
    if (type == FacebookList::AlbumsKind) {
        if (m_chooser.HostCallbacks().ShowBack)
            m_chooser.HostCallbacks().ShowBack();
        auto photos = WatchedFacebookList(std::make_shared<FacebookList>(FacebookList::PhotosKind, item.Id));
        m_facebookModels.Push(photos, item.Id);
        m_chooser.ShowListing(std::move(photos));
        // The indicator stays up until the album's first page arrives.
        m_chooser.PageView->setEnabled(true);
        co_return;
    }
    if (type == FacebookList::PhotosKind) {
        AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::facebook);
        try {
            const CancellationToken cancel = m_chooser.NewDownloadToken();
            const std::optional<QPair<QString, QString>> sources =
                co_await FbSessionManager::Instance().GetLargePhotoAsync(item.Id);
            std::optional<IO::WFile> file;
            QUrl second;
            if (self && sources) {
                const QUrl first(sources->first);
                second = QUrl(sources->second);
                file = co_await Fetch(first, cancel);
            }
            if (!self)
                co_return;
            // The collage draws the photo's second image.
            co_await TakeNetworkPicture(file, second, cancel, ChoosePicOrigin::facebook_my_photos, item.Name);
        } catch (...) {
            TellPickFailure(std::current_exception());
        }
    }
    if (self)
        m_chooser.EndTap();
}

} // namespace Quorbel::Controls
