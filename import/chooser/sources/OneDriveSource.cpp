/*
 * Browses the user's OneDrive as a stack of levels and takes the photo tapped. ListTop empties the
 * stack, signs in and pushes the root; Pick pushes a further level when the tapped item is an
 * album or folder, and OneDriveBack steps back through the same stack. The token from the sign-in
 * is kept in m_token, since deeper levels are listed with it without going through LoadSource
 * again.
 */
#include "import/chooser/sources/OneDriveSource.h"

#include "api/outside/SkyDriveData.h"
#include "api/outside/SkyDriveDataModel.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/net/ImageDownloader.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "import/network/NetworkPick.h"
#include "import/network/OneDriveListing.h"

#include <QPointer>
#include <QStyle>

namespace Quorbel::Controls {

QCoro::Task<void> OneDriveSource::Skydrive_Click()
{
    co_await Open(QStringLiteral("One Drive"));
}

QCoro::Task<void> OneDriveSource::ListTop()
{
    // Emptied before the sign-in, so levels from an earlier visit are gone even if no token comes.
    m_oneDriveModels.Reset();
    co_await LoadSource([this](const QString& token) {
        m_token = token;
        // The whole root: albums, folders and the photos beside them.
        m_oneDriveModels.Push(Import::MakeOneDriveListing(QStringLiteral("me/skydrive"), token, false), QString());
        m_chooser.ShowListing(m_oneDriveModels.Shown().model);
    });
}

bool OneDriveSource::OneDriveBack()
{
    return BackStep(m_oneDriveModels);
}

void OneDriveSource::AddTiles(int first, int last)
{
    const SkyDriveDataModel& oneDrive = Shown();
    for (int row = first; row <= last; ++row) {
        const std::shared_ptr<SkyDriveData> item = oneDrive.Items().at(row);
        // The item's own picture is the fallback; an image of type "thumbnail" replaces it, and if
        // there are several the last one wins. With neither, the tile gets an empty address.
        QString thumb = item->picture;
        for (const Img& image : item->images)
            if (image.type == QLatin1String("thumbnail"))
                thumb = image.source;
        // A folder shows the folder icon until its own picture arrives.
        const QIcon icon = item->type != QLatin1String("photo") ? m_chooser.style()->standardIcon(QStyle::SP_DirIcon)
                                                                : QIcon();
        m_chooser.AddTile(row, item->name, thumb.isEmpty() ? QUrl() : QUrl(thumb), icon);
    }
}

QCoro::Task<void> OneDriveSource::Pick(int index)
{
    SkyDriveData item = *Shown().Items().at(index);
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    m_chooser.BeginTap();
    // Taken before item is moved into the call that follows; the id is needed later to label the
    // new level.
    const QString id = item.id;
    std::shared_ptr<SkyDriveDataModel> folder = co_await OneDriveItemSelected(std::move(item), index);
    if (!self)
        co_return;
    // A folder leaves before EndTap, so the page is enabled here on its own.
    m_chooser.PageView->setEnabled(true);
    if (folder) {
        // The indicator stays up until the folder's first page arrives.
        m_oneDriveModels.Push(folder, id);
        m_chooser.ShowListing(std::move(folder));
        co_return;
    }
    m_chooser.EndTap();
}

// An empty result means there is no level to open: the item was a photo, was of another type, or
// the fetch failed. The item is taken by value so that it lives in this coroutine's frame, where
// addressOf refers to it across the waits.
QCoro::Task<std::shared_ptr<SkyDriveDataModel>> OneDriveSource::OneDriveItemSelected(SkyDriveData item, int index)
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    if (item.type == QLatin1String("album") || item.type == QLatin1String("folder")) {
        if (m_chooser.HostCallbacks().ShowBack)
            m_chooser.HostCallbacks().ShowBack();
        co_return Import::MakeOneDriveListing(item.id, m_token.value_or(QString()), false);
    }
    if (item.type != QLatin1String("photo"))
        co_return {};
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::onedrive);
    const CancellationToken cancel = m_chooser.NewDownloadToken();
    // Gives the address of the first image of that type, or an empty string if the item has none.
    const auto addressOf = [&item](const char* type) {
        for (const Img& image : item.images)
            if (image.type == QLatin1String(type))
                return image.source;
        return QString();
    };
    try {
        const std::optional<IO::WFile> file =
            co_await ImageCache::ImageDownloader::PrefetchImageAsync(addressOf("full"), cancel);
        if (!self)
            co_return {};
        if (!file) {
            TellNothingCame();
            co_return {};
        }
        // The editor gets its own copy: the cache may drop its file while
        // the picture is still being edited.
        IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, file->OriginSources);
        if (!self)
            co_return {};
        if (!m_chooser.IsMultiSelect()) {
            m_chooser.HandOver(copy);
        } else {
            // The collage is drawn from the small thumbnail, while the copy of the full picture
            // goes along as its file. Without a thumbnail the photo is not added.
            ImageCache::ImageDownloader::Bitmap thumb =
                co_await ImageCache::ImageDownloader::GetImageAsync(addressOf("thumbnail"), cancel);
            if (!self)
                co_return {};
            if (thumb)
                co_await m_chooser.AddToCollage(std::move(copy), thumb->Picture(), item.name);
        }
        AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::one_drive);
    } catch (...) {
        TellPickFailure(std::current_exception());
    }
    co_return {};
}

} // namespace Quorbel::Controls
