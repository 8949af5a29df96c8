/*
 * Runs the WFile operations that change or query the disk: move, rename, delete, listing and
 * folder handling, plus item lookup through StorageExt. Moves and renames change the reference
 * they are called on, so the tests compare its path text as well as the files. Failures come in
 * two kinds: the plain calls throw typed exceptions, while the Try forms, the existence check and
 * the listing of a missing folder answer quietly.
 */
#include "core/files/IOException.h"
#include "core/files/StorageExt.h"
#include "core/files/StorageFolders.h"
#include "core/files/WFile.h"

#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorbel::IO;
using namespace Quorbel::Testing;

TEST(WFileOperations, MoveCrossesFoldersAndFailsLoudly)
{
    WFile file("Temp\\tmpmove");
    PutFile(file.FileFullPath(), "picture");

    // A move lands where the destination's own text says: the local folder.
    Await(file.MoveFileAsync("saved\\picture.png"));
    // The same object now names the new place, although its base folder changed from the temporary
    // to the local one.
    EXPECT_EQ(file.FilePath(), "saved\\picture.png");
    EXPECT_EQ(ReadFile(Local("saved/picture.png")), "picture");
    EXPECT_FALSE(QFileInfo::exists(Temporary("Temp/tmpmove")));

    // Onto an existing file: fails, nothing changes.
    PutFile(Local("saved/taken.png"), "other");
    EXPECT_THROW(Await(file.MoveFileAsync("saved\\taken.png")), ItemAlreadyExistsException);
    // A failed move must leave the reference on its old path; otherwise the next call through it
    // would act on taken.png, which belongs to someone else.
    EXPECT_EQ(file.FilePath(), "saved\\picture.png");
    EXPECT_EQ(ReadFile(Local("saved/taken.png")), "other");

    // From a missing source: fails, creates nothing.
    WFile missing("Temp\\gone");
    EXPECT_THROW(Await(missing.MoveFileAsync("saved\\gone.png")), FileNotFoundException);
    EXPECT_EQ(missing.FilePath(), "Temp\\gone");
    EXPECT_FALSE(QFileInfo::exists(Local("saved/gone.png")));
}

TEST(WFileOperations, RenameAndExtensionStayInTheDirectory)
{
    WFile file("Cache\\ImageQB\\entry");
    PutFile(file.FileFullPath(), "x");
    Await(file.SetExtentionAsync(".png"));
    EXPECT_EQ(file.FilePath(), "Cache\\ImageQB\\entry.png");
    // The dot may be left out, and an extension already there is replaced: entry.png becomes
    // entry.jpg, not entry.png.jpg.
    Await(file.SetExtentionAsync("jpg"));
    EXPECT_EQ(file.FilePath(), "Cache\\ImageQB\\entry.jpg");
    // A rename takes a bare name and keeps the directory, whereas a move takes a whole reference
    // that chooses its folder anew.
    Await(file.RenameAsync("renamed.del"));
    EXPECT_EQ(file.FilePath(), "Cache\\ImageQB\\renamed.del");
    // One file is left after three steps, so each step moved the entry and none left a copy
    // behind.
    EXPECT_EQ(FilesBelow(Temporary("Cache")), QStringList{"ImageQB/renamed.del"});

    // An explicit folder stays with the reference after a move.
    const StorageFolder pictures = StorageFolders::PicturesLibrary();
    WFile held("p.png", pictures);
    PutFile(held.FileFullPath(), "p");
    // If the explicit folder were dropped, the bare name q.png would resolve to the local folder
    // and the read below would miss the file.
    Await(held.RenameAsync("q.png"));
    EXPECT_EQ(held.BaseFolder(), pictures);
    EXPECT_EQ(ReadFile(held.FileFullPath()), "p");
}

TEST(WFileOperations, DeleteCountsAGoneFileAsDeletedAndReportsRealFailures)
{
    const WFile file("doomed.bin");
    PutFile(file.FileFullPath(), "x");
    Await(file.DeleteFileAsync());
    EXPECT_FALSE(QFileInfo::exists(file.FileFullPath()));
    EXPECT_NO_THROW(Await(file.DeleteFileAsync()));

    QDir().mkpath(Local("afolder/inner"));
    // A folder is no file to delete: the call has to fail and leave the tree below it alone.
    EXPECT_THROW(Await(WFile("afolder").DeleteFileAsync()), IOException);
    EXPECT_TRUE(QFileInfo(Local("afolder/inner")).isDir());

    PutFile(Local("quiet.bin"), "x");
    // The result is not awaited, yet the file is expected gone on the next line, so the delete
    // must be finished when the call returns.
    WFile("quiet.bin").TryDeleteFileAsync();
    EXPECT_FALSE(QFileInfo::exists(Local("quiet.bin")));
    WFile("afolder").TryDeleteFileAsync(); // swallowed
    // This path climbs out of its storage folder and cannot be resolved; that failure, too, has to
    // stay inside the call.
    WFile("..\\escape").TryDeleteFileAsync();
    EXPECT_TRUE(QFileInfo(Local("afolder")).isDir());
}

TEST(WFileOperations, ListingGivesRelativeReferencesThatResolveBack)
{
    // b.json is written before a.json, so the order expected below is that of the names, not that
    // of creation.
    PutFile(Temporary("Cache/analytics/b.json"), "b");
    PutFile(Temporary("Cache/analytics/a.json"), "a");
    // The subfolder is there to be left out: counting it would give three entries instead of two.
    QDir().mkpath(Temporary("Cache/analytics/sub"));

    // A trailing separator makes no difference: both spellings must give Cache\analytics\a.json,
    // without a doubled backslash.
    for (const QString& folder : {QString("Cache\\analytics"), QString("Cache\\analytics\\")}) {
        const auto files = Await(WFile::GetFilesAsync(folder));
        ASSERT_EQ(files.size(), 2u) << folder.toStdString();
        EXPECT_EQ(files[0].FilePath(), "Cache\\analytics\\a.json");
        EXPECT_EQ(files[1].FilePath(), "Cache\\analytics\\b.json");
        EXPECT_EQ(ReadFile(files[1].FileFullPath()), "b");
        EXPECT_TRUE(files[0].OriginSources.isEmpty());
    }
    EXPECT_EQ(Await(WFile::GetFileNamesAsync("Cache\\analytics", "*.json")).size(), 2u);
    // A missing folder lists as empty, not as a failure: its caller, the disk cache, reads that as no entries.
    EXPECT_TRUE(Await(WFile::GetFilesAsync("Cache\\nothing")).empty());
    EXPECT_TRUE(Await(WFile::GetFileNamesAsync("nothing\\here", "*")).empty());
}

TEST(WFileOperations, FolderOperations)
{
    EXPECT_FALSE(Await(WFile::DirectoryExcists("shop\\pack")));
    const StorageFolder created = Await(WFile::CreateDirectoryAsync("shop\\pack"));
    EXPECT_EQ(created.Path(), Local("shop/pack"));
    EXPECT_TRUE(Await(WFile::DirectoryExcists("shop\\pack\\")));
    EXPECT_THROW(Await(WFile::CreateDirectoryAsync("shop\\pack")), ItemAlreadyExistsException);

    PutFile(Local("shop/pack/deep/file.bin"), "x");
    // The delete is recursive and takes deep/file.bin along, but it stops at the folder named: its
    // parent shop stays.
    Await(WFile::DeleteDirectoryAsync("shop\\pack"));
    EXPECT_FALSE(QFileInfo::exists(Local("shop/pack")));
    EXPECT_TRUE(QFileInfo(Local("shop")).isDir());
    // A folder already gone is an error here, unlike a file already gone in DeleteFileAsync.
    EXPECT_THROW(Await(WFile::DeleteDirectoryAsync("shop\\pack")), DirectoryNotFoundException);
    // A path that leads out of the storage folders is answered with false, not with an exception.
    EXPECT_FALSE(Await(WFile::DirectoryExcists("..\\..")));

    // A recursive delete never takes a whole storage folder or leaves one.
    PutFile(Local("keep.bin"), "x");
    PutFile(Temporary("Cache/keep.bin"), "x");
    // The empty text and shop\.. both mean the local folder itself. Cache\.. selects the temporary
    // folder by its first word and then steps back to that folder's root. ..\temp leaves the local
    // folder for its sibling, and the last entry names the local root by its absolute path.
    for (const QString& dir : {QString(""), QString("shop\\.."), QString("Cache\\.."), QString("..\\temp"),
                               StorageFolders::LocalFolder().Path()})
        EXPECT_THROW(Await(WFile::DeleteDirectoryAsync(dir)), std::invalid_argument) << dir.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Local("keep.bin")));
    EXPECT_TRUE(QFileInfo::exists(Temporary("Cache/keep.bin")));
}

TEST(WFileOperations, ItemLookupGivesNothingInsteadOfFailing)
{
    const StorageFolder temporary = StorageFolders::TemporaryFolder();
    PutFile(Temporary("Cache/ImageQB/d.chxx"), "d");
    const auto file = Await(StorageExt::TryGetItemAsync(temporary, "Cache\\ImageQB\\d.chxx"));
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->IsFile());
    EXPECT_EQ(file->Name(), "d.chxx");
    // Slashes work like backslashes in the lookup, and one at the end still finds the folder.
    const auto folder = Await(StorageExt::TryGetItemAsync(temporary, "Cache/ImageQB/"));
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(folder->IsFolder());
    // A name that is not there, one that climbs out of the folder and an empty one all give an
    // empty optional through this variant.
    for (const QString& name : {QString("Cache\\none"), QString("..\\..\\etc"), QString()})
        EXPECT_FALSE(Await(StorageExt::TryCatchAsNullGetItemAsync(temporary, name)).has_value()) << name.toStdString();
}
