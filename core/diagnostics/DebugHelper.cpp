/*
 * Turns values, exceptions and source positions into text for the debug category and for reports.
 * The header's templates pass finished text to Write, which alone sends it to the category, while
 * WriteAssert first adds the source position. Exception descriptions recurse: a nested exception
 * goes back through DebugDesc until there is no inner one left.
 */
#include "core/diagnostics/DebugHelper.h"

namespace Quorbel {

Q_LOGGING_CATEGORY(lcQuorbelDebug, "quorbel.debug", QtWarningMsg)

namespace {

const char* LogTypeName(DebugHelper::LogType type)
{
    switch (type) {
    case DebugHelper::LogType::Info:
        return "Info";
    case DebugHelper::LogType::Error:
        return "Error";
    case DebugHelper::LogType::Status:
        return "Status";
    case DebugHelper::LogType::Warning:
        return "Warning";
    case DebugHelper::LogType::Net:
        return "Net";
    case DebugHelper::LogType::Xaml:
        return "Xaml";
    }
    // Reached only by a value outside the enumerators, such as one cast from the integer 9.
    return "Info";
}

QString TwelveHourTime(const QTime& time)
{
    // Hours 0 and 12 both leave remainder 0 and become 12; 15:04:05.007 gives "03:04:05.007".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hour, 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'))
        .arg(time.second(), 2, 10, QChar(u'0'))
        .arg(time.msec(), 3, 10, QChar(u'0'));
}

} // namespace

void DebugHelper::Write(LogType type, const QString& text)
{
    // Both arguments go into one arg call, so a "%1" inside the text is kept as it is and not
    // replaced.
    qCDebug(lcQuorbelDebug).noquote() << QStringLiteral("[%1] %2").arg(QLatin1String(LogTypeName(type)), text);
}

void DebugHelper::WriteAssert(const QString& message, const QString& value, const std::source_location& location)
{
    Write(LogType::Warning, QStringLiteral("assert %1: %2 | %3").arg(LineInfo(location), message, value));
}

std::exception_ptr DebugHelper::Assert(std::exception_ptr failure, const QString& message,
                                       const std::source_location& location)
{
    // The flag is tested before the text is built, because ExceptionText has to rethrow the
    // failure to read it.
    if (lcQuorbelDebug().isDebugEnabled())
        WriteAssert(message, Diagnostics::ExceptionText(failure), location);
    return failure;
}

// Gives back the caller's own object, so its dynamic type survives and the reference lives only as
// long as that object.
const std::exception& DebugHelper::Assert(const std::exception& failure, const QString& message,
                                          const std::source_location& location)
{
    if (lcQuorbelDebug().isDebugEnabled())
        WriteAssert(message, Diagnostics::ExceptionText(failure), location);
    return failure;
}

QString DebugHelper::DescribeException(const std::exception& error, bool showType)
{
    QString text;
    if (showType)
        text += QStringLiteral("Type : ") + Diagnostics::DemangledTypeName(typeid(error)) + LineBreak;
    std::exception_ptr inner;
    // The cast finds a nested part through the dynamic type, as std::throw_with_nested creates it;
    // otherwise inner stays null and is described as "null".
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&error))
        inner = nested->nested_ptr();
    // C++ exceptions carry no help link, data, source or stack trace; the
    // lines stay so that the reports keep one shape.
    text += QStringLiteral("Message = ") + QString::fromUtf8(error.what()) + LineBreak;
    // An inner description already ends with a line break, so the one added here leaves an empty
    // line after it.
    text += QStringLiteral("InnerException =\t") + DebugDesc(inner, true) + LineBreak;
    text += QStringLiteral("HelpLink = ") + LineBreak;
    // With showType on, the empty map gives a "Type : " line and then "{empty}", so this entry
    // takes two lines.
    text += QStringLiteral("Data =\t") + DebugDesc(QVariantMap(), true) + LineBreak;
    text += QStringLiteral("Source = ") + LineBreak;
    text += QStringLiteral("StackTrace = ") + LineBreak;
    return text;
}

// The pointer must not be null, since rethrowing a null one is undefined; Describe answers "null"
// before calling this. Rethrowing is how the held object is reached.
QString DebugHelper::DescribeException(const std::exception_ptr& error, bool showType)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return DescribeException(caught, showType);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

QString DebugHelper::GetTimeDesc() { return GetTimeDesc(QTime::currentTime()); }

QString DebugHelper::GetTimeDesc(const QTime& time) { return TwelveHourTime(time) + QStringLiteral(" : "); }

QString DebugHelper::LineInfo(const QString& memberName, const QString& sourceFilePath, int sourceLineNumber)
{
    return sourceFilePath + u':' + memberName + u':' + QString::number(sourceLineNumber);
}

QString DebugHelper::LineInfo(const std::source_location& location)
{
    return LineInfo(QString::fromUtf8(location.function_name()), QString::fromUtf8(location.file_name()),
                    static_cast<int>(location.line()));
}

QString DebugHelper::LogSystemInfo(bool /*full*/)
{
    try {
        const QString rule(66, u'/');
        // 27 spaces, the 10 letters of the title and 29 spaces make 66, the length of the rule;
        // change them together.
        return LineBreak + QString(27, u' ') + QStringLiteral("SystemInfo") + QString(29, u' ') + LineBreak + rule
               + LineBreak + QStringLiteral("Time : ") + TwelveHourTime(QTime::currentTime()) + LineBreak + rule
               + LineBreak;
    } catch (...) {
        return {};
    }
}

} // namespace Quorbel
