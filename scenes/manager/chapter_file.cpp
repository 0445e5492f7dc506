/*
 * Reads, checks and writes chapter files: three leading words for the chapter name, intro movie
 * and first level, then any number of level paths. ParseChapterFile only splits the text and notes
 * what was cut or left over; it judges nothing. ReadChapterFile returns that raw result, while
 * ReadCheckedChapterFile goes on to report each problem and either refuses the chapter or repairs
 * it by dropping the bad parts. The cut flags and cutPaths carry the knowledge from parsing to
 * checking, since a shortened word no longer shows that it was cut.
 */
#include "scenes/manager/chapter_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/data_report.h"
#include "engine/platform/platform.h"
#include "engine/strings.h"
#include "engine/utf8_text.h"
#include "scenes/scene_paths.h"
#include "scenes/text_tokens.h"

namespace {

// A token of a chapter file is text: UTF-8 without control characters, C1 ones included. A
// token cut to its field may end inside a character; that part is not held against it.
bool IsTokenText(const char* text, bool cut)
{
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = c + std::strlen(text);
    if (cut) {
        const unsigned char* lead = end;
        // Steps back over at most three continuation bytes, the most a UTF-8 character has, to
        // find its lead byte. With "a" followed by E2 82, one step passes 82, E2 is the lead, and
        // the check ends after "a". A complete multi-byte character at the cut is left out of the
        // check as well.
        while (lead > c && end - lead < 3 && (lead[-1] & 0xC0) == 0x80) {
            --lead;
        }
        if (lead > c && lead[-1] >= 0xC2 && lead[-1] <= 0xF4) {
            end = lead - 1;
        }
    }
    std::string_view rest(reinterpret_cast<const char*>(c), static_cast<size_t>(end - c));
    while (!rest.empty()) {
        const size_t length = PrintableCharLength(rest);
        // A length of 0 means that no printable character starts here. Empty text never gets this
        // far and passes, so the caller tests for a missing chapter name itself.
        if (length == 0) {
            return false;
        }
        rest.remove_prefix(length);
    }
    return true;
}

// A ".." folder step, with '\' read as '/' as the file system reads it.
bool HasParentStep(std::string_view path)
{
    size_t start = 0;
    // The bound includes the size so that the step after a trailing separator is looked at too;
    // substr accepts that position and gives an empty step. Whole steps are compared: "a/../b" has
    // a parent step, "a..b" has none.
    while (start <= path.size()) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Why a level path is not taken; IsDataFilePath has refused it.
std::string WhyNotADataPath(std::string_view path)
{
    constexpr std::string_view kDataFolder = "./data/";
    if (path.substr(0, kDataFolder.size()) != kDataFolder) {
        return "which does not begin with ./data/";
    }
    // The last answer is reached by elimination, so it is right only for a path that
    // IsDataFilePath has refused, such as "./data/a..b".
    return HasParentStep(path) ? "which has a .. step" : "which has .. in a name";
}

bool HoldsOnlyBlanks(const std::vector<uint8_t>& bytes)
{
    // True for a file of no bytes as well, since all_of holds on an empty range.
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) {
        return b == ' ' || b == '\t' || b == '\r' || b == '\n';
    });
}

}  // namespace

std::string_view ChapterFileBaseName(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The dot is sought after the folders are gone, so the one in "./" does not count. Only the
    // last ending goes: "./data/One.v2.txt" gives "One.v2".
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

void ParseChapterFile(std::string_view text, ChapterFile* out)
{
    *out = ChapterFile{};
    // A NUL ends the text, as it would end a C string read from the file.
    text = text.substr(0, text.find('\0'));
    TextTokens tokens(text);
    std::string_view token;
    auto take = [&](char(&field)[ChapterFile::kNameSize], bool* cut) {
        if (tokens.Next(&token)) {
            CopyToken(token, field);
            *cut = token.size() >= ChapterFile::kNameSize;
        }
    };
    take(out->chapterName, &out->chapterNameCut);
    take(out->introMovie, &out->introMovieCut);
    take(out->firstLevel, &out->firstLevelCut);
    while (tokens.Next(&token)) {
        if (out->paths.size() < ChapterFile::kMaxPaths) {
            if (token.size() >= ChapterFile::kPathSize) {
                // The index is noted before the path is added, so the current size is the place
                // the path is about to take.
                out->cutPaths.push_back(out->paths.size());
            }
            out->paths.emplace_back(token.substr(0, ChapterFile::kPathSize - 1));
        } else if (out->pathsLeftOut++ == 0) {
            // Reached for the first path beyond kMaxPaths only, although the counter rises for
            // each one. Three surplus paths leave a count of 3 and the first of them here.
            out->firstLeftOut = token.substr(0, ChapterFile::kPathSize - 1);
        }
    }
}

bool ReadChapterFile(std::string_view path, ChapterFile* out)
{
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        return false;
    }
    ParseChapterFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     out);
    return true;
}

// Works on a local chapter and assigns out only at the very end, so a refusal leaves out as it
// was. Faults in the name or first level that make the chapter unplayable refuse it; a bad movie
// or path costs only itself, unless no path remains.
ChapterRefusal ReadCheckedChapterFile(std::string_view path, ChapterFile* out)
{
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        ReportBadData(path, "cannot be read");
        return ChapterRefusal::Missing;
    }
    ChapterFile chapter;
    ParseChapterFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     &chapter);
    const std::string_view expected = ChapterFileBaseName(path);
    // Stands before the word checks because a blank file has no chapter name either and would be
    // told as "is not a chapter file".
    if (HoldsOnlyBlanks(bytes)) {
        ReportBadData(path, "is empty");
        return ChapterRefusal::Damaged;
    }
    if (!IsTokenText(chapter.chapterName, chapter.chapterNameCut) ||
        !IsTokenText(chapter.introMovie, chapter.introMovieCut) ||
        !IsTokenText(chapter.firstLevel, chapter.firstLevelCut) || chapter.chapterName[0] == '\0') {
        ReportBadData(path, "is not a chapter file");
        return ChapterRefusal::Damaged;
    }
    constexpr size_t kLongestName = ChapterFile::kNameSize - 1;
    // No file's base name is this long, so the cut name could only be told as the wrong one.
    if (chapter.chapterNameCut) {
        ReportBadData(path, LongWordProblem("a chapter name", kLongestName,
                                            "is cut; the chapter is not played"));
        return ChapterRefusal::Damaged;
    }
    // The name inside must equal the file's base name exactly, upper and lower case included.
    if (expected != chapter.chapterName) {
        ReportBadData(path, "names the chapter " + std::string(chapter.chapterName) + ", not " +
                                std::string(expected));
        return ChapterRefusal::Damaged;
    }
    if (chapter.firstLevel[0] == '\0') {
        ReportBadData(path, "names no first level");
        return ChapterRefusal::Damaged;
    }
    // Reported but not refused: the chapter keeps the shortened name.
    if (chapter.firstLevelCut) {
        ReportBadData(path, LongWordProblem("a first level name", kLongestName, "is cut"));
    }
    // A cut movie name would be looked for and told as missing, hiding what is wrong.
    if (chapter.introMovieCut) {
        ReportBadData(path, LongWordProblem("an intro movie name", kLongestName,
                                            "is left out; the chapter opens without it"));
        CopyString(chapter.introMovie, ChapterFile::kNoIntroMovie);
    } else if (HasParentStep(chapter.introMovie)) {
        ReportBadData(path, "names the intro movie " + std::string(chapter.introMovie) +
                                ", which has a .. step out of ./data/gfx/Videos/; the chapter "
                                "opens without it");
        CopyString(chapter.introMovie, ChapterFile::kNoIntroMovie);
    }
    // The first path left out is named and the rest are counted: with 3 left out, the message ends
    // "and the 2 after it are left out".
    if (chapter.pathsLeftOut > 0) {
        ReportBadData(path, "lists more than " + std::to_string(ChapterFile::kMaxPaths) +
                                " level files: " + chapter.firstLeftOut +
                                (chapter.pathsLeftOut == 1
                                     ? std::string(" is left out")
                                     : " and the " + std::to_string(chapter.pathsLeftOut - 1) +
                                           " after it are left out"));
    }
    if (!chapter.cutPaths.empty()) {
        ReportBadData(path, chapter.cutPaths.size() == 1
                                ? LongWordProblem("a level path", ChapterFile::kPathSize - 1,
                                                  "is left out")
                                : LongWordProblem(std::to_string(chapter.cutPaths.size()) +
                                                      " level paths",
                                                  ChapterFile::kPathSize - 1, "are left out"));
    }
    // Cut paths are removed by their index in chapter.paths, so this must happen before anything
    // else is dropped from the list. The strings are moved out, and chapter.paths gets its new
    // content further down.
    std::vector<std::string> whole;
    for (size_t i = 0; i < chapter.paths.size(); ++i) {
        if (std::find(chapter.cutPaths.begin(), chapter.cutPaths.end(), i) ==
            chapter.cutPaths.end()) {
            whole.push_back(std::move(chapter.paths[i]));
        }
    }
    std::vector<std::string> kept;
    for (auto level = whole.begin(); level != whole.end(); ++level) {
        // A path listed again is told once, where it first stands, however often it comes.
        if (std::find(whole.begin(), level, *level) != level) {
            continue;
        }
        if (!IsDataFilePath(*level)) {
            ReportBadData(path, "lists " + *level + ", " + WhyNotADataPath(*level) +
                                    "; it is left out");
            continue;
        }
        // This is the first occurrence, so counting from here to the end finds them all. A path
        // listed three times gives one message with 3 and is kept once.
        const auto times = std::count(level, whole.end(), *level);
        if (times == 2) {
            ReportBadData(path, "lists " + *level + " twice; the second is left out");
        } else if (times > 2) {
            ReportBadData(path, "lists " + *level + " " + std::to_string(times) +
                                    " times; all but the first are left out");
        }
        kept.push_back(*level);
    }
    // Duplicates cannot empty the list, but cut and refused paths can.
    if (kept.empty()) {
        ReportBadData(path, "lists no level file");
        return ChapterRefusal::Damaged;
    }
    chapter.paths = std::move(kept);
    *out = std::move(chapter);
    return ChapterRefusal::None;
}

std::string EncodeChapterFile(const ChapterFile& chapter)
{
    // The parser goes by position, so introMovie must hold a word even when there is no movie;
    // left empty, the first level would be read back as the movie.
    std::string text = std::string(chapter.chapterName) + " " + chapter.introMovie + " " +
                       chapter.firstLevel + "\n";
    for (const std::string& path : chapter.paths) {
        text += path + "\n";
    }
    return text;
}
