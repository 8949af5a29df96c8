#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace Quorbel::Net {

// A request body that can be read once. The network layer re-sends a request
// on a new connection when the old one dropped before the answer came, and
// resets the body for that; a request that changes something on the service
// (an upload, a comment, a like, a follow) may already have been acted on, so
// this body refuses to be reset, whatever its size: an empty one too, since
// then the request itself is the change. The reply then fails with the
// connection dropped, and the request is never sent twice.
//
// It reads through to its source (open for reading, owned) and keeps the
// source's size, so that the length is announced and nothing is buffered.
class OneShotBody final : public QIODevice {
public:
    // Opens the body; source is read from where it stands.
    explicit OneShotBody(std::unique_ptr<QIODevice> source, QObject* parent = nullptr);
    static std::unique_ptr<OneShotBody> Of(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    // Only forward (or to where it stands): going back would send again
    // what went out already.
    bool seek(qint64 position) override;
    // Asked for only to send the body again (after a dropped connection, a
    // redirect or an authentication challenge): always refused.
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QIODevice* const m_source;
    const qint64 m_start;
};

} // namespace Quorbel::Net
