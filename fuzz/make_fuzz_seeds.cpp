// Writes the fuzz targets' first inputs: the sample data files, each under the target that
// reads its kind (pictures and sounds also unscrambled, as their decoders see them), and a few
// profiles and player lists made with the game's own code.
// Usage: make_fuzz_seeds <folder holding data/> <corpus folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scramble.h"
#include "game/profile.h"
#include "game/profile_file_format.h"

namespace {

namespace fs = std::filesystem;

// Larger files only slow the fuzzers down; their small relatives cover the same code.
constexpr uintmax_t kMaxSeedBytes = 96 * 1024;

int written = 0;

// A file that cannot be opened gives an empty vector and so an empty seed.
std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The target doubles as the folder name and has to match an entry name in fuzz_entries.cpp. Only
// the file name is kept, so of two files with one name under the same target the later one stays.
void Put(const fs::path& corpus, const std::string& target, const std::string& name,
         const std::vector<uint8_t>& bytes)
{
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ++written;
}

// Works on a copy: the caller can put out the stored and the plain form of the same bytes.
std::vector<uint8_t> Unscrambled(std::vector<uint8_t> bytes)
{
    UnscrambleAsset(bytes.data(), bytes.size());
    return bytes;
}

// ASCII letters only, whatever the locale: ".PNG" becomes ".png", other bytes stay.
std::string Lower(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

void FromSampleData(const fs::path& root, const fs::path& corpus)
{
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "data")) {
        // The kind is asked first, so no size is taken of a folder. A file of exactly 98304 bytes
        // still goes in.
        if (!e.is_regular_file() || e.file_size() > kMaxSeedBytes) {
            continue;
        }
        const std::string ext = Lower(e.path().extension().string());
        const std::string name = e.path().filename().string();
        const std::vector<uint8_t> bytes = ReadAll(e.path());
        if (ext == ".lvl") {
            Put(corpus, "scene_file", name, bytes);
        } else if (ext == ".chp") {
            Put(corpus, "chapter_file", name, bytes);
        } else if (ext == ".ivn") {
            Put(corpus, "item_file", name, bytes);
        } else if (ext == ".txt") {
            Put(corpus, "slideshow", name, bytes);
        } else if (ext == ".wav") {
            Put(corpus, "wav", name, bytes);
        } else if (ext == ".ogg") {
            // The ogg entry passes its input straight to DecodeOgg, so the seed has to be plain
            // already.
            Put(corpus, "ogg", name, Unscrambled(bytes));
        } else if (ext == ".png" || ext == ".jpg") {
            // The asset_picture entry goes through the layer's loader, which undoes the scrambling
            // itself; the image entry calls the decoder directly and needs the plain bytes.
            Put(corpus, "asset_picture", name, bytes);
            Put(corpus, "image", name, Unscrambled(bytes));
            if (Lower(name).find("font") != std::string::npos) {
                // The font_sheet entry scrambles its input before it writes the sheet, so a stored
                // picture would come out scrambled twice.
                Put(corpus, "font_sheet", name, Unscrambled(bytes));
            }
        }
    }
}

void Profiles(const fs::path& corpus)
{
    Profile fresh("Anna");
    Put(corpus, "profile_file", "fresh.upf", fresh.ToFileBytes());

    // Volumes, places, codes and log entries are filled here, so the reader meets records that the
    // fresh profile leaves unset.
    Profile played("Ben");
    played.SetVolumes(40, 70, 100);
    played.SetChapter("Chapter1");
    played.SetLocation("AnnaTeddysView1", "ControlRoomView1");
    played.SetLevelCode("AnnaTeddysView1", "ABC123");
    played.SetLastLevelCode("XYZ");
    played.LogItemFound("Rope");
    played.LogItemUsed("Rope", "AnnaTeddysView2");
    played.LogSceneCompleted("AnnaTeddysView1", "ControlRoomView1");
    played.LogInitialMoviePlayed("Chapter1");
    played.LogPuzzleComplete("LockBox1");
    Put(corpus, "profile_file", "played.upf", played.ToFileBytes());

    const std::vector<std::vector<std::string>> lists = {{}, {"Anna"}, {"Anna", "Ben", "Chris"}};
    int n = 0;
    for (const std::vector<std::string>& names : lists) {
        std::vector<uint8_t> bytes{static_cast<uint8_t>(names.size() / 2), 0, 0, 0};
        for (const std::string& name : names) {
            // Zeros fill the record behind the name. The copy checks no length, so a name added to
            // the lists must fit into kListNameBytes.
            std::vector<uint8_t> record(profile_file::kListNameBytes, 0);
            std::copy(name.begin(), name.end(), record.begin());
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        Put(corpus, "profile_list", "list" + std::to_string(n++) + ".plf", bytes);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder holding data/> <corpus folder>\n", argv[0]);
        return 2;
    }
    std::error_code error;
    // The error_code form answers false for a missing folder. Walking one in FromSampleData would
    // throw instead.
    if (!fs::is_directory(fs::path(argv[1]) / "data", error)) {
        std::fprintf(stderr, "%s holds no data folder\n", argv[1]);
        return 1;
    }
    FromSampleData(argv[1], argv[2]);
    Profiles(argv[2]);
    std::printf("%d seeds written to %s\n", written, argv[2]);
    return 0;
}
