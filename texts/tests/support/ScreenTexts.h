#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QWidget;

namespace Quorbel::Testing {

// Reads every text a user sees in a window (labels, buttons, fields' texts and
// placeholders, tool tips, window titles, menus' and lists' items, what
// the items of a list in sight say to a screen reader) in one
// language of the text table, and says what is wrong with each:
// - the English text of a table entry whose translation in this language differs;
// - a text in no table entry, neither one of the fixed texts that stay as they
//   are by design, nor content from the service;
// - a text drawn wider than the room it was given, or shortened where the
//   page asked for no shortening.
// What is painted (by delegates, styles, drawText) is read too: the window is
// rendered through a paint device that keeps every text it draws.
// Numbers, punctuation and symbols are no text here; a table entry with
// placeholders matches a text with anything in their place.
class ScreenTexts {
public:
    // The fixed texts: one a line, '#' begins a comment line; "Type | text"
    // is fixed only on a widget of that class (without its namespace) or
    // inside one.
    static QSet<QString> ReadFixedTexts(const QString& file);

    // Whether a text is made of these pieces (what a service sent, what the
    // user typed: names, tags, titles), each whole and as it came or in
    // capitals, and of numbers and signs.
    static bool MadeOf(const QString& text, const QSet<QString>& pieces);

    ScreenTexts(const QString& language, QSet<QString> fixed, std::function<bool(const QString&)> isContent);

    // Reads the visible widgets below root (root included), each page's place
    // named by where.
    void Read(const QWidget& root, const QString& where);

    // "language where | Class objectName | "text" | why", each finding once.
    const QStringList& Findings() const { return m_findings; }
    // The places read, in the order first read.
    const QStringList& Places() const { return m_places; }

private:
    struct Entry {
        QString key;
        QString english;
        QString translated;
        QRegularExpression pattern; // for texts with placeholders
    };
    void Check(const QString& shown, const QWidget& widget, const QString& where);
    // Why a readable text on the widget is wrong; empty when it reads.
    QString Judge(const QString& piece, const QWidget& widget) const;
    void Add(const QWidget& widget, const QString& where, const QString& text, const QString& why);
    void ReadAccessible(const QWidget& widget, const QString& where);
    // What the window's painting drew: judged where no property of its widget
    // holds it, and measured against the room it was drawn in.
    void ReadPainted(QWidget& window, const QString& where);
    bool WasRead(const QWidget& widget, const QString& text) const;
    bool IsFixed(const QWidget& widget, std::initializer_list<QString> forms) const;
    bool IsShortened(const QWidget& widget, const QString& text) const;
    static constexpr QChar ScopeMark = u'\x1f';
    void ReadItems(const QAbstractItemView& view, const QString& where);

    QString m_language;
    QSet<QString> m_fixed;
    std::function<bool(const QString&)> m_isContent;
    QSet<QString> m_translated;   // every text of this language
    QSet<QString> m_translatedCores; // the same without counts and shortcuts
    QHash<QString, QString> m_englishKey; // English text -> key, where the translation differs
    QList<Entry> m_patterns;
    QStringList m_findings;
    QStringList m_places;
    QSet<QString> m_seen;
    QHash<const QWidget*, QStringList> m_read; // the texts read from each widget's properties
};

} // namespace Quorbel::Testing
