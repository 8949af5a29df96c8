#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace Quorbel::Testing {

// The file dialog on screen, if any: the real widget dialog, which is what
// Qt shows where no desktop portal runs (always so offscreen).
inline QFileDialog* ShownFileDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Types the name into the dialog's name field and presses Return there, as a
// user does; the key goes through the application's event filters.
inline bool TypeNameAndReturn(QFileDialog& dialog, const QString& name)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!field)
        return false;
    field->setFocus();
    field->setText(name);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    // Return may have ended the dialog.
    if (const QPointer<QLineEdit> alive = field) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(alive, &release);
    }
    return true;
}

} // namespace Quorbel::Testing
