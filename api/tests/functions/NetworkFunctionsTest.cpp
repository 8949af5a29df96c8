/*
 * Feeds values to the converter functions of NetworkFunctions and compares the QVariant each gives
 * back. Most tests list their cases as rows of function, input and expected result, which Check
 * runs one after another; inputs that must be refused are tested apart with EXPECT_THROW.
 * Functions that depend on who is signed in need a SignedInSession alive while they run, so those
 * tests create one first. Someone and PhotoBy build the users and photos they are given.
 */
#include "api/functions/NetworkFunctions.h"

#include "api/records/community/Photo.h"
#include "api/records/shop/ShopItem.h"
#include "api/tests/functions/SignedInSession.h"
#include "api/users/SimpleUser.h"
#include "platform/ui/Visibility.h"
#include "foundation/info/QuorbelConst.h"
#include "texts/TextDirection.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

namespace Quorbel {
namespace {

using Platform::Visibility;
using F = NetworkFunctions;

// An invalid QVariant, used both as the input for a missing value and as the expected result where
// a function gives nothing.
const QVariant None;
const QVariant Visible = QVariant::fromValue(Visibility::Visible);
const QVariant Collapsed = QVariant::fromValue(Visibility::Collapsed);

// One case of a table. The function's name is kept only for the failure message.
struct Row {
    const char* function;
    // Held by reference, so the accessor must return an object that outlives the table; the
    // address check in LikeAndRepostStates covers one of them.
    const F::Func& apply;
    QVariant input;
    QVariant expected;
};

// Compares the type before the value because QVariant can treat different number types as equal,
// such as an int and a long long that both hold 5. Neither check stops the loop, so one run
// reports every row that differs.
void Check(std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        const QVariant result = row.apply(row.input);
        EXPECT_EQ(result.metaType(), row.expected.metaType()) << row.function << "(" << row.input.toString().toStdString() << ")";
        EXPECT_EQ(result, row.expected) << row.function << "(" << row.input.toString().toStdString() << ") gave "
                                        << result.toString().toStdString();
    }
}

TEST(NetworkFunctions, LikeAndRepostStates)
{
    const QVariant liked = QuorbelConst::LikedFillUWPBrush;
    const QVariant repost = QuorbelConst::RepostFillUWPBrush;
    const QVariant normal = F::NormalBtnUWPBrush;
    const QVariant dark = F::NormalDarkBtnUWPBrush;
    // Only a real bool true gives the "on" state here: the text "true", the number 1 and a missing
    // value all give the "off" result. The PB functions differ from their partners in the off
    // brush, which is the dark one.
    Check({
        {"IsPhotoLikedFunc", F::IsPhotoLikedFunc(), true, liked},
        {"IsPhotoLikedFunc", F::IsPhotoLikedFunc(), QString("true"), normal},
        {"IsPhotoLikedPBFunc", F::IsPhotoLikedPBFunc(), false, dark},
        {"IsPhotoLikedPBFunc", F::IsPhotoLikedPBFunc(), true, liked},
        {"IsPhotoRepostFunc", F::IsPhotoRepostFunc(), true, repost},
        {"IsPhotoRepostFunc", F::IsPhotoRepostFunc(), None, normal},
        {"IsPhotoRepostPBFunc", F::IsPhotoRepostPBFunc(), 1, dark},
        {"IsPhotoLikedTextFunc", F::IsPhotoLikedTextFunc(), true, QString("Liked")},
        {"IsPhotoLikedForTextFunc", F::IsPhotoLikedForTextFunc(), false, QString("Like")},
        {"IsPhotoRepostForTextFunc", F::IsPhotoRepostForTextFunc(), true, QString("Reposted")},
        {"IsPhotoRepostForPhotoBrowerTextFunc", F::IsPhotoRepostForPhotoBrowerTextFunc(), None, QString("Repost")},
        {"IsPhotoRemixTextFunc", F::IsPhotoRemixTextFunc(), true, QString("Reposted")},
        {"IsPhotoLikedImgUriFunc", F::IsPhotoLikedImgUriFunc(), true, QString("ms-appx:///Assets/like.png")},
        {"IsPhotoLikedImgUriFunc", F::IsPhotoLikedImgUriFunc(), false, QString("ms-appx:///Assets/nolike.png")},
        {"IsPhotoRepostImgUriFunc", F::IsPhotoRepostImgUriFunc(), true, QString("ms-appx:///Assets/unrepost.png")},
        {"IsPhotoRepostImgUriFunc", F::IsPhotoRepostImgUriFunc(), false, QString("ms-appx:///Assets/repost.png")},
        {"IsActionDoneTextFunc", F::IsActionDoneTextFunc(), true, QBrush(Qt::white)},
        {"IsActionDoneTextFunc", F::IsActionDoneTextFunc(), false, QBrush(QColor(0x4D, 0x4D, 0x4F))},
    });
    // The top byte 0x19 is the alpha, 25 of 255, so the brush is about one tenth opaque. fromRgba
    // keeps that byte, whereas building a QColor straight from the number would make it fully
    // opaque.
    EXPECT_EQ(F::NormalDarkBtnUWPBrush.color(), QColor::fromRgba(0x19F1F1F1));
    // Compares addresses, not results: two calls must return the same function object.
    EXPECT_EQ(&F::IsPhotoLikedFunc(), &F::IsPhotoLikedFunc()) << "made once";
    // If the two variants compared equal, a visibility row could pass with the wrong answer. The
    // next check does the same for the liked and normal brushes.
    EXPECT_NE(Visible, Collapsed) << "the table compares visibilities by value";
    EXPECT_NE(liked, normal);
}

TEST(NetworkFunctions, CountsNamesTagsAndTimes)
{
    // Counts below 10000, negative ones included, come back unchanged as int. Larger ones are cut,
    // not rounded: 12345 / 1000 gives 12K, 999999 stays 999K and 1999999 is still 1M. A name or
    // tag that is missing or empty gives an empty string without a lone @ or #. A time that cannot
    // be parsed comes back as it was, while an input that is not text gives an invalid variant.
    Check({
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 9999, 9999},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 10000, QString("10K")},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 12345, QString("12K")},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 999999, QString("999K")},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 1000000, QString("1M")},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 1999999, QString("1M")},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), 2500000, QString("2M")},
        {"CountStrongRegulatoryFunc", F::CountStrongRegulatoryFunc(), -5, -5},
        {"ToShortCountFunc", F::ToShortCountFunc(), 7, QString("/7 views")},
        {"ToShortCountFunc", F::ToShortCountFunc(), None, QString("/ views")},
        {"ToUsernameFunc", F::ToUsernameFunc(), QString("ann"), TextDirection::Isolated(u"@ann")},
        {"ToUsernameFunc", F::ToUsernameFunc(), None, QString("")},
        {"ToUsernameFunc", F::ToUsernameFunc(), 3, QString("")},
        {"ToTagFunc", F::ToTagFunc(), QString("sky"), TextDirection::Isolated(u"#sky")},
        {"ToTagFunc", F::ToTagFunc(), QString(), QString("")},
        {"ToShortTimeFunc", F::ToShortTimeFunc(), QString("not a time"), QString("not a time")},
        {"ToShortTimeFunc", F::ToShortTimeFunc(), None, None},
        {"ToShortTimeFunc", F::ToShortTimeFunc(), 5, None},
    });
    // The count function accepts neither digits in a string nor a missing value; it throws where
    // the name and tag functions fall back to an empty string.
    EXPECT_THROW(F::CountStrongRegulatoryFunc()(QString("12")), std::invalid_argument);
    EXPECT_THROW(F::CountStrongRegulatoryFunc()(None), std::invalid_argument);
}

TEST(NetworkFunctions, ServerTimesReadTheSameInEveryLocale)
{
    // The extra minute keeps the age clear of the two-hour edge, and 59 minutes remain before it
    // would read as three hours, so a slow run does not change the answer.
    const QDateTime twoHoursAgo = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600 - 60);
    const QString iso = twoHoursAgo.toString(Qt::ISODate);
    // The second accepted form has the month first and carries no zone, so it is written in local
    // time, unlike the ISO text, which is in UTC.
    const QString invariant = QLocale::c().toString(twoHoursAgo.toLocalTime(), "MM/dd/yyyy HH:mm:ss");
    // A default-constructed QLocale takes the current default, which the loop is about to replace.
    const QLocale before;
    for (const char* locale : {"en_US", "de_DE", "ar_EG", "ja_JP"}) {
        // These locales differ in date order and in digits, so parsing or printing through the
        // default locale would show up here.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(F::ToShortTimeFunc()(iso).toString(), "2hrs") << locale;
        EXPECT_EQ(F::ToShortTimeFunc()(invariant).toString(), "2hrs") << locale << " " << invariant.toStdString();
    }
    // The default locale belongs to the whole process, so tests that run later would otherwise
    // inherit ja_JP.
    QLocale::setDefault(before);
}

TEST(NetworkFunctions, CommentsThatArePictures)
{
    // A comment counts as a picture only when the tags enclose the whole text; with "look " in
    // front it is plain text. IsTextFunc is not the plain opposite of IsImgFunc, as both collapse
    // for a missing value. TextToImgFunc strips the tags and gives an empty string when the text
    // does not have that form.
    Check({
        {"IsImgFunc", F::IsImgFunc(), QString("[img]https://cdn.test/a.jpg[/img]"), Visible},
        {"IsImgFunc", F::IsImgFunc(), QString("look [img]a[/img]"), Collapsed},
        {"IsImgFunc", F::IsImgFunc(), None, Collapsed},
        {"IsTextFunc", F::IsTextFunc(), None, Collapsed},
        {"IsTextFunc", F::IsTextFunc(), QString(""), Visible},
        {"IsTextFunc", F::IsTextFunc(), QString("[img]a[/img]"), Collapsed},
        {"IsTextFunc", F::IsTextFunc(), QString("look [img]a[/img]"), Visible},
        {"TextToImgFunc", F::TextToImgFunc(), QString("[img]https://cdn.test/a.jpg[/img]"),
         QString("https://cdn.test/a.jpg")},
        {"TextToImgFunc", F::TextToImgFunc(), QString("look [img]"), QString("")},
        {"TextToImgFunc", F::TextToImgFunc(), None, QString("")},
    });
}

TEST(NetworkFunctions, DescriptionsSplitIntoWordsAndHashtags)
{
    using P = DescriptionPiece;
    // value() gives an empty list when the variant holds another type, so a wrong result type
    // fails the comparisons below instead of crashing.
    const auto split = [](const char* text) {
        return F::DescriptionFunc()(QString::fromUtf8(text)).value<QList<P>>();
    };
    // Spaces and line breaks both separate pieces, and a leading # decides the kind.
    EXPECT_EQ(split("nice #sky\n#sea"), (QList<P>{{"nice", P::Word}, {"#sky", P::Hashtag}, {"#sea", P::Hashtag}}));
    // Two spaces in a row leave an empty word between them, so the pieces still show how wide the
    // gap was.
    EXPECT_EQ(split("a  b"), (QList<P>{{"a", P::Word}, {"", P::Word}, {"b", P::Word}}));
    // Punctuation stays part of the hashtag.
    EXPECT_EQ(split("#wow!"), (QList<P>{{"#wow!", P::Hashtag}}));
    // An empty description gives an invalid variant, not an empty list.
    EXPECT_FALSE(F::DescriptionFunc()(QString("")).isValid());
    EXPECT_FALSE(F::DescriptionFunc()(None).isValid());

    const QVariant tag = QVariant::fromValue(P{"#sky", P::Hashtag});
    const QVariant reposted = QVariant::fromValue(P{"Reposted by", P::Word});
    // The same words marked as a hashtag, to show that "Reposted by" is displayed as text whatever
    // its kind says.
    const QVariant hashReposted = QVariant::fromValue(P{"Reposted by", P::Hashtag});
    Check({
        {"TextFunc", F::TextFunc(), tag, QString("#sky")},
        {"HyperLinkBtnVisibilityFunc", F::HyperLinkBtnVisibilityFunc(), tag, Visible},
        {"HyperLinkBtnVisibilityFunc", F::HyperLinkBtnVisibilityFunc(), reposted, Collapsed},
        {"TextBlockVisibilityFunc", F::TextBlockVisibilityFunc(), tag, Collapsed},
        {"TextBlockVisibilityFunc", F::TextBlockVisibilityFunc(), reposted, Visible},
        {"TextBlockVisibilityFunc", F::TextBlockVisibilityFunc(), hashReposted, Visible},
        {"DescriptionHeightFunc", F::DescriptionHeightFunc(), QString("x"), 120},
    });
    // TextFunc needs a DescriptionPiece; a bare string is refused even if it looks like a tag.
    EXPECT_THROW(F::TextFunc()(QString("#sky")), std::invalid_argument);
}

TEST(NetworkFunctions, FollowingTagsAndGeneralVisibility)
{
    // The reworkable tag matches in any letter case but not with a leading #.
    // StringToVisibilityFunc hides a missing value or an empty string and shows other values, even
    // the number 0 or an object. StringVisibiliyuFunc goes by the number instead: 3 shows, 0 and
    // the string "3" do not. CountIsZeroVisibilityFunc shows for 2 and hides for 0, so go by these
    // rows and not by its name.
    Check({
        {"IsFollowFunc", F::IsFollowFunc(), true, Visible},
        {"IsFollowFunc", F::IsFollowFunc(), None, Collapsed},
        {"RevertIsFollowFunc", F::RevertIsFollowFunc(), true, Collapsed},
        {"RevertIsFollowFunc", F::RevertIsFollowFunc(), false, Visible},
        {"IsReworkableFunc", F::IsReworkableFunc(), QStringList{"Sky", "REWORKABLE"}, Visible},
        {"IsReworkableFunc", F::IsReworkableFunc(), QStringList{"#reworkable"}, Collapsed},
        {"IsReworkableFunc", F::IsReworkableFunc(), QStringList{}, Collapsed},
        {"IsReworkableFunc", F::IsReworkableFunc(), None, Collapsed},
        {"BoolConvertorFunc", F::BoolConvertorFunc(), true, Visible},
        {"BoolConvertorFunc", F::BoolConvertorFunc(), QString("true"), Collapsed},
        {"StringToVisibilityFunc", F::StringToVisibilityFunc(), QString(""), Collapsed},
        {"StringToVisibilityFunc", F::StringToVisibilityFunc(), None, Collapsed},
        {"StringToVisibilityFunc", F::StringToVisibilityFunc(), QString("a"), Visible},
        {"StringToVisibilityFunc", F::StringToVisibilityFunc(), 0, Visible},
        {"StringToVisibilityFunc", F::StringToVisibilityFunc(), QVariant::fromValue(std::make_shared<ShopItem>()), Visible},
        {"StringVisibiliyuFunc", F::StringVisibiliyuFunc(), 3, Visible},
        {"StringVisibiliyuFunc", F::StringVisibiliyuFunc(), 0, Collapsed},
        {"StringVisibiliyuFunc", F::StringVisibiliyuFunc(), QString("3"), Collapsed},
        {"CountIsZeroVisibilityFunc", F::CountIsZeroVisibilityFunc(), 2, Visible},
        {"CountIsZeroVisibilityFunc", F::CountIsZeroVisibilityFunc(), 0, Collapsed},
        {"CountIsZeroVisibilityFunc", F::CountIsZeroVisibilityFunc(), None, Collapsed},
    });
    // A missing count collapses in the table above, but a count given as text throws.
    EXPECT_THROW(F::CountIsZeroVisibilityFunc()(QString("2")), std::invalid_argument);
}

// Leaving out follow keeps the optional empty, which is a different state from an explicit false.
std::shared_ptr<SimpleUser> Someone(const QString& id, const QString& username, std::optional<bool> follow = {})
{
    auto user = std::make_shared<SimpleUser>();
    user->set_id(id);
    user->set_username(username);
    user->set_Is_follow(follow);
    return user;
}

TEST(NetworkFunctions, FollowingAndReposters)
{
    // Must stay alive for the whole test, since the functions look up the current session when
    // they are called.
    const Testing::SignedInSession session(Testing::MakeUser("me", "me"));
    // A separate object from the session's user and of another type, so the two can only be
    // matched by what they hold, not by pointer.
    const QVariant self = QVariant::fromValue(Someone("me", "me"));
    const QVariant followed = QVariant::fromValue(Someone("u1", "ann", true));
    const QVariant stranger = QVariant::fromValue(Someone("u2", "bo"));
    // IsCanFollowFunc only asks whether the user is somebody else; MyInvBoolFunc also hides users
    // who are followed already. An empty follow value counts as not followed.
    Check({
        {"IsCanFollowFunc", F::IsCanFollowFunc(), self, Collapsed},
        {"IsCanFollowFunc", F::IsCanFollowFunc(), stranger, Visible},
        {"IsCanFollowFunc", F::IsCanFollowFunc(), None, Collapsed},
        {"IsCanFollowFunc", F::IsCanFollowFunc(), QString("u2"), Collapsed},
        {"MyInvBoolFunc", F::MyInvBoolFunc(), self, Collapsed},
        {"MyInvBoolFunc", F::MyInvBoolFunc(), followed, Collapsed},
        {"MyInvBoolFunc", F::MyInvBoolFunc(), stranger, Visible},
        {"IsCanRepostPBFunc", F::IsCanRepostPBFunc(), self, Collapsed},
        {"IsCanRepostPBFunc", F::IsCanRepostPBFunc(), stranger, Visible},
        {"IsCanRepostPBFunc", F::IsCanRepostPBFunc(), None, Collapsed},
    });
    // IsCanFollowFunc collapses for a missing user, but MyInvBoolFunc throws.
    EXPECT_THROW(F::MyInvBoolFunc()(None), std::invalid_argument);

    QList<std::shared_ptr<SimpleUser>> users;
    QStringList lines;
    // The list grows by one name per round, so the five lines cover one to five reposters.
    for (const char* name : {"ann", "bo", "cy", "dee", "eve"}) {
        users.append(Someone(QString("id-") + name, name));
        // The direction marks around the names are removed so that the lines can be compared as
        // plain text.
        lines.append(TextDirection::WithoutIsolates(F::NetworkRepostInfoFunc()(QVariant::fromValue(users)).toString()));
    }
    // At most three names are written out and the rest are counted: four users leave "1 other" and
    // five leave "2 others".
    EXPECT_EQ(lines, (QStringList{"Reposted by @ann", "Reposted by @ann, @bo", "Reposted by @ann, @bo, @cy",
                                  "Reposted by @ann, @bo, @cy, and 1 other",
                                  "Reposted by @ann, @bo, @cy, and 2 others"}));
    // With no reposters the result is invalid, not an empty sentence.
    EXPECT_FALSE(F::NetworkRepostInfoFunc()(QVariant::fromValue(QList<std::shared_ptr<SimpleUser>>{})).isValid());
    EXPECT_FALSE(F::NetworkRepostInfoFunc()(None).isValid());
}

// A null owner makes a photo without a user, and leaving out the tags keeps them unset, which
// differs from an empty list.
QVariant PhotoBy(std::shared_ptr<SimpleUser> owner, std::optional<QStringList> tags = {})
{
    auto photo = std::make_shared<Photo>();
    photo->set_user(std::move(owner));
    photo->set_tags(std::move(tags));
    return QVariant::fromValue(photo);
}

TEST(NetworkFunctions, PhotoOwnershipAndCommands)
{
    const Testing::SignedInSession session(Testing::MakeUser("me", "me"));
    const QVariant own = PhotoBy(Someone("me", "me"));
    const QVariant other = PhotoBy(Someone("u2", "bo"));
    const QVariant ownerless = PhotoBy(nullptr);
    const QVariant reworkable = PhotoBy(Someone("u2", "bo"), QStringList{"Sky", "ReWorkable"});
    // One function with its expected result for each of the four kinds of photo: none at all,
    // one's own, somebody else's and one without an owner.
    struct Case {
        const char* function;
        const F::Func& apply;
        QVariant none, own, other, ownerless;
    };
    // No photo and a photo without an owner are not always treated alike: ReportAbuseVisibleFunc
    // hides for the first and shows for the second. RepostOrEditVisibilityFunc collapses only for
    // somebody else's photo, and its Invert partner gives the opposite in all four columns.
    // IsCanRepostFunc returns a bool, not a visibility.
    const Case cases[] = {
        {"IsOwnPhotoConverter", F::IsOwnPhotoConverter(), Collapsed, Visible, Collapsed, Collapsed},
        {"DeleteOrEditCommandVisibilityFunc", F::DeleteOrEditCommandVisibilityFunc(), Collapsed, Visible, Collapsed,
         Collapsed},
        {"ReportAbuseVisibleFunc", F::ReportAbuseVisibleFunc(), Collapsed, Collapsed, Visible, Visible},
        {"RepostOrEditVisibilityFunc", F::RepostOrEditVisibilityFunc(), Visible, Visible, Collapsed, Visible},
        {"InvertRepostOrEditVisibilityFunc", F::InvertRepostOrEditVisibilityFunc(), Collapsed, Collapsed, Visible,
         Collapsed},
        {"IsCanRepostFunc", F::IsCanRepostFunc(), false, false, true, false},
        {"IsReworkableOrOwnFunc", F::IsReworkableOrOwnFunc(), Collapsed, Visible, Collapsed, Collapsed},
    };
    for (const Case& c : cases)
        Check({{c.function, c.apply, None, c.none},
               {c.function, c.apply, own, c.own},
               {c.function, c.apply, other, c.other},
               {c.function, c.apply, ownerless, c.ownerless}});
    // Somebody else's photo is hidden in the table above; the tag alone, in mixed case, makes it
    // visible.
    EXPECT_EQ(F::IsReworkableOrOwnFunc()(reworkable), Visible);
}

TEST(NetworkFunctions, NobodySignedInOwnsNothing)
{
    // A session is still installed here, but its user is null.
    const Testing::SignedInSession session(nullptr);
    EXPECT_EQ(F::IsCanFollowFunc()(QVariant::fromValue(Someone("me", "me"))), Visible);
    // A null id must not match the missing user, or photos without an owner would count as one's
    // own.
    EXPECT_FALSE(F::IsSignedInUserId(QString()));
    for (const QVariant& photo : {PhotoBy(Someone("me", "me")), PhotoBy(nullptr)})
        EXPECT_EQ(F::ReportAbuseVisibleFunc()(photo), Visible);
}

TEST(NetworkFunctions, ShopItems)
{
    auto installed = std::make_shared<ShopItem>();
    installed->set_IsInstalled(true);
    const auto fresh = std::make_shared<ShopItem>();
    // A count of 0 gives Visible and 4 gives Collapsed, the reverse of what the name suggests. The
    // fresh item never sets its installed flag and counts as not installed.
    Check({
        {"HasInstalledItemsFunc", F::HasInstalledItemsFunc(), 0, Visible},
        {"HasInstalledItemsFunc", F::HasInstalledItemsFunc(), 4, Collapsed},
        {"ItemIsInstalledFunc", F::ItemIsInstalledFunc(), QVariant::fromValue(installed), Visible},
        {"ItemIsInstalledFunc", F::ItemIsInstalledFunc(), QVariant::fromValue(fresh), Collapsed},
        {"IsInstallIconVisibleFunc", F::IsInstallIconVisibleFunc(), QVariant::fromValue(fresh), Visible},
    });
    // Both functions throw on a missing value instead of collapsing.
    EXPECT_THROW(F::ItemIsInstalledFunc()(None), std::invalid_argument);
    EXPECT_THROW(F::HasInstalledItemsFunc()(None), std::invalid_argument);
}

} // namespace
} // namespace Quorbel
