#pragma once

#include "export/SaveFileDialog.h"

namespace Quorbel {

// The save dialog inside the window: the save-as popup asks for the name
// and one of the offered formats, and the picture goes into the start folder
// under that name. The suggested name fills the box; closing the popup
// without OK answers none.
class SaveAsPopupDialog final : public ISaveFileDialog {
public:
    QCoro::Task<std::optional<PickedSaveFile>> PickSaveFileAsync(QWidget* owner, QString startFolder,
                                                                  std::vector<SaveFileType> types,
                                                                  QString suggestedName) override;
};

} // namespace Quorbel
