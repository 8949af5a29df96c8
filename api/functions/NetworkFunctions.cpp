#include "api/functions/NetworkFunctions.h"

#include "api/functions/RepostTexts.h"
#include "api/records/community/Photo.h"
#include "api/records/common/RecordJson.h"
#include "api/records/community/ServerTime.h"
#include "api/records/shop/ShopItem.h"
#include "api/users/IUserSession.h"
#include "api/users/SimpleUser.h"
#include "api/users/User.h"
#include "platform/ui/Visibility.h"
#include "foundation/helpers/Ext.h"
#include "foundation/info/QuorbelConst.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <stdexcept>

namespace Quorbel {

using Platform::Visibility;

const QBrush NetworkFunctions::NormalBtnUWPBrush(QColor(241, 241, 241, 255));
const QBrush NetworkFunctions::NormalDarkBtnUWPBrush(QColor(241, 241, 241, 25));

namespace {

using Func = NetworkFunctions::Func;

QVariant Vis(bool visible)
{
    return QVariant::fromValue(Platform::ToVisibility(visible));
}

bool IsTrue(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// The text of a string value; nothing for none, a null string or another type.
std::optional<QString> Text(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString || value.toString().isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> WholeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

qint64 RequiredWholeNumber(const QVariant& value, const char* function)
{
    if (const auto number = WholeNumber(value))
        return *number;
    throw std::invalid_argument(std::string(function) + " takes a whole number");
}

QString Localized(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

bool IsCommentImage(const QString& text)
{
    return text.startsWith(QLatin1String("[img]")) && text.endsWith(QLatin1String("[/img]"));
}

// A function object made once, on first use.
#define QUORBEL_FUNC(name, body)                                                                                   \
    const Func& NetworkFunctions::name()                                                                           \
    {                                                                                                              \
        static const Func function = body;                                                                         \
        return function;                                                                                           \
    }

Func FlagTo(QVariant whenTrue, QVariant otherwise)
{
    return [whenTrue = std::move(whenTrue), otherwise = std::move(otherwise)](const QVariant& value) {
        return IsTrue(value) ? whenTrue : otherwise;
    };
}

Func FlagToText(const char* trueKey, const char* trueText, const char* falseKey, const char* falseText)
{
    return [=](const QVariant& value) {
        return QVariant(IsTrue(value) ? Localized(trueKey, trueText) : Localized(falseKey, falseText));
    };
}

const Func& LikedText()
{
    static const Func function = FlagToText("gen_liked", "Liked", "gen_like", "Like");
    return function;
}

const Func& RepostText()
{
    static const Func function = FlagToText("gen_reposted", "Reposted", "gen_repost", "Repost");
    return function;
}

DescriptionPiece RequiredPiece(const QVariant& value, const char* function)
{
    if (value.metaType() != QMetaType::fromType<DescriptionPiece>())
        throw std::invalid_argument(std::string(function) + " takes a description piece");
    return value.value<DescriptionPiece>();
}

std::shared_ptr<ShopItem> RequiredShopItem(const QVariant& value, const char* function)
{
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<ShopItem>>())
        throw std::invalid_argument(std::string(function) + " takes a shop item");
    auto item = value.value<std::shared_ptr<ShopItem>>();
    if (!item)
        throw std::invalid_argument(std::string(function) + " takes a shop item");
    return item;
}

std::shared_ptr<SimpleUser> UserOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<SimpleUser>>())
        return value.value<std::shared_ptr<SimpleUser>>();
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<User>>())
        return value.value<std::shared_ptr<User>>();
    return nullptr;
}

std::shared_ptr<Photo> PhotoOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<Photo>>())
        return value.value<std::shared_ptr<Photo>>();
    return nullptr;
}

QList<std::shared_ptr<SimpleUser>> UsersOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QList<std::shared_ptr<SimpleUser>>>())
        return value.value<QList<std::shared_ptr<SimpleUser>>>();
    if (value.metaType() == QMetaType::fromType<Records::SharedList<SimpleUser>>()) {
        const auto list = value.value<Records::SharedList<SimpleUser>>();
        return list ? *list : QList<std::shared_ptr<SimpleUser>>();
    }
    return {};
}

QString RepostLine(const QList<std::shared_ptr<SimpleUser>>& users)
{
    constexpr qsizetype Named = 3;
    QString line = RepostTexts::RepostedBy();
    const qsizetype count = users.size();
    for (qsizetype i = 0; i < std::min(Named, count); ++i) {
        line += users[i] ? users[i]->usernameShowXAml() : QStringLiteral("@");
        if (i + 1 < count)
            line += QStringLiteral(", ");
    }
    if (count > Named) {
        const qsizetype more = count - Named;
        line += RepostTexts::And().mid(1) + RepostTexts::Others(more);
    }
    return line;
}

} // namespace

bool NetworkFunctions::IsOwnPhoto(const Photo& photo)
{
    return photo.user() && IsSignedInUserId(photo.user()->id());
}

bool NetworkFunctions::IsSignedInUserId(const QString& id)
{
    const IUserSession* session = IUserSession::Current();
    if (!session || !session->IsRegistered())
        return false;
    const auto signedIn = session->SignedInUser();
    return signedIn && signedIn->id() == id && signedIn->id().isNull() == id.isNull();
}

std::optional<QList<DescriptionPiece>> NetworkFunctions::SplitDescription(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QList<DescriptionPiece> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\n'))
            continue;
        const QString word = text.mid(start, i - start);
        pieces.append({word, word.startsWith(QLatin1Char('#')) ? DescriptionPiece::Hashtag : DescriptionPiece::Word});
        start = i + 1;
    }
    return pieces;
}

bool NetworkFunctions::HasReworkableTag(const QStringList& tags)
{
    for (const QString& tag : tags)
        if (!tag.isNull() && tag.toLower() == QLatin1String("reworkable"))
            return true;
    return false;
}

QUORBEL_FUNC(IsPhotoLikedFunc, FlagTo(QuorbelConst::LikedFillUWPBrush, NormalBtnUWPBrush))
QUORBEL_FUNC(IsPhotoLikedPBFunc, FlagTo(QuorbelConst::LikedFillUWPBrush, NormalDarkBtnUWPBrush))
QUORBEL_FUNC(IsPhotoRepostFunc, FlagTo(QuorbelConst::RepostFillUWPBrush, NormalBtnUWPBrush))
QUORBEL_FUNC(IsPhotoRepostPBFunc, FlagTo(QuorbelConst::RepostFillUWPBrush, NormalDarkBtnUWPBrush))
QUORBEL_FUNC(IsPhotoLikedTextFunc, LikedText())
QUORBEL_FUNC(IsPhotoLikedForTextFunc, LikedText())
QUORBEL_FUNC(IsPhotoRepostForTextFunc, RepostText())
QUORBEL_FUNC(IsPhotoRepostForPhotoBrowerTextFunc, RepostText())
QUORBEL_FUNC(IsPhotoRemixTextFunc, RepostText())
QUORBEL_FUNC(IsPhotoLikedImgUriFunc, FlagTo(QStringLiteral("ms-appx:///Assets/like.png"),
                                            QStringLiteral("ms-appx:///Assets/nolike.png")))
QUORBEL_FUNC(IsPhotoRepostImgUriFunc, FlagTo(QStringLiteral("ms-appx:///Assets/unrepost.png"),
                                             QStringLiteral("ms-appx:///Assets/repost.png")))
QUORBEL_FUNC(IsActionDoneTextFunc, [](const QVariant& value) {
    // A new brush on every call: the layouts animate these.
    return QVariant(IsTrue(value) ? QBrush(Qt::white) : QBrush(QColor(77, 77, 79, 255)));
})

QUORBEL_FUNC(IsFollowFunc, [](const QVariant& value) { return Vis(IsTrue(value)); })
QUORBEL_FUNC(RevertIsFollowFunc, [](const QVariant& value) { return Vis(!IsTrue(value)); })

QUORBEL_FUNC(IsCanFollowFunc, [](const QVariant& value) {
    const auto user = UserOf(value);
    return Vis(user && !IsSignedInUserId(user->id()));
})
QUORBEL_FUNC(MyInvBoolFunc, [](const QVariant& value) {
    const auto user = UserOf(value);
    if (!user)
        throw std::invalid_argument("MyInvBoolFunc takes a user");
    if (IsSignedInUserId(user->id()))
        return Vis(false);
    return Vis(!user->Is_follow().value_or(false));
})
QUORBEL_FUNC(IsCanRepostPBFunc, [](const QVariant& value) {
    const auto user = UserOf(value);
    return Vis(user && !IsSignedInUserId(user->id()));
})

QUORBEL_FUNC(IsOwnPhotoConverter, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    return Vis(photo && IsOwnPhoto(*photo));
})
QUORBEL_FUNC(DeleteOrEditCommandVisibilityFunc, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    return Vis(photo && IsOwnPhoto(*photo));
})
QUORBEL_FUNC(ReportAbuseVisibleFunc, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    return Vis(photo && !IsOwnPhoto(*photo));
})
QUORBEL_FUNC(RepostOrEditVisibilityFunc, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    return Vis(!photo || !photo->user() || IsOwnPhoto(*photo));
})
QUORBEL_FUNC(InvertRepostOrEditVisibilityFunc, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    return Vis(photo && photo->user() && !IsOwnPhoto(*photo));
})
QUORBEL_FUNC(IsCanRepostFunc, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    return QVariant(photo && photo->user() && !IsOwnPhoto(*photo));
})
QUORBEL_FUNC(IsReworkableOrOwnFunc, [](const QVariant& value) {
    const auto photo = PhotoOf(value);
    if (!photo)
        return Vis(false);
    return Vis(IsOwnPhoto(*photo) || HasReworkableTag(photo->tags().value_or(QStringList())));
})

QUORBEL_FUNC(IsReworkableFunc, [](const QVariant& value) {
    if (value.typeId() != QMetaType::QStringList)
        return Vis(false);
    return Vis(HasReworkableTag(value.toStringList()));
})

QUORBEL_FUNC(CountStrongRegulatoryFunc, [](const QVariant& value) {
    const qint64 n = RequiredWholeNumber(value, "CountStrongRegulatoryFunc");
    if (n < 10000)
        return QVariant(static_cast<int>(n));
    if (n < 1000000)
        return QVariant(QString::number(n / 1000) + QLatin1Char('K'));
    return QVariant(QString::number(n / 1000000) + QLatin1Char('M'));
})
QUORBEL_FUNC(ToShortCountFunc, [](const QVariant& value) {
    return QVariant(QLatin1Char('/') + value.toString() + QLatin1Char(' ')
                    + Localized("gen_views_lowarcase", "views"));
})
QUORBEL_FUNC(ToShortTimeFunc, [](const QVariant& value) {
    const auto text = Text(value);
    if (!text)
        return QVariant();
    if (const auto time = ServerTime::Parse(*text))
        return QVariant(Ext::TimeAgo(time->toUTC()));
    return QVariant(*text);
})
QUORBEL_FUNC(ToUsernameFunc, [](const QVariant& value) {
    const auto text = Text(value);
    return QVariant(text ? TextDirection::UserName(*text) : QString(""));
})
QUORBEL_FUNC(ToTagFunc, [](const QVariant& value) {
    const auto text = Text(value);
    return QVariant(text ? TextDirection::Tag(*text) : QString(""));
})

QUORBEL_FUNC(NetworkRepostInfoFunc, [](const QVariant& value) {
    const auto users = UsersOf(value);
    return users.isEmpty() ? QVariant() : QVariant(RepostLine(users));
})

QUORBEL_FUNC(IsImgFunc, [](const QVariant& value) {
    const auto text = Text(value);
    return Vis(text && IsCommentImage(*text));
})
QUORBEL_FUNC(IsTextFunc, [](const QVariant& value) {
    const auto text = Text(value);
    return Vis(text && !IsCommentImage(*text));
})
QUORBEL_FUNC(TextToImgFunc, [](const QVariant& value) {
    const auto text = Text(value);
    if (!text || !IsCommentImage(*text))
        return QVariant(QString(""));
    QString address = *text;
    address.remove(QStringLiteral("[img]")).remove(QStringLiteral("[/img]"));
    return QVariant(address);
})

QUORBEL_FUNC(DescriptionFunc, [](const QVariant& value) {
    const auto text = Text(value);
    if (!text)
        return QVariant();
    const auto pieces = SplitDescription(*text);
    return pieces ? QVariant::fromValue(*pieces) : QVariant();
})
QUORBEL_FUNC(TextFunc, [](const QVariant& value) { return QVariant(RequiredPiece(value, "TextFunc").text); })
QUORBEL_FUNC(HyperLinkBtnVisibilityFunc, [](const QVariant& value) {
    return Vis(RequiredPiece(value, "HyperLinkBtnVisibilityFunc").kind == DescriptionPiece::Hashtag);
})
QUORBEL_FUNC(TextBlockVisibilityFunc, [](const QVariant& value) {
    const DescriptionPiece piece = RequiredPiece(value, "TextBlockVisibilityFunc");
    return Vis(piece.kind == DescriptionPiece::Word || piece.text == QLatin1String("Reposted by"));
})
QUORBEL_FUNC(DescriptionHeightFunc, [](const QVariant&) { return QVariant(120); })

QUORBEL_FUNC(BoolConvertorFunc, [](const QVariant& value) { return Vis(IsTrue(value)); })
QUORBEL_FUNC(StringToVisibilityFunc, [](const QVariant& value) {
    if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return Vis(false);
    // A value with no text form (a record) still has a name of its own.
    if (!value.canConvert<QString>())
        return Vis(true);
    return Vis(!value.toString().isEmpty());
})
QUORBEL_FUNC(StringVisibiliyuFunc, [](const QVariant& value) {
    const auto number = WholeNumber(value);
    return Vis(number && *number != 0);
})
QUORBEL_FUNC(CountIsZeroVisibilityFunc, [](const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return Vis(false);
    return Vis(RequiredWholeNumber(value, "CountIsZeroVisibilityFunc") != 0);
})

QUORBEL_FUNC(HasInstalledItemsFunc, [](const QVariant& value) {
    return Vis(RequiredWholeNumber(value, "HasInstalledItemsFunc") == 0);
})
QUORBEL_FUNC(ItemIsInstalledFunc, [](const QVariant& value) {
    return Vis(RequiredShopItem(value, "ItemIsInstalledFunc")->IsInstalled());
})
QUORBEL_FUNC(IsInstallIconVisibleFunc, [](const QVariant&) { return Vis(true); })

#undef QUORBEL_FUNC

} // namespace Quorbel
