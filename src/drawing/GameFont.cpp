#include "drawing/GameFont.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace dorobera {

QFont GameFont(int pixelHeight, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                   QStringLiteral("Takao PGothic"), QStringLiteral("Droid Sans Fallback")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, pixelHeight));
    f.setBold(bold);
    // Crisp pixels: the field is a 400x300 bitmap and the layers are ORed together.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace dorobera
