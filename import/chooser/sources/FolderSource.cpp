/*
 * Adds the picture library's subfolders to the chooser's category list, shows one folder's
 * pictures as tiles and takes the tile the user taps. Folder_Click puts an empty shared list on
 * the page and starts GetFolderContent, which fills that same list one thumbnail at a time while
 * the page is already up; Pick reads the list back from the chooser. These coroutines can outlive
 * the chooser, so after a wait they look at m_alive or a QPointer before they touch it again.
 */
#include "import/chooser/sources/FolderSource.h"

#include "controls/popups/ChoosePicNew.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "core/imaging/ImageDecoder.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/pictures/PictureFailureText.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ChoosePicExt.h"
#include "import/folders/FolderPictures.h"
#include "import/recents/ChoosePicFileManager.h"
#include "shell/popups/ShowMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace Quorbel::Controls {

namespace {

// Opens and decodes on a pool thread, which keeps a large picture from holding up the interface.
// The path is copied into the job, so the job does not depend on the caller's string. A file that
// will not open throws rather than giving an empty image.
QCoro::Task<QImage> DecodeWholeFile(QString path)
{
    auto decoding = IO::Detail::RunOnPoolAsync([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path).toStdString());
        return Imaging::ImageDecoder::Decode(file);
    });
    co_return co_await decoding;
}

} // namespace

QCoro::Task<void> FolderSource::InitilizeImageFolders()
{
    // A copy held in the coroutine's own frame: it can still be read after the destructor has set
    // the flag to false and the source itself is gone.
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<ChoosePicControlNew::Categories> folders = m_chooser.CategoryFolders();
    try {
        const QString library = IO::StorageFolders::PicturesLibrary().Path();
        auto listing = IO::Detail::RunOnPoolAsync([library] {
            return QDir(library).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        });
        const QFileInfoList subFolders = co_await listing;
        for (const QFileInfo& folder : subFolders) {
            ChoosePicCategoryItem entry;
            entry.Name = folder.fileName();
            entry.IsFolder = true;
            entry.FolderPath = folder.filePath();
            entry.SVGPath = QStringLiteral("PRecentFolder");
            entry.Icon = co_await ChoosePicExt::GetFolderThumbImage(folder.filePath());
            // The thumbnail wait may have outlasted the source. The click handler made next
            // captures this, so the flag has to be read first.
            if (!*alive)
                co_return;
            entry.ActionPath = [this](const QString& path) { FireAndForget(Folder_Click(path)); };
            folders->Append(std::move(entry));
        }
    } catch (...) {
        // The entries found so far stay.
    }
}

QCoro::Task<void> FolderSource::Folder_Click(QString path)
{
    const QFileInfo folder(path);
    if (!folder.isDir()) {
        m_chooser.LoadControl->setVisible(false);
        co_return;
    }
    m_chooser.PrepareShowPageView(folder.fileName());
    auto items = std::make_shared<FolderItems>();
    m_chooser.ShowPageItems(items);
    // Started but not awaited: the click is done while tiles are still arriving, and both sides
    // share ownership of items.
    auto reading = GetFolderContent(path, items);
    FireAndForget(std::move(reading));
    m_chooser.LoadControl->setVisible(false);
}

QCoro::Task<void> FolderSource::GetFolderContent(QString folder, std::shared_ptr<FolderItems> temp)
{
    m_chooser.IsFolderLoading = true;
    if (!temp)
        temp = std::make_shared<FolderItems>();
    const std::shared_ptr<bool> alive = m_alive;
    try {
        const QStringList files = co_await Import::ListFolderPictures(folder);
        for (const QString& file : files) {
            // The order of the two tests matters: alive is local to this coroutine, while
            // IsFolderLoading lives in the chooser and may be read just while alive is true.
            // Clearing IsFolderLoading stops the scan at its next test, before or after a
            // thumbnail.
            if (!*alive || !m_chooser.IsFolderLoading)
                co_return;
            Import::QuorbelFolderItem item;
            item.FilePath = file;
            item.Image = co_await ChoosePicExt::GetThumbImage(file);
            if (!*alive || !m_chooser.IsFolderLoading)
                co_return;
            temp->Append(std::move(item));
        }
    } catch (...) {
        // The tiles made so far stay.
    }
    // Also reached when the listing threw, so a folder that gave no tile shows the no-data section
    // in either case.
    if (*alive && temp->Count() == 0)
        m_chooser.NoDataSection->setVisible(true);
}

QCoro::Task<void> FolderSource::Pick(int index)
{
    const std::shared_ptr<FolderItems> items = m_chooser.PageItems();
    // With five tiles, indexes 0 to 4 pass; -1 or 5 ends here, before the page is disabled.
    if (index < 0 || index >= items->Count())
        co_return;
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    const QString path = items->At(index).FilePath;
    m_chooser.LoadControl->setVisible(true);
    // Keeps a second tap from starting another pick during the waits below; the page is enabled
    // again at the end.
    m_chooser.PageView->setEnabled(false);
    if (!m_chooser.IsMultiSelect()) {
        // What cannot open is said here, where it was chosen, in the words
        // every other way in uses.
        auto checking = PictureFailureText::ProblemOf(path);
        const QString problem = co_await checking;
        if (!self)
            co_return;
        if (!problem.isEmpty()) {
            ShowMessage::ShowErrorMessage(problem);
        } else {
            try {
                std::optional<IO::WFile> copy =
                    co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, true);
                if (self && copy) {
                    m_chooser.HandOver(*copy);
                    AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
                }
            } catch (...) {
                if (self)
                    Import::ShowCorruptedFile();
            }
        }
    } else if (!m_chooser.IsCollageFull()) {
        try {
            std::optional<IO::WFile> copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, false);
            // The canvas is decoded from the chosen file, and the copy travels with it as the
            // collage's file. If either step throws, AddToCollage is not reached.
            QImage canvas = co_await DecodeWholeFile(path);
            if (self && copy)
                co_await m_chooser.AddToCollage(*copy, std::move(canvas), QFileInfo(path).fileName());
        } catch (...) {
            // A picture that cannot be read is left out of the collage.
        }
    }
    if (!self)
        co_return;
    AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, index, PhotoClickSource::local_album);
    m_chooser.LoadControl->setVisible(false);
    m_chooser.PageView->setEnabled(true);
    m_chooser.CloseAfterPick();
}

} // namespace Quorbel::Controls
