#!/usr/bin/env bash
# The coroutine check passes a tree whose coroutines name every task before
# they await it or hand it on (and whose ternaries, lists and arguments make
# no task: a value, a non-task function that shares a task function's name,
# a task made outside any coroutine), and fails, naming the file, the line and
# the place, on each form GCC 12 gets wrong, planted one at a time.
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/check-coroutines.py
# shellcheck source=scripts/tests/check-tree.sh
source "$(dirname "$0")/check-tree.sh"

mkdir -p "$tree/lib" "$tree/page"
cat >"$tree/lib/Photo.h" <<'CPP'
#pragma once
#include <QCoro/QCoroTask>
#include <functional>
class Photo {
public:
    QCoro::Task<bool> LikePhoto();
    QCoro::Task<bool> UnLikePhoto();
    bool IsLiked() const;
    QString Title() const;
};
class Session {
public:
    QCoro::Task<QString> Token();
};
class TokenSource {
public:
    int Token() const;
};
using Asking = std::function<QCoro::Task<bool>()>;
QCoro::Task<int> Load(int page);
void FireAndForget(QCoro::Task<bool> task);
int Use(int value);
CPP
cat >"$tree/page/Page.cpp" <<'CPP'
#include "lib/Photo.h"
namespace {
Asking ask;
std::function<QCoro::Task<int>(int)> loader;
}
// Every task is named by a statement of its own.
QCoro::Task<void> Good(Photo& photo, TokenSource& tokens)
{
    if (photo.IsLiked()) {
        auto unliking = photo.UnLikePhoto();
        co_await unliking;
    } else {
        auto liking = photo.LikePhoto();
        FireAndForget(std::move(liking));
    }
    const int first = co_await Load(1);
    auto second = Load(2);
    if (co_await second)
        Use(first);
    const QString title = photo.IsLiked() ? photo.Title() : QString("{none}");
    const int values[] = {Use(first), tokens.Token()};
    Use(tokens.Token() ? values[0] : values[1]);
    auto making = []() -> QCoro::Task<int> { co_return 1; };
    auto made = making();
    co_return;
}
// Outside a coroutine a task is an ordinary object.
void Start(Photo& photo) { FireAndForget(photo.IsLiked() ? photo.UnLikePhoto() : photo.LikePhoto()); }
CPP
expect 0 'no task made'

# Each line below, added to Page.cpp, is one that must fail.
cases=(
  "QCoro::Task<void> A(Photo& p) { co_await Act(p.IsLiked() ? p.UnLikePhoto() : p.LikePhoto()); }|conditional expression: p.UnLikePhoto"
  "QCoro::Task<void> A(Photo& p) { auto t = p.IsLiked() ? p.UnLikePhoto() : p.LikePhoto(); co_await t; }|conditional expression: p.UnLikePhoto"
  "QCoro::Task<void> A(Photo& p) { bool liked = p.IsLiked() ? co_await p.UnLikePhoto() : false; }|conditional expression: co_await p.UnLikePhoto"
  "QCoro::Task<void> A() { bool asked = ask ? co_await ask() : true; }|conditional expression: co_await ask"
  "QCoro::Task<Pair> A() { co_return Pair{1, Load(2)}; }|braced list: Load"
  "QCoro::Task<void> A(Photo& p) { FireAndForget(p.LikePhoto()); co_return; }|another call's arguments: p.LikePhoto"
  "QCoro::Task<void> A() { Use(co_await Load(3)); }|another call's arguments: co_await Load"
  "QCoro::Task<void> A(Photo* p) { auto t = Act(Albums::Instance().Of(p)->LikePhoto()); co_await t; }|another call's arguments: Albums::Instance\\(\\)\\.Of\\(p\\)->LikePhoto"
  "QCoro::Task<void> A() { Use(co_await loader(3)); }|another call's arguments: co_await loader"
  "QCoro::Task<void> A(Session& s) { Show(co_await s.Token()); }|another call's arguments: co_await s.Token"
  "QCoro::Task<void> A() { auto made = [] { return 1; }; co_await Wait(QCoro::sleepFor(made())); }|another call's arguments: QCoro::sleepFor"
  "QCoro::Task<void> A() { if (!co_await Load(4)) co_return; }|condition: co_await"
  "QCoro::Task<void> A(Photo* p) { switch (co_await p->LikePhoto()) { default: break; } }|condition: co_await"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r line found <<<"$entry"
  kept=$(cat "$tree/page/Page.cpp")
  printf '%s\n' "$line" >>"$tree/page/Page.cpp"
  at=$(wc -l <"$tree/page/Page.cpp")
  expect 1 "^page/Page.cpp:$at: .*$found"
  printf '%s\n' "$kept" >"$tree/page/Page.cpp"
done
expect 0 'no task made'

exit $((failures > 0))
