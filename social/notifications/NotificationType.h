#pragma once

namespace Quorbel {

// The two streams of the notifications pane: events about the signed-in user
// and what the users they follow did. The values are the rows' GroupType.
enum class NotificationType { None = 0, Me = 1, Following = 2 };

} // namespace Quorbel
