#include "export/SaveAsPopupDialog.h"

#include "core/async/NextSignal.h"
#include "shell/widgets/saveAsControl.h"

#include <QDir>
#include <QLineEdit>

#include <memory>

namespace Quorbel {

QCoro::Task<std::optional<PickedSaveFile>> SaveAsPopupDialog::PickSaveFileAsync(QWidget*, QString startFolder,
                                                                                 std::vector<SaveFileType> types,
                                                                                 QString suggestedName)
{
    QStringList formats;
    for (const SaveFileType& type : types)
        formats << type.Extension.mid(1).toUpper();
    auto* const popup = new saveAsControl(formats);
    popup->FileNameText->setText(suggestedName);
    // The popup reports the name before it closes and is deleted after; the
    // answer outlives it here.
    const auto picked = std::make_shared<std::optional<PickedSaveFile>>();
    QObject::connect(popup, &saveAsControl::OnChanged, popup,
                     [picked, startFolder](QObject*, const RenameEventArgs& e) {
                         *picked = PickedSaveFile{QDir(startFolder).filePath(e.FileName), QLatin1Char('.') + e.Type};
                     });
    auto closed = NextSignal(popup, &PopupControlAppModel::OnClose);
    popup->ShowOnRoot();
    // Typing replaces the suggestion, as in a file dialog.
    popup->FileNameText->setFocus();
    popup->FileNameText->selectAll();
    co_await closed;
    // A new account may have no picture folder yet.
    if (*picked)
        QDir().mkpath(startFolder);
    const std::optional<PickedSaveFile> answer = *picked;
    co_return answer;
}

} // namespace Quorbel
