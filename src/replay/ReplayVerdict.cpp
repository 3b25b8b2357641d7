/*
 * Turns a replay and the outcome of playing it again into messages for the user. RulesRefusal
 * comes first: a non-empty answer means the round is not to be played, so there is no outcome to
 * judge. After a run, ReplayMismatches lists the differences and EndPictureNote explains a screen
 * left out of them. Both rest on the verdict of CompareEndPicture, so a screen counts as a
 * mismatch or gets a note, never both. Nothing here keeps state between calls.
 */
#include "replay/ReplayVerdict.h"

#include <cstdio>

namespace dorobera {

namespace {

// Sixteen digits padded with zeros, so two hashes line up: 0x2a gives 000000000000002a. With the
// closing null that takes 17 of the 19 chars.
std::string HashText(std::uint64_t hash) {
    char text[19];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// `what` is a message template: "score", ...
void Compare(std::vector<Message>& out, const char* what, long long recorded, long long replayed) {
    if (recorded != replayed)
        out.emplace_back(QT_TRANSLATE_NOOP("Message", "%1: recorded %2, replayed %3"),
                         Message(what), recorded, replayed);
}

} // namespace

// Only an equal version passes; older and newer rules are refused alike.
Message RulesRefusal(const Replay& replay) {
    if (replay.rulesVersion == kRulesVersion) return {};
    return Message(QT_TRANSLATE_NOOP("Message",
                                     "it was recorded under rules version %1, and this program "
                                     "plays rules version %2: its round cannot be checked here"),
                   replay.rulesVersion, kRulesVersion);
}

EndPicture CompareEndPicture(const Replay& replay, std::uint64_t replayedHash) {
    const bool same = replay.end.frameHash == replayedHash;
    // Tested before the comparisons below, because 0 is a marker and not a version: as a number it
    // would count as earlier even when the hashes agree.
    if (replay.pictureVersion == kPictureVersionNotStated)
        return same ? EndPicture::Same : EndPicture::Earlier;
    if (replay.pictureVersion < kPictureVersion) return EndPicture::Earlier;
    if (replay.pictureVersion > kPictureVersion) return EndPicture::Newer;
    return same ? EndPicture::Same : EndPicture::Differs;
}

// The checks do not stop at the first difference, so a round that never ended still has its scores
// compared.
std::vector<Message> ReplayMismatches(const Replay& replay, const ReplayOutcome& outcome) {
    std::vector<Message> out;
    const std::size_t events = replay.events.size();
    if (!outcome.roundOver)
        out.emplace_back(
            QT_TRANSLATE_NOOP("Message", "the round does not end: its %1 events run out first"),
            events);
    else if (outcome.eventsRun < events)
        out.emplace_back(QT_TRANSLATE_NOOP("Message", "the round ends at event %1 of %2"),
                         outcome.eventsRun, events);
    const ReplayEnd& r = replay.end;
    const ReplayEnd& p = outcome.end;
    Compare(out, QT_TRANSLATE_NOOP("Message", "score"), r.score, p.score);
    Compare(out, QT_TRANSLATE_NOOP("Message", "hi-score"), r.hiScore, p.hiScore);
    Compare(out, QT_TRANSLATE_NOOP("Message", "best pierce chain"), r.maxPierce, p.maxPierce);
    Compare(out, QT_TRANSLATE_NOOP("Message", "best combo"), r.maxCombo, p.maxCombo);
    // Earlier and Newer add nothing here, so old pictures alone cannot fail a replay.
    if (CompareEndPicture(replay, p.frameHash) == EndPicture::Differs)
        out.emplace_back(
            QT_TRANSLATE_NOOP("Message", "round-end screen: recorded frame hash %1, replayed %2"),
            HashText(r.frameHash), HashText(p.frameHash));
    return out;
}

Message EndPictureNote(const Replay& replay, EndPicture picture) {
    switch (picture) {
    case EndPicture::Earlier:
        // Worded apart, since the general message would print the marker 0 as if it were a
        // version.
        if (replay.pictureVersion == kPictureVersionNotStated)
            return Message(QT_TRANSLATE_NOOP("Message",
                                             "the round-end screen was drawn with an earlier "
                                             "picture version than this program's %1 (the file "
                                             "does not say which) and is not compared"),
                           kPictureVersion);
        return Message(QT_TRANSLATE_NOOP("Message",
                                         "the round-end screen was drawn with picture version "
                                         "%1, earlier than this program's %2, and is not "
                                         "compared"),
                       replay.pictureVersion, kPictureVersion);
    case EndPicture::Newer:
        return Message(QT_TRANSLATE_NOOP("Message",
                                         "the round-end screen was drawn with picture version "
                                         "%1, newer than this program's %2, and is not compared"),
                       replay.pictureVersion, kPictureVersion);
    // The screen was compared, so there is nothing to explain.
    case EndPicture::Same:
    case EndPicture::Differs:
        break;
    }
    return {};
}

} // namespace dorobera
