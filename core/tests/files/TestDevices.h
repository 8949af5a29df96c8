/*
 * Two readable devices that bring a copy into states a plain buffer does not reach. TrippingBuffer
 * has all its content from the start and runs a callback in the middle of reading, for instance to
 * cancel. DripDevice hands out its pieces on a timer, so its reader must return to the event loop
 * between reads for more to arrive.
 */
#pragma once

#include "core/async/CancellationToken.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QTimer>

#include <functional>

namespace Quorbel::Testing {

// A buffer that runs a callback once the reader has taken `after` bytes.
class TrippingBuffer : public QBuffer {
public:
    TrippingBuffer(QByteArray content, qint64 after, std::function<void()> trip)
        : m_after(after), m_trip(std::move(trip))
    {
        // The data has to be set first, as QBuffer ignores setData while it is open.
        setData(content);
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 read = QBuffer::readData(data, maxSize);
        // A failed read gives -1, which must not lower the count.
        m_delivered += std::max<qint64>(read, 0);
        // The exchange empties m_trip before the call, so the callback runs once, even if it
        // causes another read.
        if (m_trip && m_delivered >= m_after)
            std::exchange(m_trip, nullptr)();
        return read;
    }

private:
    qint64 m_after;
    qint64 m_delivered = 0;
    std::function<void()> m_trip;
};

// A sequential device whose bytes arrive in pieces from the event loop, like
// a network reply: read gives 0 while it waits, -1 once it has ended.
class DripDevice : public QIODevice {
public:
    DripDevice(QList<QByteArray> pieces, bool ends = true) : m_pieces(std::move(pieces)), m_ends(ends)
    {
        open(QIODevice::ReadOnly);
        m_timer.setInterval(1);
        // The timer is a member and also the connection's context, so the lambda cannot run after
        // the device is gone.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Drip(); });
        m_timer.start();
    }

    bool isSequential() const override { return true; }
    // The base class adds the bytes it has already taken into its own read buffer.
    qint64 bytesAvailable() const override { return m_ready.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_ready.isEmpty())
            return m_ended ? -1 : 0;
        const qint64 count = std::min<qint64>(maxSize, m_ready.size());
        memcpy(data, m_ready.constData(), static_cast<size_t>(count));
        m_ready.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void Drip()
    {
        // One piece per tick. An empty piece still emits readyRead, and the end follows on a tick
        // of its own after the last piece.
        if (!m_pieces.isEmpty()) {
            m_ready += m_pieces.takeFirst();
            emit readyRead();
            return;
        }
        // Without m_ends the device falls silent here: no signal follows, and reads go on giving
        // 0.
        m_timer.stop();
        if (m_ends) {
            // Set before the signal, so that a reader woken by it already gets -1.
            m_ended = true;
            emit readChannelFinished();
        }
    }

    QList<QByteArray> m_pieces;
    QByteArray m_ready;
    QTimer m_timer;
    bool m_ends;
    bool m_ended = false;
};

} // namespace Quorbel::Testing
