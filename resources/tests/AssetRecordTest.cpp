// The record of where the packaged files come from (assets/SOURCES.md) covers
// every file git tracks under assets/, and lists nothing that is not there.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

struct RecordRow {
    QString line;
    QList<QRegularExpression> patterns;
};

// "*" is any part of one name, "**" any run of folders and names.
QRegularExpression FromPattern(const QString& pattern)
{
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.mid(i, 2) == u"**") {
            expression += QStringLiteral(".*");
            ++i;
        } else if (pattern[i] == u'*') {
            expression += QStringLiteral("[^/]*");
        } else {
            expression += QRegularExpression::escape(pattern.mid(i, 1));
        }
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

// The rows of the table: the first cell names files by one or more patterns
// in backticks; a pattern without a folder lies in the folder of the row's
// first one.
QList<RecordRow> ReadRecord(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<RecordRow> rows;
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(QStringLiteral("| `")))
            continue;
        const QString cell = line.section(u'|', 1, 1);
        RecordRow row{line, {}};
        QString folder;
        for (auto match = quoted.globalMatch(cell); match.hasNext();) {
            QString pattern = match.next().captured(1);
            if (row.patterns.isEmpty())
                folder = pattern.contains(u'/') ? pattern.section(u'/', 0, -2) + u'/' : QString();
            else if (!pattern.contains(u'/'))
                pattern.prepend(folder);
            row.patterns << FromPattern(pattern);
        }
        rows << row;
    }
    return rows;
}

TEST(AssetRecord, EveryTrackedAssetHasItsRowAndEveryRowItsFiles)
{
    const QString assets = QStringLiteral(QUORBEL_SOURCE_ASSETS);
    QProcess git;
    git.setWorkingDirectory(assets);
    git.start(QStringLiteral("git"), {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral(".")});
    if (!git.waitForFinished(60000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        GTEST_SKIP() << "assets/ is not in a git checkout here: " << git.readAllStandardError().toStdString();
    QStringList tracked;
    for (const QByteArray& name : git.readAllStandardOutput().split('\0')) {
        if (!name.isEmpty())
            tracked << QString::fromUtf8(name);
    }
    ASSERT_GT(tracked.size(), 200);

    const QList<RecordRow> rows = ReadRecord(QDir(assets).filePath(QStringLiteral("SOURCES.md")));
    ASSERT_FALSE(rows.isEmpty()) << "assets/SOURCES.md has no rows";
    QList<int> uses(rows.size(), 0);
    for (const QString& file : tracked) {
        bool listed = false;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            for (const QRegularExpression& pattern : rows[r].patterns) {
                if (pattern.match(file).hasMatch()) {
                    listed = true;
                    ++uses[r];
                }
            }
        }
        EXPECT_TRUE(listed) << "assets/" << file.toStdString() << " has no row in assets/SOURCES.md";
    }
    for (qsizetype r = 0; r < rows.size(); ++r)
        EXPECT_GT(uses[r], 0) << "a row names no tracked file: " << rows[r].line.toStdString();
}

} // namespace
} // namespace Quorbel::Resources
