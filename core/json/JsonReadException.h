#pragma once

#include <QString>

#include <stdexcept>

namespace Quorbel {

// A JSON text could not be read into the record asked for: it is not JSON, or
// its shape does not fit the record. Path names the file it came from.
class JsonReadException : public std::runtime_error {
public:
    JsonReadException(const QString& path, const QString& detail)
        : std::runtime_error(QStringLiteral("%1 does not hold a readable record: %2").arg(path, detail).toStdString()),
          m_path(path)
    {
    }

    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

} // namespace Quorbel
