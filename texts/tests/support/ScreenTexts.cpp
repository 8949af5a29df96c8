#include "texts/tests/support/ScreenTexts.h"

#include "texts/TextDirection.h"
#include "texts/tests/support/PaintedTexts.h"
#include "texts/TextTableData.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>

namespace Quorbel::Testing {

namespace {

const QRegularExpression Placeholder(QStringLiteral("%(\\d\\$)?[sd]"));

// What a user reads of a text: without the mnemonic's ampersand, the isolates
// around runs, and the spaces at its ends.
QString Readable(QString text)
{
    text = TextDirection::WithoutIsolates(std::move(text));
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.trimmed();
}

// A text without what a control adds beside it: a key's shortcut in brackets
// after a tip ("Close (Esc)") and the counts or numbers before or after it
// ("2 Followers", "Version 3.0").
QString WithoutCountsAndShortcut(QString text)
{
    static const QRegularExpression shortcut(QStringLiteral("\\s*\\(([^()]+)\\)$"));
    if (const QRegularExpressionMatch found = shortcut.match(text); found.hasMatch()) {
        // Written as Qt writes keys, in English or in the language's own words.
        for (const auto format : {QKeySequence::PortableText, QKeySequence::NativeText}) {
            const QKeySequence keys = QKeySequence::fromString(found.captured(1), format);
            if (!keys.isEmpty() && keys.toString(format) == found.captured(1)) {
                text.truncate(found.capturedStart());
                break;
            }
        }
    }
    while (!text.isEmpty() && !text.front().isLetter())
        text.remove(0, 1);
    while (!text.isEmpty() && !text.back().isLetter())
        text.chop(1);
    return text;
}

// A size such as "600 x 400": numbers and the sign between them.
bool IsMeasure(const QString& text)
{
    static const QRegularExpression measure(QStringLiteral("^\\d+\\s*[x×:]\\s*\\d+$"));
    return measure.match(text).hasMatch();
}

bool HasLetters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// A text with placeholders as a pattern that takes anything in their place.
QRegularExpression PatternOf(const QString& text)
{
    QString pattern;
    qsizetype from = 0;
    for (auto match = Placeholder.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        pattern += QRegularExpression::escape(text.mid(from, found.capturedStart() - from)) + QStringLiteral(".+");
        from = found.capturedEnd();
    }
    pattern += QRegularExpression::escape(text.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// A key's shortcut as a menu shows it beside its entry ("Ctrl+Z").
bool IsKeys(const QString& text)
{
    for (const auto format : {QKeySequence::PortableText, QKeySequence::NativeText}) {
        const QKeySequence keys = QKeySequence::fromString(text, format);
        if (!keys.isEmpty() && keys.count() == 1 && keys[0].key() != Qt::Key_unknown && keys.toString(format) == text
            && text.size() > 1 && (text.contains(u'+') || text.startsWith(u'F')))
            return true;
    }
    return false;
}

// Whether the widget is a part of one of Qt's own dialogs or of the menu Qt
// gives a text field.
bool IsQtOwn(const QWidget& widget)
{
    for (const QObject* above = &widget; above; above = above->parent()) {
        const QString type = QString::fromLatin1(above->metaObject()->className());
        if (type == u"QFileDialog" || type == u"QColorDialog" || type == u"QFontDialog"
            || (type == u"QMenu" && above->objectName() == u"qt_edit_menu"))
            return true;
    }
    return false;
}

// Whether a text shortened on the widget was shortened by Qt for want of
// room (a list's plain items, a tab) rather than by the page's own drawing,
// which shortens where it means to.
bool ShortenedByQt(const QWidget& widget)
{
    if (qobject_cast<const QTabBar*>(&widget))
        return true;
    const auto* const view = qobject_cast<const QAbstractItemView*>(widget.parentWidget());
    if (!view || view->viewport() != &widget || view->textElideMode() == Qt::ElideNone || !view->itemDelegate())
        return false;
    const QString delegate = QString::fromLatin1(view->itemDelegate()->metaObject()->className());
    return delegate == u"QStyledItemDelegate" || delegate == u"QItemDelegate";
}

} // namespace

bool ScreenTexts::MadeOf(const QString& text, const QSet<QString>& pieces)
{
    // A piece shortened to its room ("Speech b…", drawn right to left as
    // "…Speech b"), or the initial a picture stands in with.
    static const QRegularExpression dots(QStringLiteral("\\.\\.\\.|\u2026"));
    if (const QRegularExpressionMatch found = dots.match(text); found.hasMatch()) {
        const QString head = text.left(found.capturedStart()).trimmed();
        const QString tail = text.mid(found.capturedEnd()).trimmed();
        const QString rest = (head + tail).trimmed();
        if (rest.size() > 1 && std::any_of(pieces.cbegin(), pieces.cend(), [&](const QString& piece) {
                return piece.size() > rest.size()
                       && (piece.startsWith(rest) || piece.endsWith(rest) || (piece.startsWith(head) && piece.endsWith(tail)));
            }))
            return true;
    }
    if (const QString initial = text.trimmed(); initial.size() == 1 && initial.front().isLetter()
        && std::any_of(pieces.cbegin(), pieces.cend(), [&](const QString& piece) {
               return piece.startsWith(initial, Qt::CaseInsensitive);
           }))
        return true;
    // The longest first, so that a shorter piece does not break up a longer one.
    QStringList longestFirst = pieces.values();
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // As it came, or in capitals as a heading shows it; a piece of a word is
    // none.
    QString left = text;
    for (const QString& piece : longestFirst) {
        if (piece.size() <= 1)
            continue;
        for (const QString& form : {piece, piece.toUpper()}) {
            for (qsizetype at = left.indexOf(form); at >= 0; at = left.indexOf(form, at)) {
                const qsizetype end = at + form.size();
                const bool wordStart = at == 0 || !left.at(at - 1).isLetterOrNumber() || !form.front().isLetterOrNumber();
                const bool wordEnd = end == left.size() || !left.at(end).isLetterOrNumber() || !form.back().isLetterOrNumber();
                if (wordStart && wordEnd)
                    left.replace(at, form.size(), QString(form.size(), u' '));
                else
                    at = end;
            }
        }
    }
    return !HasLetters(left);
}

QSet<QString> ScreenTexts::ReadFixedTexts(const QString& file)
{
    QSet<QString> fixed;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return fixed;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        // "Type | text": fixed only on a widget of that type or inside one.
        // Held as read, and as a button shows it (an ampersand marks its key).
        for (const QString& form : {text, Readable(text)}) {
            if (const qsizetype bar = form.indexOf(QStringLiteral(" | ")); bar > 0)
                fixed.insert(form.left(bar).trimmed() + ScopeMark + form.mid(bar + 3).trimmed());
            else
                fixed.insert(form);
        }
    }
    return fixed;
}

ScreenTexts::ScreenTexts(const QString& language, QSet<QString> fixed, std::function<bool(const QString&)> isContent)
    : m_language(language), m_fixed(std::move(fixed)), m_isContent(std::move(isContent))
{
    const auto keys = TextTableData::Keys();
    const auto english = TextTableData::EnglishTexts();
    std::span<const std::u16string_view> texts;
    for (const TextTableData::Language& translation : TextTableData::Translations())
        if (QString::fromStdU16String(std::u16string(translation.code)) == language)
            texts = translation.texts;
    for (std::size_t i = 0; i < keys.size() && i < texts.size(); ++i) {
        const QString key = QString::fromStdU16String(std::u16string(keys[i]));
        const QString source = QString::fromStdU16String(std::u16string(english[i]));
        const QString translated = QString::fromStdU16String(std::u16string(texts[i]));
        m_translated.insert(Readable(translated));
        m_translatedCores.insert(WithoutCountsAndShortcut(Readable(translated)));
        // A badge or heading may show a text in capitals.
        m_translated.insert(Readable(translated).toUpper());
        if (Readable(translated) != Readable(source)) {
            m_englishKey.insert(Readable(source), key);
            if (Readable(translated).toUpper() != Readable(source).toUpper())
                m_englishKey.insert(Readable(source).toUpper(), key);
        }
        if (Placeholder.match(translated).hasMatch() || Placeholder.match(source).hasMatch())
            m_patterns.append({key, source, translated, PatternOf(Readable(translated))});
    }
}

bool ScreenTexts::IsFixed(const QWidget& widget, std::initializer_list<QString> forms) const
{
    for (const QString& form : forms) {
        if (m_fixed.contains(form))
            return true;
        for (const QObject* place = &widget; place; place = place->parent()) {
            const QString type = QString::fromLatin1(place->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (m_fixed.contains(type + ScopeMark + form))
                return true;
        }
    }
    return false;
}

bool ScreenTexts::IsShortened(const QWidget& widget, const QString& text) const
{
    // A text shortened to its room keeps its start and its end around the dots.
    static const QRegularExpression dots(QStringLiteral("\\.\\.\\.|\u2026"));
    const QRegularExpressionMatch found = dots.match(text);
    if (!found.hasMatch())
        return false;
    // A joiner beside the dots keeps a cut Arabic letter in its joined
    // shape; it is no part of the words.
    QString head = text.left(found.capturedStart());
    QString tail = text.mid(found.capturedEnd());
    if (head.endsWith(u'\u200d'))
        head.chop(1);
    if (tail.startsWith(u'\u200d'))
        tail.remove(0, 1);
    const auto shortens = [&](const QString& whole) {
        return whole.size() > head.size() + tail.size() && whole.startsWith(head) && whole.endsWith(tail);
    };
    if (std::any_of(m_translated.cbegin(), m_translated.cend(), shortens))
        return true;
    for (const QString& fixed : m_fixed) {
        const QString form = fixed.section(ScopeMark, -1);
        if (shortens(form) && (form == fixed || IsFixed(widget, {form})))
            return true;
    }
    return false;
}

void ScreenTexts::Add(const QWidget& widget, const QString& where, const QString& text, const QString& why)
{
    // The control of our own that holds the widget, to say where it is.
    QString holder;
    for (const QObject* above = widget.parent(); above && holder.isEmpty(); above = above->parent())
        if (const QString type = QString::fromLatin1(above->metaObject()->className()); type.contains(QStringLiteral("::")))
            holder = type.section(QStringLiteral("::"), -1);
    const QString finding = QStringLiteral("%1 %2 | %3 %4 in %5 | \"%6\" | %7")
                                .arg(m_language, where, QString::fromLatin1(widget.metaObject()->className()),
                                     widget.objectName(), holder, text, why);
    if (!m_seen.contains(finding)) {
        m_seen.insert(finding);
        m_findings.append(finding);
    }
}

QString ScreenTexts::Judge(const QString& piece, const QWidget& widget) const
{
    // A sign beside a text, such as a chooser's arrow, is no part of it.
    QString core = piece;
    while (!core.isEmpty() && !core.front().isLetterOrNumber())
        core.remove(0, 1);
    while (!core.isEmpty() && !core.back().isLetterOrNumber() && !core.back().isPunct())
        core.chop(1);
    core = core.trimmed();
    const QString bare = WithoutCountsAndShortcut(piece);
    if (!HasLetters(piece) || IsMeasure(piece) || IsKeys(piece) || m_translated.contains(piece) || m_translated.contains(core)
        || m_translatedCores.contains(bare) || IsFixed(widget, {piece, core, bare}) || IsShortened(widget, piece))
        return {};
    // What the service sent is shown as it came, whatever the language.
    if (m_isContent && m_isContent(piece))
        return {};
    for (const QString& form : {piece, core, bare})
        if (const auto english = m_englishKey.constFind(form); english != m_englishKey.cend())
            return QStringLiteral("English text of %1").arg(english.value());
    for (const Entry& entry : m_patterns)
        if (entry.pattern.match(piece).hasMatch())
            return {};
    // Qt's own dialogs and menus speak Qt's words in the language: only
    // an English text the table translates is wrong there.
    if (IsQtOwn(widget))
        return {};
    for (const Entry& entry : m_patterns)
        if (Readable(entry.english) != Readable(entry.translated)
            && PatternOf(Readable(entry.english)).match(piece).hasMatch())
            return QStringLiteral("English text of %1").arg(entry.key);
    return QStringLiteral("in no table");
}

void ScreenTexts::Check(const QString& shown, const QWidget& widget, const QString& where)
{
    const QString text = Readable(shown);
    if (text.isEmpty())
        return;
    m_read[&widget].append(text);
    QString why = Judge(text, widget);
    // Lines put together from several texts are judged one by one.
    if (!why.isEmpty() && text.contains(u'\n')) {
        for (const QString& line : text.split(u'\n'))
            if (const QString lineWhy = Judge(line.trimmed(), widget); !lineWhy.isEmpty())
                Add(widget, where, line.trimmed(), lineWhy);
        return;
    }
    if (!why.isEmpty())
        Add(widget, where, text, why);
}

void ScreenTexts::ReadItems(const QAbstractItemView& view, const QString& where)
{
    // A list's items are painted, not widgets: what a user reads of each item
    // in sight is what it says to a screen reader (its name and description)
    // and its model's display text and tip.
    const QAbstractItemModel* const model = view.model();
    if (!model)
        return;
    const QRect sight = view.viewport()->rect();
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view.rootIndex());
        if (!view.visualRect(index).intersects(sight))
            continue;
        for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
            if (const QVariant value = model->data(index, role); value.typeId() == QMetaType::QString)
                Check(value.toString(), view, where);
    }
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(const_cast<QAbstractItemView*>(&view));
    if (!list)
        return;
    for (int i = 0; i < std::min(list->childCount(), 400); ++i) {
        QAccessibleInterface* const item = list->child(i);
        if (!item || item->state().invisible || item->state().offscreen)
            continue;
        Check(item->text(QAccessible::Name), view, where);
        Check(item->text(QAccessible::Description), view, where);
    }
}

void ScreenTexts::Read(const QWidget& root, const QString& where)
{
    if (!m_places.contains(where))
        m_places.append(where);
    // Widgets come and go between pages: what was read of one is forgotten.
    m_read.clear();
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        // Menus are read whole, shown or not: their items are a click away.
        if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator() && action->isVisible())
                    Check(action->text().section(u'\t', 0, 0), *menu, where); // without the key after a tab
            continue;
        }
        if (!widget->isVisible())
            continue;
        if (widget->isWindow())
            Check(widget->windowTitle(), *widget, where);
        Check(widget->toolTip(), *widget, where);
        ReadAccessible(*widget, where);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const bool rich = label->textFormat() == Qt::RichText
                              || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            Check(rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text(), *label, where);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            Check(button->text(), *button, where);
        } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            Check(field->placeholderText(), *field, where);
        } else if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
            Check(edit->placeholderText(), *edit, where);
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
            Check(plain->placeholderText(), *plain, where);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                Check(combo->itemText(i), *combo, where);
        } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                Check(list->item(i)->text(), *list, where);
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                Check(tabs->tabText(i), *tabs, where);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            ReadItems(*view, where);
        }
    }
    if (root.isVisible())
        ReadPainted(const_cast<QWidget&>(root), where);
}

void ScreenTexts::ReadAccessible(const QWidget& widget, const QString& where)
{
    // What a screen reader says of the widget: its name, and its
    // description but where that is the widget's type's name: a page or a
    // popup carries it there for a walk to know where it is.
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
    if (!accessible)
        return;
    Check(accessible->text(QAccessible::Name), widget, where);
    const QString type = QString::fromLatin1(widget.metaObject()->className()).section(QStringLiteral("::"), -1);
    if (const QString description = accessible->text(QAccessible::Description); description != type)
        Check(description, widget, where);
}

bool ScreenTexts::WasRead(const QWidget& widget, const QString& text) const
{
    for (const QObject* place = &widget; place; place = place->parent()) {
        const auto read = m_read.constFind(static_cast<const QWidget*>(place));
        if (read == m_read.cend())
            continue;
        for (const QString& whole : *read)
            if (whole.contains(text))
                return true;
        if (place->isWidgetType() && static_cast<const QWidget*>(place)->isWindow())
            break;
    }
    return false;
}

void ScreenTexts::ReadPainted(QWidget& window, const QString& where)
{
    const QList<PaintedText> painted = PaintedTexts::Of(window);
    // One drawText call gives a text item per run of one script and
    // direction: the items of a line that touch one another are one text.
    struct Line {
        const QWidget* widget;
        QList<PaintedText> items;
        QRectF drawn;
    };
    QList<Line> lines;
    for (const PaintedText& item : painted) {
        if (!lines.isEmpty()) {
            Line& last = lines.back();
            const PaintedText& before = last.items.back();
            const qreal gap = item.drawn.height() / 2;
            if (last.widget == item.widget && qAbs(before.baseline - item.baseline) < 1
                && item.drawn.left() <= last.drawn.right() + gap && item.drawn.right() >= last.drawn.left() - gap) {
                last.items.append(item);
                last.drawn = last.drawn.united(item.drawn);
                continue;
            }
        }
        lines.append({item.widget, {item}, item.drawn});
    }
    // A paragraph drawn in several lines (a caption wrapped to its room): its
    // lines one below another on the same widget, joined with a blank or
    // nothing where it broke.
    const auto textOf = [&](qsizetype i) {
        QString text;
        for (const PaintedText& item : lines[i].items)
            text += item.text;
        return Readable(text);
    };
    const auto below = [&](qsizetype upper) -> qsizetype {
        qsizetype best = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qreal step = lines[i].items.front().baseline - lines[upper].items.front().baseline;
            if (lines[i].widget == lines[upper].widget && step > 0 && step <= 2 * lines[upper].drawn.height()
                && lines[i].drawn.left() < lines[upper].drawn.right() && lines[i].drawn.right() > lines[upper].drawn.left()
                && (best < 0 || step < lines[best].items.front().baseline - lines[upper].items.front().baseline
                    || (step == lines[best].items.front().baseline - lines[upper].items.front().baseline
                        && qAbs(lines[i].drawn.left() - lines[upper].drawn.left())
                               < qAbs(lines[best].drawn.left() - lines[upper].drawn.left()))))
                best = i; // the nearest below, and of two on one line the one under its start
        }
        return best;
    };
    const auto paragraphReads = [&](qsizetype at) {
        // The paragraph's first line: none lies just above it. Of two lines
        // that each have this one next below (a time drawn at the far end of
        // a name's line, over a long line of the text), the nearer above is
        // the paragraph's.
        qsizetype first = at;
        for (bool moved = true; moved;) {
            moved = false;
            qsizetype above = -1;
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (i != first && below(i) == first
                    && (above < 0 || lines[i].items.front().baseline > lines[above].items.front().baseline))
                    above = i;
            if (above >= 0) {
                first = above;
                moved = true;
            }
        }
        QList<qsizetype> paragraph{first};
        for (qsizetype next = below(first); next >= 0 && paragraph.size() < 20; next = below(next))
            paragraph << next;
        const qsizetype place = paragraph.indexOf(at);
        // The lines around it that read together (a caption under a name).
        for (qsizetype start = std::max<qsizetype>(0, place - 3); start <= place; ++start)
            for (qsizetype end = place; end < std::min(paragraph.size(), start + 4); ++end) {
                if (end == start)
                    continue;
                // Each break with a blank or within a word.
                const qsizetype breaks = end - start;
                for (int joints = 0; joints < (1 << breaks); ++joints) {
                    QString text = textOf(paragraph[start]);
                    for (qsizetype i = start + 1; i <= end; ++i)
                        text += ((joints >> (i - start - 1)) & 1 ? QStringLiteral(" ") : QString()) + textOf(paragraph[i]);
                    if (Judge(text, *lines[at].widget).isEmpty())
                        return true;
                }
            }
        return false;
    };
    for (qsizetype at = 0; at < lines.size(); ++at) {
        Line& line = lines[at];
        const QWidget& widget = *line.widget;
        // In reading order: from the left, or from the right in a line of
        // right-to-left letters.
        QString joined;
        for (const PaintedText& item : line.items)
            joined += item.text;
        const bool rightToLeft = std::any_of(joined.cbegin(), joined.cend(), [](QChar c) {
            return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        });
        std::stable_sort(line.items.begin(), line.items.end(), [rightToLeft](const PaintedText& a, const PaintedText& b) {
            return rightToLeft ? a.drawn.left() > b.drawn.left() : a.drawn.left() < b.drawn.left();
        });
        joined.clear();
        for (const PaintedText& item : line.items)
            joined += item.text;
        const QString text = Readable(joined);
        if (text.isEmpty())
            continue;
        // What no property of the widget says is judged as the rest: the
        // line whole, or else as runs drawn one after another (a name in
        // bold, a sentence, a time) each of which reads.
        const bool read = WasRead(widget, text);
        if (!read) {
            const qsizetype count = line.items.size();
            QList<bool> readsUpTo(count + 1, false);
            readsUpTo[0] = true;
            for (qsizetype end = 1; end <= count; ++end)
                for (qsizetype start = 0; start < end && !readsUpTo[end]; ++start) {
                    if (!readsUpTo[start])
                        continue;
                    QString run;
                    for (qsizetype i = start; i < end; ++i)
                        run += line.items[i].text;
                    readsUpTo[end] = Judge(Readable(run), widget).isEmpty();
                }
            if (!readsUpTo[count] && !paragraphReads(at))
                Check(joined, widget, where);
        }
        for (const PaintedText& item : IsQtOwn(widget) ? QList<PaintedText>() : line.items) {
            // A list's viewport lends its items no room of their own unless
            // its delegate clips them: a row scrolled half out is no finding.
            if (!item.clipped && qobject_cast<const QAbstractScrollArea*>(widget.parentWidget())
                && static_cast<const QAbstractScrollArea*>(widget.parentWidget())->viewport() == &widget)
                continue;
            QRectF room = item.room;
            if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !item.clipped)
                room = label->contentsRect();
            if (item.drawn.left() < room.left() - 1 || item.drawn.right() > room.right() + 1) {
                Add(widget, where, text,
                    QStringLiteral("drawn %1 px wide in %2 px").arg(qRound(item.drawn.width())).arg(qRound(room.width())));
                break;
            }
        }
        if (text.contains(u'\u2026') && !read && !IsQtOwn(widget) && ShortenedByQt(widget) && IsShortened(widget, text)
            && !(m_isContent && m_isContent(text)))
            Add(widget, where, text, QStringLiteral("shortened where the page asked for no shortening"));
    }
}

} // namespace Quorbel::Testing
