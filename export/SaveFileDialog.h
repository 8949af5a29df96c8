#pragma once

#include "export/DeviceSave.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

class QWidget;

namespace Quorbel {

// What the user picked in the save dialog.
struct PickedSaveFile {
    QString Path;
    QString ChosenExtension; // the extension of the type selected in the dialog
};

// The save dialog: the widget it belongs to (it opens over that widget's
// window, which it blocks), where it starts, the types offered (the first one
// selected), the suggested name. None when the user cancels.
class ISaveFileDialog {
public:
    virtual ~ISaveFileDialog() = default;
    virtual QCoro::Task<std::optional<PickedSaveFile>> PickSaveFileAsync(QWidget* owner, QString startFolder,
                                                                          std::vector<SaveFileType> types,
                                                                          QString suggestedName) = 0;
};

// Qt's save dialog, which is the desktop portal's where one runs.
class SaveFileDialog final : public ISaveFileDialog {
public:
    QCoro::Task<std::optional<PickedSaveFile>> PickSaveFileAsync(QWidget* owner, QString startFolder,
                                                                  std::vector<SaveFileType> types,
                                                                  QString suggestedName) override;
};

} // namespace Quorbel
