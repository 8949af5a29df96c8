/*
 * Shows a save dialog and waits for its finished signal in a coroutine, then returns the chosen
 * path with the extension of the chosen type, or nothing. The filter texts are kept in the same
 * order as the types, so a filter's index leads back to its type both while the dialog is open and
 * after it closes.
 */
#include "import-export/export/SaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>

#include <QCoro/QCoroSignal>

namespace Quorbel {

namespace {

QString Filter(const SaveFileType& type)
{
    // Extension carries its dot: a type named "Picture" with ".png" gives "Picture (*.png)".
    return QStringLiteral("%1 (*%2)").arg(type.DisplayName, type.Extension);
}

} // namespace

QCoro::Task<std::optional<PickedSaveFile>> SaveFileDialog::PickSaveFileAsync(QString startFolder,
                                                                              std::vector<SaveFileType> types,
                                                                              QString suggestedName)
{
    // The pointer turns null if the dialog is deleted, for instance along with its window, while
    // the coroutine waits.
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow()); // owned by its window
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const SaveFileType& type : types)
        filters << Filter(type);
    dialog->setNameFilters(filters);
    if (!types.empty()) {
        dialog->selectNameFilter(filters.front());
        // The first type is preselected; mid(1) drops the dot, so ".png" becomes "png".
        dialog->setDefaultSuffix(types.front().Extension.mid(1));
    }
    // The default suffix follows the filter the user switches to. The lists are captured by value,
    // so the handler has its own copies.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, types, filters](const QString& filter) {
        const qsizetype index = filters.indexOf(filter);
        if (index >= 0)
            dialog->setDefaultSuffix(types[static_cast<size_t>(index)].Extension.mid(1));
    });
    dialog->setDirectory(startFolder);
    dialog->selectFile(QDir(startFolder).filePath(suggestedName));
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    // The null test comes first because the later ones read from the dialog.
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    // An unknown filter gives -1 and falls back to the first type's extension, or to an empty one
    // when there are no types.
    const qsizetype index = filters.indexOf(dialog->selectedNameFilter());
    PickedSaveFile picked{dialog->selectedFiles().front(),
                          index >= 0 ? types[static_cast<size_t>(index)].Extension
                                     : (types.empty() ? QString() : types.front().Extension)};
    co_return picked;
}

} // namespace Quorbel
