/*
 * Members that a page lists at run time are saved to a QVariantMap and loaded back, chosen by the
 * marker type attached to them. Fields and properties go in separate passes over the same map
 * under their bare names, so where both have one name the later pass wins. What goes wrong with a
 * member comes back as a list of exceptions, while a null page throws at once. The last test
 * covers the listing of invokable methods that a class adds to its base.
 */
#include "shell/runtime/AttibuteSuspender.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace Quorbel::Extension::Attibute;

namespace {

struct Saved : Attribute {};
// A search for Saved finds this marker too, but a search for SavedSpecial does not find a plain
// Saved.
struct SavedSpecial : Saved {};
struct Other : Attribute {};

class BasePage : public IRuntimeMembers {
public:
    QString Title = QStringLiteral("base");
    int Hidden = 5;
    // Static, so a value set by one test is still there in the next; each test that reads it first
    // sets or loads its own.
    static inline int Shared = 1;

    std::vector<MemberInfo> RuntimeMembers() const override
    {
        return {
            MemberInfo::Field<BasePage, QString>(QStringLiteral("Title"), &BasePage::Title, {std::make_shared<Saved>()}),
            MemberInfo::Field<BasePage, int>(QStringLiteral("Hidden"), &BasePage::Hidden, {std::make_shared<Other>()}),
            MemberInfo::StaticField<int>(QStringLiteral("Shared"), &Shared, {std::make_shared<SavedSpecial>()}),
        };
    }
};

class EditPage : public BasePage {
public:
    int Count = 0;
    QString ReadOnlyBacking = QStringLiteral("fixed");
    QString WriteOnlyBacking;

    std::vector<MemberInfo> RuntimeMembers() const override
    {
        // The base's members come first and are kept, so Title is listed twice: as a field there
        // and as a property below.
        auto members = BasePage::RuntimeMembers();
        const AttributeList saved{std::make_shared<Saved>()};
        members.push_back(MemberInfo::Field<EditPage, int>(QStringLiteral("Count"), &EditPage::Count, saved));
        // The getter and setter alter the value so that a test can tell which way it went: saving
        // gives "base" from the field and "BASE" from the property, loading "t" gives "t" and then
        // "t!".
        members.push_back(MemberInfo::Property<EditPage, QString>(
            QStringLiteral("Title"), [](const EditPage& p) { return p.Title.toUpper(); },
            [](EditPage& p, QString v) { p.Title = v + QStringLiteral("!"); }, saved));
        // An empty setter makes the property read-only: it is saved, and loading passes over it.
        members.push_back(MemberInfo::Property<EditPage, QString>(
            QStringLiteral("ReadOnly"), [](const EditPage& p) { return p.ReadOnlyBacking; }, {}, saved));
        members.push_back(MemberInfo::Property<EditPage, QString>(
            QStringLiteral("WriteOnly"), {}, [](EditPage& p, QString v) { p.WriteOnlyBacking = v; }, saved));
        // With a getter that throws and no setter, this member fails a save but not a load.
        members.push_back(MemberInfo::Property<EditPage, int>(
            QStringLiteral("Failing"), [](const EditPage&) -> int { throw std::runtime_error("getter"); }, {}, saved));
        return members;
    }

    // Two of these count as Saved, which makes a request for the one Saved marker ambiguous; Other
    // and SavedSpecial match one each.
    AttributeList ClassAttributes() const override { return {std::make_shared<Other>(), std::make_shared<Saved>(), std::make_shared<SavedSpecial>()}; }
};

} // namespace

TEST(AttibuteSuspender, SavesMarkedFieldsThenPropertiesUnderBareNames)
{
    EditPage page;
    page.Count = 3;
    BasePage::Shared = 7;
    QVariantMap state{{QStringLiteral("Unrelated"), 1}};

    // The fields must go first: Title holds "base" until the property pass replaces it with
    // "BASE".
    const auto fieldFailures = AttibuteSuspender::SaveRuntimeFeilds<Saved>(&page, state);
    EXPECT_TRUE(fieldFailures.empty());
    EXPECT_EQ(state.value(QStringLiteral("Title")), QVariant(QStringLiteral("base")));
    const auto propertyFailures = AttibuteSuspender::SaveRuntimeProperties<Saved>(&page, state);
    ASSERT_EQ(propertyFailures.size(), 1u); // the failing getter only
    EXPECT_THROW(std::rethrow_exception(propertyFailures.front()), std::runtime_error);

    const QVariantMap expected{{QStringLiteral("Unrelated"), 1},
                               {QStringLiteral("Title"), QStringLiteral("BASE")}, // the property wins
                               {QStringLiteral("Shared"), 7},                      // a derived marker counts
                               {QStringLiteral("Count"), 3},
                               {QStringLiteral("ReadOnly"), QStringLiteral("fixed")}};
    EXPECT_EQ(state, expected); // Hidden carries another marker, WriteOnly cannot be read
}

TEST(AttibuteSuspender, LoadsWhatIsStoredAndReportsEachMismatch)
{
    EditPage page;
    EditPage other;
    // Count has text that is no int, ReadOnly has a value that cannot be set, and Hidden has one
    // that its marker keeps out.
    const QVariantMap state{{QStringLiteral("Title"), QStringLiteral("t")},
                            {QStringLiteral("Count"), QStringLiteral("not a number")},
                            {QStringLiteral("Shared"), 42},
                            {QStringLiteral("ReadOnly"), QStringLiteral("changed")},
                            {QStringLiteral("WriteOnly"), QStringLiteral("w")},
                            {QStringLiteral("Hidden"), 99}};

    const auto fieldFailures = AttibuteSuspender::LoadRuntimeFields<Saved>(&page, state);
    ASSERT_EQ(fieldFailures.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(fieldFailures.front()), std::invalid_argument);
    // A value that cannot be converted leaves the field as it was.
    EXPECT_EQ(page.Count, 0);
    EXPECT_EQ(page.Title, QStringLiteral("t"));
    EXPECT_EQ(BasePage::Shared, 42);
    EXPECT_EQ(page.Hidden, 5);

    // ReadOnly is in the map but has no setter, and that is not counted as a failure.
    EXPECT_TRUE(AttibuteSuspender::LoadRuntimeProperties<Saved>(&page, state).empty());
    EXPECT_EQ(page.Title, QStringLiteral("t!"));
    EXPECT_EQ(page.ReadOnlyBacking, QStringLiteral("fixed"));
    EXPECT_EQ(page.WriteOnlyBacking, QStringLiteral("w"));

    // A name absent from the map is no failure either; the field keeps its value.
    EXPECT_TRUE(AttibuteSuspender::LoadRuntimeFields<Saved>(&other, {}).empty());
    EXPECT_EQ(other.Title, QStringLiteral("base"));
    EXPECT_THROW(AttibuteSuspender::LoadRuntimeFields<Saved>(nullptr, state), std::invalid_argument);
}

TEST(AttibuteSuspender, MemberFiltersAndClassMarkers)
{
    const MemberInfo field = MemberInfo::Field<BasePage, int>(QStringLiteral("Hidden"), &BasePage::Hidden,
                                                              {std::make_shared<SavedSpecial>()});
    EXPECT_TRUE(MemberFilters::FieldFilter<Saved>(field));
    EXPECT_TRUE(MemberFilters::FieldFilter<SavedSpecial>(field));
    EXPECT_FALSE(MemberFilters::FieldFilter<Other>(field));
    EXPECT_FALSE(MemberFilters::PropertyFilter<Saved>(field));

    EditPage page;
    BasePage base;
    EXPECT_NE(AttibuteSuspender::FirstAttribute<Other>(&page), nullptr);
    EXPECT_NE(AttibuteSuspender::FirstAttribute<SavedSpecial>(&page), nullptr);
    // Two matches throw, while no match and a null page both give null.
    EXPECT_THROW(AttibuteSuspender::FirstAttribute<Saved>(&page), std::logic_error);
    EXPECT_EQ(AttibuteSuspender::FirstAttribute<Saved>(&base), nullptr);
    EXPECT_EQ(AttibuteSuspender::FirstAttribute<Saved>(nullptr), nullptr);
}

namespace {

class ToolBase : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Apply(int) {}
    Q_INVOKABLE void Reset() {}
};

class OverridingTool : public ToolBase {
    Q_OBJECT
public:
    // The same signature as in the base, so it does not count as added, although this class's
    // meta-object lists it again.
    Q_INVOKABLE void Apply(int) {}
};

class ExtendingTool : public ToolBase {
    Q_OBJECT
public:
    Q_INVOKABLE void Apply(int) {}
    // Another parameter type makes another signature, so this overload does count.
    Q_INVOKABLE void Apply(double) {}
    Q_INVOKABLE int Zoom() { return 1; }
};

// Full signatures, not bare names, because Apply(int) and Apply(double) share a name.
QStringList Signatures(const QMetaObject* type)
{
    QStringList names;
    for (const QMetaMethod& method : AttibuteSuspender::GetTypeRuntimeMethods(type))
        names << QString::fromLatin1(method.methodSignature());
    return names;
}

} // namespace

TEST(AttibuteSuspender, RuntimeMethodsAreThoseAddedOverTheBase)
{
    EXPECT_TRUE(Signatures(&OverridingTool::staticMetaObject).isEmpty());
    EXPECT_EQ(Signatures(&ExtendingTool::staticMetaObject),
              (QStringList{QStringLiteral("Apply(double)"), QStringLiteral("Zoom()")}));
    EXPECT_EQ(Signatures(&ToolBase::staticMetaObject).size(), 2);
    // QObject has no base class to compare with, so it is refused.
    EXPECT_THROW(AttibuteSuspender::GetTypeRuntimeMethods(&QObject::staticMetaObject), std::invalid_argument);
}

#include "AttibuteSuspenderTest.moc"
