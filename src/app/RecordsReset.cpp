#include "app/RecordsReset.h"

#include "base/Assets.h"

namespace dorobera {

void FormKeyDown(int key, tmy& my, CueSink& sound, Dialogs& dialogs) {
    if (key != kEnterKey) return;
    // The cue starts before the box opens, so the player hears the key was taken.
    sound.PlaySound(kResetKeyCue);
    if (!dialogs.AskYesNo("初期化しますがよろしいですか？")) return;
    my.HiScore = 0;
    my.PlayCount = 0;
    my.MaxCombo = 0;
}

} // namespace dorobera
