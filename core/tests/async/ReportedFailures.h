/*
 * Installs a handler for unhandled failures during its lifetime and keeps their messages in order
 * of arrival, for tests to compare.
 */
#pragma once

#include "platform/ui/UnhandledFailure.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace Quorbel::Testing {

// Collects what reaches the unhandled-failure handler while it lives.
struct ReportedFailures {
    ReportedFailures()
    {
        Platform::UnhandledFailure::SetHandler([this](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                messages << QString::fromUtf8(e.what());
            }
        });
    }
    // Clears the handler instead of restoring an earlier one, so two of these must not overlap.
    ~ReportedFailures() { Platform::UnhandledFailure::SetHandler({}); }
    // The handler holds this, so the object must stay where it was built.
    ReportedFailures(const ReportedFailures&) = delete;
    ReportedFailures& operator=(const ReportedFailures&) = delete;

    QStringList messages;
};

} // namespace Quorbel::Testing
