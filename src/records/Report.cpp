#include "records/Report.h"

#include "base/FileBytes.h"
#include "base/IoError.h"
#include "records/RecordsFiles.h"

#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <string_view>

namespace dorobera {

namespace {

struct StoryLine {
    int threshold; // play count that unlocks the line
    std::string_view text;
};

// The boy's story, one sentence per ten rounds played, then the makers.
constexpr std::array<StoryLine, 8> kStory{{
    {10, "ぼくの名前は、ドロベラ。"},
    {20, "ドロベラは、ぽてむが何よりも好きだった。"},
    {30, "幼いころから、ドロベラは「ぽてむ小僧」とはやし立てられ、いじめられてきた。"},
    {40, "うわべだけのこの世界で、真実への扉を開く鍵はぽてむしかないと、彼は気づいていた。"},
    {50,
     "ある日、車の行き交う大通りを見下ろしながら、ドロベラは腐った社会に罰を下すと心に決めた。"},
    {60, "その計画とは、自宅のトイレから一番混み合う道路の上空まで次元パイプをつなぎ、走る車にぽて"
         "むを落とすことだった。"},
    {70, "いま、ドロベラの戦いが始まった！"},
    {80, "制作: ぽてむ工房"},
}};

std::string ReportText(const tmy& my) {
    std::string text;
    auto line = [&text](const std::string& s) { text += s + "\r\n"; };
    line("★ドロベラ とぽてむ ver1.1");
    line("プレー回数: " + std::to_string(my.PlayCount) + "回");
    line("MaxCombo: " + std::to_string(my.MaxCombo) +
         "Combo Max貫通: " + std::to_string(my.MaxPierce) + "回");
    line("ハイスコア: " + std::to_string(my.HiScore) + " ぽてむ");
    line("");
    line("");
    for (const StoryLine& story : kStory)
        if (my.PlayCount >= story.threshold) line(std::string(story.text));
    return text;
}

// Code page 932 is what the players' text viewers expect; every character used here
// exists in it, so a failure means the platform lacks the code page.
std::string ToShiftJis(const std::string& utf8) {
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    if (!encoder.isValid() || encoder.hasError())
        throw IoError(EILSEQ,
                      Message(QT_TRANSLATE_NOOP(
                          "Message", "Cannot write the results report: no Shift-JIS encoder")));
    return bytes.toStdString();
}

} // namespace

std::string ReportPath(const std::string& programDir) {
    return RecordsPath(programDir, kReportFile);
}

std::string FormatReport(const tmy& my) {
    return ToShiftJis(ReportText(my));
}

void WriteReport(const std::string& programDir, const tmy& my) {
    ReplaceFileBytes(ReportPath(programDir), FormatReport(my));
}

} // namespace dorobera
