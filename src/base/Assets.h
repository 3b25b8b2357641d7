#pragma once
// Every file the game reads beside the program, named once: the pictures, the sounds,
// the sprite slots the pictures go into, and each sound cue as a channel and a file.
// The asset generator writes exactly the files of kPictureFiles and kSoundFiles under
// exactly these names, and lists them for the build (tools/assetgen_list.h).

#include "base/GameRules.h"

#include <string_view>

namespace dorobera {

// Pictures, as paths below the program folder.
inline constexpr const char* kTitlePicture = "/cg/bak.bmp";
inline constexpr const char* kDroppingPicture = "/cg/potemu.bmp";
inline constexpr const char* kCarPicture = "/cg/car.bmp";
inline constexpr const char* kBoyPicture = "/cg/my.bmp";
// The title lettering, typing in: four stages, then the full name.
inline constexpr const char* kLetteringPicture1 = "/cg/moji1.bmp";
inline constexpr const char* kLetteringPicture2 = "/cg/moji2.bmp";
inline constexpr const char* kLetteringPicture3 = "/cg/moji3.bmp";
inline constexpr const char* kLetteringPicture4 = "/cg/moji4.bmp";
inline constexpr const char* kLetteringPictureFull = "/cg/moji.bmp";
inline constexpr const char* kLetteringPictures[] = {
    kLetteringPicture1, kLetteringPicture2,    kLetteringPicture3,
    kLetteringPicture4, kLetteringPictureFull,
};
// The window's own icon (the menu's icons are in the icon theme).
inline constexpr const char* kWindowIconFile = "/cg/icon.png";

inline constexpr const char* kPictureFiles[] = {
    kTitlePicture,         kDroppingPicture,   kCarPicture,        kBoyPicture,
    kLetteringPicture1,    kLetteringPicture2, kLetteringPicture3, kLetteringPicture4,
    kLetteringPictureFull, kWindowIconFile,
};

// Sounds, as bare names within this folder below the program folder.
inline constexpr const char* kSoundFolder = "/dat/";
// The blip of the records-reset key, and the wave every channel holds from start-up.
inline constexpr const char* kBlipSound = "1.wav";
inline constexpr const char* kStartSound = "start.wav";
inline constexpr const char* kGasSound = "onara.wav";
// The plops of a release, growing with the charge.
inline constexpr const char* kPlopSmallSound = "crap.wav";
inline constexpr const char* kPlopMediumSound = "crap1.wav";
inline constexpr const char* kPlopBigSound = "crap2.wav";
inline constexpr const char* kPlopHugeSound = "crap3.wav";
// The splat of a hit, and the chimes of the second, third and later cars pierced.
inline constexpr const char* kSplatSound = "crap0.wav";
inline constexpr const char* kPierce1Sound = "kantu.wav";
inline constexpr const char* kPierce2Sound = "kantu2.wav";
inline constexpr const char* kPierce3Sound = "kantu3.wav";
// The typewriter of the title: the bell of the last letter, and three key clicks.
inline constexpr const char* kTypeBellSound = "type0.wav";
inline constexpr const char* kTypeClick1Sound = "type1.wav";
inline constexpr const char* kTypeClick2Sound = "type2.wav";
inline constexpr const char* kTypeClick3Sound = "type3.wav";

inline constexpr const char* kSoundFiles[] = {
    kBlipSound,    kStartSound,    kGasSound,        kPlopSmallSound,  kPlopMediumSound,
    kPlopBigSound, kPlopHugeSound, kSplatSound,      kPierce1Sound,    kPierce2Sound,
    kPierce3Sound, kTypeBellSound, kTypeClick1Sound, kTypeClick2Sound, kTypeClick3Sound,
};

// Slots of the sprite table that hold a picture; the others stay empty.
inline constexpr int kDroppingSprite = 0;
inline constexpr int kCarSprite = 1;
inline constexpr int kBoySprite = 2;
// The picture of each loaded slot, indexed by slot.
inline constexpr const char* kSpritePictures[] = {kDroppingPicture, kCarPicture, kBoyPicture};
static_assert(kSpritePictures[kDroppingSprite] == kDroppingPicture &&
              kSpritePictures[kCarSprite] == kCarPicture &&
              kSpritePictures[kBoySprite] == kBoyPicture);

// A sound cue: a file of the sound folder and the channel it always plays on. The game
// names the cue, never a channel: which channel a sound cuts off is part of the cue.
struct SoundCue {
    int channel;
    const char* file;
};

inline constexpr SoundCue kStartCue{0, kStartSound};
inline constexpr SoundCue kResetKeyCue{0, kBlipSound};
inline constexpr SoundCue kGasCue{3, kGasSound};
inline constexpr SoundCue kHitCue{4, kSplatSound};
// By the number of cars the dropping had destroyed before: 1, 2, 3 or more.
inline constexpr SoundCue kPierce1Cue{5, kPierce1Sound};
inline constexpr SoundCue kPierce2Cue{3, kPierce2Sound};
inline constexpr SoundCue kPierce3Cue{2, kPierce3Sound};
// The plop of a release, by the strength of the shout it comes with, weakest first.
inline constexpr SoundCue kRelease1Cue{0, kPlopSmallSound};
inline constexpr SoundCue kRelease2Cue{0, kPlopMediumSound};
inline constexpr SoundCue kRelease3Cue{1, kPlopMediumSound};
inline constexpr SoundCue kRelease4Cue{2, kPlopBigSound};
inline constexpr SoundCue kRelease5Cue{3, kPlopBigSound};
inline constexpr SoundCue kRelease6Cue{2, kPlopHugeSound};
inline constexpr SoundCue kRelease7Cue{3, kPlopHugeSound};
// The typewriter of the title, as each lettering picture comes: clicks, then the bell.
inline constexpr SoundCue kLettering1Cue{0, kTypeClick2Sound};
inline constexpr SoundCue kLettering2Cue{1, kTypeClick1Sound};
inline constexpr SoundCue kLettering3Cue{0, kTypeClick3Sound};
inline constexpr SoundCue kLettering4Cue{2, kTypeClick1Sound};
inline constexpr SoundCue kLetteringFullCue{3, kTypeBellSound};

inline constexpr SoundCue kSoundCues[] = {
    kStartCue,      kResetKeyCue,   kGasCue,        kHitCue,           kPierce1Cue,
    kPierce2Cue,    kPierce3Cue,    kRelease1Cue,   kRelease2Cue,      kRelease3Cue,
    kRelease4Cue,   kRelease5Cue,   kRelease6Cue,   kRelease7Cue,      kLettering1Cue,
    kLettering2Cue, kLettering3Cue, kLettering4Cue, kLetteringFullCue,
};

// Every cue plays a listed sound on one of the mixer's channels, and every listed sound
// is played by some cue: a sound no cue plays would be generated and shipped for nothing.
constexpr bool IsSoundFile(std::string_view file) {
    for (const char* listed : kSoundFiles)
        if (file == listed) return true;
    return false;
}
constexpr bool IsCued(std::string_view file) {
    for (const SoundCue& cue : kSoundCues)
        if (file == cue.file) return true;
    return false;
}
constexpr bool CuesAndSoundsAgree() {
    for (const SoundCue& cue : kSoundCues)
        if (cue.channel < 0 || cue.channel >= kChannels || !IsSoundFile(cue.file)) return false;
    for (const char* file : kSoundFiles)
        if (!IsCued(file)) return false;
    return true;
}
static_assert(CuesAndSoundsAgree());

} // namespace dorobera
