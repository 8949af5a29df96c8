/*
 * Makes Open accept photos that are selected together with a folder. The constructor sets the file
 * mode, and accept reads that mode to decide between its own path and the plain dialog's.
 */
#include "import/chooser/sources/PictureFileDialog.h"

#include <QFileInfo>

namespace Quorbel::Controls {

PictureFileDialog::PictureFileDialog(QWidget* parent, const QString& folder, const QString& filter,
                                     bool multiSelect)
    : QFileDialog(parent, {}, folder, filter)
{
    setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

void PictureFileDialog::accept()
{
    const QStringList selected = selectedFiles();
    QStringList files;
    for (const QString& path : selected)
        if (!QFileInfo(path).isDir())
            files << path;
    // With a folder and two photos selected, files holds 2 of 3 entries and this path is taken. A
    // folder alone, or photos alone, goes to the plain dialog.
    if (fileMode() == QFileDialog::ExistingFiles && !files.isEmpty() && files.size() != selected.size()) {
        // Only missing files stop the dialog, as in the plain dialog.
        for (const QString& path : files)
            if (!QFileInfo::exists(path))
                return QFileDialog::accept();
        m_picked = files;
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
    // The plain accept may return with the dialog still open, for instance after entering a
    // folder, so the result is checked first.
    if (result() == QDialog::Accepted)
        m_picked = QFileDialog::selectedFiles();
}

} // namespace Quorbel::Controls
