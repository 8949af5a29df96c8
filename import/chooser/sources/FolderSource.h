#pragma once

#include "import/chooser/ObservableItems.h"
#include "import/folders/QuorbelFolderItem.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel::Controls {

class ChoosePicControlNew;

// The picture library's folders, which "More" adds to the source list, and
// the page view of one folder's pictures.
class FolderSource final {
public:
    using FolderItems = ObservableItems<Import::QuorbelFolderItem>;

    explicit FolderSource(ChoosePicControlNew& chooser) : m_chooser(chooser) {}
    ~FolderSource() { *m_alive = false; }
    FolderSource(const FolderSource&) = delete;
    FolderSource& operator=(const FolderSource&) = delete;

    // The folder entries, scanned in the background into the chooser's
    // CategoryFolders.
    QCoro::Task<void> InitilizeImageFolders();
    QCoro::Task<void> Folder_Click(QString path);
    QCoro::Task<void> GetFolderContent(QString folder, std::shared_ptr<FolderItems> temp);
    // A tap on the tile at index of the folder shown.
    QCoro::Task<void> Pick(int index);

private:
    ChoosePicControlNew& m_chooser;
    // Cleared when the chooser goes: the scans stop at their next step.
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quorbel::Controls
