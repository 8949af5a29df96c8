/*
 * Keeps two rules apart: which names may serve as lookup keys, and how a name becomes a bare file
 * name. The first accepts or refuses a name and leaves its folders alone; the second cuts it to
 * its last part and then shortens that to the byte limit.
 */
#include "shop/packages/PackageEntryName.h"

#include "shop/packages/PackageFormatException.h"

#include <algorithm>

namespace Quorbel::Shop {
namespace {

// The longest file name the file systems take, in bytes of UTF-8.
constexpr qsizetype MaxFileNameBytes = 255;

qsizetype Utf8Bytes(const QString& text, qsizetype from, qsizetype to)
{
    qsizetype bytes = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t unit = text[i].unicode();
        // A surrogate pair takes four bytes, all booked on its high half, so a range should not
        // split a pair. The letters a, é and € count 1 + 2 + 3 = 6.
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : QChar::isHighSurrogate(unit) ? 4 : QChar::isLowSurrogate(unit) ? 0 : 3;
    }
    return bytes;
}

// Shortens the name's stem until the whole fits, never splitting a character
// and keeping a short suffix, which tells what the file holds.
QString FitFileName(const QString& name)
{
    if (Utf8Bytes(name, 0, name.size()) <= MaxFileNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The suffix counts only with something before its dot and at most 16 units including the dot;
    // otherwise the whole name is stem. For 300 letters "a" plus ".png", the suffix takes 4 bytes
    // and the stem keeps 251.
    const qsizetype suffixStart = dot > 0 && name.size() - dot <= 16 ? dot : name.size();
    qsizetype budget = MaxFileNameBytes - Utf8Bytes(name, suffixStart, name.size());
    qsizetype stemEnd = 0;
    while (stemEnd < suffixStart) {
        // The bound stops an unpaired high surrogate at the stem's end from taking the suffix's
        // dot with it.
        const qsizetype next = stemEnd + (name[stemEnd].isHighSurrogate() && stemEnd + 1 < suffixStart ? 2 : 1);
        const qsizetype bytes = Utf8Bytes(name, stemEnd, next);
        if (bytes > budget)
            break;
        budget -= bytes;
        stemEnd = next;
    }
    return name.left(stemEnd) + name.mid(suffixStart);
}

} // namespace

bool PackageEntryName::IsAllowed(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('^')) && !name.contains(QChar(u'\0'));
}

void PackageEntryName::Check(const QString& name)
{
    // A NUL is spelled out in the message, since it would end the text early when read as a C
    // string.
    if (!IsAllowed(name))
        throw PackageFormatException(QStringLiteral("Package entry name not allowed: \"%1\"")
                                         .arg(QString(name).replace(QChar(u'\0'), QStringLiteral("\\0"))));
}

QString PackageEntryName::ToFileName(const QString& name)
{
    // Without a separator both searches give -1, and cut + 1 keeps the whole name.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString bare = name.mid(cut + 1);
    // Removed before the dot names are tested, so that a ".." with a NUL inside is caught as well.
    bare.remove(QChar(u'\0'));
    if (bare == QStringLiteral(".") || bare == QStringLiteral(".."))
        return {};
    return FitFileName(bare);
}

} // namespace Quorbel::Shop
