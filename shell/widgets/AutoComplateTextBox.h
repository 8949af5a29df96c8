#pragma once

#include <QLineEdit>
#include <QStringList>

class QMenu;

namespace Quorbel {

// A text box that offers words of its dictionary after a trigger character
// ("@" unless set otherwise): typing "@pa" offers the words that start with
// "pa"; choosing one puts it in place of what was typed after the trigger.
class AutoComplateTextBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit AutoComplateTextBox(QWidget* parent = nullptr);

    // Sorted, each word once.
    const QStringList& Dictionary() const { return _dictionary; }
    void SetDictionary(const QStringList& words);
    static QStringList GetSortedDictionaryFromString(const QString& autoCompleteDictionary);

    const QString& MenuTrigger() const { return menuTrigger; }
    // More than one character fails with std::invalid_argument; a new value
    // is announced as "MenuTrigger".
    void SetMenuTrigger(const QString& trigger);

    static constexpr int MaxSuggestions = 6;

    // The words offered for the text with the caret at position: none unless
    // the caret is in a word that starts at a trigger; those that start with
    // what follows the trigger, letter case counting, at most MaxSuggestions.
    QStringList Suggestions(const QString& text, int position) const;
    bool IsTriggered() const { return isTriggered; }
    QMenu* SuggestionMenu() const { return popupMenu; }
    void ChooseSuggestion(const QString& word);

signals:
    void PropertyChanged(const QString& propertyName);

private:
    void CheckIfTriggered();
    int TriggerBefore(const QString& text, int position) const;

    QStringList _dictionary;
    QMenu* popupMenu;
    QString menuTrigger = QStringLiteral("@");
    bool isTriggered = false;
    int triggerDistance = 1;
    int triggerLocation = -1;
};

} // namespace Quorbel
