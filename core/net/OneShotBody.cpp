/*
 * Passes reads on to an owned device and counts positions from where that device stood at the
 * start, so bytes before that point are neither measured nor sent.
 */
#include "core/net/OneShotBody.h"

#include <QBuffer>

namespace Quorbel::Net {

// m_start is read through m_source, so m_source has to stay declared before it.
OneShotBody::OneShotBody(std::unique_ptr<QIODevice> source, QObject* parent)
    : QIODevice(parent), m_source(source.release()), m_start(m_source->pos())
{
    m_source->setParent(this);
    // Unbuffered: what the network layer reads is what left the source.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

std::unique_ptr<OneShotBody> OneShotBody::Of(QByteArray bytes, QObject* parent)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return std::make_unique<OneShotBody>(std::move(buffer), parent);
}

// A source of 100 bytes that stood at 30 gives 70.
qint64 OneShotBody::size() const { return m_source->size() - m_start; }

bool OneShotBody::seek(qint64 position)
{
    if (position < pos() || position > size())
        return false;
    if (position != pos() && !m_source->seek(m_start + position))
        return false;
    // Keeps pos() in step with the source.
    return QIODevice::seek(position);
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) { return m_source->read(data, maxSize); }

qint64 OneShotBody::writeData(const char*, qint64) { return -1; }

} // namespace Quorbel::Net
