#pragma once

#include <QString>

namespace Quorbel {

// Where a chosen picture came from; events carry the member's name.
enum class ChoosePicOrigin {
    gallery,
    camera,
    quorbel_reworkable,
    dropbox,
    instagram,
    quorbel_photos,
    recent,
    facebook_my_photos,
    one_drive,
    unknown,
};

// Where the photo chooser's clicked photo came from; events carry the
// member's name (note "onedrive", unlike ChoosePicOrigin's "one_drive").
enum class PhotoClickSource {
    recent,
    dropbox,
    facebook,
    free_quorbel,
    gallery,
    instagram,
    local_album,
    other,
    user_quorbel,
    onedrive,
};

// The member's name; a value that names no member gives its number.
QString MemberName(ChoosePicOrigin value);
QString MemberName(PhotoClickSource value);

// What one sticker edit was, as the sticker events carry it.
struct StickerAnayticsInfo {
    QString Category;
    QString Sticker_type;
    QString Editor_sid;
    QString Blending_mode;
    QString Shop_package_id;
    QString Discover_source;
    QString My_sticker_privacvy_type;
    bool D_is_changed = false;
};

} // namespace Quorbel
