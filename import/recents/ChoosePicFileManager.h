#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/DiskCache.h"
#include "core/files/WFile.h"
#include "import/chooser/ChoosePicRecentItem.h"
#include "import/chooser/ObservableItems.h"
#include "import/recents/RecentIdentity.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::InAppManagers {

// The keeper of the user's recent pictures, one for the program. Each picture
// the editor works on is kept as a recent under one key in three disk caches:
// the picture, its thumbnail (longer side 180 pixels, the picture's format)
// and its origin record. The photo chooser lists them, newest first, followed
// by the newest pictures of the picture library.
//
// A key is the local time at which the editor opened the picture,
// "MM/dd/yyyy HH:mm:ss". Two openings within one second get two keys: the
// later one moves on to the next second that no recent holds.
//
// One file has one recent. Beside each recent a fourth cache keeps what it
// stands for (RecentIdentity): the fingerprint of its picture and of the
// files saved of that picture. A picture stored that another recent stands
// for (a saved file opened again, the same photo picked again) takes that
// recent's place at the top; the listing drops an older recent that stands
// for a file a newer one does (recents stored before this was kept get their
// picture's fingerprint on first listing), and leaves out the library's
// pictures that a recent stands for.
//
// Every picture handed out is a private temporary copy, so nothing a caller
// does with it can change a stored recent or a file of the user's.
class ChoosePicFileManager {
public:
    using RecentItems = Controls::ObservableItems<Controls::ChoosePicRecentItem>;

    static inline const QString KeyFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");
    static constexpr int MaxRecents = 50;
    static constexpr int ThumbSide = 180;

    // Made on first use; UI thread.
    static ChoosePicFileManager& Instance();

    ChoosePicFileManager();

    const std::shared_ptr<IO::DiskCache>& RecentDisk() const { return m_store->RecentDisk; }
    const std::shared_ptr<IO::DiskCache>& RecentDiskThumbs() const { return m_store->RecentDiskThumbs; }
    const std::shared_ptr<IO::DiskCache>& RecentOriginSourceDisk() const { return m_store->RecentOriginSourceDisk; }
    const std::shared_ptr<IO::DiskCache>& RecentIdentityDisk() const { return m_store->RecentIdentityDisk; }
    const std::optional<QString>& CurrentRecentKey() const { return m_currentRecentKey; }

    // A new key for the picture the editor opens now; it becomes the current
    // key.
    QString GenerateRecentKey();
    QString GenerateRecentKey(const QDateTime& now);
    void CloseRecentKey() { m_currentRecentKey.reset(); }

    // Keeps the picture as the recent k: a copy of the file, its thumbnail,
    // its origin record and its identity. A picture that came out of the
    // recents (its tag says so) is not kept again; the other recents that
    // stand for the same file are removed, k taking over the files saved of
    // it. Failures are swallowed: a part that is missing keeps the recent
    // out of the listing.
    QCoro::Task<void> CopyToCacheAsync(QString k, IO::WFile sourceImageFile, CancellationToken cancellationToken);
    // The picture of the current recent was saved as the file at path: the
    // recent stands for that file too, until its picture changes. Nothing
    // without a current key; failures are swallowed.
    QCoro::Task<void> NoteSavedAsync(QString path);
    // A private copy of the recent's picture with its origin sources, its
    // sticker flag and the recents tag; none, after the "Corrupted file"
    // message, when the picture or its record is gone or empty.
    QCoro::Task<std::optional<IO::WFile>> GetRecentImageAsync(QString key, CancellationToken none);
    // Removes the recent from the three caches.
    QCoro::Task<void> DeleteRecentImageByKey(QString key);

    // The keys that all three caches hold, newest first; keys that are no
    // date come last. Of recents that stand for one file only the newest is
    // kept: the others are removed.
    QCoro::Task<QStringList> GetAllKeysAsync();
    // The recent's thumbnail file with the recents tag, or none when it is
    // gone.
    QCoro::Task<std::optional<IO::WFile>> GetRecentImageThumbAsync(QString key, CancellationToken none);

    // Fills temp with the recents, then (without awaiting) with the newest
    // pictures of the picture library.
    QCoro::Task<void> GetAllRecents(std::shared_ptr<RecentItems> temp, bool isPhone = false);
    QCoro::Task<void> GetRecentsProjects(std::shared_ptr<RecentItems> temp);
    // The newest files of the picture library: of the last 30 (20 on a
    // phone), the pictures, at most 20 (10).
    // Pictures with one of the held fingerprints (files a recent listed
    // already stands for) are left out.
    static QCoro::Task<void> GetImagesFromPicLib(std::shared_ptr<RecentItems> temp, bool isPhone = false,
                                                 QList<FileFingerprint> held = {});

    // A private temporary copy of the file's bytes; none for an empty path.
    // Fails for a file that cannot be read or is empty. withOrientation
    // notes on the copy whether the picture carries an orientation other
    // than upright.
    static QCoro::Task<std::optional<IO::WFile>> PickSingleImageAsync(QString storageFile, bool withOrientation);

    // The tag of everything the recents hand out.
    static std::any RecentTag();
    static bool IsRecent(const IO::WFile& file);
    static QDateTime ParseKey(const QString& key);

    // What the operations work on; they hold it, not the manager, so that a
    // listing left running may outlive a manager.
    struct Store {
        std::shared_ptr<IO::DiskCache> RecentDisk;
        std::shared_ptr<IO::DiskCache> RecentDiskThumbs;
        std::shared_ptr<IO::DiskCache> RecentOriginSourceDisk;
        std::shared_ptr<IO::DiskCache> RecentIdentityDisk;
        // The keys handed out in this run and those the listing saw.
        QSet<QString> KnownKeys;
        // The identities read or written in this run. Each change is made
        // here, between awaits, and the whole identity then written, so two
        // changes of one recent never undo each other.
        QHash<QString, RecentIdentity> Identities;
    };

private:
    struct Listing {
        QStringList Keys;
        QList<FileFingerprint> Held;
    };
    static QCoro::Task<Listing> AllKeys(std::shared_ptr<Store> store);
    static QCoro::Task<std::optional<RecentIdentity>> Identity(std::shared_ptr<Store> store, QString key);
    static QCoro::Task<void> WriteIdentity(std::shared_ptr<Store> store, QString key);
    static QCoro::Task<void> Delete(std::shared_ptr<Store> store, QString key);
    static QCoro::Task<std::optional<IO::WFile>> Thumb(std::shared_ptr<Store> store, QString key, CancellationToken none);
    static QCoro::Task<QList<FileFingerprint>> Recents(std::shared_ptr<Store> store, std::shared_ptr<RecentItems> temp);

    const std::shared_ptr<Store> m_store;
    std::optional<QString> m_currentRecentKey;
};

} // namespace Quorbel::InAppManagers
