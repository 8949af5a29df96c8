/*
 * Lists the signed-in user's Instagram pictures as tiles and fetches the one tapped. A click opens
 * the page through the base class, which calls ListTop; that signs in through LoadSource and
 * builds the listing from the stored user id and the token. Pick downloads the picture and leaves
 * the hand-over or the collage to TakeNetworkPicture.
 */
#include "import/chooser/sources/InstagramSource.h"

#include "api/oauth/InstagramOAuthUtils.h"
#include "api/outside/InstagramDataModel.h"
#include "controls/popups/ChoosePicNew.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/settings/LocalStorageManager.h"
#include "import/network/InstagramListing.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QListWidgetItem>
#include <QPointer>

namespace Quorbel::Controls {

QCoro::Task<void> InstagramSource::Instagran_Click()
{
    co_await Open(QStringLiteral("Instagram"));
}

QCoro::Task<void> InstagramSource::ListTop()
{
    co_await LoadSource([this](const QString& token) {
        // The sign-in keeps the user id beside the token; without it there
        // is no address to list, and the user is told, as for a refusal.
        QString userId;
        // A missing id and an empty one are treated alike.
        if (!LocalStorageManager::TryGetValue(InstagramOAuthUtils::keyUserId, userId) || userId.isEmpty()) {
            m_chooser.LoadControl->setVisible(false);
            ShowMessage::ShowErrorMessage(SomethingWrongText());
            return;
        }
        m_chooser.ShowListing(Import::MakeInstagramListing(userId, token));
    });
}

void InstagramSource::AddTiles(int first, int last)
{
    const InstagramDataModel& instagram = Shown();
    // Both ends are included: first 0 and last 19 make twenty tiles. The spoken number is one
    // higher than the row, so row 0 is read as number 1.
    for (int row = first; row <= last; ++row) {
        QListWidgetItem* const tile = m_chooser.AddTile(row, QString(), instagram.At(row)->images.thumbnail.url);
        // The service gives a picture no title: a screen reader says which one it is.
        tile->setData(Qt::AccessibleTextRole, NumberedName(AppResources::gen_photo(), row + 1));
    }
}

QCoro::Task<void> InstagramSource::Pick(int index)
{
    // Copied, not referenced, because the listing may be replaced while the download is awaited.
    // The index is not checked here and must belong to the listing shown.
    const InstagramData item = *Shown().At(index);
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    m_chooser.BeginTap();
    const CancellationToken cancel = m_chooser.NewDownloadToken();
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::instagram);
    try {
        const std::optional<IO::WFile> file = co_await Fetch(item.images.standard_resolution.url, cancel);
        if (!self)
            co_return;
        co_await TakeNetworkPicture(file, item.images.thumbnail.url, cancel, ChoosePicOrigin::instagram);
    } catch (...) {
        TellPickFailure(std::current_exception());
    }
    if (self)
        m_chooser.EndTap();
}

} // namespace Quorbel::Controls
