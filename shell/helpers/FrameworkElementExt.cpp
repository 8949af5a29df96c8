#include "shell/helpers/FrameworkElementExt.h"

#include "shell/helpers/FrameExtension.h"

#include "core/imaging/RenderTargetBitmap.h"
#include "core/imaging/Viewbox.h"
#include "platform/ui/Visibility.h"
#include "shell/window/AppModel.h"
#include "shell/window/RootGridPresenter.h"

#include <QPointer>

#include <stdexcept>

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

namespace Quorbel {

QCoro::Task<std::shared_ptr<Imaging::RenderTargetBitmap>>
FrameworkElementExt::RenderBitmapAsync(QWidget* renderTarget, double width, double height)
{
    if (!renderTarget)
        throw std::invalid_argument("RenderBitmapAsync: no element");
    if (renderTarget->parentWidget())
        throw std::invalid_argument("RenderBitmapAsync: the element already has a parent");
    const int pixelWidth = static_cast<int>(width == 0 ? 1000 : width);
    const int pixelHeight = static_cast<int>(height == 0 ? 1000 : height);
    QWidget* testGrid = AppModel::CurrentModel().RootGridPresenter()->GetTestGrid();
    QPointer<QWidget> element(renderTarget);
    QPointer<Imaging::Viewbox> viewbox = new Imaging::Viewbox(testGrid);
    viewbox->SetChild(renderTarget);
    viewbox->setGeometry(0, 0, pixelWidth, pixelHeight);
    viewbox->UpdateLayout();
    viewbox->show();
    auto bitmap = std::make_shared<Imaging::RenderTargetBitmap>();
    auto render = bitmap->RenderAsync(viewbox, pixelWidth, pixelHeight);
    co_await render;
    // The element goes back to the caller as it came, without a parent; the
    // viewbox leaves the test area.
    if (element)
        element->setParent(nullptr);
    delete viewbox.data();
    co_return bitmap;
}

QCoro::Task<std::shared_ptr<Imaging::RenderTargetBitmap>>
FrameworkElementExt::RenderAsync(QWidget* uiElement, int scaledWidth, int scaledHeight)
{
    if (scaledWidth == -1 || scaledHeight == -1)
        return RenderBitmapAsync(uiElement, 0, 0);
    return RenderBitmapAsync(uiElement, scaledWidth, scaledHeight);
}

QPoint FrameworkElementExt::GetElementPoint(const QWidget* element, const QWidget* UElem)
{
    if (!element)
        throw std::invalid_argument("GetElementPoint: no element");
    if (!UElem)
        return element->mapTo(element->window(), QPoint(0, 0));
    return UElem->mapFromGlobal(element->mapToGlobal(QPoint(0, 0)));
}

void FrameworkElementExt::SetVisibility(QWidget* elemnent, bool isVisible)
{
    Platform::SetVisibility(elemnent, isVisible ? Platform::Visibility::Visible : Platform::Visibility::Collapsed);
}

} // namespace Quorbel
