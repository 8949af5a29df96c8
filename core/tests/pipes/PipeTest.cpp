/*
 * Typed and untyped Pipe handles are tried against the queue that belongs to their name: which
 * stored values a typed read accepts, how handles convert into one another and how failures are
 * wrapped. PipeFailure and WaitTyped take a PipeException apart into its message and its inner
 * failure, the first for a direct call, the second for an awaited one. A value written through one
 * handle can be read through another, so a test that reuses a name has to empty it between steps.
 */
#include "core/async/OperationCanceledException.h"
#include "core/pipes/Pipe.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace Quorbel;
using namespace Quorbel::IO;

namespace {

// The qualified name of this type is part of a text expected in EqualityHashAndText, so renaming
// or moving it changes that result.
struct TextParams {
    int size = 0;
    QString font;
};

// The message of the PipeException that f throws, and what its inner failure is.
template<typename F>
std::pair<std::string, std::string> PipeFailure(F f)
{
    try {
        f();
    } catch (const PipeException& error) {
        // An exception_ptr cannot be looked into; rethrowing it lets the handlers below sort the
        // inner failure by type.
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const OperationCanceledException&) {
            return {error.what(), "cancelled"};
        } catch (const std::exception& inner) {
            return {error.what(), inner.what()};
        }
    }
    // Reached only when nothing was thrown; an exception other than PipeException leaves the
    // function instead.
    return {"no failure", ""};
}

// The pipe is taken by value because a caller may pass a temporary, while value and failure are
// references that must outlive the wait. Only PipeException is caught, so a failure that arrives
// unwrapped leaves the failure text empty.
template<typename T>
QCoro::Task<void> WaitTyped(Pipe<T> pipe, CancellationToken token, std::optional<T>& value, std::string& failure)
{
    try {
        value = co_await PipeManager::WaitAndReadAsync(pipe, token);
    } catch (const PipeException& error) {
        failure = error.what();
        try {
            std::rethrow_exception(error.InnerException());
        } catch (const OperationCanceledException&) {
            failure += ": cancelled";
        } catch (const std::exception& inner) {
            failure += std::string(": ") + inner.what();
        }
    }
}

} // namespace

TEST(Pipe, TypedReadOfAnotherTypeFailsAndLosesTheValue)
{
    const Pipe<bool> flags("flags");
    const Pipe<int> numbers(flags);
    flags.Write(true);
    const auto [message, inner] = PipeFailure([&] { numbers.Read(); });
    EXPECT_EQ(message, "typed pipe error");
    EXPECT_EQ(inner, "the pipe holds a bool, not a int");
    // The failed read has already taken the value out, so it cannot be retried through a handle of
    // the right type.
    EXPECT_TRUE(flags.IsEmpty());

    // The outer message is the same for an empty pipe as for a wrong type; only the inner failure
    // tells them apart.
    EXPECT_EQ(PipeFailure([&] { numbers.Read(); }).first, "typed pipe error");
    EXPECT_EQ(PipeFailure([&] { numbers.Read(); }).second, "pipe is empty, you can use WaitAndReadAsync");
}

TEST(Pipe, NullAndOptionalValuesConvertOnlyWhereTheTypeAllowsIt)
{
    const QString name = "nullable";
    // Null through an untyped pipe: a nullable type reads it as empty, a value type fails.
    Pipe<>(name, std::any());
    // Opening a handle with a name alone writes nothing; the null was queued by the constructor
    // above, which was given a value.
    EXPECT_EQ(Pipe<std::shared_ptr<TextParams>>(Pipe<>(name)).Read(), nullptr);
    Pipe<>(name, std::any());
    EXPECT_EQ(Pipe<std::optional<int>>(Pipe<>(name)).Read(), std::nullopt);
    Pipe<>(name, std::any());
    // The failed read removes the null too, otherwise the next step would meet it before the 5.
    EXPECT_EQ(PipeFailure([&] { Pipe<int>(Pipe<>(name)).Read(); }).second, "the pipe holds null, not a int");

    // An optional is stored by its value, so a plain handle of the value type reads it.
    Pipe<std::optional<int>>(name, 5);
    EXPECT_EQ(Pipe<int>(Pipe<>(name)).Read(), 5);
    Pipe<std::optional<int>>(name, std::nullopt);
    // An empty optional is stored as the same null that an empty std::any gives.
    EXPECT_FALSE(Pipe<>(name).Read().has_value());
    Pipe<int>(name, 6);
    EXPECT_EQ(Pipe<std::optional<int>>(Pipe<>(name)).Read(), 6);

    // A structure is copied whole.
    TextParams params{12, "Serif"};
    const Pipe<TextParams> text(name, params);
    // Changed after the write, so reading 12 shows that the pipe holds its own copy.
    params.size = 99;
    const TextParams read = text.Read();
    EXPECT_EQ(read.size, 12);
    EXPECT_EQ(read.font, "Serif");
}

TEST(Pipe, HandlesOfOneNameShareTheQueueWhateverTheirType)
{
    const Pipe<QString> typed("share");
    EXPECT_FALSE(typed.Any());
    typed.Write("first");
    // The QString is spelled out because the reads below ask for exactly that type, and std::any
    // does not convert.
    Pipe<>(typed).Write(QString("second"));
    const Pipe<> untyped = typed;
    EXPECT_TRUE(untyped.Any());
    EXPECT_EQ(std::any_cast<QString>(untyped.Read()), "first");
    EXPECT_EQ(Pipe<QString>(untyped).Read(), "second");

    // Reading 1 first below relies on the queue having been drained above, since this constructor
    // appends its value to whatever the name holds.
    const Pipe<int> created("share", 1);
    EXPECT_TRUE(created.Any());
    created.Write(2);
    created.Write(3);
    // The opener's hand-over: the first value, then the rest dropped.
    EXPECT_EQ(created.Read(), 1);
    created.Clear();
    EXPECT_TRUE(created.IsEmpty());
    EXPECT_FALSE(created.Any());
    // Clearing a pipe that is already empty is allowed.
    created.Clear();
    EXPECT_TRUE(created.IsEmpty());
}

TEST(Pipe, EqualityHashAndText)
{
    const Pipe<int> a("Result pipe"), b("Result pipe"), lower("result pipe");
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == lower);
    EXPECT_TRUE(Pipe<>(a) == a);
    // A handle may be made with a null name and hashed; it is waiting, reading or writing that
    // needs a real one.
    EXPECT_EQ(Pipe<>(QString()).GetHashCode(), 0u);
    const QSet<Pipe<>> set{Pipe<>(a), Pipe<>(b), Pipe<>(lower)};
    // Three handles but two distinct names, as case counts.
    EXPECT_EQ(set.size(), 2);

    EXPECT_EQ(Pipe<>("efffect component return pipe").ToString(), "Pipe(efffect component return pipe)");
    EXPECT_EQ(Pipe<bool>("done").ToString(), "Pipe<bool>(done)");
    EXPECT_EQ(Pipe<TextParams>("t").ToString(), "Pipe<(anonymous namespace)::TextParams>(t)");
}

TEST(Pipe, TypedWaitWrapsEveryFailure)
{
    {
        std::optional<int> value;
        std::string failure;
        const Pipe<int> pipe("typed wait");
        auto waiting = WaitTyped(pipe, {}, value, failure);
        pipe.Write(3);
        EXPECT_EQ(value, 3);
    }
    {
        std::optional<int> value;
        std::string failure;
        const Pipe<int> pipe("typed wait");
        auto waiting = WaitTyped(pipe, {}, value, failure);
        // The untyped handle lets a QString past the compile-time check, to a reader that waits
        // for an int.
        Pipe<>(pipe).Write(QString("text"));
        EXPECT_EQ(failure, "WaitAndReadAsync: the pipe holds a QString, not a int");
        EXPECT_TRUE(pipe.IsEmpty());
    }
    {
        std::optional<int> value;
        std::string failure;
        CancellationTokenSource source;
        const Pipe<int> pipe("typed wait");
        auto waiting = WaitTyped(pipe, source.Token(), value, failure);
        source.Cancel();
        // Checked without pumping: a cancel on the waiter's own thread has ended the wait when it
        // returns.
        EXPECT_EQ(failure, "WaitAndReadAsync: cancelled");
        pipe.Write(4);
        // The cancelled reader is out of the queue, so the 4 stays for this read.
        EXPECT_EQ(pipe.Read(), 4);
    }
    {
        std::optional<int> value;
        std::string failure;
        auto waiting = WaitTyped(Pipe<int>(QString()), {}, value, failure);
        EXPECT_EQ(failure, "WaitAndReadAsync: name: a pipe needs a name");
    }
}
