#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace Quorbel::InAppManagers {

// What a file's bytes are, so that the same file is known again whatever its
// name, its folder or the private copy it came as: its length and SHA-256.
struct FileFingerprint {
    qint64 Size = -1;
    QByteArray Digest; // hexadecimal

    static FileFingerprint Of(const QByteArray& bytes);
    bool IsValid() const { return Size >= 0 && !Digest.isEmpty(); }
    bool operator==(const FileFingerprint&) const = default;
};

// The files one recent stands for: the picture it holds, and the files the
// user saved of that very picture (the picture library lists them too). Kept
// beside the recent as lines "<size> <SHA-256>", the picture's first ("-"
// while it is not known yet).
struct RecentIdentity {
    FileFingerprint Picture;
    QList<FileFingerprint> Saved;

    bool Holds(const FileFingerprint& file) const;
    // Whether the two stand for one file.
    bool Shares(const RecentIdentity& other) const;
    // Adds a saved file once; the picture itself is not added.
    void AddSaved(const FileFingerprint& file);

    QByteArray ToBytes() const;
    // None for bytes that hold no picture line.
    static std::optional<RecentIdentity> FromBytes(const QByteArray& bytes);
};

} // namespace Quorbel::InAppManagers
