#pragma once
// The three buttons of the mouse on the field. The keys that play stand for one of them.

namespace dorobera {

enum class MouseButton { Left, Right, Middle };

} // namespace dorobera
