#pragma once

#include <QFileDialog>
#include <QStringList>

namespace Quorbel::Controls {

// The file dialog the gallery opens. With several files to pick, a folder
// that stays selected beside the picked photos (one the dialog was opened
// in, or clicked on the way) is not shown in the name field, yet the plain
// dialog's Open takes it for a request to enter that folder: it empties the
// field and stays. Here, photos picked beside a folder are what Open takes.
//
// It adds no meta-object of its own: to its texts and to the screen reader it
// is the plain dialog, whose own words the program translates.
class PictureFileDialog final : public QFileDialog {
public:
    PictureFileDialog(QWidget* parent, const QString& folder, const QString& filter, bool multiSelect);

    // The files chosen when the dialog was accepted; nothing otherwise.
    QStringList Picked() const { return m_picked; }

    void accept() override;

private:
    QStringList m_picked;
};

} // namespace Quorbel::Controls
