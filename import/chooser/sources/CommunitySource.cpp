#include "import/chooser/sources/CommunitySource.h"

#include "api/actions/SignInCheck.h"
#include "api/lists/ItemAccessibleName.h"
#include "api/records/community/Photo.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/net/ImageDownloader.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "import/network/CommunityPhotoLists.h"
#include "import/network/NetworkPick.h"

#include <QLineEdit>
#include <QListWidgetItem>
#include <QPointer>

namespace Quorbel::Controls {

QCoro::Task<void> CommunitySource::Quorbel_Click()
{
    // One's own photos need an account: signed out, the sign-in comes first,
    // and a refused or closed sign-in asks the service nothing.
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    auto signingIn = EnsureSignedIn();
    const bool signedIn = co_await signingIn;
    if (!self || !signedIn)
        co_return;
    auto opening = m_chooser.OpenPageView(QStringLiteral("Quorbel"));
    if (!co_await opening)
        co_return;
    try {
        m_chooser.IsMyPhoto = true;
        m_chooser.ShowListing(Import::MakeMyPhotosList());
    } catch (...) {
        m_chooser.ShowListing(nullptr);
    }
}

QCoro::Task<void> CommunitySource::Reworkable_Click()
{
    auto opening = m_chooser.OpenPageView(QStringLiteral("Reworkable"));
    if (!co_await opening)
        co_return;
    try {
        m_chooser.IsMyPhoto = false;
        // A new visit starts unfiltered, so searching for the text of an
        // earlier visit runs again.
        m_chooser.SearchInRWKTBox->clear();
        m_queryText = QString();
        m_chooser.SearchSection->setVisible(true);
        GetRWKImages(QString());
    } catch (...) {
        // Whatever the steps before showed stays.
    }
}

void CommunitySource::GetRWKImages(const QString& queryText)
{
    m_chooser.ShowListing(Import::MakeReworkableList(queryText));
}

void CommunitySource::SearchInRWK()
{
    const QString text = m_chooser.SearchInRWKTBox->text();
    if (m_queryText == text)
        return;
    m_queryText = text;
    m_chooser.ShowListing(nullptr);
    GetRWKImages(text);
}

void CommunitySource::AddTiles(int first, int last)
{
    const Import::CommunityPhotoList& photos = Shown();
    for (int row = first; row <= last; ++row) {
        const std::shared_ptr<Photo> photo = photos.At(row);
        QListWidgetItem* const tile = m_chooser.AddTile(row, QString(), photo->urlR240x240());
        // The tile shows the picture alone: a screen reader says its title.
        tile->setData(Qt::AccessibleTextRole, ItemAccessibleName(*photo, row));
    }
}

QCoro::Task<void> CommunitySource::Pick(int index)
{
    const std::shared_ptr<Photo> photo = Shown().At(index);
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    m_chooser.BeginTap();
    const PhotoClickSource source =
        m_chooser.IsMyPhoto.value_or(false) ? PhotoClickSource::user_quorbel : PhotoClickSource::free_quorbel;
    // Only a community photo or a folder picture is refused by a full
    // collage; the other sources add beyond it.
    if (!m_chooser.IsCollageFull()) {
        try {
            const CancellationToken cancel = m_chooser.NewDownloadToken();
            const std::optional<IO::WFile> file = co_await Fetch(photo->url(), cancel);
            if (!self)
                co_return;
            if (!m_chooser.IsMultiSelect()) {
                if (!file) {
                    TellNothingCame();
                } else {
                    // The credit goes onto the copy alone: the cached
                    // download keeps its list, so a second pick credits once.
                    IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, *photo);
                    if (!self)
                        co_return;
                    m_chooser.HandOver(copy);
                    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::quorbel_reworkable);
                }
            } else if (file) {
                ImageCache::ImageDownloader::Bitmap rendition =
                    co_await ImageCache::ImageDownloader::GetImageAsync(photo->urlR240x240(), cancel);
                if (!self)
                    co_return;
                if (rendition) {
                    IO::WFile copy = co_await Import::NetworkPick::PrivateCopyAsync(*file, *photo);
                    if (!self)
                        co_return;
                    co_await m_chooser.AddToCollage(std::move(copy), rendition->Picture(), photo->mainTitle());
                }
            }
        } catch (...) {
            TellPickFailure(std::current_exception());
        }
    }
    if (!self)
        co_return;
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, source);
    m_chooser.EndTap();
}

} // namespace Quorbel::Controls
