/*
 * Keeps the editor's pictures as a row of files and an index into it. The index lies within the
 * files, or is -1 while there are none, and the methods that change the files set both to keep
 * that true.
 */
#include "editor/core/EditorHistory.h"

#include <algorithm>
#include <stdexcept>

namespace Quorbel::Editor {

const IO::WFile& EditorHistory::Current() const
{
    if (m_index < 0 || m_index >= int(m_files.size()))
        throw std::out_of_range("the editor history is empty");
    return m_files[std::size_t(m_index)];
}

void EditorHistory::Reset(IO::WFile file)
{
    m_files.clear();
    m_files.push_back(std::move(file));
    m_index = 0;
}

bool EditorHistory::Add(IO::WFile file)
{
    if (m_files.empty()) {
        Reset(std::move(file));
        return true;
    }
    // Tested before the erase, so a tool that changed nothing leaves the redo entries in place.
    if (file == Current())
        return false;
    // With files A, B, C and index 1, adding D erases C and leaves A, B, D at index 2.
    m_files.erase(m_files.begin() + m_index + 1, m_files.end());
    m_files.push_back(std::move(file));
    m_index = int(m_files.size()) - 1;
    return true;
}

void EditorHistory::ReplaceCurrent(IO::WFile file)
{
    if (m_files.empty())
        throw std::out_of_range("the editor history is empty");
    m_files[std::size_t(m_index)] = std::move(file);
}

bool EditorHistory::Undo()
{
    if (!CanUndo())
        return false;
    --m_index;
    return true;
}

bool EditorHistory::Redo()
{
    if (!CanRedo())
        return false;
    ++m_index;
    return true;
}

void EditorHistory::Restore(std::vector<IO::WFile> files, int index)
{
    m_files = std::move(files);
    // With no files the upper bound would be -1, below the lower bound 0, which std::clamp does
    // not allow.
    m_index = m_files.empty() ? -1 : std::clamp(index, 0, int(m_files.size()) - 1);
}

} // namespace Quorbel::Editor
