#include "shell/controls/PageActions.h"

#include "shell/controls/ButtonShortcut.h"
#include "shell/controls/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Quorbel {

QList<QKeySequence> PageActions::DoneKeys() { return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}; }

QList<QKeySequence> PageActions::UndoKeys() { return {QKeySequence::Undo}; }

QList<QKeySequence> PageActions::RedoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void PageActions::Done(QAbstractButton& button)
{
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

void PageActions::Dress(QWidget& page)
{
    using Dresser = void (*)(QAbstractButton&);
    const std::pair<QString, Dresser> actions[] = {
        {AppResources::gen_done(), &PageActions::Done},   {AppResources::gen_close(), &PageActions::Cancel},
        {AppResources::gen_cancel(), &PageActions::Cancel}, {AppResources::gen_undo(), &PageActions::Undo},
        {AppResources::gen_redo(), &PageActions::Redo},
    };
    // The modes and steps that many pages share, without keys of their own.
    const std::pair<QString, QString> modes[] = {
        {AppResources::gen_apply(), QStringLiteral("dialog-ok-apply")},
        {AppResources::gen_reset(), QStringLiteral("edit-reset")},
        {AppResources::gen_draw(), QStringLiteral("draw-brush")},
        {AppResources::gen_erase(), QStringLiteral("draw-eraser")},
        {AppResources::gen_brush(), QStringLiteral("draw-brush")},
        {AppResources::gen_move(), QStringLiteral("transform-move")},
        {AppResources::invert(), QStringLiteral("edit-select-invert")},
        {AppResources::gen_original(), QStringLiteral("view-preview")},
        {AppResources::gen_before(), QStringLiteral("view-preview")},
        {AppResources::gen_delete(), QStringLiteral("edit-delete")},
        {AppResources::gen_help(), QStringLiteral("help-contents")},
    };
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (button->property(ThemeIcon::DressedProperty).toBool() || !button->icon().isNull()
            || button->text().isEmpty())
            continue;
        const auto action = std::find_if(std::begin(actions), std::end(actions),
                                          [button](const auto& a) { return a.first == button->text(); });
        if (action != std::end(actions)) {
            action->second(*button);
            continue;
        }
        const auto mode = std::find_if(std::begin(modes), std::end(modes),
                                       [button](const auto& m) { return m.first == button->text(); });
        if (mode != std::end(modes))
            ThemeIcon::Dress(*button, mode->second);
    }
}

} // namespace Quorbel
