#pragma once

#include "api/urls/IUrlRequest.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace Quorbel {

// The relative address of every endpoint the client calls. A builder takes
// the request it belongs to, reads its parameters table and returns the
// address that the request resolves against its base address; the base-address
// builders of the outside services return that base instead.
//
// Every value that goes into a path or a query is percent-encoded, so a user
// name, id, tag or search text can never change which endpoint is called. A
// required parameter that is missing raises KeyNotFoundException; a builder
// that lists every parameter raises std::invalid_argument on a request with no
// parameters table, as does a path value that is a "." or ".." segment.
class QuorbelRequestUrlConstructor {
public:
    // paging keys
    static inline const QString QuorbelOffsetKey = QStringLiteral("offset");
    static inline const QString QuorbelPageSizeKey = QStringLiteral("limit");
    static inline const QString QuorbelPhotoOffsetKey = QStringLiteral("photos_offset");
    static inline const QString QuorbelPhotoPageSizeKey = QStringLiteral("photos_limit");
    static inline const QString InstagramOffsetKey = QStringLiteral("max_id");
    static inline const QString InstagramPageSizeKey = QStringLiteral("count");
    static inline const QString QuorbelNotificationsOffsetKey = QStringLiteral("since_id");
    static inline const QString QuorbelNotificationsPageUpSizeKey = QStringLiteral("up");
    static inline const QString QuorbelNotificationsPageDownSizeKey = QStringLiteral("down");

    // Whole seconds from 2000-01-01 00:00 UTC to now (UTC), fraction cut off.
    static qint64 TimeStamp();
    static qint64 TimeStamp(const QDateTime& now);

    // A request built for one fixed full address has no relative part.
    static QString GetRequestDefValue(IUrlRequest& controller);

    // settings, sign-in and the signed-in user's account
    static QString GetSettingsUrl(IUrlRequest& controller);
    static QString GetLoginUserUrl(IUrlRequest& controller);
    static QString GetRegisterUrl(IUrlRequest& controller);
    static QString GetUserInfoUrl(IUrlRequest& controller);
    static QString GetUpdateUserUrl(IUrlRequest& controller);
    static QString GetResetUrl(IUrlRequest& controller);
    static QString GetCheckUserameUrl(IUrlRequest& controller);
    static QString GetInterests(IUrlRequest& controller);
    static QString GetAddInterestUrl(IUrlRequest& controller);
    static QString GetAddTagUrl(IUrlRequest& controller);
    static QString GetRemoveTagUrl(IUrlRequest& controller);
    static QString GetAvatarUploadUrl(IUrlRequest& controller);
    static QString GetCoverUploadUrl(IUrlRequest& controller);
    static QString GetNotificationSettings(IUrlRequest& controller);

    // users
    static QString GetUserUrl(IUrlRequest& controller);
    static QString GetUsersByType(IUrlRequest& controller);
    static QString GetSuggestedUsersUrl(IUrlRequest& controller);
    static QString GetUserPhotosUrl(IUrlRequest& controller);
    static QString GetUserPublicPhotosStickersUrl(IUrlRequest& controller);
    static QString GetUserPublicStickersUrl(IUrlRequest& controller);
    static QString GetUserStreamsUrl(IUrlRequest& controller);
    static QString GetSearchUserUrl(IUrlRequest& controller);

    // social graph and feed
    static QString GetFollowersUrl(IUrlRequest& controller);
    static QString GetFollowingsUrl(IUrlRequest& controller);
    static QString GetAddFollowingUrl(IUrlRequest& controller);
    static QString GetRemoveFollowingUrl(IUrlRequest& controller);
    static QString GetBlockUserUrl(IUrlRequest& controller);
    static QString GetUnblockUserUrl(IUrlRequest& controller);
    static QString MyNetworkUrl(IUrlRequest& controller);
    static QString MyNetworkRelevant(IUrlRequest& controller);

    // photos
    static QString GetPhotInfoUrl(IUrlRequest& controller);
    static QString GetPhotosByType(IUrlRequest& controller);
    static QString GetAwesomePicsUrl(IUrlRequest& controller);
    static QString GetLoginPageBackgroundPhotos(IUrlRequest& controller);
    static QString GetPhotosSimilarUrl(IUrlRequest& controller);
    static QString GetPhotosForksUrl(IUrlRequest& controller);
    static QString GetPhotosOriginalsUrl(IUrlRequest& controller);
    static QString GetPhotosRelationsUrl(IUrlRequest& controller);
    static QString GetPhotosRelationsCountUrl(IUrlRequest& controller);
    static QString GetPhotoLikesUrl(IUrlRequest& controller);
    static QString GetPhotoRepostsUrl(IUrlRequest& controller);
    static QString GetPhotosStream(IUrlRequest& controller);
    static QString GetCommentsUrl(IUrlRequest& controller);
    static QString GetAddCommentUrl(IUrlRequest& controller);
    static QString GetRemoveCommentUrl(IUrlRequest& controller);
    static QString GetUpdatePhotoUrl(IUrlRequest& controller);
    static QString GetRemovePhotoUrl(IUrlRequest& controller);
    static QString GetReportPhotoUrl(IUrlRequest& controller);
    static QString GenerateImageUrl(IUrlRequest& controller);
    static QString GetUploadImageToQuorbelUrl(IUrlRequest& controller);
    static QString GetLikePhotoUrl(IUrlRequest& controller);
    static QString GetUnlikeUrl(IUrlRequest& controller);
    static QString GetRepostPhotoUrl(IUrlRequest& controller);
    static QString GetUnrepostUrl(IUrlRequest& controller);

    // stickers
    static QString GetUploadStickerToQuorbelUrl(IUrlRequest& controller);
    static QString GetUpdateStickerUrl(IUrlRequest& controller);
    static QString GetStickersRemoveUrl(IUrlRequest& controller);
    static QString GetSaveStickerUrl(IUrlRequest& controller);
    static QString GetUnSaveStickerUrl(IUrlRequest& controller);

    // collections (streams)
    static QString GetStreamsUrl(IUrlRequest& controller);
    static QString GetUserStikersUrl(IUrlRequest& controller);
    static QString GetAddStreamUrl(IUrlRequest& controller);
    static QString GetRenameStreamUrl(IUrlRequest& controller);
    static QString GetRemoveSreamUrl(IUrlRequest& controller);
    static QString GetPhotoToStreamAdderUrl(IUrlRequest& controller);
    static QString GetRemovePhotoFromStreamUrl(IUrlRequest& controller);

    // search, explore, hashtags, notifications
    static QString GetSearchTagsUrl(IUrlRequest& controller);
    static QString GetSearchCardsUrl(IUrlRequest& controller);
    static QString GetSearchPhotosUrl(IUrlRequest& controller);
    static QString GetRWKUrlFromSettings(IUrlRequest& controller);
    static QString GetSearchStickersViaTagUrl(IUrlRequest& controller);
    static QString GetSearchPhotosCard(IUrlRequest& controller);
    static QString GetSearchToolsCard(IUrlRequest& controller);
    static QString GetSearchStickersUrl(IUrlRequest& controller);
    static QString GetSearchAllUrl(IUrlRequest& controller);
    static QString GetSearchTagsCards(IUrlRequest& controller);
    static QString GetSearchUsersCards(IUrlRequest& controller);
    static QString GetActionableExploreUrl(IUrlRequest& controller);
    static QString GetLocationForActionable(IUrlRequest& controller);
    static QString GetTagsByType(IUrlRequest& controller);
    static QString GetNotificationUrl(IUrlRequest& controller);
    static QString GetWhatsNewUrl(IUrlRequest& controller);
    static QString GetEditorBannerUrl(IUrlRequest& controller);

    // contests
    static QString GetContests(IUrlRequest& controller);
    static QString GetContestSubmissions(IUrlRequest& controller);
    static QString ContestVote(IUrlRequest& controller);
    static QString GetVoteContestUrl(IUrlRequest& controller);
    static QString GetContestRules(IUrlRequest& controller);
    static QString GetContestLeaderboardGlobal(IUrlRequest& controller);
    static QString GetContestLeaderboardNetwork(IUrlRequest& controller);

    // shop
    static QString GetShopItemsUrl(IUrlRequest& controller);
    static QString GetShopSearchUrl(IUrlRequest& controller);
    static QString GetShopBundlesUrl(IUrlRequest& controller);
    static QString GetBundleInfoUrl(IUrlRequest& controller);
    static QString GetBuunnersUrl(IUrlRequest& controller);
    static QString GetShopBrowsUrl(IUrlRequest& controller);
    static QString GetShopHotUrl(IUrlRequest& controller);
    static QString GetShopItemUrl(IUrlRequest& controller);
    static QString GetShopCardItemUrl(IUrlRequest& controller);
    static QString GetShopSearchCardUrl(IUrlRequest& controller);
    static QString GetShopSegmentedItemsUrl(IUrlRequest& controller);

    // outside services: base addresses
    static QUrl GetLiveBaseUrl(IUrlRequest& controller);
    static QUrl GetGoogleBaseUrl(IUrlRequest& controller);
    static QUrl GetFacebookBaseUrl(IUrlRequest& controller);
    static QUrl GetClarifaiBaseUrl(IUrlRequest& controller);
    static QUrl GetInstagramBaseUrl(IUrlRequest& controller);
    static QUrl GetDropboxBaseUrl(IUrlRequest& controller);
    static QUrl GetDropboxContentBaseUrl(IUrlRequest& controller);
    // The online effects service: its address from the local settings
    // (MagicServiceSettings); an empty address when none is stored.
    static QUrl GetAIBaseUrl(IUrlRequest& controller);

    // outside services: relative addresses. None carries a token: the
    // request sends it as its "Bearer" authorization, and an "access_token"
    // in the table is left out of the address.
    static QString GetLiveUserInfoUrl(IUrlRequest& controller);
    static QString GetGoogleUserinfoUrl(IUrlRequest& controller);
    static QString GetFacebookUserInfoUrl(IUrlRequest& controller);
    static QString GetClarifaiUploadUrl(IUrlRequest& controller);
    static QString GetLiveFolderUrl(IUrlRequest& controller);
    static QString PostLiveFolderUrl(IUrlRequest& controller);
    static QString GetInstagramMyImagesUrl(IUrlRequest& controller);
    static QString GetDropboxMetaDataUrl(IUrlRequest& controller);
    static QString GetUploadDropBoxUrl(IUrlRequest& controller);
    // "/photos/{sid}" and "/effects/{name}/{sid}" of the online effects service.
    static QString GetPhotoForMagicUrl(IUrlRequest& controller);
    static QString GetMagicUrl(IUrlRequest& controller);
};

} // namespace Quorbel
