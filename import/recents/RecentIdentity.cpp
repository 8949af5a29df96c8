/*
 * Recognises a picture by its content: bytes become a length and a SHA-256, and two identities
 * match when a valid fingerprint of one is held by the other. The same values are written as text
 * lines and read back, where a "-" or damaged line becomes an invalid fingerprint that matches
 * nothing.
 */
#include "import/recents/RecentIdentity.h"

#include <QCryptographicHash>

namespace Quorbel::InAppManagers {

namespace {

QByteArray LineOf(const FileFingerprint& file)
{
    return file.IsValid() ? QByteArray::number(file.Size) + ' ' + file.Digest : QByteArray("-");
}

FileFingerprint FromLine(const QByteArray& line)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    bool number = false;
    const qint64 size = parts.size() == 2 ? parts[0].toLongLong(&number) : -1;
    if (!number || size < 0 || parts[1].isEmpty())
        return {};
    return {size, parts[1]};
}

} // namespace

FileFingerprint FileFingerprint::Of(const QByteArray& bytes)
{
    return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

bool RecentIdentity::Holds(const FileFingerprint& file) const
{
    return file.IsValid() && (Picture == file || Saved.contains(file));
}

bool RecentIdentity::Shares(const RecentIdentity& other) const
{
    if (Holds(other.Picture))
        return true;
    for (const FileFingerprint& file : other.Saved) {
        if (Holds(file))
            return true;
    }
    return false;
}

void RecentIdentity::AddSaved(const FileFingerprint& file)
{
    if (file.IsValid() && !Holds(file))
        Saved << file;
}

QByteArray RecentIdentity::ToBytes() const
{
    QByteArray text = LineOf(Picture) + '\n';
    for (const FileFingerprint& file : Saved)
        text += LineOf(file) + '\n';
    return text;
}

std::optional<RecentIdentity> RecentIdentity::FromBytes(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines[0].trimmed().isEmpty())
        return std::nullopt;
    RecentIdentity identity;
    identity.Picture = FromLine(lines[0]);
    // ToBytes ends its last line with a newline, so split yields a final empty entry; FromLine
    // makes that invalid and AddSaved drops it, as it drops a repeat of the picture. The picture
    // must be read first for that check.
    for (qsizetype i = 1; i < lines.size(); ++i)
        identity.AddSaved(FromLine(lines[i]));
    return identity;
}

} // namespace Quorbel::InAppManagers
