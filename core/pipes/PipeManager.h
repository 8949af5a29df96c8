#pragma once

#include "core/async/CancellationToken.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <any>
#include <type_traits>

namespace Quorbel::IO {

class PipeBase;
template<typename T>
class Pipe;

// The process-wide registry of named pipes: per name, a first-in first-out
// queue of values and a first-in first-out queue of readers waiting for the
// next value. A value is a std::any; an empty std::any is the null value. Names
// are compared exactly (case-sensitive). Thread-safe: writes usually come from
// the UI thread and cancellations from wherever a token is cancelled. A null
// name is refused with std::invalid_argument.
class PipeManager {
public:
    PipeManager() = delete;

    // True when no value is queued under name.
    static bool IsEmpty(const QString& name);

    // Appends obj under name; when readers wait on name, the oldest one takes
    // it. The registry is updated before that reader's task completes.
    static void Write(const QString& name, std::any obj);

    // Removes and returns the oldest value of name; an empty pipe throws
    // std::out_of_range and changes nothing.
    static std::any Read(const QString& name);

    // The next value under the pipe's name: a task that has already completed
    // when a value is queued (the value is taken at the call), else one that
    // completes with the next write. Cancelling the token takes the reader out
    // of the queue and ends its task with OperationCanceledException; a token
    // cancelled already ends it at once and registers no reader. A null name
    // throws at the call.
    static QCoro::Task<std::any> WaitAndReadAsync(const PipeBase& pipe, CancellationToken token);
    static QCoro::Task<std::any> WaitAndReadAsync(const PipeBase& pipe);

    // The typed wait: every failure (cancellation included, and a value that is
    // not a T) ends the task with PipeException "WaitAndReadAsync" around it.
    template<typename T>
        requires(!std::is_same_v<T, std::any>)
    static QCoro::Task<T> WaitAndReadAsync(Pipe<T> pipe, CancellationToken token);
    template<typename T>
        requires(!std::is_same_v<T, std::any>)
    static QCoro::Task<T> WaitAndReadAsync(Pipe<T> pipe);

private:
    friend class PipeBase;
    // Drops every value queued under name; waiting readers stay.
    static void Clear(const QString& name);
};

} // namespace Quorbel::IO
