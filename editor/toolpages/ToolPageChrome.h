#pragma once

#include "core/files/WFile.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QGraphicsRectItem;
class QPushButton;
class QWidget;

namespace LumetraC {
class DrawEngine;
class SwapChainPanel;
} // namespace LumetraC

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Platform {
class ToolCanvas;
}

namespace Quorbel::Editor {

class EditorComponent;

// The parts every drawing tool page has around its picture.
struct ToolPageChrome {
    struct DoneClose {
        QWidget* row;
        QPushButton* close;
        QPushButton* done;
    };
    // The Close and Done row, added to layout and wired to the page's close
    // and done handling.
    static DoneClose AddDoneClose(EditorComponent& page, QBoxLayout& layout, QWidget* parent);
    // Runs checked each time the button becomes checked (the platform's
    // Checked event), not when it is unchecked.
    static void OnChecked(QAbstractButton* button, QWidget* context, std::function<void()> checked);
    // The text of a key in the active language, or the fallback where the
    // table has none.
    static QString Localized(const char* key, const char* fallback);
    // Writes a page's result into its DestinationPipe, carrying the source's
    // origins and sticker flag.
    static void HandOver(EditorComponent& page, IO::WFile file);
    // Awaits a page's set-up. When it fails the loading overlay goes, the
    // user is told, and the page goes back to its opener with nothing written.
    static QCoro::Task<void> SetUpOrLeave(EditorComponent& page, QCoro::Task<void> setUp, LoadingControl* load);
    // The per-frame redraw: one draw when a change asked for one since the
    // last frame, however many changes there were.
    static void DrawIfDue(LumetraC::DrawEngine* engine, bool& letRender);
    // The holder of a canvas page's picture: a rectangle in the canvas's
    // scene carrying the engine's swap-chain panel, which takes no input and
    // lies below the grid's other children, the items over the picture.
    struct SurfaceHolder {
        QGraphicsRectItem* grid;
        LumetraC::SwapChainPanel* panel;
    };
    static SurfaceHolder AddSurfaceHolder(Platform::ToolCanvas& canvas);
};

} // namespace Quorbel::Editor
