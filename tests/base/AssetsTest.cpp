// The names the game's files go by, as the players' and the packagers' copies of the
// game know them: a name changed here would leave a cue or a picture looking for a
// file that no copy holds. The rest of the tests use the names, not the spellings.

#include "base/Assets.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace dorobera {
namespace {

// Compares the constants and lists of base/Assets.h with literal copies written out here, so a
// change on one side alone fails. For pictures and for sounds, a test copies the list into a set
// and hands it, with the list's raw length and a table of rows, to ExpectSpeltAndListed, which
// checks list and table against each other. Cues, sprite slots and lettering stages have tables of
// their own, because there a number or the order counts as well as the name.
struct Spelling {
    const char* named;
    const char* fixed;
};

// Each spelling is the fixed one, each file is listed, and the list holds nothing else.
void ExpectSpeltAndListed(const std::set<std::string>& listed, std::size_t listSize,
                          std::initializer_list<Spelling> cases) {
    // These checks do not stop at a failure, so one run reports every wrong row.
    for (const Spelling& c : cases) {
        EXPECT_STREQ(c.named, c.fixed);
        EXPECT_TRUE(listed.contains(c.fixed)) << c.fixed << " is missing from its list";
    }
    // The set drops repeats: ten entries with one name twice make a set of nine against a listSize
    // of ten.
    EXPECT_EQ(listed.size(), listSize) << "a file listed twice";
    // With each fixed name found above, equal counts leave no room for an extra file, as long as
    // no row repeats. A new file therefore needs a row as well as its list entry.
    EXPECT_EQ(listed.size(), cases.size()) << "a listed file without its fixed name here";
}

TEST(Assets, PicturesKeepTheirNames) {
    const std::set<std::string> listed(std::begin(kPictureFiles), std::end(kPictureFiles));
    ExpectSpeltAndListed(listed, std::size(kPictureFiles),
                         {
                             {kTitlePicture, "/cg/bak.bmp"},
                             {kDroppingPicture, "/cg/potemu.bmp"},
                             {kCarPicture, "/cg/car.bmp"},
                             {kBoyPicture, "/cg/my.bmp"},
                             {kLetteringPicture1, "/cg/moji1.bmp"},
                             {kLetteringPicture2, "/cg/moji2.bmp"},
                             {kLetteringPicture3, "/cg/moji3.bmp"},
                             {kLetteringPicture4, "/cg/moji4.bmp"},
                             {kLetteringPictureFull, "/cg/moji.bmp"},
                             {kWindowIconFile, "/cg/icon.png"},
                         });
}

TEST(Assets, SoundsKeepTheirNames) {
    // Sound names are bare, unlike the picture names, which carry their folder.
    EXPECT_STREQ(kSoundFolder, "/dat/");
    const std::set<std::string> listed(std::begin(kSoundFiles), std::end(kSoundFiles));
    ExpectSpeltAndListed(listed, std::size(kSoundFiles),
                         {
                             {kBlipSound, "1.wav"},
                             {kStartSound, "start.wav"},
                             {kGasSound, "onara.wav"},
                             {kPlopSmallSound, "crap.wav"},
                             {kPlopMediumSound, "crap1.wav"},
                             {kPlopBigSound, "crap2.wav"},
                             {kPlopHugeSound, "crap3.wav"},
                             {kSplatSound, "crap0.wav"},
                             {kPierce1Sound, "kantu.wav"},
                             {kPierce2Sound, "kantu2.wav"},
                             {kPierce3Sound, "kantu3.wav"},
                             {kTypeBellSound, "type0.wav"},
                             {kTypeClick1Sound, "type1.wav"},
                             {kTypeClick2Sound, "type2.wav"},
                             {kTypeClick3Sound, "type3.wav"},
                         });
}

TEST(Assets, CuesPlayTheirFileOnTheirChannel) {
    const struct {
        SoundCue cue;
        int channel;
        const char* file;
    } cases[] = {
        {kStartCue, 0, "start.wav"},    {kResetKeyCue, 0, "1.wav"},
        {kGasCue, 3, "onara.wav"},      {kHitCue, 4, "crap0.wav"},
        {kPierce1Cue, 5, "kantu.wav"},  {kPierce2Cue, 3, "kantu2.wav"},
        {kPierce3Cue, 2, "kantu3.wav"},
    };
    // Channels are pinned too, shared ones included: the gas and second pierce cues both have 3.
    for (const auto& c : cases) {
        EXPECT_EQ(c.cue.channel, c.channel) << c.file;
        EXPECT_STREQ(c.cue.file, c.file);
    }
}

TEST(Assets, SpriteSlotsAndLetteringStagesHoldTheirPictures) {
    const struct {
        int named, fixed;
        const char* picture;
    } slots[] = {{kDroppingSprite, 0, "/cg/potemu.bmp"},
                 {kCarSprite, 1, "/cg/car.bmp"},
                 {kBoySprite, 2, "/cg/my.bmp"}};
    // Stops the test here on a mismatch, since the loop would otherwise index past a shorter list.
    ASSERT_EQ(std::size(kSpritePictures), std::size(slots));
    for (const auto& slot : slots) {
        EXPECT_EQ(slot.named, slot.fixed) << slot.picture;
        // Indexed by the literal slot, so a wrong constant cannot lead outside the array.
        EXPECT_STREQ(kSpritePictures[slot.fixed], slot.picture);
    }
    // Order matters: the full lettering comes last, at index 4, reported as stage 5. As
    // std::string, the names compare by text, not by address.
    const std::string typing[] = {"/cg/moji1.bmp", "/cg/moji2.bmp", "/cg/moji3.bmp",
                                  "/cg/moji4.bmp", "/cg/moji.bmp"};
    ASSERT_EQ(std::size(kLetteringPictures), std::size(typing));
    for (std::size_t i = 0; i < std::size(typing); ++i)
        EXPECT_EQ(kLetteringPictures[i], typing[i]) << "stage " << i + 1;
}

} // namespace
} // namespace dorobera
