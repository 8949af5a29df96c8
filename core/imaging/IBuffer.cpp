#include "core/imaging/IBuffer.h"

namespace Quorbel::Imaging {

IBuffer::IBuffer(QByteArray bytes)
{
    // Detached once, here, so the pointer stays valid for the copies.
    m_data = reinterpret_cast<std::uint8_t*>(bytes.data());
    m_length = bytes.size();
    m_keepAlive = std::move(bytes);
}

IBuffer IBuffer::Over(const QImage& picture)
{
    IBuffer buffer;
    if (picture.isNull())
        return buffer;
    // constBits does not detach: the view shares the picture's own data.
    buffer.m_data = const_cast<std::uint8_t*>(picture.constBits());
    buffer.m_length = picture.sizeInBytes();
    buffer.m_keepAlive = picture;
    return buffer;
}

} // namespace Quorbel::Imaging
