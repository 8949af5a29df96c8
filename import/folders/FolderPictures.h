#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

class QListWidget;

namespace Quorbel::Import {

// The pictures directly in a device folder (not in its sub-folders), by
// name, of the types the device sources take; listed on the thread pool. A
// folder that cannot be read gives none.
QCoro::Task<QStringList> ListFolderPictures(QString folder);

// Square tiles of side itemSize (less their gap) in a grid of pictures.
void SizeTiles(QListWidget* grid, double itemSize);

// "Corrupted file" in the current language: a picked file could not be read.
void ShowCorruptedFile();

} // namespace Quorbel::Import
