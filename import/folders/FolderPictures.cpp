#include "import/folders/FolderPictures.h"

#include "core/files/RunOnPool.h"
#include "import/chooser/ChoosePicExt.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QListWidget>

namespace Quorbel::Import {

QCoro::Task<QStringList> ListFolderPictures(QString folder)
{
    auto listing = IO::Detail::RunOnPoolAsync([folder] {
        QStringList pictures;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            if (Controls::ChoosePicExt::IsPictureFile(file.fileName()))
                pictures << file.filePath();
        }
        return pictures;
    });
    co_return co_await listing;
}

void SizeTiles(QListWidget* grid, double itemSize)
{
    const int side = std::max(1, int(itemSize) - 4);
    // Folders carry their names under the picture: the cell grows by a line
    // so the name is not cut off below the square.
    bool captioned = false;
    for (int row = 0; row < grid->count() && !captioned; ++row)
        captioned = !grid->item(row)->text().isEmpty();
    const int caption = captioned ? grid->fontMetrics().height() + 2 : 0;
    grid->setIconSize(QSize(side, side));
    grid->setGridSize(QSize(side + 4, side + 4 + caption));
    // A tile sized by its content alone would be as small as its caption
    // while its picture is still on the way (or, for a folder, never comes),
    // and the grid measures every tile by the first one.
    for (int row = 0; row < grid->count(); ++row)
        grid->item(row)->setSizeHint(QSize(side, side + caption));
}

void ShowCorruptedFile()
{
    ShowMessage::ShowErrorMessage(
        AppResources::GetString(QStringLiteral("msg_corrupted_file")).value_or(QStringLiteral("Corrupted file")));
}

} // namespace Quorbel::Import
