/*
 * Exercises the helpers of TarvolaAliases on both standard and Qt containers: tests for default
 * and empty values, dictionary lookup and merging, enumeration with positions, and loops that
 * apply an action to each element. The loops come in a strict form, which stops at the first
 * failure, and a Try form, which goes on. The asynchronous ones are stepped by hand through
 * completion sources, so the test can see which element has started at each point.
 */
#include "core/async/TaskCompletionSource.h"
#include "core/extensions/TarvolaAliases.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QHash>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quorbel;

namespace {

struct Point {
    int x = 0;
    int y = 0;
    // Lets a Point be compared with a default one.
    bool operator==(const Point&) const = default;
};

} // namespace

TEST(TarvolaAliases, DefaultsAndEmptiness)
{
    EXPECT_TRUE(TarvolaAliases::IsDefault(0));
    EXPECT_TRUE(TarvolaAliases::IsDefault(Point{}));
    EXPECT_FALSE(TarvolaAliases::IsDefault(Point{0, 1}));
    EXPECT_TRUE(TarvolaAliases::IsDefault(std::shared_ptr<int>()));
    // The pointer counts and not what it points to: a pointer to 0 is not default.
    EXPECT_TRUE(TarvolaAliases::IsNotDefault(std::make_shared<int>(0)));
    EXPECT_TRUE(TarvolaAliases::IsNotDefault(std::string("x")));
    EXPECT_TRUE(TarvolaAliases::IsDefault(QString()));
    EXPECT_FALSE(TarvolaAliases::IsDefault(QStringLiteral("")));

    const std::vector<int> empty, one{1};
    const QHash<QString, int> dictionary{{"a", 1}};
    EXPECT_FALSE(TarvolaAliases::Any(empty));
    EXPECT_TRUE(TarvolaAliases::Any(one));
    EXPECT_TRUE(TarvolaAliases::Any(dictionary));
    // A null pointer to a container, plain or shared, counts as empty and is not dereferenced.
    EXPECT_FALSE(TarvolaAliases::Any(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(TarvolaAliases::Any(&one));
    EXPECT_FALSE(TarvolaAliases::Any(std::shared_ptr<std::vector<int>>()));
}

TEST(TarvolaAliases, DictionaryLookupAddAndUpdate)
{
    const std::map<int, QString> byNumber{{0, "zero"}, {1, "one"}};
    // A key equal to the key type's default is still looked up.
    EXPECT_EQ(TarvolaAliases::GetValueOrDefault(byNumber, 0), "zero");
    EXPECT_EQ(TarvolaAliases::GetValueOrDefault(byNumber, 7), QString());
    const QHash<QString, int> byName{{"", 5}, {"a", 1}};
    EXPECT_EQ(TarvolaAliases::GetValueOrDefault(byName, QString("")), 5);
    EXPECT_EQ(TarvolaAliases::GetValueOrDefault(byName, QString()), 0);
    const auto shared = std::make_shared<int>(1);
    const std::map<std::shared_ptr<int>, int> byPointer{{nullptr, 8}, {shared, 9}};
    EXPECT_EQ(TarvolaAliases::GetValueOrDefault(byPointer, shared), 9);
    // A null pointer key gives the default without a lookup, even though this map has a null key
    // with the value 8.
    EXPECT_EQ(TarvolaAliases::GetValueOrDefault(byPointer, std::shared_ptr<int>()), 0);

    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        QHash<QString, int> target{{"a", 0}};
        const std::map<QString, int> source{{"a", 1}, {"b", 2}};
        // Returns how many entries were written. Without replace only "b" goes in and "a" keeps
        // its 0; with it both are written.
        EXPECT_EQ(TarvolaAliases::Add(target, source, replace), replace ? 2 : 1);
        EXPECT_EQ(target.value("a"), replace ? 1 : 0);
        EXPECT_EQ(target.value("b"), 2);
    }

    std::map<std::string, int> counts;
    // The result tells whether the key was already there: false for an insertion, true for an
    // update.
    EXPECT_FALSE(TarvolaAliases::AddOrUpdate(counts, "k", 1));
    EXPECT_TRUE(TarvolaAliases::AddOrUpdate(counts, "k", 2));
    EXPECT_EQ(counts, (std::map<std::string, int>{{"k", 2}}));
}

TEST(TarvolaAliases, EnumeratePairsPositionsAgainOnEveryEnumeration)
{
    QList<QString> letters{"A", "B", "C"};
    // The view refers to letters and does not copy it, so the list has to outlive the view.
    const auto pairs = TarvolaAliases::Enumerate(letters);
    letters.append("D"); // lazy: the view reads the list when enumerated
    // The second round must start again at position 0, so the counter cannot be left over from the
    // first.
    for (int round = 0; round < 2; ++round) {
        QStringList seen;
        for (const auto& item : pairs)
            seen << QString::number(item.Index) + item.Value;
        EXPECT_EQ(seen, (QStringList{"0A", "1B", "2C", "3D"}));
    }
    std::vector<int> numbers;
    // The vector is a temporary that may be gone before the loop body runs, so here the view has
    // to own it. The sums are 0 * 10 + 5 and 1 * 10 + 6.
    for (const auto& item : TarvolaAliases::Enumerate(std::vector<int>{5, 6}))
        numbers.push_back(item.Index * 10 + item.Value);
    EXPECT_EQ(numbers, (std::vector<int>{5, 16}));
}

TEST(TarvolaAliases, LoopsWalkASnapshotAndStopOrGoOnAtAFailure)
{
    std::vector<int> list{1, 2, 3};
    std::vector<int> visited;
    // The action appends to the list and erases its front while the loop runs. Walking the list
    // itself would use invalid iterators; the snapshot still gives 1, 2, 3.
    TarvolaAliases::PerformAction(list, [&](int value) {
        visited.push_back(value);
        list.push_back(value * 10);
        list.erase(list.begin());
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));

    const std::vector<int> three{1, 2, 3};
    const auto failSecond = [&](int value) {
        visited.push_back(value);
        if (value == 2)
            throw std::runtime_error("second");
    };
    visited.clear();
    EXPECT_THROW(TarvolaAliases::PerformAction(three, failSecond), std::runtime_error);
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    visited.clear();
    EXPECT_NO_THROW(TarvolaAliases::TryPerformAction(three, failSecond));
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));

    // An empty std::function is skipped; calling it would throw std::bad_function_call.
    TarvolaAliases::PerformAction(three, std::function<void(int)>());
    int called = 0;
    TarvolaAliases::SafeInvoke(std::function<void()>());
    TarvolaAliases::SafeInvoke([&] { ++called; });
    EXPECT_EQ(called, 1);
    // Safe refers only to an empty function: what the action throws still reaches the caller.
    EXPECT_THROW(TarvolaAliases::SafeInvoke([] { throw std::runtime_error("x"); }), std::runtime_error);
}

TEST(TarvolaAliases, AsyncLoopsRunOneElementAtATime)
{
    const std::vector<int> three{1, 2, 3};
    std::vector<TaskCompletionSource<>> sources(3);
    std::vector<int> started;
    const auto action = [&](int value) {
        started.push_back(value);
        // The values 1 to 3 select sources 0 to 2, so the test decides when each step ends.
        return sources[value - 1].Task();
    };
    auto loop = TarvolaAliases::PerformActionAsync(three, action);
    EXPECT_EQ(started, (std::vector<int>{1}));
    sources[0].TrySetResult();
    // Completing the first source resumes the loop inside TrySetResult, so the second element has
    // started without any event processing.
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    sources[1].TrySetException(std::make_exception_ptr(std::runtime_error("second")));
    ASSERT_TRUE(loop.isReady());
    EXPECT_TRUE(Quorbel::Testing::Settle(loop).IsFaulted());
    EXPECT_EQ(started, (std::vector<int>{1, 2}));

    started.clear();
    for (auto& source : sources)
        source = {};
    // The lambda is no coroutine, so for 1 it throws out of the call itself before a task exists.
    // It is also a temporary that is called again for 3 after this statement, which relies on the
    // loop keeping its own copy.
    auto tolerant = TarvolaAliases::TryPerformActionAsync(three, [&](int value) -> QCoro::Task<void> {
        if (value == 1)
            throw std::runtime_error("in the call");
        return action(value);
    });
    EXPECT_EQ(started, (std::vector<int>{2}));
    // A cancelled step is tolerated like a failed one, and the loop moves on to 3.
    sources[1].TrySetCanceled();
    sources[2].TrySetResult();
    ASSERT_TRUE(tolerant.isReady());
    EXPECT_TRUE(Quorbel::Testing::Settle(tolerant).IsCompletedSuccessfully());
    // The element 1 is absent because it threw before action could note it.
    EXPECT_EQ(started, (std::vector<int>{2, 3}));
}
