#pragma once

#include "core/async/TaskOutcome.h"
#include "core/files/WFile.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/files/AwaitTask.h"
#include "core/tests/files/FileTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <QCoro/QCoroTask>

#include <exception>
#include <string>

namespace Quorbel::Testing {

// The message of the exception a task ended with; "succeeded" when it did not
// fail.
template <class T>
std::string FailureOf(QCoro::Task<T> task)
{
    const TaskOutcome<T> outcome = Settle(task);
    if (!outcome.Exception())
        return "succeeded";
    try {
        std::rethrow_exception(outcome.Exception());
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "a failure that is not a std::exception";
    }
}

// A file of the local folder holding bytes, and its reference; name is a
// relative path with backslashes.
inline IO::WFile LocalFile(const QString& name, const QByteArray& bytes)
{
    PutFile(Local(QString(name).replace(u'\\', u'/')), bytes);
    return IO::WFile(name);
}

// The picture in bytes as Qt reads it without the program's rules, and the
// format it found.
inline QImage ReadBack(const QByteArray& bytes, QByteArray* format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

// Dots per inch of a picture as read back.
inline int DotsPerInch(const QImage& picture) { return qRound(picture.dotsPerMeterX() * 0.0254); }

} // namespace Quorbel::Testing
