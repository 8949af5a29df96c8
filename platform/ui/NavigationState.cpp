/*
 * Turns a frame's history into compact JSON and back. Serialize writes both stacks and the current
 * entry, and Parse checks the format name and version before it reads the same layout. Failed
 * checks end in Refuse, which throws, so a caller gets a whole state or an exception. Reading an
 * entry also asks PageRegistry, so page types have to be registered before Parse runs.
 */
#include "platform/ui/NavigationState.h"

#include "platform/ui/PageRegistry.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace Quorbel::Platform {

namespace {

constexpr auto FormatName = "quorbel-frame-navigation";
constexpr int FormatVersion = 1;

// Does not return, which lets WriteParameter and ReadParameter end in a call to it without giving
// a value.
[[noreturn]] void Refuse(const QString& why)
{
    throw NavigationStateError(("navigation state: " + why).toStdString());
}

// Declared ahead because maps and their values write each other recursively.
QJsonValue WriteParameter(const QVariant& parameter);

// Dictionaries of plain values (the files and pipe names that pages pass to
// each other) are saved entry by entry.
QJsonObject WriteMap(const QVariantMap& map)
{
    QJsonObject entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.insert(it.key(), WriteParameter(it.value()));
    return entries;
}

// JSON null stands for no parameter at all. Other values carry a type tag, which keeps apart what
// JSON would merge, such as the integer 1 and the floating-point 1.
QJsonValue WriteParameter(const QVariant& parameter)
{
    if (!parameter.isValid() || parameter.isNull())
        return QJsonValue::Null;
    switch (parameter.typeId()) {
    case QMetaType::Bool:
        return QJsonObject{{"type", "bool"}, {"value", parameter.toBool()}};
    // These widths share one tag, so a saved int 5 is read back as a qlonglong 5. ULongLong is not
    // among them and is refused below; its upper half would not fit toLongLong.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // As text: a JSON number would round integers beyond 2^53.
        return QJsonObject{{"type", "int"}, {"value", QString::number(parameter.toLongLong())}};
    case QMetaType::Double:
    case QMetaType::Float: {
        const double value = parameter.toDouble();
        // JSON has no form for NaN or infinity, so they are refused instead of being lost in the
        // text.
        if (!std::isfinite(value))
            Refuse("a floating-point parameter that is not finite cannot be saved");
        return QJsonObject{{"type", "double"}, {"value", value}};
    }
    case QMetaType::QString:
        return QJsonObject{{"type", "string"}, {"value", parameter.toString()}};
    case QMetaType::QDateTime: {
        const QDateTime time = parameter.toDateTime();
        // A time never set is a typed null, so it comes back as a time.
        if (!time.isValid())
            return QJsonObject{{"type", "datetime"}, {"value", QJsonValue::Null}};
        // With its offset, so the moment is the same after a restore.
        return QJsonObject{{"type", "datetime"}, {"value", time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs)}};
    }
    // A value inside the map that cannot be saved refuses the whole map, however deep it lies.
    case QMetaType::QVariantMap:
        return QJsonObject{{"type", "map"}, {"value", WriteMap(parameter.toMap())}};
    default:
        Refuse(QStringLiteral("a parameter of type %1 cannot be saved; pass plain values (names, not objects)")
                   .arg(QString::fromLatin1(parameter.typeName())));
    }
}

// The tag and the JSON kind of the value must agree; a pair that does not match falls through to
// the refusal at the end. An int tag with the bare number 5 is refused, for instance, because
// integers are stored as text.
QVariant ReadParameter(const QJsonValue& value)
{
    if (value.isNull())
        return {};
    if (!value.isObject())
        Refuse("a parameter is neither none nor a typed value");
    const auto object = value.toObject();
    const auto type = object.value("type").toString();
    const auto stored = object.value("value");
    if (type == "bool" && stored.isBool())
        return stored.toBool();
    if (type == "int" && stored.isString()) {
        bool ok = false;
        const qlonglong number = stored.toString().toLongLong(&ok);
        // Catches text that is not a number as well as one beyond 64 bits.
        if (!ok)
            Refuse("an integer parameter is not a number");
        return number;
    }
    if (type == "double" && stored.isDouble())
        return stored.toDouble();
    if (type == "string" && stored.isString())
        return stored.toString();
    // The counterpart of a time never set: the result is a QDateTime that is not valid, not an
    // empty QVariant.
    if (type == "datetime" && stored.isNull())
        return QDateTime();
    if (type == "datetime" && stored.isString()) {
        const QDateTime time = QDateTime::fromString(stored.toString(), Qt::ISODateWithMs);
        if (!time.isValid())
            Refuse("a date and time parameter does not read");
        return time;
    }
    if (type == "map" && stored.isObject()) {
        QVariantMap map;
        const QJsonObject entries = stored.toObject();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
            map.insert(it.key(), ReadParameter(it.value()));
        return map;
    }
    Refuse("a parameter has an unknown type or a value of the wrong kind");
}

QJsonObject WriteEntry(const PageStackEntry& entry)
{
    return QJsonObject{{"page", entry.SourcePageType}, {"parameter", WriteParameter(entry.Parameter)}};
}

PageStackEntry ReadEntry(const QJsonValue& value)
{
    if (!value.isObject())
        Refuse("a history entry is not an object");
    const auto object = value.toObject();
    const auto page = object.value("page");
    // The parameter key must be there even when its value is null, so an entry without a parameter
    // is told apart from one that was cut short.
    if (!page.isString() || !object.contains("parameter"))
        Refuse("a history entry lacks its page type or parameter");
    const auto pageType = page.toString();
    // Checked while reading, so an unknown page type fails the whole parse and not a later step
    // back through the history.
    if (!PageRegistry::IsRegistered(pageType))
        Refuse(QStringLiteral("page type \"%1\" is not registered").arg(pageType));
    // The transition is not in the text and takes its default.
    return {pageType, ReadParameter(object.value("parameter"))};
}

QJsonArray WriteStack(const QList<PageStackEntry>& stack)
{
    QJsonArray array;
    for (const auto& entry : stack)
        array.append(WriteEntry(entry));
    return array;
}

QList<PageStackEntry> ReadStack(const QJsonObject& root, const char* name)
{
    // A missing key reads as undefined, which is not an array either, so both cases end in the
    // same refusal.
    const auto value = root.value(QLatin1String(name));
    if (!value.isArray())
        Refuse(QStringLiteral("the %1 stack is missing").arg(QLatin1String(name)));
    QList<PageStackEntry> stack;
    for (const auto& entry : value.toArray())
        stack.append(ReadEntry(entry));
    return stack;
}

} // namespace

// Makes a trial write and drops the result, so the answer follows the same rules as Serialize.
bool NavigationState::IsSerializableParameter(const QVariant& parameter)
{
    try {
        WriteParameter(parameter);
        return true;
    } catch (const NavigationStateError&) {
        return false;
    }
}

QString NavigationState::Serialize() const
{
    QJsonObject root{
        {"format", FormatName},
        {"version", FormatVersion},
        {"back", WriteStack(BackStack)},
        {"current", Current ? QJsonValue(WriteEntry(*Current)) : QJsonValue(QJsonValue::Null)},
        {"forward", WriteStack(ForwardStack)},
    };
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

NavigationState NavigationState::Parse(const QString& text)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        Refuse("the text is not JSON: " + error.errorString());
    if (!document.isObject())
        Refuse("the text is not a state object");
    const auto root = document.object();
    if (root.value("format").toString() != QLatin1String(FormatName))
        Refuse("the text is not a frame's navigation state");
    // A version that is missing or not an integer reads as -1, which cannot equal the expected
    // one.
    if (root.value("version").toInt(-1) != FormatVersion)
        Refuse("the state has an unknown version");
    NavigationState state;
    state.BackStack = ReadStack(root, "back");
    state.ForwardStack = ReadStack(root, "forward");
    const auto current = root.value("current");
    // Undefined and null differ here: a missing key is refused, while null means that the frame
    // showed no page. Null is accepted only if both stacks are empty.
    if (current.isUndefined())
        Refuse("the current entry is missing");
    if (!current.isNull())
        state.Current = ReadEntry(current);
    else if (!state.BackStack.isEmpty() || !state.ForwardStack.isEmpty())
        Refuse("a history without a current page");
    return state;
}

} // namespace Quorbel::Platform
