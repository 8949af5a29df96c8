#pragma once

class QPushButton;

namespace Quorbel {

// The bell that opens the notifications pane from the community pages'
// title bars: a round icon button of its own size, so that the title's
// layout cannot squeeze it and the badge has a fixed corner to sit on. Its
// name is its tooltip and accessible name, not its text.
struct BellButton {
    static constexpr int Size = 40;
    static constexpr int IconSize = 24;
    static QPushButton* Create();
};

} // namespace Quorbel
