#pragma once
// The face every game text is drawn in.

#include <QFont>

namespace dorobera {

QFont GameFont(int pixelHeight, bool bold);

} // namespace dorobera
