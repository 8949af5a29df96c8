#pragma once

namespace Quorbel {

// A popup that belongs to a frame: going back from the frame closes it.
class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void Close() = 0;
};

} // namespace Quorbel
