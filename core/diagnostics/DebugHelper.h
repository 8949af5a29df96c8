#pragma once

#include "core/diagnostics/NavigationFailedEventArgs.h"
#include "core/diagnostics/DebugText.h"

#include <QLoggingCategory>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <cstdint>
#include <exception>
#include <source_location>
#include <utility>

namespace Quorbel {

// Where DebugHelper writes: the logging category "quorbel.debug", at debug
// level, off unless turned on (QT_LOGGING_RULES="quorbel.debug.debug=true";
// a rule "quorbel.debug=true" would name a category "quorbel").
Q_DECLARE_LOGGING_CATEGORY(lcQuorbelDebug)

// The program's debug output. Code that swallows a failure hands it to Log
// with a short label; Log, LogAnalytics and Assert give back the value they
// were given (the same object for an lvalue) and cost a flag test while the
// category is off. The description functions build texts for reports.
class DebugHelper {
public:
    enum class LogType : std::int32_t { Info = 0, Error = 1, Status = 2, Warning = 3, Net = 4, Xaml = 5 };

    template <class T, class... Parameters>
    static T Log(T&& obj, const Parameters&... parameters)
    {
        if (lcQuorbelDebug().isDebugEnabled())
            Write(LogType::Info, Join(obj, parameters...));
        return std::forward<T>(obj);
    }

    template <class T>
    static T Log(T&& obj, LogType type)
    {
        if (lcQuorbelDebug().isDebugEnabled())
            Write(type, Diagnostics::DebugText(obj));
        return std::forward<T>(obj);
    }

    template <class T>
    static T LogAnalytics(T&& obj, LogType type = LogType::Info)
    {
        if (lcQuorbelDebug().isDebugEnabled())
            Write(type, QStringLiteral("analytics: ") + Diagnostics::DebugText(obj));
        return std::forward<T>(obj);
    }

    template <class T>
    static T Assert(T&& value, const QString& message,
                    const std::source_location& location = std::source_location::current())
    {
        if (lcQuorbelDebug().isDebugEnabled())
            WriteAssert(message, Diagnostics::DebugText(value), location);
        return std::forward<T>(value);
    }
    static std::exception_ptr Assert(std::exception_ptr failure, const QString& message,
                                     const std::source_location& location = std::source_location::current());
    static const std::exception& Assert(const std::exception& failure, const QString& message,
                                        const std::source_location& location = std::source_location::current());

    // A multi-line description, each line ended by "\r\n": "null" for null;
    // with showType a first line "Type : <type>"; an exception as its
    // Message, InnerException (the nested one), HelpLink, Data, Source and
    // StackTrace lines; a dictionary as "[\t", one "\t<key> : <value>" line
    // per entry and "]" ("{empty}" when empty); a collection as "{", one
    // "\t<item>," line per item and "}" ("[empty]" when empty); anything
    // else as its own text. Never fails: a failure while describing gives the
    // object's own text.
    template <class T>
    static QString DebugDesc(const T& obj, bool showType = false)
    {
        try {
            return Describe(obj, showType);
        } catch (...) {
            return OwnText(obj);
        }
    }

    // The time as "hh:mm:ss.fff" on the 12-hour clock, then " : ".
    static QString GetTimeDesc();
    static QString GetTimeDesc(const QTime& time);
    // "<file>:<member>:<line>".
    static QString LineInfo(const QString& memberName, const QString& sourceFilePath, int sourceLineNumber);
    static QString LineInfo(const std::source_location& location = std::source_location::current());
    // A banner: an empty line, the title "SystemInfo" centred in 66
    // characters, 66 slashes, "Time : " and the time, 66 slashes; every line
    // ended by "\r\n". full makes no difference. The empty text if building it
    // fails.
    static QString LogSystemInfo(bool full = false);

private:
    static inline const QString LineBreak = QStringLiteral("\r\n");

    static void Write(LogType type, const QString& text);
    static void WriteAssert(const QString& message, const QString& value, const std::source_location& location);

    template <class T, class... Parameters>
    static QString Join(const T& obj, const Parameters&... parameters)
    {
        QString text = Diagnostics::DebugText(obj);
        ((text += QStringLiteral(" | ") + Diagnostics::DebugText(parameters)), ...);
        return text;
    }

    template <class T>
    static QString OwnText(const T& obj)
    {
        try {
            return Diagnostics::DebugText(obj);
        } catch (...) {
            return Diagnostics::TypeName<T>();
        }
    }

    static QString DescribeException(const std::exception& error, bool showType);
    static QString DescribeException(const std::exception_ptr& error, bool showType);

    template <class T>
    static QString Describe(const T& obj, bool showType)
    {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return QStringLiteral("null");
        } else if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<const T&, std::string_view>) {
            return obj ? DebugDesc(*obj, showType) : QStringLiteral("null");
        } else if constexpr (Diagnostics::IsOptional<T>) {
            return obj ? DebugDesc(*obj, showType) : QStringLiteral("null");
        } else if constexpr (std::is_same_v<T, std::exception_ptr>) {
            return obj ? DescribeException(obj, showType) : QStringLiteral("null");
        } else if constexpr (std::is_base_of_v<std::exception, T>) {
            return DescribeException(static_cast<const std::exception&>(obj), showType);
        } else {
            QString text;
            if (showType)
                text += QStringLiteral("Type : ") + Diagnostics::TypeName<T>() + LineBreak;
            if constexpr (std::is_same_v<T, NavigationFailedEventArgs>) {
                text += QStringLiteral("Handled = ") + (obj.Handled ? QStringLiteral("True") : QStringLiteral("False"))
                        + LineBreak;
                text += DebugDesc(obj.Exception, true) + LineBreak;
            } else if constexpr (Diagnostics::TextLike<T>) {
                text += Diagnostics::DebugText(obj);
            } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
                if (obj.begin() == obj.end())
                    return text + QStringLiteral("{empty}");
                text += QStringLiteral("[\t") + LineBreak;
                for (auto it = obj.begin(); it != obj.end(); ++it) {
                    if constexpr (requires { it.key(); it.value(); })
                        text += u'\t' + Diagnostics::DebugText(it.key()) + QStringLiteral(" : ")
                                + Diagnostics::DebugText(it.value()) + LineBreak;
                    else
                        text += u'\t' + Diagnostics::DebugText(it->first) + QStringLiteral(" : ")
                                + Diagnostics::DebugText(it->second) + LineBreak;
                }
                text += u']' + LineBreak;
            } else if constexpr (requires { obj.begin(); obj.end(); }) {
                if (obj.begin() == obj.end())
                    return text + QStringLiteral("[empty]");
                text += u'{';
                for (const auto& item : obj)
                    text += u'\t' + Diagnostics::DebugText(item) + u',' + LineBreak;
                text += u'}' + LineBreak;
            } else {
                text += Diagnostics::DebugText(obj);
            }
            return text;
        }
    }
};

} // namespace Quorbel
