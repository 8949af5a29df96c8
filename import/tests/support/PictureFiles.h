#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace Quorbel::Testing {

// The bytes of a file of the import and export test data.
QByteArray TestDataBytes(const QString& name);
// A picture of the given size and format ("jpg", "png"), filled with colour.
QByteArray MakePicture(QSize size, const char* format, QColor colour = QColor(200, 90, 30));
// Writes bytes to path, creating its folders; answers the path.
QString WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
// The SHA-256 of a file's content.
QByteArray FileHash(const QString& path);

} // namespace Quorbel::Testing
