#pragma once
// Every file the game reads beside the program, named once: the pictures, the sounds,
// the sprite slots the pictures go into, and each sound cue as a channel and a file.
// The asset generator writes exactly these files under exactly these names; the build
// takes its list of them from the quoted "/cg/" paths, ".wav" names and kSoundFolder
// of this header, so no other quoted text here may look like one.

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

// A sound cue: a file of the sound folder, played on a channel.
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

} // namespace dorobera
