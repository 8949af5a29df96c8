#include "shell/helpers/FrameworkElementExt.h"

#include "shell/helpers/FrameExtension.h"

#include <QLabel>

namespace Quorbel {

namespace {

const QString Ellipsis = QStringLiteral("...");

} // namespace

QRect FrameworkElementExt::GetElementRect(const QWidget* element)
{
    return QRect(element->mapTo(element->window(), QPoint(0, 0)), element->size());
}

Platform::Frame* FrameworkElementExt::GetParentFrame(QWidget* element, bool includeElement)
{
    return FrameExtension::GetParentFrame(element, includeElement);
}

int FrameworkElementExt::ActualWidth(const QLabel* tBlock)
{
    return tBlock->sizeHint().width();
}

QString FrameworkElementExt::RedundantTextByWidthCentre(QLabel* tBlock, double TextBlockWidth)
{
    QString text = tBlock->text();
    if (ActualWidth(tBlock) <= TextBlockWidth || text.size() <= 6)
        return text;
    const QString tail = text.right(5);
    QString head = text.left(text.size() - 6);
    tBlock->setText((head + Ellipsis + tail).trimmed());
    while (ActualWidth(tBlock) > TextBlockWidth && !head.isEmpty()) {
        text = tBlock->text();
        head = text.left(std::max<qsizetype>(0, text.size() - 9));
        tBlock->setText((head + Ellipsis + tail).trimmed());
    }
    return tBlock->text();
}

QString FrameworkElementExt::RedundantTextByWidth(QLabel* tBlock, double TextBlockWidth)
{
    QString text = tBlock->text();
    if (ActualWidth(tBlock) <= TextBlockWidth || text.isEmpty())
        return text;
    tBlock->setText(text.left(text.size() - 1) + Ellipsis);
    // Stops at the ellipsis alone: nothing is left to cut.
    while (ActualWidth(tBlock) > TextBlockWidth && tBlock->text().size() > Ellipsis.size()) {
        text = tBlock->text();
        tBlock->setText(text.left(std::max<qsizetype>(0, text.size() - 4)) + Ellipsis);
    }
    return tBlock->text();
}

} // namespace Quorbel
