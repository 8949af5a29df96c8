#pragma once

#include "core/files/WFile.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

class QWidget;

namespace Quorbel::Controls {

class ChoosePicControlNew;

// "Choose From Gallery": picture files picked in the system's file dialog,
// one for the opener's pipe or several for the collage.
class GallerySource final {
public:
    explicit GallerySource(ChoosePicControlNew& chooser) : m_chooser(chooser) {}
    GallerySource(const GallerySource&) = delete;
    GallerySource& operator=(const GallerySource&) = delete;

    QCoro::Task<void> Gallery_Click();

    // The system's file dialog over the picture library, filtered to the
    // extensions.
    static QStringList PickWithDialog(QWidget* parent, bool multiSelect, const QStringList& extensions);
    // The origin a picture's date-taken field carries, onto its copy.
    static QCoro::Task<void> ApplyDateTakenOrigin(QString path, IO::WFile& copy);

private:
    ChoosePicControlNew& m_chooser;
};

} // namespace Quorbel::Controls
