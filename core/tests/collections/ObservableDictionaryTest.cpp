/*
 * Checks which changes ObservableDictionary reports, in what order and when. Recorder subscribes
 * to a dictionary and turns each notification into a short text with the count read at that
 * moment, which shows whether the change was already made. The second test covers subscription
 * tokens, lookups, copying and a handler that throws.
 */
#include "core/collections/ObservableDictionary.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Quorbel::Collection::CollectionChange;
using Quorbel::Collection::ObservableDictionary;

namespace {

// Records each change as "<kind><key>:<count after>", kinds + - ~.
class Recorder {
public:
    // The handler holds this and is never unsubscribed, so the recorder must stay in place for as
    // long as the dictionary can change.
    explicit Recorder(ObservableDictionary& dictionary)
    {
        dictionary.add_MapChanged([this](ObservableDictionary& sender, const auto& args) {
            const char kind = args.CollectionChange() == CollectionChange::ItemInserted ? '+'
                              : args.CollectionChange() == CollectionChange::ItemRemoved  ? '-'
                                                                                          : '~';
            log << QString(kind) + args.Key() + ":" + QString::number(sender.Count());
        });
    }
    QStringList log;
};

} // namespace

TEST(ObservableDictionary, ReportsEachChangeAfterMakingIt)
{
    ObservableDictionary dictionary;
    Recorder recorder(dictionary);
    // Set on a new key is reported as a change, "~a:1", and not as an insertion; only Add gives
    // "+".
    dictionary.Set("a", 1);
    EXPECT_THROW(dictionary.Add("a", 2), std::invalid_argument);
    dictionary.Add("b", 2);
    dictionary.Set("b", 3);
    // Removing a pair needs key and value to match: "b" holds 3 here, so 4 removes nothing and
    // reports nothing.
    EXPECT_FALSE(dictionary.Remove({"b", 4}));
    EXPECT_FALSE(dictionary.Remove("missing"));
    EXPECT_TRUE(dictionary.Remove({"b", 3}));
    dictionary.Add({"c", QVariant()});
    EXPECT_TRUE(dictionary.Contains({"c", QVariant()}));
    EXPECT_EQ(recorder.log.join(' '), "~a:1 +b:2 ~b:2 -b:1 +c:2");

    recorder.log.clear();
    dictionary.Clear();
    QStringList removed = recorder.log;
    // Sorted so that the test does not depend on the order in which Clear reports the keys.
    removed.sort();
    EXPECT_EQ(removed.join(' '), "-a:0 -c:0"); // reported once the dictionary is empty
    recorder.log.clear();
    dictionary.Clear();
    EXPECT_TRUE(recorder.log.isEmpty());
    // Reading through the index operator throws for a key that is gone and does not insert it.
    EXPECT_THROW(dictionary["a"], std::out_of_range);
}

TEST(ObservableDictionary, SubscriptionsLookupsAndCopies)
{
    ObservableDictionary dictionary;
    int calls = 0;
    const auto token = dictionary.add_MapChanged([&](ObservableDictionary&, const auto&) { ++calls; });
    dictionary.Set("x", 1);
    dictionary.remove_MapChanged(token);
    dictionary.Set("y", 2);
    dictionary.Set("z", 3);
    // Only "x" was set while the handler was subscribed; "y" and "z" came after its removal.
    EXPECT_EQ(calls, 1);

    QVariant value;
    EXPECT_TRUE(dictionary.TryGetValue("y", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(dictionary.TryGetValue("Y", value));
    EXPECT_TRUE(dictionary.ContainsKey("z"));
    int keys = 0;
    for (const QString& key : dictionary.Keys())
        keys += dictionary.ContainsKey(key) ? 1 : 0;
    EXPECT_EQ(keys, 3);

    std::vector<ObservableDictionary::Pair> room(2);
    dictionary.CopyTo(room, 0); // room for two of three: no error
    // The second slot is filled as well, so the copy stops at the end of the target and not
    // before.
    EXPECT_FALSE(room[1].first.isNull());

    // A handler's failure reaches the caller; the change stays.
    dictionary.add_MapChanged([](ObservableDictionary&, const auto&) { throw std::runtime_error("handler"); });
    EXPECT_THROW(dictionary.Set("w", 4), std::runtime_error);
    EXPECT_TRUE(dictionary.ContainsKey("w"));
}
