/*
 * Browses Dropbox folders as a stack of listings and takes the picked file into the chooser.
 * ListTop empties the stack and, once LoadSource delivers a token, has InitModel push the root.
 * Pick on a folder pushes a further level through InitModel, and DropboxBack goes up one. The
 * stored token serves the listings, the thumbnails and the downloads alike, while m_dropboxPath
 * follows the level shown.
 */
#include "import/chooser/sources/DropboxSource.h"

#include "api/outside/DropBoxDataModel.h"
#include "core/async/FireAndForget.h"
#include "core/net/ImageDownloader.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "controls/popups/ChoosePicNew.h"
#include "import/network/DropboxListing.h"
#include "import/network/NetworkPick.h"

#include <QPointer>
#include <QStyle>

namespace Quorbel::Controls {

QCoro::Task<void> DropboxSource::Dropbox_Click()
{
    co_await Open(QStringLiteral("Dropbox"));
}

QCoro::Task<void> DropboxSource::ListTop()
{
    m_dropboxModels.Reset();
    co_await LoadSource([this](const QString& token) {
        // Stored before InitModel runs, which returns without listing anything when there is no
        // token.
        m_token = token;
        FireAndForget(InitModel(QString()));
    });
}

QCoro::Task<void> DropboxSource::InitModel(QString path)
{
    if (!m_token)
        co_return;
    m_chooser.LoadControl->setVisible(true);
    m_chooser.LoadControl->raise();
    m_dropboxPath = path;
    auto listing = Import::MakeDropboxListing(path, *m_token);
    m_dropboxModels.Push(listing, path);
    m_chooser.ShowListing(std::move(listing));
}

bool DropboxSource::DropboxBack()
{
    if (BackStep(m_dropboxModels))
        return true;
    // BackStep has already removed the level left, so the top of the stack is now the parent. With
    // levels "", "/a" and "/a/b", one step back sets the path to "/a".
    m_dropboxPath = m_dropboxModels.Shown().path;
    return false;
}

void DropboxSource::AddTiles(int first, int last)
{
    const DropBoxDataModel& dropbox = Shown();
    const std::optional<QString> token = m_token;
    for (int row = first; row <= last; ++row) {
        const Content& entry = dropbox.At(row);
        m_chooser.AddTile(row, entry.FolderName(), QUrl(),
                          entry.is_dir ? m_chooser.style()->standardIcon(QStyle::SP_DirIcon) : QIcon());
        // Thumbnails are not waited for: the tiles of all rows appear at once, and each file's
        // icon follows when its download ends.
        if (!entry.is_dir && token)
            FireAndForget(ShowDropboxThumb(entry, *token));
    }
}

// Both parameters are taken by value, because the coroutine goes on after AddTiles and its
// references have ended.
QCoro::Task<void> DropboxSource::ShowDropboxThumb(Content entry, QString token)
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    // Holding the listing keeps it alive during the download and lets the check below notice that
    // another folder has been opened meanwhile; a late thumbnail would otherwise land on a tile of
    // the wrong listing.
    const std::shared_ptr<Network::DataModel::NetworkDataModelBase> listing = m_chooser.ShownListing();
    ImageCache::ImageDownloader::Bitmap thumb;
    try {
        thumb = co_await entry.GetThumbAsync(token);
    } catch (...) {
        // A tile without its thumbnail still names the file.
    }
    if (!self || !thumb || m_chooser.ShownListing() != listing)
        co_return;
    const auto* dropbox = static_cast<const DropBoxDataModel*>(listing.get());
    // The row is looked up by entry when the thumbnail arrives, as the coroutine is not given one.
    m_chooser.SetTileIcon(static_cast<int>(dropbox->Items().indexOf(entry)), thumb->Picture());
}

QCoro::Task<void> DropboxSource::Pick(int index)
{
    // A copy, since opening a folder or waiting for a download can replace the listing the entry
    // came from.
    const Content entry = Shown().At(index);
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    m_chooser.BeginTap();
    if (entry.is_dir) {
        if (m_chooser.HostCallbacks().ShowBack)
            m_chooser.HostCallbacks().ShowBack();
        m_chooser.PageView->clear();
        co_await InitModel(entry.path);
        // The indicator stays up until the folder's first page arrives.
        m_chooser.PageView->setEnabled(true);
        co_return;
    }
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::dropbox);
    const QString token = m_token.value_or(QString());
    // One token covers the file and its thumbnail, so a cancellation reaches both downloads.
    const CancellationToken cancel = m_chooser.NewDownloadToken();
    try {
        const std::optional<IO::WFile> file = co_await entry.GetFileAsync(token, cancel);
        ImageCache::ImageDownloader::Bitmap thumb;
        if (file && self)
            thumb = co_await entry.GetThumbAsync(token, cancel);
        if (!self)
            co_return;
        if (!file || !thumb) {
            TellNothingCame();
        } else {
            // The editor gets its own copy: the cache may drop its file
            // while the picture is still being edited.
            IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, file->OriginSources);
            if (!self)
                co_return;
            if (m_chooser.IsMultiSelect())
                co_await m_chooser.AddToCollage(std::move(copy), thumb->Picture(), entry.FolderName());
            else
                m_chooser.HandOver(copy);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::dropbox);
        }
    } catch (...) {
        TellPickFailure(std::current_exception());
    }
    // A file tap gets here after a hand-over, a message or a cancellation, so BeginTap is matched
    // by EndTap whenever the chooser still exists.
    if (self)
        m_chooser.EndTap();
}

} // namespace Quorbel::Controls
