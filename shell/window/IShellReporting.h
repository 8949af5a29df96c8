#pragma once

#include <QString>

#include <exception>

namespace Quorbel {

// What the shell reports to crash reports and analytics; the program wires
// an implementation in, and without one nothing is reported.
class IShellReporting {
public:
    virtual ~IShellReporting() = default;
    // A page became active.
    virtual void AddToPageStack(const QString& pageName) = 0;
    // The program was asked to open a picture.
    virtual void AppOpenWith() = 0;
    // A failure nobody caught reached the event loop.
    virtual void OnUnhandledFailure(std::exception_ptr failure) = 0;
};

} // namespace Quorbel
