#pragma once

#include <QString>

class QPushButton;
class QScrollArea;
class QWidget;

namespace Quorbel {
class BasePage;
}

namespace Quorbel::Choosers {

// The frame of the chooser pages that float over the page before them: a
// full-page root without the page header, holding a centred panel of a
// title, Close and a scroll area that takes the rest.
struct ChooserPanel {
    QWidget* Root = nullptr;
    QWidget* Panel = nullptr;
    QPushButton* Close = nullptr;
    QScrollArea* Scroll = nullptr;

    // Builds it as the page's content; rootName names the root.
    static ChooserPanel Build(BasePage& page, const QString& title, const QString& rootName);
};

} // namespace Quorbel::Choosers
