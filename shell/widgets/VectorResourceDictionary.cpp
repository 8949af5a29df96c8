/*
 * Turns an icon key into SVG bytes, from memory when it was read before and otherwise from the
 * package folder. A key gets into memory only after its name, its file and its content have passed
 * the checks, so a failed lookup throws and the next one tries the disk again.
 */
#include "shell/widgets/VectorResourceDictionary.h"

#include "core/files/WFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <stdexcept>

namespace Quorbel {

QString VectorResourceDictionary::Address(const QString& key)
{
    return QStringLiteral("ms-appx:///vectors/%1.svg").arg(key);
}

QByteArray VectorResourceDictionary::Lookup(const QString& key)
{
    if (const auto found = m_loaded.constFind(key); found != m_loaded.cend())
        return found.value();

    // Keys are plain names: nothing in one may reach another folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    // Tested before a path is built: "../x" fails on its dots and slash.
    if (!plainName.match(key).hasMatch())
        throw std::out_of_range("No vector icon named \"" + key.toStdString() + "\"");

    QFile file(IO::WFile(Address(key)).FileFullPath());
    if (!file.open(QIODevice::ReadOnly))
        throw std::out_of_range("No vector icon named \"" + key.toStdString() + "\"");
    const QByteArray content = file.readAll();
    if (!QSvgRenderer(content).isValid())
        throw std::invalid_argument("The vector icon \"" + key.toStdString() + "\" is not a valid SVG picture");
    m_loaded.insert(key, content);
    return content;
}

} // namespace Quorbel
