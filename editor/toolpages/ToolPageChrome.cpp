/*
 * Builds and wires the controls around a tool page's picture, and carries the page's work from
 * set-up to result. Buttons lead to the page's own close and done handlers, and HandOver writes
 * the finished file to the page's pipe. SetUpOrLeave guards the asynchronous start and sends the
 * page back if it throws. Drawing is on request: a page sets its letRender flag, and DrawIfDue
 * clears it after the draw.
 */
#include "editor/toolpages/ToolPageChrome.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/core/EditorComponent.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/PageActions.h"
#include "shell/pages/NavigationHelper.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/ui/ToolCanvas.h"
#include "texts/AppResources.h"

#include <QBoxLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcToolPageChromeCaught, "quorbel.editor.toolpages")
} // namespace

namespace Quorbel::Editor {

ToolPageChrome::DoneClose ToolPageChrome::AddDoneClose(EditorComponent& page, QBoxLayout& layout, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* header = new QHBoxLayout(row);
    header->setContentsMargins(0, 0, 0, 0);
    auto* close = new QPushButton(AppResources::gen_close(), row);
    auto* done = new QPushButton(AppResources::gen_done(), row);
    header->addWidget(close);
    header->addStretch();
    header->addWidget(done);
    PageActions::Cancel(*close);
    PageActions::Done(*done);
    layout.addWidget(row);
    QObject::connect(close, &QPushButton::clicked, &page, &EditorComponent::close_Click);
    // The page is the connection's context, so the captured reference is not used once the page is
    // destroyed.
    QObject::connect(done, &QPushButton::clicked, &page, [&page, done] { page.done_Click(done); });
    return {row, close, done};
}

void ToolPageChrome::OnChecked(QAbstractButton* button, QWidget* context, std::function<void()> checked)
{
    QObject::connect(button, &QAbstractButton::toggled, context, [checked = std::move(checked)](bool on) {
        if (on)
            checked();
    });
}

QString ToolPageChrome::Localized(const char* key, const char* fallback)
{
    // Only a missing key gives the fallback; an empty translation is returned as it is, unlike in
    // ToolPageMessage::Text.
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

void ToolPageChrome::HandOver(EditorComponent& page, IO::WFile file)
{
    // Set before the write, because the file is moved into the pipe.
    file.OriginSources = page.SourceImageFile.OriginSources;
    file.IsSticker = page.SourceImageFile.IsSticker;
    page.DestinationPipe->Write(std::move(file));
}

QCoro::Task<void> ToolPageChrome::SetUpOrLeave(EditorComponent& page, QCoro::Task<void> setUp, LoadingControl* load)
{
    // The page and the overlay may be destroyed while the set-up is awaited, so both are held by
    // pointers that turn null.
    const QPointer<EditorComponent> self = &page;
    const QPointer<LoadingControl> overlay = load;
    try {
        co_await setUp;
        co_return;
    } catch (const std::exception& error) {
        qCInfo(lcToolPageChromeCaught) << "ToolPageChrome::SetUpOrLeave carried on after"
                                       << Quorbel::Diagnostics::ExceptionText(error);
    }
    // With the page gone there is nobody to tell and nothing to navigate back from.
    if (!self)
        co_return;
    if (overlay) {
        overlay->SetIsVisible(false);
        overlay->hide();
    }
    ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    if (NavigationHelper* helper = self->GetNavigationHelper())
        helper->GoBack();
}

void ToolPageChrome::DrawIfDue(LumetraC::DrawEngine* engine, bool& letRender)
{
    // Without an engine the flag stays set, so the request waits for a later frame.
    if (!letRender || !engine)
        return;
    engine->Draw();
    letRender = false;
}

ToolPageChrome::SurfaceHolder ToolPageChrome::AddSurfaceHolder(Platform::ToolCanvas& canvas)
{
    auto* grid = new QGraphicsRectItem;
    grid->setPen(Qt::NoPen);
    grid->setAcceptedMouseButtons(Qt::NoButton);
    canvas.Scene()->addItem(grid);
    auto* panel = new LumetraC::SwapChainPanel;
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QGraphicsProxyWidget* proxy = canvas.Scene()->addWidget(panel);
    // As a child of the grid, the panel moves with it and is ordered among its children.
    proxy->setParentItem(grid);
    proxy->setAcceptedMouseButtons(Qt::NoButton);
    // Below the items' controls, which are the grid's later children.
    proxy->setZValue(-1);
    return {grid, panel};
}

} // namespace Quorbel::Editor
