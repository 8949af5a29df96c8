#include "export/SaveFileDialog.h"

#include "core/async/NextSignal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>

namespace Quorbel {

namespace {

QString Filter(const SaveFileType& type)
{
    return QStringLiteral("%1 (*%2)").arg(type.DisplayName, type.Extension);
}

} // namespace

QCoro::Task<std::optional<PickedSaveFile>> SaveFileDialog::PickSaveFileAsync(QWidget* owner, QString startFolder,
                                                                              std::vector<SaveFileType> types,
                                                                              QString suggestedName)
{
    // Owned by the widget that asks, and deleted only once its answer has
    // been read: a dialog deleted on close would take the answer with it.
    const QPointer<QFileDialog> dialog = new QFileDialog(owner ? owner : QApplication::activeWindow());
    const auto release = qScopeGuard([dialog] {
        if (dialog)
            dialog->deleteLater();
    });
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const SaveFileType& type : types)
        filters << Filter(type);
    dialog->setNameFilters(filters);
    if (!types.empty()) {
        dialog->selectNameFilter(filters.front());
        dialog->setDefaultSuffix(types.front().Extension.mid(1));
    }
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, types, filters](const QString& filter) {
        const qsizetype index = filters.indexOf(filter);
        if (index >= 0)
            dialog->setDefaultSuffix(types[static_cast<size_t>(index)].Extension.mid(1));
    });
    // A new account may have no picture folder yet; without one the dialog
    // would start in the folder above it and the picture land there.
    QDir().mkpath(startFolder);
    dialog->setDirectory(startFolder);
    dialog->selectFile(QDir(startFolder).filePath(suggestedName));
    auto answer = NextSignal(dialog.data(), &QDialog::finished);
    dialog->open();
    const std::optional<int> result = co_await answer;
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    const qsizetype index = filters.indexOf(dialog->selectedNameFilter());
    PickedSaveFile picked{dialog->selectedFiles().front(),
                          index >= 0 ? types[static_cast<size_t>(index)].Extension
                                     : (types.empty() ? QString() : types.front().Extension)};
    co_return picked;
}

} // namespace Quorbel
