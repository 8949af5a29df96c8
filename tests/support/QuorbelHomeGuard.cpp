#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>

#include <stdexcept>

namespace Quorbel::Testing {

QuorbelHomeGuard::QuorbelHomeGuard()
    : m_dir(std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quorbel-test-XXXXXX"))
{
    if (!m_dir->isValid())
        throw std::runtime_error("cannot create a temporary QUORBEL_HOME");
    m_hadPrevious = qEnvironmentVariableIsSet("QUORBEL_HOME");
    m_previous = qgetenv("QUORBEL_HOME");
    qputenv("QUORBEL_HOME", m_dir->path().toLocal8Bit());
    // A test's package folder is its own, empty until the test puts files
    // there: without it the program's own assets would be read, and a test
    // that writes a package file would write into them.
    if (!QDir(m_dir->path()).mkpath(QStringLiteral("assets")))
        throw std::runtime_error("cannot create the test's package folder");
}

QuorbelHomeGuard::~QuorbelHomeGuard()
{
    if (m_hadPrevious)
        qputenv("QUORBEL_HOME", m_previous);
    else
        qunsetenv("QUORBEL_HOME");
}

QString QuorbelHomeGuard::Path() const { return m_dir->path(); }

QString CurrentQuorbelHome() { return qEnvironmentVariable("QUORBEL_HOME"); }

} // namespace Quorbel::Testing
