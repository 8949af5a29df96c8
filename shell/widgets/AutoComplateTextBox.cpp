/*
 * Offers dictionary words in a popup menu while the user types after a trigger character. Each
 * edit by the user runs CheckIfTriggered, which looks back from the caret for the trigger, notes
 * where it stands and how far the caret is from it, and fills the menu. ChooseSuggestion relies on
 * those noted positions to replace what was typed.
 */
#include "shell/widgets/AutoComplateTextBox.h"

#include <QMenu>
#include <QRegularExpression>

#include <stdexcept>

namespace Quorbel {

AutoComplateTextBox::AutoComplateTextBox(QWidget* parent) : QLineEdit(parent), popupMenu(new QMenu(this))
{
    // textEdited comes only from the user's edits, not from setText, so putting in a chosen word
    // does not open the menu again.
    connect(this, &QLineEdit::textEdited, this, &AutoComplateTextBox::CheckIfTriggered);
}

QStringList AutoComplateTextBox::GetSortedDictionaryFromString(const QString& autoCompleteDictionary)
{
    // Splitting at each comma and space leaves empty parts, as in "b, a", which are skipped: "b,
    // a,b" gives "a" and "b".
    QStringList words = autoCompleteDictionary.split(QRegularExpression(QStringLiteral("[, ]")), Qt::SkipEmptyParts);
    words.sort();
    words.removeDuplicates();
    return words;
}

void AutoComplateTextBox::SetDictionary(const QStringList& words)
{
    QStringList sorted = words;
    sorted.sort();
    sorted.removeDuplicates();
    // Compared after sorting, so the same words in another order or with repeats are not announced
    // as a change.
    if (sorted == _dictionary)
        return;
    _dictionary = sorted;
    emit PropertyChanged(QStringLiteral("Dictionary"));
}

void AutoComplateTextBox::SetMenuTrigger(const QString& trigger)
{
    // Checked before anything changes, so a refused value leaves the old trigger in place. An
    // empty one is allowed and turns the suggestions off.
    if (trigger.size() > 1)
        throw std::invalid_argument("MenuTrigger string must not be more than 1 character");
    if (trigger == menuTrigger)
        return;
    menuTrigger = trigger;
    emit PropertyChanged(QStringLiteral("MenuTrigger"));
}

// Returns the index of the nearest trigger before the caret, or -1 when a space or the start of
// the text comes first. In "hi @pa" with the caret at 6 it returns 3; letters before the trigger
// do not matter.
int AutoComplateTextBox::TriggerBefore(const QString& text, int position) const
{
    if (menuTrigger.isEmpty())
        return -1;
    // Walk back over the word the caret is in; it must start at a trigger.
    for (int i = qMin(position, static_cast<int>(text.size())) - 1; i >= 0; --i) {
        if (text.at(i) == menuTrigger.at(0))
            return i;
        if (text.at(i).isSpace())
            return -1;
    }
    return -1;
}

QStringList AutoComplateTextBox::Suggestions(const QString& text, int position) const
{
    const int trigger = TriggerBefore(text, position);
    if (trigger < 0)
        return {};
    // Empty right after the trigger, so the first words of the dictionary are offered.
    const QString typed = text.mid(trigger + 1, position - trigger - 1);
    // The first few in the dictionary's order: a menu under the caret has no
    // room for more.
    QStringList matches;
    for (const QString& word : _dictionary) {
        if (matches.size() == MaxSuggestions)
            break;
        if (word.startsWith(typed, Qt::CaseSensitive))
            matches << word;
    }
    return matches;
}

void AutoComplateTextBox::CheckIfTriggered()
{
    const int position = cursorPosition();
    triggerLocation = TriggerBefore(text(), position);
    isTriggered = triggerLocation >= 0;
    // Counts the trigger itself: in "hi @pa" with the caret at 6 it is 6 - 3 = 3, one more than
    // the letters typed.
    triggerDistance = isTriggered ? position - triggerLocation : 1;
    const QStringList matches = isTriggered ? Suggestions(text(), position) : QStringList();
    popupMenu->clear();
    if (matches.isEmpty()) {
        popupMenu->hide();
        return;
    }
    for (const QString& word : matches)
        popupMenu->addAction(word, this, [this, word] { ChooseSuggestion(word); });
    popupMenu->popup(mapToGlobal(cursorRect().bottomLeft()));
    // The menu must not take the keys the user goes on typing.
    setFocus();
}

void AutoComplateTextBox::ChooseSuggestion(const QString& word)
{
    if (!isTriggered)
        return;
    QString value = text();
    // For "hi @pa" and "paint" this replaces 2 characters from index 4, giving "hi @paint " with
    // the caret at 3 + 1 + 5 + 1 = 10, after the added space.
    value.replace(triggerLocation + 1, triggerDistance - 1, word + u' ');
    setText(value);
    setCursorPosition(triggerLocation + 1 + static_cast<int>(word.size()) + 1);
    isTriggered = false;
    popupMenu->hide();
}

} // namespace Quorbel
