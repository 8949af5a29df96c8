#!/usr/bin/env bash
# The coroutine check passes a tree whose coroutines name every task before
# they await it or hand it on (and whose ternaries, lists and arguments make
# no task: a value, a non-task function that shares a task function's name,
# a task handed on by std::move, a task made outside any coroutine), and
# fails, naming the file, the line and the place, on each form GCC 12 gets
# wrong, planted one at a time, however the task's type is spelt: a lambda
# whose return type is deduced, an alias, a std::function.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-coroutines.py
# shellcheck source=scripts/tests/check-tree.sh
source "$(dirname "$0")/check-tree.sh"
expect() { # expect STATUS PATTERN: runs the check on the tree and its build
  local want=$1 pattern=$2 out status
  out=$(CHECK_COROUTINES_JOBS=2 "$check" "$tree" "$tree/build" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: wanted status $want and /$pattern/, got $status:"; echo "$out"
    failures=$((failures + 1))
  fi
}

mkdir -p "$tree/lib" "$tree/page" "$tree/build"
# A task of the tree's own, so that the check reads no library's headers;
# awaited as the library's is, through the promise's await_transform and the
# task's operator co_await.
cat >"$tree/lib/Task.h" <<'CPP'
#pragma once
#include <coroutine>
namespace QCoro {
template <typename T = void> class Task;
namespace detail {
struct PromiseBase {
    template <typename A> A&& await_transform(A&& awaited) { return static_cast<A&&>(awaited); }
};
template <typename T> struct Awaiter {
    bool await_ready() const { return true; }
    void await_suspend(std::coroutine_handle<>) {}
    T await_resume() { return T(); }
};
template <> struct Awaiter<void> {
    bool await_ready() const { return true; }
    void await_suspend(std::coroutine_handle<>) {}
    void await_resume() {}
};
template <typename T> struct Promise : PromiseBase {
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {}
    void return_value(T) {}
};
template <> struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {}
    void return_void() {}
};
} // namespace detail
template <typename T> class Task {
public:
    using promise_type = detail::Promise<T>;
    detail::Awaiter<T> operator co_await() const noexcept { return {}; }
};
template <typename T> Task<T> detail::Promise<T>::get_return_object() { return {}; }
inline Task<void> detail::Promise<void>::get_return_object() { return {}; }
} // namespace QCoro
CPP
cat >"$tree/lib/Photo.h" <<'CPP'
#pragma once
#include "lib/Task.h"
#include <functional>
#include <optional>
#include <utility>
using Reposting = QCoro::Task<bool>;
class Photo {
public:
    QCoro::Task<bool> LikePhoto();
    Reposting RepostPhoto();
    Reposting UnRepostPhoto();
    bool IsLiked() const;
    int Title() const;
};
class TokenSource {
public:
    int Token() const;
};
class Session {
public:
    QCoro::Task<int> Token();
};
struct Pair { int a; QCoro::Task<int> b; };
QCoro::Task<int> Load(int page);
void FireAndForget(QCoro::Task<bool> task);
int Use(int value);
// A coroutine in a header is read through a unit that includes it.
inline QCoro::Task<void> Refresh(Photo& photo)
{
    auto liking = photo.LikePhoto();
    co_await liking;
}
CPP
cat >"$tree/page/Page.cpp" <<'CPP'
#include "lib/Photo.h"
namespace {
std::function<Reposting()> ask;
}
// Every task is named by a statement of its own.
QCoro::Task<void> Good(Photo& photo, TokenSource& tokens)
{
    if (photo.IsLiked()) {
        auto unreposting = photo.UnRepostPhoto();
        co_await unreposting;
    } else {
        auto liking = photo.LikePhoto();
        FireAndForget(std::move(liking));
    }
    const int first = co_await Load(1);
    auto second = Load(2);
    if (co_await second)
        Use(first);
    const int title = photo.IsLiked() ? photo.Title() : 0;
    const int values[] = {Use(first), tokens.Token()};
    Use(tokens.Token() ? values[0] : values[1]);
    auto making = [&] { return photo.RepostPhoto(); };
    auto made = making();
    std::optional<Reposting> slot;
    slot.emplace(std::move(made));
    co_await *slot;
    Use(title);
    co_return;
}
// Outside a coroutine a task is an ordinary object.
void Start(Photo& photo) { FireAndForget(photo.IsLiked() ? photo.RepostPhoto() : photo.LikePhoto()); }
CPP
printf '[{"directory": "%s", "file": "page/Page.cpp", "command": "c++ -I%s -std=c++20 -fcoroutines -Wall -o page/Page.cpp.o -c page/Page.cpp"}]\n' \
  "$tree" "$tree" >"$tree/build/compile_commands.json"
expect 0 'no task made'

# Each line below, added to Page.cpp, is one that must fail.
cases=(
  "QCoro::Task<void> A(Photo* p) { bool r = co_await (p->IsLiked() ? [&] { return p->UnRepostPhoto(); }() : [&] { return p->RepostPhoto(); }()); }|conditional expression: \\[&\\] \\{ return p->UnRepostPhoto"
  "QCoro::Task<void> A(Photo* p) { auto un = [&] { return p->UnRepostPhoto(); }; bool r = co_await (p->IsLiked() ? un() : p->LikePhoto()); }|conditional expression: un\\(\\)"
  "QCoro::Task<void> A(Photo& p) { bool r = co_await (p.IsLiked() ? p.UnRepostPhoto() : p.RepostPhoto()); }|conditional expression: p.UnRepostPhoto"
  "QCoro::Task<void> A(Photo& p) { auto t = p.IsLiked() ? p.UnRepostPhoto() : p.RepostPhoto(); co_await t; }|conditional expression: p.UnRepostPhoto"
  "QCoro::Task<void> A(Photo& p) { bool liked = p.IsLiked() ? co_await p.LikePhoto() : false; }|conditional expression: co_await p.LikePhoto"
  "QCoro::Task<void> A() { bool asked = ask ? co_await ask() : true; }|conditional expression: co_await ask"
  "QCoro::Task<int> A() { Pair pair{1, Load(2)}; co_return pair.a; }|braced list: Load\\(2\\)"
  "QCoro::Task<void> A(Photo& p) { FireAndForget(p.RepostPhoto()); co_return; }|another call's arguments: p.RepostPhoto"
  "QCoro::Task<void> A(Photo& p) { auto made = [&] { return p.RepostPhoto(); }; std::optional<Reposting> slot; slot.emplace(made()); co_await *slot; }|another call's arguments: made\\(\\)"
  "QCoro::Task<void> A() { Use(co_await Load(3)); }|another call's arguments: co_await Load"
  "QCoro::Task<void> A(Session& s) { Use(co_await s.Token()); }|another call's arguments: co_await s.Token"
  "QCoro::Task<void> A() { if (!co_await Load(4)) co_return; }|awaited in a condition: co_await Load\\(4\\)"
  "QCoro::Task<void> A(Photo* p) { switch (co_await p->RepostPhoto()) { default: break; } }|awaited in a condition: co_await p->RepostPhoto"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r line found <<<"$entry"
  kept=$(cat "$tree/page/Page.cpp")
  printf '%s\n' "$line" >>"$tree/page/Page.cpp"
  at=$(wc -l <"$tree/page/Page.cpp")
  expect 1 "^page/Page.cpp:$at: .*$found"
  printf '%s\n' "$kept" >"$tree/page/Page.cpp"
done
# A header's coroutine is read too.
kept=$(cat "$tree/lib/Photo.h")
printf '%s\n' 'inline QCoro::Task<void> B(Photo& p) { FireAndForget(p.RepostPhoto()); co_return; }' >>"$tree/lib/Photo.h"
expect 1 "^lib/Photo.h:$(wc -l <"$tree/lib/Photo.h"): .*another call's arguments: p.RepostPhoto"
printf '%s\n' "$kept" >"$tree/lib/Photo.h"
# A unit the compiler cannot read fails rather than passing unread.
printf '%s\n' 'QCoro::Task<void> C() { co_await Missing(); }' >>"$tree/page/Page.cpp"
expect 1 "^page/Page.cpp:[0-9]+: libclang: use of undeclared identifier 'Missing'"
sed -i '$d' "$tree/page/Page.cpp"
expect 0 'no task made'

exit $((failures > 0))
