#pragma once

#include <QTemporaryDir>

#include <memory>

namespace Quorbel::Testing {

// Gives the running test a folder of its own and points QUORBEL_HOME at it, so
// that every storage folder the program resolves lies inside it. The folder is
// removed and the previous value restored when the guard goes away.
class QuorbelHomeGuard {
public:
    QuorbelHomeGuard();
    ~QuorbelHomeGuard();
    QuorbelHomeGuard(const QuorbelHomeGuard&) = delete;
    QuorbelHomeGuard& operator=(const QuorbelHomeGuard&) = delete;

    QString Path() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// The QUORBEL_HOME folder of the test that runs now.
QString CurrentQuorbelHome();

} // namespace Quorbel::Testing
