#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QBrush>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Quorbel {

class SimpleUser;
struct Location;
class ContestPhoto;
class FullPhotoInfoData;

// One image published on the community service, as feeds, profiles, searches,
// collections, cards and contests show it. The same object is shared by every
// list and page that shows the photo, so an action or a refresh on it reaches
// every view through its change notifications.
//
// Each JSON member lives in one serialised property (mainId, LikesCount, …),
// through which JSON is read and written. Most members also have a code-facing
// alias named like the JSON member (id, likes_count, …): setting the alias to a
// changed value sets the serialised property, which raises its own names, and
// then raises the alias's names. Setters store and notify only on a change
// unless their comment says otherwise.
//
// JSON: the inherited members, then _id, attribution, comments_count,
// created, forks_count, has_similars, height, id, is_liked, is_reposted,
// is_saved, license, likes_count, location, mature, origin, public, reposts,
// reposts_count, sources_count, streams_count, tags, title, type, url, user,
// views_count, width. "id" is the photo's own identifier (mainId).
class Photo : public Responce, public std::enable_shared_from_this<Photo> {
public:
    using Visibility = Platform::Visibility;
    using Users = Records::SharedList<SimpleUser>;
    using Photos = Records::SharedList<Photo>;

    Photo();
    Photo(const Photo&) = default;
    Photo& operator=(const Photo&) = default;
    ~Photo() override;

    // --- identifiers ---

    const QString& mainId() const { return mainId1; }
    void set_mainId(const QString& value); // "mainId", "ID"
    // The origin's identifier when this record stands for another photo that
    // has one, else mainId: the identifier every request about the photo uses.
    QString id() const;
    void set_id(const QString& value); // compares with mainId; "id"
    // The photo's own identifier, never the origin's.
    QString get_ID() const override { return mainId1; }

    const QString& main_id() const { return main_id1; }
    void set_main_id(const QString& value); // "main_id"
    const QString& _id() const { return main_id1; }
    void set__id(const QString& value); // "_id"

    // --- texts ---

    const QString& attribution() const { return attribution1; }
    void set_attribution(const QString& value); // every set: "ShowingTitle"

    const QString& Created() const { return created1; }
    void set_Created(const QString& value); // "Created"
    const QString& created() const { return created1; }
    void set_created(const QString& value); // "created"

    const QString& License() const { return license1; }
    void set_License(const QString& value); // "License", "CanSeeSimilarAndRemix"
    const QString& license() const { return license1; }
    void set_license(const QString& value); // "license"

    const QString& mainTitle() const { return mainTitle1; }
    void set_mainTitle(const QString& value); // "mainTitle", "CanSeeSimilarAndRemix"
    // The title with the photo's missing tags appended (GetTitle).
    QString title() const { return GetTitle(mainTitle1); }
    // "title", "ShowingTitle", then runs and clears TitleUpdated.
    void set_title(const QString& value);

    // "sticker" for a sticker. Plain, no notification.
    QString type;

    // --- counters ---

    const std::optional<int>& CommentsCount() const { return commentsCount; }
    void set_CommentsCount(std::optional<int> value); // "CommentsCount", "CommentCountIsZeroVisibilityFunc"
    const std::optional<int>& comments_count() const { return commentsCount; }
    void set_comments_count(std::optional<int> value); // "comments_count", "CommentCountIsZeroVisibilityFunc"

    const std::optional<int>& ForksCount() const { return forksCount; }
    void set_ForksCount(std::optional<int> value); // "ForksCount"
    const std::optional<int>& forks_count() const { return forksCount; }
    void set_forks_count(std::optional<int> value); // "forks_count"

    const std::optional<int>& LikesCount() const { return likesCount; }
    void set_LikesCount(std::optional<int> value); // "LikesCount"
    const std::optional<int>& likes_count() const { return likesCount; }
    void set_likes_count(std::optional<int> value); // "likes_count"

    const std::optional<int>& RepostCount() const { return repostCount; }
    void set_RepostCount(std::optional<int> value); // "RepostCount"
    const std::optional<int>& reposts_count() const { return repostCount; }
    void set_reposts_count(std::optional<int> value); // "reposts_count"

    const std::optional<int>& SourcesCount() const { return sourcesCount; }
    void set_SourcesCount(std::optional<int> value); // "SourcesCount"
    const std::optional<int>& sources_count() const { return sourcesCount; }
    void set_sources_count(std::optional<int> value); // "sources_count"

    const std::optional<int>& StreamCount() const { return streamCount; }
    void set_StreamCount(std::optional<int> value); // "StreamCount"
    const std::optional<int>& streams_count() const { return streamCount; }
    void set_streams_count(std::optional<int> value); // "streams_count"

    const std::optional<int>& ViewsCount() const { return viewsCount; }
    void set_ViewsCount(std::optional<int> value); // "ViewsCount"
    const std::optional<int>& views_count() const { return viewsCount; }
    void set_views_count(std::optional<int> value); // "views_count"

    const std::optional<int>& mainHeight() const { return height1; }
    void set_mainHeight(std::optional<int> value); // "mainHeight"
    const std::optional<int>& height() const { return height1; }
    void set_height(std::optional<int> value); // "height"

    const std::optional<int>& mainWidth() const { return width1; }
    void set_mainWidth(std::optional<int> value); // "mainWidth"
    const std::optional<int>& width() const { return width1; }
    void set_width(std::optional<int> value); // "width"

    // Set by the photo browser; "RelatedCount", "RelatedCountIsZeroVisibilityFunc".
    const std::optional<int>& RelatedCount() const { return relatedCount; }
    void set_RelatedCount(std::optional<int> value);

    // --- flags ---

    const std::optional<bool>& HasSililar() const { return hasSimilars; }
    void set_HasSililar(std::optional<bool> value); // "HasSililar", "CanSeeSimilarAndRemix"
    const std::optional<bool>& has_similars() const { return hasSimilars; }
    void set_has_similars(std::optional<bool> value); // "has_similars", "HasSimilarsVisiblity"

    // Always present: true exactly when the held value is present and true.
    std::optional<bool> IsLiked() const { return isLiked.value_or(false); }
    void set_IsLiked(std::optional<bool> value); // "IsLiked"
    std::optional<bool> is_liked() const { return IsLiked(); }
    // Compares with the IsLiked reading; "is_liked".
    void set_is_liked(std::optional<bool> value);
    // The value as the service sent it (absent stays absent).
    const std::optional<bool>& HeldIsLiked() const { return isLiked; }

    const std::optional<bool>& IsReposted() const { return isReposted; }
    void set_IsReposted(std::optional<bool> value); // "IsReposted"
    const std::optional<bool>& is_reposted() const { return isReposted; }
    void set_is_reposted(std::optional<bool> value); // "is_reposted"

    const std::optional<bool>& is_saved() const { return isSaved; }
    // Every set: "SaveToVisibility", "SaveToVisibilityInv".
    void set_IsSaved(std::optional<bool> value);

    const std::optional<bool>& Mature() const { return mature1; }
    void set_Mature(std::optional<bool> value); // "Mature"
    const std::optional<bool>& mature() const { return mature1; }
    void set_mature(std::optional<bool> value); // "mature"

    const std::optional<bool>& IsPublic() const { return isPublic1; }
    void set_IsPublic(std::optional<bool> value); // "IsPublic"
    const std::optional<bool>& isPublic() const { return isPublic1; }
    void set_isPublic(std::optional<bool> value); // "isPublic", "PrivateIconVisibility"

    // --- records and lists (compared by object identity) ---

    const std::shared_ptr<Location>& mainLocation() const { return location1; }
    void set_mainLocation(std::shared_ptr<Location> value); // "mainLocation"
    const std::shared_ptr<Location>& location() const { return location1; }
    void set_location(std::shared_ptr<Location> value); // "location"

    const std::shared_ptr<Photo>& origin() const { return origin1; }
    void set_origin(std::shared_ptr<Photo> value); // "origin"

    const Users& reposts() const { return reposts1; }
    void set_reposts(Users value); // "reposts"

    const std::optional<QStringList>& Tags() const { return tags1; }
    void set_Tags(std::optional<QStringList> value); // "Tags", "CanSeeSimilarAndRemix"
    const std::optional<QStringList>& tags() const { return tags1; }
    void set_tags(std::optional<QStringList> value); // "tags"

    const std::shared_ptr<SimpleUser>& mainUser() const { return user1; }
    void set_mainUser(std::shared_ptr<SimpleUser> value); // "mainUser", "RespostBtnsVisibility"
    const std::shared_ptr<SimpleUser>& user() const { return user1; }
    void set_user(std::shared_ptr<SimpleUser> value); // "user"

    // --- the image address and its size-suffixed forms ---

    const QUrl& mainUrl() const { return url1; }
    // Every set: "mainUrl", "thumbUrl", "urlR240x240", "urlR250x250",
    // "urlR640x640". A changed address empties the cached forms, so they
    // follow it.
    void set_mainUrl(const QUrl& value);
    const QUrl& url() const { return url1; }
    void set_url(const QUrl& value); // "url"

    // The address with "?c120x120", "?r240x240" or "?r640x640"; made on first
    // read and kept until the address changes. The URI forms are empty and
    // the text forms "x" (" x" for urlR640x640x) while there is no address.
    QUrl thumbUrl() const;
    QString thumbUrlx() const;
    QUrl urlR240x240() const;
    void set_urlR240x240(const QUrl& value); // replaces the cached address
    QString urlR250x250() const; // the 240 suffix
    QUrl urlR640x640() const;
    QString urlR640x640x() const;

    // --- state the pages attach ---

    const Photos& SimilarPhotos() const { return similarPhotos; }
    void set_SimilarPhotos(Photos value); // every set: "SimilarPhotos"
    const std::shared_ptr<ContestPhoto>& Contest() const { return contest; }
    void set_Contest(std::shared_ptr<ContestPhoto> value); // "Contest"
    const std::shared_ptr<FullPhotoInfoData>& FullInfo() const { return fullInfo; }
    // Stores the details, merges their photo into this object, points the
    // details at this object and raises "FullInfo". Details without a photo
    // are stored without a merge.
    void set_FullInfo(const std::shared_ptr<FullPhotoInfoData>& value);
    bool Validated() const { return validated; }
    void set_Validated(bool value); // "Validated"

    QString FeaturedTag;
    QString photWinPlace;
    Visibility visisblePhotoWinPlace = Visibility::Collapsed;
    bool OriginalSourceDownloaded = false;
    // A one-shot listener: the next change of the title calls it once and
    // drops it.
    std::function<void()> TitleUpdated;

    // --- display values, worked out on every read ---

    // The title reading, then a line break and the attribution when there is
    // one the text does not already hold.
    QString ShowingTitle() const;
    bool IsSticker() const { return type == QLatin1String("sticker"); }
    // "/<count> views", or empty for no views.
    QString viewShortCount() const;
    // The age of created as a short text, or created itself when it is no time.
    QString createShortTime() const;

    Visibility IsReworkable() const;
    Visibility CanSeeSimilarAndRemix() const;
    Visibility HasSimilarsVisiblity() const { return Platform::ToVisibility(hasSimilars.value_or(false)); }
    Visibility PrivateIconVisibility() const { return Platform::ToVisibility(isPublic1 == false); }
    Visibility IsSelfPhotoToEditVisibility() const;
    Visibility RespostBtnsVisibility() const { return Platform::ToVisibility(IsCanRepostBool()); }
    bool IsCanRepostBool() const;
    Visibility LikeToVisibility() const { return Platform::ToVisibility(!isLiked.value_or(false)); }
    Visibility LikeToVisibilityInv() const { return Platform::ToVisibility(isLiked.value_or(false)); }
    Visibility SaveToVisibility() const { return Platform::ToVisibility(!isSaved.value_or(false)); }
    Visibility SaveToVisibilityInv() const { return Platform::ToVisibility(isSaved.value_or(false)); }
    Visibility RepostToVisibility() const { return Platform::ToVisibility(!isReposted.value_or(false)); }
    Visibility RepostToVisibilityInv() const { return Platform::ToVisibility(isReposted.value_or(false)); }
    Visibility LikeCountIsZeroVisibilityFunc() const { return CountVisibility(likesCount); }
    Visibility CommentCountIsZeroVisibilityFunc() const { return CountVisibility(commentsCount); }
    Visibility RepostCountIsZeroVisibilityFunc() const { return CountVisibility(repostCount); }
    Visibility RelatedCountIsZeroVisibilityFunc() const { return CountVisibility(relatedCount); }
    Visibility RelatedCountVisibility() const { return Platform::ToVisibility(relatedCount.value_or(0) > 0); }
    QString LikeText() const;
    QString RepostText() const;
    QBrush Is_LikeBrush() const;
    QBrush IsPhotoRepostPBFunc() const;
    QBrush RepostTextForeground() const;

    // --- operations ---

    // The title with each tag the title's words lack appended as "#tag ".
    QString GetTitle(const QString& title) const;
    // Keeps ASCII letters and digits, "'", "#" and the blank.
    static QString RemoveSpecialCharacters(const QString& text);
    // Copies a newer copy of the same photo into this object; nullptr does
    // nothing. Licence, origin and the pages' state are kept.
    void Refresh(const std::shared_ptr<Photo>& source);
    // Two records of the same photo: their own identifiers are equal.
    bool Equals(const Photo& other) const { return mainId1 == other.mainId1; }
    bool operator==(const Photo& other) const { return Equals(other); }

    // --- actions (api/actions/PhotoActions.cpp) ---
    //
    // Each asks for sign-in when nobody is signed in, sends one request and
    // changes the photo in place: on success to the new state, on any failure
    // back to the state before the tap, with a message for the user where
    // one helps. While one action of the photo runs, another returns at once
    // and sends nothing. The four answer the state afterwards.
    QCoro::Task<bool> LikePhoto();
    QCoro::Task<bool> UnLikePhoto();
    QCoro::Task<bool> RepostPhoto();
    QCoro::Task<bool> UnrepostPhoto();
    QCoro::Task<void> SaveSticker();
    QCoro::Task<void> UnSaveSticker();
    bool ActionInProgress() const { return actionInProgress; }

private:
    static Visibility CountVisibility(const std::optional<int>& count)
    {
        return Platform::ToVisibility(count.value_or(0) != 0);
    }
    void Raise(std::initializer_list<const char*> names) const;

    QString mainId1;
    QString main_id1;
    QString attribution1;
    QString created1;
    QString license1;
    QString mainTitle1;
    std::optional<int> commentsCount;
    std::optional<int> forksCount;
    std::optional<int> likesCount;
    std::optional<int> repostCount;
    std::optional<int> sourcesCount;
    std::optional<int> streamCount;
    std::optional<int> viewsCount;
    std::optional<int> height1;
    std::optional<int> width1;
    std::optional<int> relatedCount;
    std::optional<bool> hasSimilars;
    std::optional<bool> isLiked;
    std::optional<bool> isReposted;
    std::optional<bool> isSaved;
    std::optional<bool> mature1;
    std::optional<bool> isPublic1;
    std::shared_ptr<Location> location1;
    std::shared_ptr<Photo> origin1;
    Users reposts1;
    std::optional<QStringList> tags1;
    std::shared_ptr<SimpleUser> user1;
    QUrl url1;
    Photos similarPhotos;
    std::shared_ptr<ContestPhoto> contest;
    std::shared_ptr<FullPhotoInfoData> fullInfo;
    bool validated = false;
    bool actionInProgress = false;
    friend class PhotoAction;

    struct AddressCache {
        std::optional<QUrl> thumb;
        std::optional<QString> thumbText;
        std::optional<QUrl> r240;
        std::optional<QString> r250Text;
        std::optional<QUrl> r640;
        std::optional<QString> r640Text;
    };
    mutable AddressCache addresses;
};

void to_json(nlohmann::json& json, const Photo& value);
void from_json(const nlohmann::json& json, Photo& value);

} // namespace Quorbel
