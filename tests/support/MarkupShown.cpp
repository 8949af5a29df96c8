#include "tests/support/MarkupShown.h"

#include <QImage>
#include <QLabel>

namespace Quorbel::Testing {

namespace {

QImage Drawn(QLabel& label)
{
    return label.grab().toImage();
}

} // namespace

QStringList LabelsRenderingMarkup(QWidget& root)
{
    QList<QLabel*> labels = root.findChildren<QLabel*>();
    if (auto* const self = qobject_cast<QLabel*>(&root))
        labels.prepend(self);
    QStringList found;
    for (QLabel* label : labels) {
        if (!label->isVisibleTo(&root) || label->size().isEmpty() || !label->text().contains(u'<'))
            continue;
        const QImage asShown = Drawn(*label);
        const Qt::TextFormat format = label->textFormat();
        label->setTextFormat(Qt::PlainText);
        const QImage asText = Drawn(*label);
        label->setTextFormat(format);
        if (asShown != asText)
            found << QStringLiteral("%1: %2").arg(label->objectName(), label->text());
    }
    return found;
}

} // namespace Quorbel::Testing
