#pragma once

#include "shell/widgets/RenameEventArgs.h"
#include "shell/popups/PopupControlAppModel.h"

#include <QDateTime>
#include <QStringList>

class QLineEdit;
class QMenu;
class QPushButton;

namespace Quorbel {

// Asks for the name and the image format of a picture to save. The name box
// starts with a time-stamped name without extension; OK reports the name as
// typed with "." and the chosen format (lower case) appended, then closes.
// A name that could leave the folder or name none (empty, or holding "/",
// "\\" or "..") turns OK off, and a confirmed close keeps the popup open.
// The one who opened the popup does the saving. Made with new; it deletes
// itself once closed.
class saveAsControl final : public PopupControlAppModel {
    Q_OBJECT

public:
    // The menu offers formats, the first chosen at the start.
    explicit saveAsControl(const QStringList& formats = Formats);

    // The formats the menu offers unless told otherwise.
    static const QStringList Formats;
    // "Quorbel" and the time as year-day-month--hours-minutes-seconds
    // ("yyyy-dd-M--HH-mm-ss"), with the digits of the current culture.
    static QString DefaultFileName(const QDateTime& time);
    // A name the picture may be saved under in the chosen folder.
    static bool IsAcceptableName(const QString& name);

    // A confirmed close (OK, or Enter in the popup) reports the choice first.
    void Close(OnCloseEventArgs args = {}) override;

    QPushButton* CloseBtn;
    QPushButton* OkBtn;
    QLineEdit* FileNameText;
    QPushButton* ImageFormetBox;

signals:
    void OnChanged(QObject* sender, const Quorbel::RenameEventArgs& e);

private:
    void CloseBtn_OnClick();
    void OkBtn_OnClick();
    void MenuFlyoutItem_OnClick(const QString& text);
};

} // namespace Quorbel
