/*
 * Pins the texts that DebugHelper builds for values, exceptions, times and log lines, down to
 * their tabs and "\r\n" breaks. Most tests compare returned strings, while the log test installs
 * Capture as Qt's message handler and reads what it stored in captured. The handler and the filter
 * rules are process-wide, so that test resets them before its ASSERT, which could leave the
 * function early.
 */
#include "core/diagnostics/DebugHelper.h"

#include <QLoggingCategory>
#include <QMap>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Quorbel;

namespace {

QStringList captured;

// Keeps only the messages of one category, so other Qt output cannot shift the indexes in
// captured. Wrapping the category in a QByteArray makes == compare the characters, not the
// pointers.
void Capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "quorbel.debug")
        captured.append(message);
}

} // namespace

TEST(DebugHelper, DescriptionsOfValues)
{
    const QString type = QStringLiteral("Type : ");
    EXPECT_EQ(DebugHelper::DebugDesc(nullptr), "null");
    EXPECT_EQ(DebugHelper::DebugDesc(static_cast<const int*>(nullptr), true), "null");
    EXPECT_EQ(DebugHelper::DebugDesc(QVariantMap()), "{empty}");
    // Only the start and the end are compared, because the spelling of the map's remaining
    // template arguments depends on the standard library.
    const QString emptyMap = DebugHelper::DebugDesc(std::map<int, int>(), true);
    EXPECT_TRUE(emptyMap.startsWith(type + "std::map<int, int") && emptyMap.endsWith(">\r\n{empty}"));
    EXPECT_EQ(DebugHelper::DebugDesc(QList<int>()), "[empty]");
    // Each item has a tab before it and a comma and line break after it, the last one included.
    EXPECT_EQ(DebugHelper::DebugDesc(std::vector<int>{1, 2}), "{\t1,\r\n\t2,\r\n}\r\n");
    EXPECT_EQ(DebugHelper::DebugDesc(QMap<QString, double>{{"a", 1.5}, {"b", -2}}), "[\t\r\n\ta : 1.5\r\n\tb : -2\r\n]\r\n");
    EXPECT_EQ(DebugHelper::DebugDesc(QString("text"), true), type + "QString\r\ntext");
    EXPECT_EQ(DebugHelper::DebugDesc(true), "True");
    EXPECT_EQ(DebugHelper::DebugDesc(0.1), "0.1");
}

TEST(DebugHelper, DescriptionOfExceptionsWithInnerOnes)
{
    const QString plain = DebugHelper::DebugDesc(std::runtime_error("disk full"));
    EXPECT_TRUE(plain.startsWith("Message = disk full\r\n"));
    EXPECT_TRUE(plain.contains("\r\nInnerException =\tnull\r\n"));
    EXPECT_TRUE(plain.contains("\r\nStackTrace = "));

    std::exception_ptr outer;
    try {
        try {
            throw std::out_of_range("index 7");
        } catch (...) {
            // The new exception carries the out_of_range being handled here. Its thrown type is
            // one the library derives from runtime_error and std::nested_exception, so the check
            // on the outer type below stops at "Type : ".
            std::throw_with_nested(std::runtime_error("load failed"));
        }
    } catch (...) {
        outer = std::current_exception();
    }
    const QString nested = DebugHelper::DebugDesc(outer, true);
    EXPECT_TRUE(nested.startsWith("Type : ")) << nested.toStdString();
    EXPECT_TRUE(nested.contains("\r\nMessage = load failed\r\n"));
    // The inner exception is described in the same form as the outer one, with its own type line.
    EXPECT_TRUE(nested.contains("InnerException =\tType : std::out_of_range\r\nMessage = index 7\r\n"));
    EXPECT_EQ(DebugHelper::DebugDesc(std::exception_ptr()), "null");

    // The exception's description, type line included, follows the Handled line; without an
    // exception the text "null" takes its place.
    const NavigationFailedEventArgs failed{true, outer, "EditorPage"};
    const QString navigation = DebugHelper::DebugDesc(failed);
    EXPECT_TRUE(navigation.startsWith("Handled = True\r\nType : ")) << navigation.toStdString();
    EXPECT_TRUE(navigation.contains("\r\nMessage = load failed\r\n"));
    EXPECT_TRUE(DebugHelper::DebugDesc(NavigationFailedEventArgs{}).startsWith("Handled = False\r\nnull"));
}

TEST(DebugHelper, TimeLineAndBannerTexts)
{
    struct Case {
        QTime time;
        const char* text;
    };
    // The clock has twelve hours and no mark for morning or afternoon: 13:05 becomes 01:05,
    // midnight becomes 12:00 and 12:30 stays as it is.
    for (const Case& c : {Case{QTime(13, 5, 7, 42), "01:05:07.042 : "}, Case{QTime(0, 0, 0, 0), "12:00:00.000 : "},
                          Case{QTime(12, 30, 59, 999), "12:30:59.999 : "}, Case{QTime(9, 1, 2, 3), "09:01:02.003 : "}})
        EXPECT_EQ(DebugHelper::GetTimeDesc(c.time), c.text);

    EXPECT_EQ(DebugHelper::LineInfo("Load", "/src/a.cpp", 12), "/src/a.cpp:Load:12");

    const QStringList lines = DebugHelper::LogSystemInfo(true).split("\r\n");
    ASSERT_EQ(lines.size(), 6); // five lines, each ended by a line break
    EXPECT_TRUE(lines[0].isEmpty());
    // 27 spaces, 10 letters and 29 spaces make 66 characters, as wide as the rows of slashes.
    EXPECT_EQ(lines[1], QString(27, u' ') + "SystemInfo" + QString(29, u' '));
    EXPECT_EQ(lines[2], QString(66, u'/'));
    EXPECT_TRUE(lines[3].startsWith("Time : "));
    // "Time : " takes 7 characters, which leaves 12, the length of a time such as 01:05:07.042.
    EXPECT_EQ(lines[3].size(), 19);
    EXPECT_EQ(lines[4], QString(66, u'/'));
}

TEST(DebugHelper, LogReturnsItsValueAndWritesOnlyWhenTheCategoryIsOn)
{
    captured.clear();
    const auto previous = qInstallMessageHandler(Capture);
    QString value = "payload";
    // Comparing addresses shows that Log hands back the very object it was given and not a copy.
    // Nothing is captured yet, as the category's debug level is still off.
    QString& same = DebugHelper::Log(value, "label", 3);
    EXPECT_EQ(&same, &value);
    EXPECT_TRUE(captured.isEmpty());

    QLoggingCategory::setFilterRules("quorbel.debug.debug=true");
    DebugHelper::Log(std::make_exception_ptr(std::runtime_error("denied")), "OpenAsRandomStreamAsync");
    // The log type shows up as the prefix in brackets; the call above names none and gets
    // "[Info]".
    EXPECT_EQ(DebugHelper::Log(5, DebugHelper::LogType::Error), 5);
    QLoggingCategory::setFilterRules("");
    qInstallMessageHandler(previous);

    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[0], "[Info] std::runtime_error: denied | OpenAsRandomStreamAsync");
    EXPECT_EQ(captured[1], "[Error] 5");
}
