#pragma once

#include "core/files/WFile.h"

#include <QImage>

#include <optional>

namespace Quorbel::Editor {

// A tool's result on its way into the editor: the picture as the tool made
// it, beside the file it wrote it to. The editor shows it from here instead
// of reading the file it has just been handed and decoding it again, which
// for a large PNG is most of the way in. One picture is held at a time, and
// taking it lets it go, so it costs memory only between the two pages.
class HandedOverPicture {
public:
    // Holds picture as the contents of file, which is complete on disk;
    // replaces what was held.
    static void Hold(const IO::WFile& file, QImage picture);
    // The picture held for file, or nothing when another file or none is held
    // (or the file has changed since). Takes it: a second call answers nothing.
    static std::optional<QImage> Take(const IO::WFile& file);
    // Whether a picture is held for the file at path, without taking it.
    static bool Holds(const QString& path);
};

} // namespace Quorbel::Editor
