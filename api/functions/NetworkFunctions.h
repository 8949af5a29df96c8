#pragma once

#include "api/functions/DescriptionPiece.h"

#include <QBrush>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

namespace Quorbel {

class Photo;

// The value functions that the community and shop layouts apply to bound
// values through a FuncConverter: like and repost states to brushes, icons
// and texts, ownership to the visibility of commands, counts to short texts,
// times to relative times, comments that are pictures told from text, and
// descriptions split into words and hashtags.
//
// Each function takes the bound value and gives the value the layout needs:
// a Platform::Visibility, a bool, an int, a QString, a QBrush or a list. An
// input of another type than the one named counts as none, except where the
// input is required: there another type raises std::invalid_argument.
// Records travel as std::shared_ptr (ShopItem, Photo, SimpleUser), tag
// lists as QStringList, user lists as QList<std::shared_ptr<SimpleUser>>.
//
// Each function object is made on first use and kept for the life of the
// process; a layout may also hold an instance (the class has a default
// constructor and no state).
class NetworkFunctions {
public:
    using Func = std::function<QVariant(const QVariant&)>;

    NetworkFunctions() = default;

    static const QBrush NormalBtnUWPBrush;     // #FFF1F1F1
    static const QBrush NormalDarkBtnUWPBrush; // #19F1F1F1

    // --- like and repost state (a flag) ---
    static const Func& IsPhotoLikedFunc();
    static const Func& IsPhotoLikedPBFunc();
    static const Func& IsPhotoRepostFunc();
    static const Func& IsPhotoRepostPBFunc();
    static const Func& IsPhotoLikedTextFunc();
    static const Func& IsPhotoLikedForTextFunc();
    static const Func& IsPhotoRepostForTextFunc();
    static const Func& IsPhotoRepostForPhotoBrowerTextFunc();
    static const Func& IsPhotoRemixTextFunc();
    static const Func& IsPhotoLikedImgUriFunc();
    static const Func& IsPhotoRepostImgUriFunc();
    static const Func& IsActionDoneTextFunc();

    // --- following ---
    static const Func& IsFollowFunc();       // a flag
    static const Func& RevertIsFollowFunc(); // a flag
    static const Func& IsCanFollowFunc();    // a SimpleUser
    static const Func& MyInvBoolFunc();      // a SimpleUser, required

    // --- ownership and commands (a Photo, or its owner where named) ---
    static const Func& IsOwnPhotoConverter();
    static const Func& DeleteOrEditCommandVisibilityFunc();
    static const Func& ReportAbuseVisibleFunc();
    static const Func& RepostOrEditVisibilityFunc();
    static const Func& InvertRepostOrEditVisibilityFunc();
    static const Func& IsCanRepostFunc();
    static const Func& IsCanRepostPBFunc(); // the owner, a SimpleUser
    static const Func& IsReworkableOrOwnFunc();

    // --- tags ---
    static const Func& IsReworkableFunc();

    // --- counts, names, tags and times ---
    // Below 10000 the number itself; then whole thousands + "K", whole
    // millions + "M". Requires a whole number.
    static const Func& CountStrongRegulatoryFunc();
    static const Func& ToShortCountFunc();
    static const Func& ToShortTimeFunc();
    static const Func& ToUsernameFunc();
    static const Func& ToTagFunc();
    // "Reposted by " and the reposters' names; the first three, then
    // "and N other(s)".
    static const Func& NetworkRepostInfoFunc();

    // --- comments that are pictures ("[img]address[/img]") ---
    static const Func& IsImgFunc();
    static const Func& IsTextFunc();
    static const Func& TextToImgFunc();

    // --- descriptions ---
    static const Func& DescriptionFunc(); // QList<DescriptionPiece> or none
    static const Func& TextFunc();
    static const Func& HyperLinkBtnVisibilityFunc();
    static const Func& TextBlockVisibilityFunc();
    static const Func& DescriptionHeightFunc();

    // --- general visibility ---
    static const Func& BoolConvertorFunc();
    static const Func& StringToVisibilityFunc();
    static const Func& StringVisibiliyuFunc();
    static const Func& CountIsZeroVisibilityFunc();

    // --- shop items ---
    static const Func& HasInstalledItemsFunc();
    static const Func& ItemIsInstalledFunc();
    static const Func& IsInstallIconVisibleFunc();

    // The words of a description, split at every space and line feed (empty
    // words kept); nothing for no text or an empty one.
    static std::optional<QList<DescriptionPiece>> SplitDescription(const QString& text);
    // Any tag, lower-cased, is exactly "reworkable".
    static bool HasReworkableTag(const QStringList& tags);
    // The photo's owner is the signed-in user.
    static bool IsOwnPhoto(const Photo& photo);
    // A user is signed in and has this id.
    static bool IsSignedInUserId(const QString& id);
};

} // namespace Quorbel
