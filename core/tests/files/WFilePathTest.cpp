/*
 * Pins down how the text of a WFile path turns into a place on disk, and how it splits into name,
 * directory and extension. The beginning of the text chooses the storage folder unless one is
 * given explicitly; the rest is cleaned and joined to it, and a result outside that folder is
 * refused. The tables hold places relative to QUORBEL_HOME, which is read at run time. Name parts,
 * equality and hash work on the text as written, not on the resolved place.
 */
#include "core/files/StorageFolders.h"
#include "core/files/WFile.h"

#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QHash>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorbel::IO;
using Quorbel::Testing::Await;
using Quorbel::Testing::CurrentQuorbelHome;
using Quorbel::Testing::PutFile;

TEST(WFilePath, BaseFolderAndFullPathFollowTheTextOfThePath)
{
    struct Case {
        QString path;
        QString folder; // below QUORBEL_HOME
        QString fullPath;
    };
    const Case cases[] = {
        {"Cache\\ImageQB\\a.chxx", "temp", "temp/Cache/ImageQB/a.chxx"},
        {"Temp\\tmp1", "temp", "temp/Temp/tmp1"},
        {"Temp/tmp2", "temp", "temp/Temp/tmp2"},
        // Only a leading "Cache" or "Temp" counts, case-sensitive.
        {"recentTextArtDiskCache\\x", "local", "local/recentTextArtDiskCache/x"},
        {"cache\\storageFiles\\r.json", "local", "local/cache/storageFiles/r.json"},
        {"settingsQB", "local", "local/settingsQB"},
        {"ms-appx:///Assets/Effects/e.png", "assets", "assets/Assets/Effects/e.png"},
        {"shop\\..\\shop\\p.zip", "local", "local/shop/p.zip"},
    };
    const QString home = CurrentQuorbelHome();
    for (const auto& c : cases) {
        const WFile file(c.path);
        EXPECT_EQ(file.BaseFolder().Path(), home + u'/' + c.folder) << c.path.toStdString();
        EXPECT_EQ(file.FileFullPath(), home + u'/' + c.fullPath) << c.path.toStdString();
    }
    EXPECT_TRUE(WFile("ms-appx:///x").BaseFolder().IsReadOnly());
    // A path that starts with a slash is absolute and is not placed below QUORBEL_HOME.
    EXPECT_EQ(WFile("/srv/pictures/p.jpg").FileFullPath(), "/srv/pictures/p.jpg");

    const StorageFolder pictures = StorageFolders::PicturesLibrary();
    // An explicit folder wins over the leading Temp, which is then an ordinary folder name below
    // Pictures.
    const WFile explicitFolder("Temp\\a.png", pictures);
    EXPECT_EQ(explicitFolder.FileFullPath(), pictures.Path() + "/Temp/a.png");
    // The prefix is put before a path that itself starts with a slash, so the text holds four
    // slashes in a row.
    EXPECT_EQ(explicitFolder.ToString(), "file:///" + pictures.Path() + "/Temp/a.png");
}

TEST(WFilePath, BackslashesSeparateOnlyInOurOwnReferences)
{
    // In a reference of ours a backslash separates folders; in an absolute
    // path it is a character of a name, as Linux allows.
    struct Case {
        QString path;
        QString fullPath; // below QUORBEL_HOME for references, as it stands for absolute paths
        QString name, directory;
    };
    const QString home = CurrentQuorbelHome();
    // A leading backslash does not make a path absolute, so the second row still lands in the
    // local folder. In the last row the .. between slashes removes x, while \..\y.jpg is one file
    // name and survives. FileDirectory cuts the raw text and therefore still shows /srv/x/..
    // there.
    const Case cases[] = {
        {"Temp\\we\\ird.png", home + "/temp/Temp/we/ird.png", "ird.png", "Temp\\we"},
        {"\\settingsQB\\a.json", home + "/local/settingsQB/a.json", "a.json", "\\settingsQB"},
        {"/home/u/Pictures/we\\ird.png", "/home/u/Pictures/we\\ird.png", "we\\ird.png", "/home/u/Pictures"},
        {"/srv/a\\b/c\\d.jpg", "/srv/a\\b/c\\d.jpg", "c\\d.jpg", "/srv/a\\b"},
        {"/srv/x/../\\..\\y.jpg", "/srv/\\..\\y.jpg", "\\..\\y.jpg", "/srv/x/.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const WFile file(c.path);
        EXPECT_EQ(file.FileFullPath(), c.fullPath);
        EXPECT_EQ(file.FileName(), c.name);
        EXPECT_EQ(file.FileDirectory(), c.directory);
    }

    // A picture whose name holds a backslash opens by its absolute path.
    const QString picture = StorageFolders::PicturesLibrary().Path() + "/we\\ird.png";
    PutFile(picture, "png bytes");
    const auto stream = Await(WFile(picture).OpenAsync(FileMode::Open, FileAccess::Read));
    EXPECT_EQ(stream->readAll(), "png bytes");
    EXPECT_TRUE(Await(WFile(picture).FileExistsAsync()));
    // A file here would mean the backslash had been turned into a folder separator on the way to
    // the disk.
    EXPECT_FALSE(QFileInfo::exists(StorageFolders::PicturesLibrary().Path() + "/we/ird.png"));
}

TEST(WFilePath, PathsThatCannotBeResolvedAreRefused)
{
    // Cache\..\..\x shows the check at work: the first .. returns to the root of the temporary
    // folder, the second leaves it. An empty path names no file at all.
    for (const QString& path : {QString("..\\outside"), QString("Cache\\..\\..\\x"), QString("\\..\\x"), QString()})
        EXPECT_THROW(WFile(path).FileFullPath(), std::invalid_argument) << path.toStdString();
    EXPECT_THROW(WFile::GetBaseFolder(QString()), std::invalid_argument);
}

TEST(WFilePath, PackageAddressesStayInsideThePackageFolder)
{
    const QString package = StorageFolders::PackageFolder().Path();
    // The fourth slash must not turn the rest into an absolute path: the result is etc/hostname
    // below the package folder, not the file of the running system.
    EXPECT_EQ(WFile("ms-appx:////etc/hostname").FileFullPath(), package + "/etc/hostname");
    EXPECT_EQ(WFile("ms-appx:///\\Assets\\a.txt").FileFullPath(), package + "/Assets/a.txt");
    EXPECT_THROW(WFile("ms-appx:///../outside").FileFullPath(), std::invalid_argument);
}

TEST(WFilePath, NamePartsOfThePath)
{
    struct Case {
        QString path, name, directory, extension;
    };
    // The last dot starts the extension, so x.tar.gz gives .gz, and its case is kept. Whichever
    // separator comes last ends the directory, so dir/sub\f.JPG splits at the backslash. A path
    // ending in a separator has an empty name.
    const Case cases[] = {
        {"Temp\\tmp0b1c2d3e-0000-4000-8000-000000000000", "tmp0b1c2d3e-0000-4000-8000-000000000000", "Temp", ""},
        {"a.png", "a.png", "", ".png"},
        {"Cache\\ImageQB\\x.tar.gz", "x.tar.gz", "Cache\\ImageQB", ".gz"},
        {"dir/sub\\f.JPG", "f.JPG", "dir/sub", ".JPG"},
        {"folder\\", "", "folder", ""},
    };
    for (const auto& c : cases) {
        const WFile file(c.path);
        EXPECT_EQ(file.FileName(), c.name) << c.path.toStdString();
        EXPECT_EQ(file.FileDirectory(), c.directory) << c.path.toStdString();
        EXPECT_EQ(file.FileExtention(), c.extension) << c.path.toStdString();
    }
    // isNull is asked for because a null QString and an empty one compare equal, so a comparison
    // with "" could not tell them apart.
    EXPECT_TRUE(WFile().FileName().isNull());
    EXPECT_TRUE(WFile().FileDirectory().isNull());
}

TEST(WFilePath, EqualityAndHashUseThePathTextOnly)
{
    // The first reference resolves below the temporary folder and the second below Pictures, yet
    // they count as equal. As keys of a hash container the two would share one entry, whatever
    // their folder, origin or sticker flag.
    WFile a("Cache\\x.png", "origin-a");
    const WFile b("Cache\\x.png", StorageFolders::PicturesLibrary(), "origin-b");
    a.IsSticker = true;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<WFile>()(a), std::hash<WFile>()(b));
    EXPECT_FALSE(a == WFile("cache\\x.png"));
    // Both spellings lead to the same file on disk, but the texts differ, so they are different
    // keys.
    EXPECT_FALSE(a == WFile("Cache/x.png"));
    EXPECT_EQ(qHash(WFile()), 0u);
    EXPECT_TRUE(WFile() == WFile());
}
