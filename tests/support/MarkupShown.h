#pragma once

#include <QStringList>

class QWidget;

namespace Quorbel::Testing {

// The labels under root (root included) that draw their text as markup:
// each shown label whose text holds a '<' is drawn as it is and again as
// plain text; one whose two pictures differ renders markup. Each entry names
// the label and its text.
QStringList LabelsRenderingMarkup(QWidget& root);

} // namespace Quorbel::Testing
