#include "social/collections/IStasheryEditor.h"

namespace Quorbel {

namespace {
std::shared_ptr<IStasheryEditor>& Installed()
{
    static std::shared_ptr<IStasheryEditor> editor;
    return editor;
}
} // namespace

std::shared_ptr<IStasheryEditor> IStasheryEditor::Current() { return Installed(); }

void IStasheryEditor::SetCurrent(std::shared_ptr<IStasheryEditor> editor) { Installed() = std::move(editor); }

} // namespace Quorbel
