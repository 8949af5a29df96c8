#pragma once

#include <QKeySequence>
#include <QList>

class QAbstractButton;
class QWidget;

namespace Quorbel {

// The actions that a tool page shares with every other, with their icons and
// keys: Done (Return), Close and Cancel (Escape, which is the back request
// already), Undo (Ctrl+Z), Redo (Ctrl+Shift+Z and Ctrl+Y) and Delete (the
// Delete key, which removes what the page has selected). A page's
// builder dresses its buttons one by one; Dress finds the rest on a built
// page by their texts from the text table, leaving alone a button that has an
// icon already, and gives the shared modes and steps (Apply, Reset, Clear,
// Draw, Erase, Brush, Move, Invert, Original and Before, Help) their icons too.
class PageActions {
public:
    static void Done(QAbstractButton& button);
    static void Cancel(QAbstractButton& button);
    static void Undo(QAbstractButton& button);
    static void Redo(QAbstractButton& button);
    static void Delete(QAbstractButton& button);
    static void Dress(QWidget& page);
    // A popup's answers by their texts (OK, Confirm, Cancel, No, Close,
    // Discard, Send, Retry), icons alone: a popup has its own keys.
    static void DressAnswers(QWidget& popup);

    static QList<QKeySequence> DoneKeys();
    static QList<QKeySequence> UndoKeys();
    static QList<QKeySequence> RedoKeys();
    static QList<QKeySequence> DeleteKeys();
};

} // namespace Quorbel
