/*
 * Keeps one photo's state behind setters that notify views, works out display text, visibilities
 * and brushes from that state, and converts it to and from JSON. Data enters by two paths:
 * from_json uses the serialised setters, while Refresh goes mostly through the aliases, which
 * forward to the serialised setters and then raise names of their own. set_FullInfo takes the
 * second path too, merging the photo inside the details through Refresh. Display values are
 * computed from the fields at each read, so a view learns of a change through the names a setter
 * raises; a display value that gains an input needs its name raised by that input's setter. The
 * size-suffixed addresses are the exception: they are cached until set_mainUrl stores a different
 * address.
 */
#include "api/records/community/Photo.h"

#include "api/records/community/FullPhotoInfoData.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/ServerTime.h"
#include "api/users/Location.h"
#include "api/users/SimpleUser.h"
#include "api/records/common/SameText.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"
#include "foundation/helpers/Ext.h"
#include "foundation/info/QuorbelConst.h"

#include <QRegularExpression>

namespace Quorbel {
namespace {

// Stores a different value; answers whether it did.
template <typename T>
bool Store(T& field, T value)
{
    // Shared pointers compare by address, so a new object with the same contents counts as a
    // change. An optional compares presence first: absent and 0 differ, and going from one to the
    // other notifies.
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

const QBrush& FaintBrush()
{
    // The alpha 0x19 is 25 of 255, so this light grey is about 10 percent opaque. The brush is
    // built on the first call and shared by later ones.
    static const QBrush brush(QColor(0xF1, 0xF1, 0xF1, 0x19));
    return brush;
}

} // namespace

Photo::Photo() = default;
Photo::~Photo() = default;

void Photo::Raise(std::initializer_list<const char*> names) const
{
    // Names go out one by one in the order listed, after the setter has stored its value, so a
    // listener that reads the property back sees the new state.
    for (const char* name : names)
        OnPropertyChanged(QString::fromLatin1(name));
}

// --- identifiers ---

void Photo::set_mainId(const QString& value)
{
    if (SameText(mainId1, value))
        return;
    mainId1 = value;
    Raise({"mainId", "ID"});
}

QString Photo::id() const
{
    // Takes the origin's mainId, not its id(), so the lookup goes one step and does not follow an
    // origin of the origin. With mainId "7" and an origin whose mainId is "3" this gives "3"; if
    // the origin's mainId is null it gives "7".
    if (origin1 && !origin1->mainId().isNull())
        return origin1->mainId();
    return mainId1;
}

void Photo::set_id(const QString& value)
{
    // The comparison has to come before set_mainId, which makes both sides equal; afterwards the
    // alias could not tell whether to raise its own name. The other aliases follow the same order.
    if (SameText(mainId1, value))
        return;
    set_mainId(value);
    Raise({"id"});
}

void Photo::set_main_id(const QString& value)
{
    if (SameText(main_id1, value))
        return;
    main_id1 = value;
    Raise({"main_id"});
}

void Photo::set__id(const QString& value)
{
    if (SameText(main_id1, value))
        return;
    set_main_id(value);
    Raise({"_id"});
}

// --- texts ---

void Photo::set_attribution(const QString& value)
{
    // Stored without a comparison, so setting the same attribution again still makes views read
    // ShowingTitle again.
    attribution1 = value;
    Raise({"ShowingTitle"});
}

void Photo::set_Created(const QString& value)
{
    if (SameText(created1, value))
        return;
    created1 = value;
    Raise({"Created"});
}

void Photo::set_created(const QString& value)
{
    if (SameText(created1, value))
        return;
    set_Created(value);
    Raise({"created"});
}

void Photo::set_License(const QString& value)
{
    if (SameText(license1, value))
        return;
    license1 = value;
    Raise({"License", "CanSeeSimilarAndRemix"});
}

void Photo::set_license(const QString& value)
{
    if (SameText(license1, value))
        return;
    set_License(value);
    Raise({"license"});
}

void Photo::set_mainTitle(const QString& value)
{
    if (SameText(mainTitle1, value))
        return;
    mainTitle1 = value;
    Raise({"mainTitle", "CanSeeSimilarAndRemix"});
}

void Photo::set_title(const QString& value)
{
    // Compares with the raw title, not with the title() reading. Text that already carries
    // appended hashtags therefore counts as a different title and is stored as it is.
    if (SameText(mainTitle1, value))
        return;
    set_mainTitle(value);
    Raise({"title", "ShowingTitle"});
    if (TitleUpdated) {
        // The listener is taken out of the member before it runs, so it can install a new
        // TitleUpdated or set the title again without being called twice or wiping out its
        // successor. The explicit nullptr is needed because a moved-from std::function has an
        // unspecified state.
        const auto listener = std::move(TitleUpdated);
        TitleUpdated = nullptr;
        listener();
    }
}

// --- counters, flags and records: a serialised setter raises its own names,
// an alias raises its names after the serialised setter's ---

void Photo::set_CommentsCount(std::optional<int> value)
{
    if (Store(commentsCount, std::move(value)))
        Raise({"CommentsCount", "CommentCountIsZeroVisibilityFunc"});
}

void Photo::set_ForksCount(std::optional<int> value)
{
    if (Store(forksCount, std::move(value)))
        Raise({"ForksCount"});
}

void Photo::set_LikesCount(std::optional<int> value)
{
    if (Store(likesCount, std::move(value)))
        Raise({"LikesCount"});
}

void Photo::set_RepostCount(std::optional<int> value)
{
    if (Store(repostCount, std::move(value)))
        Raise({"RepostCount"});
}

void Photo::set_SourcesCount(std::optional<int> value)
{
    if (Store(sourcesCount, std::move(value)))
        Raise({"SourcesCount"});
}

void Photo::set_StreamCount(std::optional<int> value)
{
    if (Store(streamCount, std::move(value)))
        Raise({"StreamCount"});
}

void Photo::set_ViewsCount(std::optional<int> value)
{
    if (Store(viewsCount, std::move(value)))
        Raise({"ViewsCount"});
}

void Photo::set_mainHeight(std::optional<int> value)
{
    if (Store(height1, std::move(value)))
        Raise({"mainHeight"});
}

void Photo::set_mainWidth(std::optional<int> value)
{
    if (Store(width1, std::move(value)))
        Raise({"mainWidth"});
}

void Photo::set_RelatedCount(std::optional<int> value)
{
    if (Store(relatedCount, std::move(value)))
        Raise({"RelatedCount", "RelatedCountIsZeroVisibilityFunc"});
}

void Photo::set_HasSililar(std::optional<bool> value)
{
    if (Store(hasSimilars, std::move(value)))
        Raise({"HasSililar", "CanSeeSimilarAndRemix"});
}

void Photo::set_IsReposted(std::optional<bool> value)
{
    if (Store(isReposted, std::move(value)))
        Raise({"IsReposted"});
}

void Photo::set_Mature(std::optional<bool> value)
{
    if (Store(mature1, std::move(value)))
        Raise({"Mature"});
}

void Photo::set_IsPublic(std::optional<bool> value)
{
    if (Store(isPublic1, std::move(value)))
        Raise({"IsPublic"});
}

void Photo::set_IsLiked(std::optional<bool> value)
{
    if (Store(isLiked, std::move(value)))
        Raise({"IsLiked"});
}

void Photo::set_mainLocation(std::shared_ptr<Location> value)
{
    if (Store(location1, std::move(value)))
        Raise({"mainLocation"});
}

void Photo::set_origin(std::shared_ptr<Photo> value)
{
    if (Store(origin1, std::move(value)))
        Raise({"origin"});
}

void Photo::set_reposts(Users value)
{
    if (Store(reposts1, std::move(value)))
        Raise({"reposts"});
}

void Photo::set_Tags(std::optional<QStringList> value)
{
    if (Store(tags1, std::move(value)))
        Raise({"Tags", "CanSeeSimilarAndRemix"});
}

void Photo::set_mainUser(std::shared_ptr<SimpleUser> value)
{
    // RespostBtnsVisibility is raised here because it depends on whether the user is the signed-in
    // one, which can change with the user record.
    if (Store(user1, std::move(value)))
        Raise({"mainUser", "RespostBtnsVisibility"});
}

void Photo::set_Contest(std::shared_ptr<ContestPhoto> value)
{
    if (Store(contest, std::move(value)))
        Raise({"Contest"});
}

void Photo::set_Validated(bool value)
{
    if (Store(validated, std::move(value)))
        Raise({"Validated"});
}

void Photo::set_comments_count(std::optional<int> value)
{
    // Mirrors the check inside set_CommentsCount: when the values are equal neither setter raises
    // anything. When they differ, the serialised name reaches listeners before the alias name.
    if (commentsCount == value)
        return;
    set_CommentsCount(std::move(value));
    Raise({"comments_count", "CommentCountIsZeroVisibilityFunc"});
}

void Photo::set_forks_count(std::optional<int> value)
{
    if (forksCount == value)
        return;
    set_ForksCount(std::move(value));
    Raise({"forks_count"});
}

void Photo::set_likes_count(std::optional<int> value)
{
    if (likesCount == value)
        return;
    set_LikesCount(std::move(value));
    Raise({"likes_count"});
}

void Photo::set_reposts_count(std::optional<int> value)
{
    if (repostCount == value)
        return;
    set_RepostCount(std::move(value));
    Raise({"reposts_count"});
}

void Photo::set_sources_count(std::optional<int> value)
{
    if (sourcesCount == value)
        return;
    set_SourcesCount(std::move(value));
    Raise({"sources_count"});
}

void Photo::set_streams_count(std::optional<int> value)
{
    if (streamCount == value)
        return;
    set_StreamCount(std::move(value));
    Raise({"streams_count"});
}

void Photo::set_views_count(std::optional<int> value)
{
    if (viewsCount == value)
        return;
    set_ViewsCount(std::move(value));
    Raise({"views_count"});
}

void Photo::set_height(std::optional<int> value)
{
    if (height1 == value)
        return;
    set_mainHeight(std::move(value));
    Raise({"height"});
}

void Photo::set_width(std::optional<int> value)
{
    if (width1 == value)
        return;
    set_mainWidth(std::move(value));
    Raise({"width"});
}

void Photo::set_has_similars(std::optional<bool> value)
{
    if (hasSimilars == value)
        return;
    set_HasSililar(std::move(value));
    // HasSimilarsVisiblity is raised by this alias and not by set_HasSililar, so code that wants
    // views of it to follow has to set the flag here.
    Raise({"has_similars", "HasSimilarsVisiblity"});
}

void Photo::set_is_reposted(std::optional<bool> value)
{
    if (isReposted == value)
        return;
    set_IsReposted(std::move(value));
    Raise({"is_reposted"});
}

void Photo::set_mature(std::optional<bool> value)
{
    if (mature1 == value)
        return;
    set_Mature(std::move(value));
    Raise({"mature"});
}

void Photo::set_isPublic(std::optional<bool> value)
{
    if (isPublic1 == value)
        return;
    set_IsPublic(std::move(value));
    // PrivateIconVisibility is raised here and not by set_IsPublic. That visibility tests for a
    // present false, so an absent flag does not count as private.
    Raise({"isPublic", "PrivateIconVisibility"});
}

void Photo::set_is_liked(std::optional<bool> value)
{
    // IsLiked() reads an absent held value as false. Setting false on a photo whose flag is absent
    // therefore returns here and leaves it absent, while setting an absent value never equals the
    // reading and goes on to set_IsLiked.
    if (IsLiked() == value)
        return;
    set_IsLiked(std::move(value));
    Raise({"is_liked"});
}

void Photo::set_location(std::shared_ptr<Location> value)
{
    if (location1 == value)
        return;
    set_mainLocation(std::move(value));
    Raise({"location"});
}

void Photo::set_tags(std::optional<QStringList> value)
{
    if (tags1 == value)
        return;
    set_Tags(std::move(value));
    Raise({"tags"});
}

void Photo::set_user(std::shared_ptr<SimpleUser> value)
{
    if (user1 == value)
        return;
    set_mainUser(std::move(value));
    Raise({"user"});
}

void Photo::set_IsSaved(std::optional<bool> value)
{
    // Stored and announced on each call, even with an equal value; both save visibilities are
    // derived from this flag.
    isSaved = value;
    Raise({"SaveToVisibility", "SaveToVisibilityInv"});
}

void Photo::set_SimilarPhotos(Photos value)
{
    similarPhotos = std::move(value);
    Raise({"SimilarPhotos"});
}

// --- addresses ---

void Photo::set_mainUrl(const QUrl& value)
{
    // The comparison needs the old address, so it precedes the store, and the cache is emptied
    // before the names are raised so that listeners reading thumbUrl get the new address. Setting
    // an equal address keeps the cache, including a form put there by set_urlR240x240.
    if (url1 != value)
        addresses = {};
    url1 = value;
    Raise({"mainUrl", "thumbUrl", "urlR240x240", "urlR250x250", "urlR640x640"});
}

void Photo::set_url(const QUrl& value)
{
    // An equal address stops here without any notification, whereas set_mainUrl raises its names
    // on every call.
    if (url1 == value)
        return;
    set_mainUrl(value);
    Raise({"url"});
}

namespace {

// The address with its size suffix, made on the first read while there is an
// address and kept; whileAbsent until then.
template <typename T>
T Sized(std::optional<T>& cache, const QUrl& url, const char* suffix, T whileAbsent)
{
    if (!cache) {
        // The placeholder is returned without being cached, so a form read before the address
        // arrives does not stick. Once the address is "a.jpg", the suffix "?c120x120" gives
        // "a.jpg?c120x120", and that stays in the cache. The readers are const but write to this
        // mutable cache.
        if (url.isEmpty())
            return whileAbsent;
        cache = T(url.toString() + QLatin1String(suffix));
    }
    return *cache;
}

} // namespace

QUrl Photo::thumbUrl() const { return Sized(addresses.thumb, url1, "?c120x120", QUrl()); }
QString Photo::thumbUrlx() const { return Sized(addresses.thumbText, url1, "?c120x120", QStringLiteral("x")); }
QUrl Photo::urlR240x240() const { return Sized(addresses.r240, url1, "?r240x240", QUrl()); }
// Replaces just this form and raises no name; it lasts until the photo's address changes. An empty
// address stored here counts as cached, so the reader returns it instead of building one.
void Photo::set_urlR240x240(const QUrl& value) { addresses.r240 = value; }
// Has a cache slot of its own, so a form set through set_urlR240x240 does not show up here
// although the suffix is the same.
QString Photo::urlR250x250() const { return Sized(addresses.r250Text, url1, "?r240x240", QStringLiteral("x")); }
QUrl Photo::urlR640x640() const { return Sized(addresses.r640, url1, "?r640x640", QUrl()); }
QString Photo::urlR640x640x() const { return Sized(addresses.r640Text, url1, "?r640x640", QStringLiteral(" x")); }

// --- display values ---

QString Photo::ShowingTitle() const
{
    // Starts from title(), which already includes the missing hashtags, so the attribution comes
    // after them. The containment test is case-sensitive: "Sunset" with attribution "by the lake"
    // becomes two lines, while "Sunset by the lake" stays as it is.
    QString text = title();
    if (!attribution1.isEmpty() && !text.contains(attribution1))
        text += QStringLiteral("\r\n") + attribution1;
    return text;
}

QString Photo::viewShortCount() const
{
    // Covers both an absent count and zero, which is what makes the dereference below valid. A
    // count of 12 gives "/12 " followed by the localized word.
    if (viewsCount.value_or(0) == 0)
        return QString();
    return QStringLiteral("/") + QString::number(*viewsCount) + QLatin1Char(' ')
        + LocalizedText("gen_views_lowarcase", "views");
}

QString Photo::createShortTime() const
{
    const auto time = ServerTime::Parse(created1);
    if (!time)
        return created1;
    return Ext::TimeAgo(time->toUTC());
}

QString Photo::GetTitle(const QString& title) const
{
    // An empty title stays empty, so tags alone never produce a title.
    if (title.isEmpty() || !tags1)
        return title;
    static const QRegularExpression separators(QStringLiteral("\r\n|\n|\r| "));
    // The lowercase copy serves the comparison; the returned text keeps the title's own case.
    // Title "Sunset #Sea" with tags "sea" and "sky" gives the words "sunset" and "#sea", so just
    // "#sky " is appended on a new line.
    const QStringList words = title.toLower().split(separators, Qt::SkipEmptyParts);
    QString extra;
    for (const QString& tag : *tags1) {
        // Whole words are compared, so "#seaside" in the title does not stand in for the tag
        // "sea".
        const QString hashtag = QLatin1Char('#') + tag;
        if (!words.contains(hashtag))
            extra += hashtag + QLatin1Char(' ');
    }
    if (extra.isEmpty())
        return title;
    return title + QStringLiteral("\r\n") + extra;
}

QString Photo::RemoveSpecialCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Line breaks are dropped like any other character outside the set and do not become
        // blanks, so the words around them join: "Sea,\r\nsky!" gives "Seasky". Letters outside
        // ASCII are dropped as well.
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '\'' || u == '#'
            || u == ' ')
            kept += c;
    }
    return kept;
}

// Three signs are tried in turn: the licence code in exactly this case, a "#reworkable" word in
// the title, and a "reworkable" tag. The last two ignore case.
Photo::Visibility Photo::IsReworkable() const
{
    if (license1 == QLatin1String("rwk"))
        return Visibility::Visible;
    // Cleaning strips punctuation, so "#Reworkable!" still matches. Repeated blanks produce empty
    // pieces, which match nothing.
    const QStringList pieces = RemoveSpecialCharacters(title()).split(QLatin1Char(' '));
    for (const QString& piece : pieces)
        if (piece.toLower() == QLatin1String("#reworkable"))
            return Visibility::Visible;
    if (!tags1)
        return Visibility::Collapsed;
    // The tags need their own test even though title() appends them: "Sunset" with the tag
    // "reworkable" reads "Sunset\r\n#reworkable ", and cleaning joins that into the single piece
    // "Sunset#reworkable", which the title loop does not match.
    for (const QString& tag : *tags1)
        if (tag.toLower() == QLatin1String("reworkable"))
            return Visibility::Visible;
    return Visibility::Collapsed;
}

Photo::Visibility Photo::CanSeeSimilarAndRemix() const
{
    // A present true flag settles it; an absent or false one falls back to IsReworkable. The
    // result thus rests on the flag, licence, title and tags, which is why the serialised setters
    // of all four raise this name.
    if (hasSimilars.value_or(false))
        return Visibility::Visible;
    return IsReworkable();
}

Photo::Visibility Photo::IsSelfPhotoToEditVisibility() const
{
    return Platform::ToVisibility(user1 && user1->IsSelf());
}

// Not the plain opposite of the self test above: without a user record both conditions are false,
// so such a photo can be neither edited nor reposted.
bool Photo::IsCanRepostBool() const { return user1 && !user1->IsSelf(); }

QString Photo::LikeText() const
{
    return isLiked.value_or(false) ? LocalizedText("gen_liked", "Liked") : LocalizedText("gen_like", "Like");
}

QString Photo::RepostText() const
{
    return isReposted.value_or(false) ? LocalizedText("gen_reposted", "Reposted")
                                      : LocalizedText("gen_repost", "Repost");
}

QBrush Photo::Is_LikeBrush() const
{
    return isLiked.value_or(false) ? QuorbelConst::LikedFillUWPBrush : FaintBrush();
}

QBrush Photo::IsPhotoRepostPBFunc() const
{
    return isReposted.value_or(false) ? QuorbelConst::RepostFillUWPBrush : FaintBrush();
}

QBrush Photo::RepostTextForeground() const
{
    // White goes with the repost fill that IsPhotoRepostPBFunc gives a reposted photo, and dark
    // grey with the faint brush otherwise; the two should change together.
    return QBrush(isReposted.value_or(false) ? QColor(Qt::white) : QColor(0x4D, 0x4D, 0x4F));
}

// --- refresh ---

void Photo::Refresh(const std::shared_ptr<Photo>& source)
{
    if (!source)
        return;
    const Photo& from = *source;
    set_id(from.id());
    // A copy without an address keeps the one shown: clearing it would blank
    // every view of the photo.
    if (!from.url().isEmpty())
        set_url(from.url());
    set__id(from._id());
    // IsLiked() is never absent, so a source without the flag counts as not liked: a held true
    // turns false, while a held absent value stays absent.
    set_is_liked(from.IsLiked());
    set_isPublic(from.isPublic());
    set_is_reposted(from.is_reposted());
    set_mature(from.mature());
    // Counters are copied even when absent, so a count the source lacks clears the one held here.
    // The lists and records further down are kept in that case.
    set_comments_count(from.comments_count());
    set_likes_count(from.likes_count());
    set_views_count(from.views_count());
    set_streams_count(from.streams_count());
    set_reposts_count(from.reposts_count());
    set_forks_count(from.forks_count());
    set_sources_count(from.sources_count());
    set_has_similars(from.has_similars());
    // The source's title is stored with its missing hashtags already appended: "Sunset" with the
    // tag "sea" becomes "Sunset\r\n#sea ". Because title() looks for hashtags word by word, it
    // finds "#sea" there and does not add it again. A TitleUpdated listener runs inside this call,
    // before the size, attribution, tags and user below are copied.
    set_title(from.GetTitle(from.mainTitle()));
    set_width(from.width());
    set_height(from.height());
    set_attribution(from.attribution());
    if (from.reposts())
        set_reposts(from.reposts());
    // Tests presence, not content: a present but empty tag list replaces the held tags, while an
    // absent one leaves them.
    if (from.tags())
        set_tags(from.tags());
    if (from.Contest())
        set_Contest(from.Contest());
    if (from.location())
        set_location(from.location());
    if (from.user())
        set_user(from.user());
    if (!from.created().isNull())
        set_created(from.created());
    type = from.type;
    set_IsSaved(from.is_saved());
    SetDefaultValues();
    // None of the setters raises this name, so it is raised once here, after the title and tags it
    // depends on are in place.
    Raise({"IsReworkable"});
}

void Photo::set_FullInfo(const std::shared_ptr<FullPhotoInfoData>& value)
{
    // Stored before the merge, so listeners notified during Refresh already find the new details
    // through FullInfo(). A null value clears the details and still raises the name at the end.
    fullInfo = value;
    if (value && value->photo()) {
        // Holding a pointer of its own keeps the details' photo alive while Refresh reads it and
        // listeners run.
        const std::shared_ptr<Photo> detailsPhoto = value->photo();
        // Refresh copies a user only when the source has one, so the user given beside the photo
        // is put into it first. A user already on the photo wins.
        if (!detailsPhoto->user() && value->user())
            detailsPhoto->set_user(value->user());
        Refresh(detailsPhoto);
        // The details then point at the live object, when it is shared.
        if (const auto self = weak_from_this().lock())
            value->PointAtLivePhoto(self);
    }
    Raise({"FullInfo"});
}

// --- JSON ---

void to_json(nlohmann::json& json, const Photo& value)
{
    // The cast selects the overload for the base class; without it this function would call itself
    // without end.
    to_json(json, static_cast<const Responce&>(value));
    json["_id"] = value.main_id();
    json["attribution"] = value.attribution();
    json["comments_count"] = value.CommentsCount();
    json["created"] = value.Created();
    json["forks_count"] = value.ForksCount();
    json["has_similars"] = value.HasSililar();
    json["height"] = value.mainHeight();
    // Writes the photo's own identifier, since id() could give the origin's and the origin is
    // written as a record of its own.
    json["id"] = value.mainId();
    // Uses the held value because IsLiked() would turn an absent flag into false, and the
    // difference would be lost on reading back.
    json["is_liked"] = value.HeldIsLiked();
    json["is_reposted"] = value.IsReposted();
    json["is_saved"] = value.is_saved();
    json["license"] = value.License();
    json["likes_count"] = value.LikesCount();
    json["location"] = Records::WriteObject(value.mainLocation());
    json["mature"] = value.Mature();
    json["origin"] = Records::WriteObject(value.origin());
    json["public"] = value.IsPublic();
    json["reposts"] = Records::WriteList(value.reposts());
    json["reposts_count"] = value.RepostCount();
    json["sources_count"] = value.SourcesCount();
    json["streams_count"] = value.StreamCount();
    json["tags"] = value.Tags();
    // The raw title is written; title() would mix appended hashtags into it.
    json["title"] = value.mainTitle();
    json["type"] = value.type;
    json["url"] = value.mainUrl();
    json["user"] = Records::WriteObject(value.mainUser());
    json["views_count"] = value.ViewsCount();
    json["width"] = value.mainWidth();
}

void from_json(const nlohmann::json& json, Photo& value)
{
    from_json(json, static_cast<Responce&>(value));
    // Each helper reads into a fresh empty value, so nothing of the photo's earlier state is
    // carried into the setters. Unlike Refresh, reading JSON into a used photo does not keep old
    // values for members that come back empty.
    const auto text = [&json](const char* name) {
        QString read;
        Json::ReadMember(json, name, read);
        return read;
    };
    const auto number = [&json](const char* name) {
        std::optional<int> read;
        Json::ReadMember(json, name, read);
        return read;
    };
    const auto flag = [&json](const char* name) {
        std::optional<bool> read;
        Json::ReadMember(json, name, read);
        return read;
    };
    value.set_main_id(text("_id"));
    value.set_attribution(text("attribution"));
    value.set_CommentsCount(number("comments_count"));
    value.set_Created(text("created"));
    value.set_ForksCount(number("forks_count"));
    value.set_HasSililar(flag("has_similars"));
    value.set_mainHeight(number("height"));
    value.set_mainId(text("id"));
    value.set_IsLiked(flag("is_liked"));
    value.set_IsReposted(flag("is_reposted"));
    value.set_IsSaved(flag("is_saved"));
    value.set_License(text("license"));
    value.set_LikesCount(number("likes_count"));
    // Starts from a null pointer, not the held record, so reading never alters a Location that
    // other objects may share. The origin and user below are handled the same way.
    std::shared_ptr<Location> location;
    Records::ReadObject(json, "location", location);
    value.set_mainLocation(std::move(location));
    value.set_Mature(flag("mature"));
    std::shared_ptr<Photo> origin;
    Records::ReadObject(json, "origin", origin);
    value.set_origin(std::move(origin));
    value.set_IsPublic(flag("public"));
    Photo::Users reposts;
    Records::ReadList(json, "reposts", reposts);
    value.set_reposts(std::move(reposts));
    value.set_RepostCount(number("reposts_count"));
    value.set_SourcesCount(number("sources_count"));
    value.set_StreamCount(number("streams_count"));
    std::optional<QStringList> tags;
    Json::ReadMember(json, "tags", tags);
    value.set_Tags(std::move(tags));
    // The serialised setter does not run TitleUpdated, so parsing leaves a waiting listener in
    // place for a later set_title.
    value.set_mainTitle(text("title"));
    value.type = text("type");
    QUrl url;
    Json::ReadMember(json, "url", url);
    // Goes through the setter so that a different address also empties the cached size forms.
    value.set_mainUrl(url);
    std::shared_ptr<SimpleUser> user;
    Records::ReadObject(json, "user", user);
    value.set_mainUser(std::move(user));
    value.set_ViewsCount(number("views_count"));
    value.set_mainWidth(number("width"));
}

} // namespace Quorbel
