/*
 * Lets the user pick picture files in a dialog and passes them on, one to the opener or several to
 * the collage. Gallery_Click gets the paths through the replaceable PickFiles hook. A single
 * picture is checked, copied, given the origin found in its metadata, handed over, and then the
 * chooser closes. Several pictures are copied and added one after another until the collage is
 * full. The chooser can go away during a wait, so its QPointer is tested before it is used for the
 * next step.
 */
#include "import/chooser/sources/GallerySource.h"
#include "import/chooser/sources/PictureFileDialog.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/files/RunOnPool.h"
#include "core/files/StorageFolders.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/pictures/PictureFailureText.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ChoosePicExt.h"
#include "import/chooser/CollageFunctions.h"
#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "import/folders/FolderPictures.h"
#include "import/recents/ChoosePicFileManager.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcGallerySourceCaught, "quorbel.import.chooser.sources")
} // namespace

namespace Quorbel::Controls {

QStringList GallerySource::PickWithDialog(QWidget* parent, bool multiSelect, const QStringList& extensions)
{
    QStringList patterns;
    // The star goes straight before the extension, so each extension must bring its own dot:
    // ".jpg" and ".png" become "*.jpg *.png" between the filter's brackets.
    for (const QString& extension : extensions)
        patterns << u'*' + extension;
    const QString filter = QStringLiteral("%1 (%2)").arg(AppResources::gen_images(), patterns.join(u' '));
    // A new account may have no picture folder yet. Given a folder that does
    // not exist, the dialog would start in the one above it; looking for a
    // picture is no reason to create one, so the home folder it is.
    const QString library = IO::StorageFolders::PicturesLibrary().Path();
    const QString start = QFileInfo(library).isDir() ? library : QDir::homePath();
    PictureFileDialog dialog(parent, start, filter, multiSelect);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Picked leaves out folders that were selected beside the files; the dialog's own selection
    // serves when Picked is empty.
    return dialog.Picked().isEmpty() ? dialog.selectedFiles() : dialog.Picked();
}

// The copy is taken by reference and written after a wait, so the caller must keep it alive until
// the task ends. Gallery_Click does this by awaiting the task with the copy in its own frame. The
// metadata is read from the picked file at path, not from the copy.
QCoro::Task<void> GallerySource::ApplyDateTakenOrigin(QString path, IO::WFile& copy)
{
    try {
        auto reading = IO::Detail::RunOnPoolAsync([path] {
            QFile file(path);
            // A file that will not open gives no field, just as one without a date-taken field
            // does, and the copy then keeps the origin it had.
            return file.open(QIODevice::ReadOnly) ? PictureMetadata::ReadDateTimeOriginal(file.readAll())
                                                  : std::optional<QString>();
        });
        const std::optional<QString> field = co_await reading;
        if (const std::optional<OriginRecord> record = field ? OriginRecord::FromDateTimeOriginal(*field)
                                                             : std::nullopt) {
            copy.OriginSources = record->OriginSources;
            copy.IsSticker = record->IsSticker;
        }
    } catch (...) {
        // A picture whose metadata cannot be read goes on without its origin.
    }
}

QCoro::Task<void> GallerySource::Gallery_Click()
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    const bool multi = m_chooser.IsMultiSelect();
    // Without a hook the list is empty, which counts as nothing picked. A modal dialog such as
    // PickWithDialog runs its own event loop, so the chooser may be destroyed before the call
    // returns; hence the test of self right after it.
    const QStringList picked = ChoosePicControlNew::PickFiles
        ? ChoosePicControlNew::PickFiles(&m_chooser, multi, ChoosePicExt::ImageExtensions())
        : QStringList();
    if (!self)
        co_return;
    if (!multi) {
        if (picked.isEmpty())
            co_return;
        const QString path = picked.first();
        // What cannot open is said here, where it was chosen, in the words
        // every other way in uses.
        auto checking = PictureFailureText::ProblemOf(path);
        const QString problem = co_await checking;
        if (!self)
            co_return;
        if (!problem.isEmpty()) {
            ShowMessage::ShowErrorMessage(problem);
            co_return;
        }
        try {
            std::optional<IO::WFile> copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, true);
            if (!self || !copy)
                co_return;
            co_await ApplyDateTakenOrigin(path, *copy);
            if (!self)
                co_return;
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
            AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, 1, PhotoClickSource::gallery);
            // The picture is handed over before the chooser is asked to close, and nothing after
            // the close touches the chooser.
            m_chooser.HandOver(*copy);
            m_chooser.CloseAfterPick();
        } catch (...) {
            if (self)
                Import::ShowCorruptedFile();
        }
        co_return;
    }
    m_chooser.Header_Click();
    m_chooser.LoadControl->setVisible(true);
    try {
        for (const QString& path : picked) {
            // Asked anew for each path because the pictures added before count towards the limit.
            // Once the collage is full, the remaining paths are passed over without being copied.
            if (m_chooser.IsCollageFull())
                continue;
            std::optional<IO::WFile> copy;
            // This inner try keeps one bad file from ending the run: its failure is logged, copy
            // stays empty, and the loop moves on to the next path.
            try {
                copy = co_await InAppManagers::ChoosePicFileManager::PickSingleImageAsync(path, false);
            } catch (...) {
                qCInfo(lcGallerySourceCaught) << "GallerySource::Gallery_Click carried on after"
                                              << Quorbel::Diagnostics::ExceptionText(std::current_exception());
            }
            if (!self)
                co_return;
            if (!copy)
                continue;
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::gallery);
            AnalyticsLogger::Instance().ChoosePicPhotoClick(ChoosePicNew::SessionID, false, 1, PhotoClickSource::gallery);
            co_await ChoosePicControlNew::PrepareForCollage(*copy);
            // Neither this call nor the one before it goes through m_chooser, so a single test of
            // self after both is enough.
            QImage canvas = co_await CollageFunctions::CanvasBitmapFrom(*copy);
            if (!self)
                co_return;
            co_await m_chooser.AddToCollage(*copy, std::move(canvas));
        }
        m_chooser.SetImagesForCollageDetails(false);
        m_chooser.LoadControl->setVisible(false);
    } catch (...) {
        // The pictures added so far stay.
    }
}

} // namespace Quorbel::Controls
