/*
 * Covers Reference, a handle that can switch between strong and weak, and ReferenceList, which
 * stores such handles. Entries whose object is gone are purged as the list is used, so counts and
 * positions can shift without any explicit removal. The tests steer this by keeping or dropping
 * outside owners: an object from Make that is passed as a temporary to a weak entry dies at the
 * end of that statement.
 */
#include "core/collections/Reference.h"
#include "core/collections/ReferenceList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Quorbel::Collection::Reference;
using Quorbel::Collection::ReferenceList;

namespace {

using Item = std::shared_ptr<std::string>;
using List = ReferenceList<std::string>;

Item Make(const char* text) { return std::make_shared<std::string>(text); }

// Reads the list through its iterators; "<null>" would reveal a dead entry that the purge had left
// in.
std::vector<std::string> Texts(List& list)
{
    std::vector<std::string> texts;
    for (const Item& item : list)
        texts.push_back(item ? *item : "<null>");
    return texts;
}

} // namespace

TEST(Reference, StrengthDecidesWhoKeepsTheObject)
{
    EXPECT_FALSE(Reference<std::string>().IsAlive());
    EXPECT_TRUE(Reference<std::string>().Strong());

    Item object = Make("x");
    // FromObject gives a weak handle, while the constructor below gives a strong one.
    const auto weak = Reference<std::string>::FromObject(object);
    auto strong = Reference<std::string>(object);
    EXPECT_FALSE(weak.Strong());
    EXPECT_EQ(static_cast<Item>(weak), object);

    object.reset();
    EXPECT_TRUE(weak.IsAlive()); // the strong handle keeps it
    // Gives up the last owner, so the object dies here and both handles lose it.
    strong.SetStrong(false);
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_FALSE(strong.IsAlive());
    strong.SetStrong(true); // a gone object does not come back
    EXPECT_FALSE(strong.IsAlive());
    EXPECT_EQ(strong.Object(), nullptr);
}

TEST(ReferenceList, ItemsOfEachStrengthAndThePurge)
{
    Item kept = Make("kept");
    Item held = Make("held");
    // The false makes later single items weak. It does not apply to the vector given here or to
    // AddRange: "from-constructor" and "from-range" have no other owner and still survive.
    List list(std::vector<Item>{Make("from-constructor")}, false);
    list.Add(Make("weak, gone at once"));
    list.Add(held);
    list.Add(nullptr);
    list.AddRange(std::vector<Item>{Make("from-range")});
    list.Insert(0, kept);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"kept", "from-constructor", "held", "from-range"}));

    held.reset(); // its last outside holder: the weak item goes
    // What remains is "kept", "from-constructor" and "from-range".
    EXPECT_EQ(list.Count(), 3);
    list.Set(0, Make("replaces a weak item, weak too"));
    // The new weak item dies at once, and "kept" is out of the list although its object still
    // lives.
    EXPECT_EQ(list.Count(), 2);
    list.SetDefaultStrong(true);
    list.Add(Make("strong now"));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"from-constructor", "from-range", "strong now"}));

    // Works on the stored entries and not on copies: turning the first one weak drops the only
    // owner of "from-constructor".
    list.ListRefrerence()[0].SetStrong(false);
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ReferenceList, MatchesByIdentityAndSearches)
{
    const Item a = Make("a");
    const Item b = Make("b");
    const Item a2 = Make("a");
    List list(true);
    for (const Item& item : {a, b, a2, b})
        list.Add(item);

    const Item equalButOther = Make("b");
    EXPECT_FALSE(list.Contains(equalButOther));
    EXPECT_FALSE(list.Remove(equalButOther));
    EXPECT_FALSE(list.AddIfNotExist(a));
    // The entry a2 has the same text as the first one, so a comparison by text would give 0.
    EXPECT_EQ(list.IndexOf(a2), 2);

    const auto isB = [](const Item& item) { return item && *item == "b"; };
    EXPECT_EQ(list.Find(isB), b);
    EXPECT_EQ(list.FindIndex(isB), 1);
    // With one number the search runs from that index to the end. With two, the second is a count:
    // (2, 1) looks at index 2 alone.
    EXPECT_EQ(list.FindIndex(2, isB), 3);
    EXPECT_EQ(list.FindIndex(2, 1, isB), -1);
    EXPECT_EQ(list.FindLastIndex(isB), 3);
    EXPECT_EQ(list.FindLastIndex(2, isB), 1);
    // Searches backwards from index 2 over two entries, 2 and 1.
    EXPECT_EQ(list.FindLastIndex(2, 2, isB), 1);
    EXPECT_EQ(list.FindAll(isB), (std::vector<Item>{b, b}));
    EXPECT_TRUE(list.Exists(isB));
    EXPECT_FALSE(list.TrueForAll(isB));
    EXPECT_EQ(list.GetRange(1, 2), (std::vector<Item>{b, a2}));

    EXPECT_TRUE(list.Remove(b)); // the first one only
    EXPECT_EQ(list.ToArray(), (std::vector<Item>{a, a2, b}));
    list.Add(nullptr); // dead at once, for the purge
    // The predicate dereferences item without a check, so dead entries must be purged before it
    // runs.
    EXPECT_EQ(list.RemoveAll([](const Item& item) { return *item == "a"; }), 2); // the purge is not counted
    EXPECT_EQ(list.ToArray(), std::vector<Item>{b});

    List empty(true);
    // With no items, "all match" holds and "one matches" does not.
    EXPECT_TRUE(empty.TrueForAll(isB));
    EXPECT_FALSE(empty.Exists(isB));
    EXPECT_EQ(empty.Find(isB), nullptr);
    EXPECT_EQ(empty.FindLastIndex(isB), -1);
}

TEST(ReferenceList, AWalkBreaksOnlyWhenTheListChanges)
{
    Item first = Make("1");
    Item second = Make("2");
    List list(false);
    list.Add(first);
    list.Add(second);

    // The list is weak, so first and second alone decide which entries live.
    auto walk = list.begin();
    EXPECT_EQ(*walk, first);
    EXPECT_EQ(list.Count(), 2); // a purge that drops nothing leaves the walk valid
    ++walk;
    second.reset();
    EXPECT_EQ(*walk, nullptr); // gone during the walk: read as null, not skipped
    list.Count(); // this purge drops it
    // Advancing notices that the list changed since begin, here through nothing more than a Count
    // that purged.
    EXPECT_THROW(++walk, std::logic_error);

    list.Add(Make("x"));
    // The callback adds an entry during the walk, which ends it with the same kind of error.
    EXPECT_THROW(list.ForEach([&](const Item&) { list.Add(first); }), std::logic_error);
}

TEST(ReferenceList, PositionsOrderAndCopies)
{
    std::vector<Item> items{Make("c"), Make("a"), nullptr, Make("b")};
    List list(items, false);
    list.Add(nullptr); // a strong null counts as dead as well
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"c", "a", "b"}));
    list.Sort();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c"}));
    list.Reverse();
    // Takes a start and a count: c, b, a becomes b, c, a.
    list.Reverse(0, 2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "c", "a"}));
    // The comparison returns a signed number, not a bool; multiplying by -1 turns the order round.
    list.Sort([](const Item& x, const Item& y) { return x->compare(*y) * -1; });
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"c", "b", "a"}));

    std::vector<Item> target(5);
    list.CopyTo(target, 2);
    // Three items copied from position 2 on fill exactly 2, 3 and 4 of the five slots.
    EXPECT_EQ(target[2], list[0]);
    EXPECT_EQ(target[4], list[2]);
    std::vector<Item> tooShort(2);
    EXPECT_THROW(list.CopyTo(tooShort), std::out_of_range);
    EXPECT_EQ(tooShort[1], list[1]); // what fits is written

    list.RemoveRange(0, 2);
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 0);
    list.SetCapacity(100);
    EXPECT_EQ(list.Capacity(), 100);
    list.TrimExcess();
    // With no entries left, trimming goes down to zero.
    EXPECT_EQ(list.Capacity(), 0);

    EXPECT_THROW(list[0], std::out_of_range);
    EXPECT_THROW(list.Insert(1, items[0]), std::out_of_range);
    EXPECT_THROW(list.GetRange(0, 1), std::out_of_range);
    // The number is a capacity, and a negative one is refused.
    EXPECT_THROW(List(-1, true), std::out_of_range);
    EXPECT_EQ(list.AsReadOnly().Count(), 0);
}
