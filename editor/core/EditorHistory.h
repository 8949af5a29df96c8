#pragma once

#include "core/files/WFile.h"

#include <vector>

namespace Quorbel::Editor {

// The editor's picture history: the file it was opened with is entry 0, each
// result of a tool follows the current entry (dropping the redo tail), and
// undo and redo move the current index without losing entries.
class EditorHistory {
public:
    const std::vector<IO::WFile>& Files() const { return m_files; }
    int CurrentIndex() const { return m_index; }
    bool IsEmpty() const { return m_files.empty(); }
    // The current entry; throws std::out_of_range on an empty history.
    const IO::WFile& Current() const;

    // Starts a new history with file as its only entry.
    void Reset(IO::WFile file);
    // Adds a result after the current entry. A file equal to the current one
    // changes nothing (a tool that handed back its source) and answers false.
    bool Add(IO::WFile file);
    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index + 1 < int(m_files.size()); }
    // Puts file in the place of the current entry (its size-checked copy).
    void ReplaceCurrent(IO::WFile file);
    bool Undo();
    bool Redo();
    // Restores a saved history; an index outside the files is clamped to them.
    void Restore(std::vector<IO::WFile> files, int index);

private:
    std::vector<IO::WFile> m_files;
    int m_index = -1;
};

} // namespace Quorbel::Editor
