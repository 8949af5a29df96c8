/*
 * Copies an object's marked Qt properties into a state map and back through the meta-object. Both
 * directions take their names from MarkedProperties, and a property that fails adds a line to the
 * returned list while the rest go on, so an empty list means no failure.
 */
#include "shell/pages/SuspendAttribute.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

namespace Quorbel {

QStringList SuspendAttribute::MarkedProperties(const QMetaObject& type)
{
    QStringList names;
    // Class infos are indexed from the root base class down, so inherited markers come first; a
    // value "A, B,,A" gives A and B.
    for (int i = 0; i < type.classInfoCount(); ++i) {
        const QMetaClassInfo info = type.classInfo(i);
        if (qstrcmp(info.name(), ClassInfoName) != 0)
            continue;
        for (const QString& name : QString::fromUtf8(info.value()).split(u',', Qt::SkipEmptyParts)) {
            const QString trimmed = name.trimmed();
            if (!trimmed.isEmpty() && !names.contains(trimmed))
                names << trimmed;
        }
    }
    return names;
}

QStringList SuspendAttribute::SaveRuntimeProperties(const QObject& thisObject, QVariantMap& state)
{
    QStringList failures;
    const QMetaObject& type = *thisObject.metaObject();
    for (const QString& name : MarkedProperties(type)) {
        const int index = type.indexOfProperty(name.toUtf8().constData());
        if (index < 0 || !type.property(index).isReadable()) {
            failures << name + ": no readable property";
            continue;
        }
        state.insert(name, type.property(index).read(&thisObject));
    }
    return failures;
}

QStringList SuspendAttribute::LoadRuntimeProperties(QObject& thisObject, const QVariantMap& state)
{
    QStringList failures;
    const QMetaObject& type = *thisObject.metaObject();
    for (const QString& name : MarkedProperties(type)) {
        const auto value = state.find(name);
        // A name the map lacks is no failure: the property keeps its current value.
        if (value == state.end())
            continue;
        const int index = type.indexOfProperty(name.toUtf8().constData());
        if (index < 0 || !type.property(index).isWritable()) {
            failures << name + ": no writable property";
            continue;
        }
        const QMetaProperty property = type.property(index);
        // A copy is converted so that the message can still name the stored type. For "abc" and an
        // int property, canConvert looks at the types only and says yes; convert then fails on the
        // value, and nothing is written.
        QVariant converted = *value;
        // A stored text does not silently become 0 or false.
        if (!converted.canConvert(property.metaType()) || !converted.convert(property.metaType())
            || !property.write(&thisObject, converted))
            failures << name + ": cannot take a value of type " + QString::fromLatin1(value->typeName());
    }
    return failures;
}

} // namespace Quorbel
