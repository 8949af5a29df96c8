#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <span>
#include <variant>

namespace Quorbel::Imaging {

// A block of pixel bytes: either bytes of its own or a live view of a
// writeable bitmap's pixels, which keeps those pixels alive while it lives.
// Copies share the bytes. A default buffer is null.
class IBuffer {
public:
    IBuffer() = default;
    // A buffer that owns these bytes.
    explicit IBuffer(QByteArray bytes);
    // A view of the pixels of picture, whose data it shares. Writing through
    // it changes every QImage that shares that data; the picture must not be
    // detached (written through a non-const call) while views exist.
    static IBuffer Over(const QImage& picture);

    bool IsNull() const { return m_data == nullptr; }
    qsizetype Length() const { return m_length; }
    std::uint8_t* Data() const { return m_data; }
    std::span<std::uint8_t> Bytes() const { return {m_data, static_cast<std::size_t>(m_length)}; }

private:
    std::variant<std::monostate, QByteArray, QImage> m_keepAlive;
    std::uint8_t* m_data = nullptr;
    qsizetype m_length = 0;
};

} // namespace Quorbel::Imaging
