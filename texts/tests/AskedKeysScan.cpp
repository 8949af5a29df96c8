#include "texts/tests/AskedKeysScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>

namespace Quorbel::Testing {

namespace {

// Folders that hold no program text a user sees: build trees, tests and
// tool programs anywhere, the engines (plain C++), the platform layer (the
// bottom layer, which may not use the text table) and version control.
bool SkippedFolder(const QString& relative)
{
    const QStringList parts = relative.split(u'/');
    for (const QString& part : parts) {
        if (part.startsWith(u"build") || part == u"tests" || part == u"tools" || part == u"bench" ||
            part.startsWith(u'.'))
            return true;
    }
    const QString top = parts.value(0);
    return top == u"platform" || top == u"effects-engine" || top == u"cutout-engine";
}

int LineAt(const QString& text, qsizetype position) { return int(text.left(position).count(u'\n')) + 1; }

// The wrappers a literal may stand in: QStringLiteral("…"), tr("…") and the like.
const QString Wrap = QStringLiteral(R"re((?:QStringLiteral\(|QString::fromLatin1\(|QString::fromUtf8\(|QLatin1String\(|QString\(|tr\(|u8|u)?\s*)re");
const QString Literal = QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
const QString KeyLiteral = QStringLiteral(R"re("([A-Za-z][A-Za-z0-9_]*)")re");

QString NamesPattern(const QSet<QString>& names)
{
    QStringList escaped;
    for (const QString& name : names)
        escaped << QRegularExpression::escape(name);
    // Longer names first, so that a qualified name wins over its last part.
    std::sort(escaped.begin(), escaped.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return escaped.join(u'|');
}

// What reaches for a text by key in each file: the global lookups and the
// file's own helpers.
class KeyTakers {
public:
    explicit KeyTakers(const std::vector<SourceFile>& files)
        : m_files(files), m_local(files.size())
    {
        m_global = {QStringLiteral("LocalizedText"), QStringLiteral("GetString")};
        Discover();
    }

    QString PatternFor(std::size_t file) const { return NamesPattern(m_global | m_local[file]); }

private:
    // A function or lambda that passes its const char* parameter on to a
    // text lookup is one itself; repeat until no new one turns up, since
    // helpers call helpers.
    void Discover()
    {
        static const QRegularExpression definition(
            QStringLiteral(R"re((?:(\w+)::)?(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(\s*const\s+char\s*\*\s*(?:const\s+)?(\w+)\s*[,)])re"));
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < m_files.size(); ++i) {
                const QString& text = m_files[i].text;
                const QString takers = PatternFor(i);
                for (auto it = definition.globalMatch(text); it.hasNext();) {
                    const auto match = it.next();
                    const QString owner = match.captured(1);
                    const QString name = match.captured(2);
                    const QString parameter = match.captured(3);
                    const QRegularExpression forwards(
                        QStringLiteral(R"re((?<![\w:.>])(?:\w+::)*(?:%1)\(\s*%2%3\s*\)?\s*[,)])re")
                            .arg(takers, Wrap, QRegularExpression::escape(parameter)));
                    if (!forwards.match(text.mid(match.capturedEnd(), 600)).hasMatch())
                        continue;
                    grew |= Add(i, name);
                    if (!owner.isEmpty())
                        grew |= AddMember(i, owner, name);
                }
            }
        }
    }

    bool Add(std::size_t file, const QString& name)
    {
        if (m_global.contains(name) || m_local[file].contains(name))
            return false;
        m_local[file].insert(name);
        return true;
    }

    // A member helper: callable by its qualified name anywhere, and by its
    // own name in the files that include its class's header.
    bool AddMember(std::size_t file, const QString& owner, const QString& name)
    {
        bool grew = false;
        const QString qualified = owner + QStringLiteral("::") + name;
        if (!m_global.contains(qualified)) {
            m_global.insert(qualified);
            grew = true;
        }
        const QRegularExpression includes(
            QStringLiteral(R"re(#include\s+"(?:[^"]*/)?%1\.h")re").arg(QRegularExpression::escape(owner)));
        for (std::size_t i = 0; i < m_files.size(); ++i) {
            if (i == file || includes.match(m_files[i].text).hasMatch())
                grew |= Add(i, name);
        }
        return grew;
    }

    const std::vector<SourceFile>& m_files;
    QSet<QString> m_global;
    std::vector<QSet<QString>> m_local;
};

bool UsesTextTable(const QString& text)
{
    static const QRegularExpression uses(QStringLiteral(R"re(GetString|LocalizedText|"texts/AppResources\.h")re"));
    return uses.match(text).hasMatch();
}

// An English text as the code gives it beside its key: a capital and words,
// or a placeholder first.
bool LooksLikeEnglish(const QString& text)
{
    static const QRegularExpression word(QStringLiteral(R"re(^[A-Z][a-z]+$)re"));
    if (text.isEmpty() || !(text.front().isUpper() || text.front() == u'%'))
        return false;
    return text.contains(u' ') || word.match(text).hasMatch();
}

} // namespace

std::vector<SourceFile> ReadProgramSources(const QString& root)
{
    std::vector<SourceFile> files;
    const QDir base(root);
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        if (SkippedFolder(QFileInfo(relative).path()))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.push_back({relative, WithoutComments(QString::fromUtf8(file.readAll()))});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

QString WithoutComments(const QString& text)
{
    QString out = text;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'R' && i + 1 < n && text[i + 1] == u'"' && (i == 0 || !text[i - 1].isLetterOrNumber())) {
            // A raw string: R"delimiter( … )delimiter".
            const qsizetype open = text.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString close = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = text.indexOf(close, open);
            i = end < 0 ? n : end + close.size() - 1;
        } else if (c == u'"' || c == u'\'') {
            for (++i; i < n && text[i] != c && text[i] != u'\n'; ++i) {
                if (text[i] == u'\\')
                    ++i;
            }
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            for (; i < n && text[i] != u'\n'; ++i)
                out[i] = u' ';
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            for (; i < n && !(text[i] == u'*' && i + 1 < n && text[i + 1] == u'/'); ++i) {
                if (text[i] != u'\n')
                    out[i] = u' ';
            }
            if (i + 1 < n) {
                out[i] = u' ';
                out[++i] = u' ';
            }
        }
    }
    return out;
}

std::vector<SourceFinding> KeysAskedFor(const std::vector<SourceFile>& files)
{
    const KeyTakers takers(files);
    static const QRegularExpression pair(
        QStringLiteral(R"re("([a-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)+)"\s*,\s*(?:u8)?)re") + Literal);
    static const QRegularExpression constant(QStringLiteral(
        R"re(const\s+char\s*\*\s*(?:const\s+)?(\w+)\s*(?:\[\s*\w*\s*\])?\s*=\s*(\{[^}]*\}|"[^"\n]*"))re"));
    static const QRegularExpression keyLiteral(KeyLiteral);

    std::map<std::pair<QString, int>, QSet<QString>> seen;
    std::vector<SourceFinding> found;
    const auto add = [&](const SourceFile& file, qsizetype position, const QString& key) {
        const int line = LineAt(file.text, position);
        if (!seen[{file.path, line}].contains(key)) {
            seen[{file.path, line}].insert(key);
            found.push_back({file.path, line, key});
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const SourceFile& file = files[i];
        const QString names = takers.PatternFor(i);
        const QRegularExpression call(QStringLiteral(R"re((?<![\w:.>])(?:\w+::)*(?:%1)\(\s*%2)re").arg(names, Wrap) + KeyLiteral);
        for (auto it = call.globalMatch(file.text); it.hasNext();) {
            const auto match = it.next();
            add(file, match.capturedStart(1), match.captured(1));
        }
        for (auto it = constant.globalMatch(file.text); it.hasNext();) {
            const auto match = it.next();
            const QRegularExpression passed(
                QStringLiteral(R"re((?<![\w:.>])(?:\w+::)*(?:%1)\(\s*%2%3\b)re").arg(names, Wrap, match.captured(1)));
            if (!passed.match(file.text).hasMatch())
                continue;
            for (auto keys = keyLiteral.globalMatch(match.captured(2)); keys.hasNext();) {
                const auto key = keys.next();
                add(file, match.capturedStart(2) + key.capturedStart(1), key.captured(1));
            }
        }
        if (!UsesTextTable(file.text))
            continue;
        for (auto it = pair.globalMatch(file.text); it.hasNext();) {
            const auto match = it.next();
            if (LooksLikeEnglish(match.captured(2)))
                add(file, match.capturedStart(1), match.captured(1));
        }
    }
    return found;
}

} // namespace Quorbel::Testing
