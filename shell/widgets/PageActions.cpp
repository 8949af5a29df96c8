/*
 * Gives buttons a theme icon and, for some actions, keyboard shortcuts. Done, Cancel, Undo, Redo
 * and Delete each dress one button, while Dress and DressAnswers walk the buttons below a widget
 * and choose by the button's text, compared with the text table. Both walks pass over a button
 * that Undressed rejects, so an icon set earlier by hand stays. Dress first runs the actions that
 * have functions of their own, then the table of plain icons.
 */
#include "shell/widgets/PageActions.h"

#include "shell/widgets/ButtonShortcut.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace Quorbel {

namespace {

// True only for a button that has neither the dressed mark nor an icon, but has a text. The text
// is the key of both lookups, so a button without one could not be matched.
bool Undressed(const QAbstractButton& button)
{
    return !button.property(ThemeIcon::DressedProperty).toBool() && button.icon().isNull() && !button.text().isEmpty();
}

// Gives each button not dressed yet the icon its text names.
void DressByText(QWidget& page, std::initializer_list<std::pair<QString, QString>> icons)
{
    // findChildren goes down through every level, so buttons in nested panels are found too; the
    // page itself is not among them.
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!Undressed(*button))
            continue;
        // The whole text must be equal, including its case and any "&" mnemonic. A text that is in
        // no pair leaves the button as it is.
        const auto found = std::find_if(icons.begin(), icons.end(),
                                        [button](const auto& i) { return i.first == button->text(); });
        if (found != icons.end())
            ThemeIcon::Dress(*button, found->second);
    }
}

} // namespace

// Qt tells the main Return key from the keypad's Enter, so both are listed.
QList<QKeySequence> PageActions::DoneKeys() { return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}; }

QList<QKeySequence> PageActions::UndoKeys() { return {QKeySequence::Undo}; }

QList<QKeySequence> PageActions::RedoKeys()
{
    // Spelled out, since Qt's standard redo sequence differs between platforms. The order matters:
    // Redo passes the first one on with the icon.
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

QList<QKeySequence> PageActions::DeleteKeys() { return {QKeySequence(Qt::Key_Delete)}; }

void PageActions::Done(QAbstractButton& button)
{
    // constFirst needs a list that is not empty. Only the first key goes along with the icon,
    // while Bind gets the whole list.
    ThemeIcon::Dress(button, QStringLiteral("dialog-ok"), DoneKeys().constFirst());
    ButtonShortcut::Bind(button, DoneKeys());
}

void PageActions::Cancel(QAbstractButton& button)
{
    // Escape reaches the page as its back request; the tip only names it.
    ThemeIcon::Dress(button, QStringLiteral("dialog-cancel"), QKeySequence(Qt::Key_Escape));
}

void PageActions::Undo(QAbstractButton& button)
{
    ThemeIcon::Dress(button, QStringLiteral("edit-undo"), UndoKeys().constFirst());
    ButtonShortcut::Bind(button, UndoKeys());
}

void PageActions::Redo(QAbstractButton& button)
{
    ThemeIcon::Dress(button, QStringLiteral("edit-redo"), RedoKeys().constFirst());
    ButtonShortcut::Bind(button, RedoKeys());
}

void PageActions::Delete(QAbstractButton& button)
{
    // A text field that has the focus keeps its Delete key: Qt offers the
    // key to the field before any shortcut.
    ThemeIcon::Dress(button, QStringLiteral("edit-delete"), DeleteKeys().constFirst());
    ButtonShortcut::Bind(button, DeleteKeys());
}

void PageActions::DressAnswers(QWidget& popup)
{
    // Several texts may lead to one icon; where two texts read the same in a language, the earlier
    // pair is taken.
    DressByText(popup, {
        {AppResources::gen_ok(), QStringLiteral("dialog-ok")},
        {AppResources::gen_confirm(), QStringLiteral("dialog-ok")},
        // A question's confirming answer: its own word in every language
        // but English.
        {AppResources::gen_confirm_action(), QStringLiteral("dialog-ok")},
        {AppResources::gen_done(), QStringLiteral("dialog-ok")},
        {AppResources::gen_cancel(), QStringLiteral("dialog-cancel")},
        {AppResources::gen_no(), QStringLiteral("dialog-cancel")},
        {AppResources::gen_close(), QStringLiteral("window-close")},
        {AppResources::gen_discard(), QStringLiteral("edit-delete")},
        {AppResources::gen_send(), QStringLiteral("document-send")},
        {AppResources::gen_retry(), QStringLiteral("view-refresh")},
        // The remix question's answers.
        {AppResources::invite_friends_btn_allow(), QStringLiteral("dialog-ok")},
        {AppResources::gen_skip(), QStringLiteral("dialog-cancel")},
    });
}

void PageActions::Dress(QWidget& page)
{
    using Dresser = void (*)(QAbstractButton&);
    // Built anew from the text table on each call. Close and Cancel share one function, which
    // binds no key.
    const std::pair<QString, Dresser> actions[] = {
        {AppResources::gen_done(), &PageActions::Done},   {AppResources::gen_close(), &PageActions::Cancel},
        {AppResources::gen_cancel(), &PageActions::Cancel}, {AppResources::gen_undo(), &PageActions::Undo},
        {AppResources::gen_redo(), &PageActions::Redo},     {AppResources::gen_delete(), &PageActions::Delete},
    };
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!Undressed(*button))
            continue;
        const auto action = std::find_if(std::begin(actions), std::end(actions),
                                          [button](const auto& a) { return a.first == button->text(); });
        // A text outside this table is left to the plain icons below.
        if (action != std::end(actions))
            action->second(*button);
    }
    // The modes and steps that many pages share, without keys of their own.
    DressByText(page, {
        {AppResources::gen_apply(), QStringLiteral("dialog-ok-apply")},
        {AppResources::gen_reset(), QStringLiteral("edit-reset")},
        {AppResources::gen_clear(), QStringLiteral("edit-clear")},
        {AppResources::gen_draw(), QStringLiteral("draw-brush")},
        {AppResources::gen_erase(), QStringLiteral("draw-eraser")},
        {AppResources::gen_brush(), QStringLiteral("draw-brush")},
        {AppResources::gen_move(), QStringLiteral("transform-move")},
        {AppResources::gen_linear(), QStringLiteral("paint-gradient-linear")},
        {AppResources::gen_radial(), QStringLiteral("paint-gradient-radial")},
        {AppResources::invert(), QStringLiteral("edit-select-invert")},
        {AppResources::gen_original(), QStringLiteral("view-preview")},
        {AppResources::gen_before(), QStringLiteral("view-preview")},
        {AppResources::gen_help(), QStringLiteral("help-contents")},
    });
}

} // namespace Quorbel
