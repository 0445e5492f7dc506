/*
 * Turns item files into ItemFile records and back, and finds those files in a folder.
 * ListItemFiles yields paths that ReadItemFile can load; it hands the bytes to ParseItemFile,
 * which assigns tokens to fields purely by position. EncodeItemFile writes the same order, so a
 * change to the order must be made in both. Blanks separate the tokens, which is why the display
 * name swaps its blanks for '_' on the way out and back on the way in.
 */
#include "scenes/inventory/item_file.h"

#include <algorithm>
#include <cstdint>

#include "engine/data_report.h"
#include "engine/platform/platform.h"
#include "scenes/text_tokens.h"

void ParseItemFile(std::string_view text, ItemFile* out)
{
    *out = ItemFile{};
    text = text.substr(0, text.find('\0'));
    TextTokens tokens(text);
    std::string_view token;
    auto take = [&](char(&field)[ItemFile::kTextSize]) {
        if (!tokens.Next(&token)) {
            return;
        }
        CopyToken(token, field);
        // The flag stays set once any token was cut. A token of 255 characters fits; one of 256
        // does not, because the terminator needs the last place.
        out->tokenCut = out->tokenCut || token.size() >= ItemFile::kTextSize;
    };
    take(out->displayName);
    std::replace(std::begin(out->displayName), std::end(out->displayName), '_', ' ');
    take(out->itemId);
    take(out->pictureFile);
    take(out->closeUpScene);
}

bool ReadItemFile(std::string_view path, ItemFile* out)
{
    std::vector<uint8_t> bytes;
    // Reading into a local buffer first is what keeps out untouched on failure.
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        return false;
    }
    ParseItemFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  out);
    return true;
}

std::string EncodeItemFile(const ItemFile& item)
{
    std::string name = item.displayName;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::string text = name + " " + item.itemId + " " + item.pictureFile;
    // The optional token comes last, so leaving it out shifts no other.
    if (item.closeUpScene[0] != '\0') {
        text += std::string(" ") + item.closeUpScene;
    }
    return text + "\n";
}

bool IsItemFileName(std::string_view name)
{
    // The folder is listed with "*.*", which takes every name, so only the last three letters
    // decide, in lower case.
    constexpr std::string_view kEnding = "ivn";
    // "a.ivn" is the shortest name taken. The length test also keeps the subtraction below from
    // wrapping around.
    constexpr size_t kShortest = 5;
    return name.size() >= kShortest && name[0] != '.' &&
           name.substr(name.size() - kEnding.size()) == kEnding;
}

std::vector<std::string> ListItemFiles(std::string_view folder)
{
    std::vector<std::string> paths;
    platform::FileSystem* files = platform::Get().files;
    platform::Folders* folders = platform::Get().folders;
    if (!files || !folders) {
        return paths;
    }
    std::string gamePath(folder);
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    // The folder ".\data\inventory" becomes "./data/inventory/" here, ready for a name to be
    // appended.
    if (!gamePath.empty() && gamePath.back() != '/') {
        gamePath += '/';
    }
    // The listing comes sorted by name, so the items take their bar places in the same order
    // on every run.
    for (const std::string& name : folders->ListDirectory(files->Resolve(folder))) {
        if (!IsItemFileName(name)) {
            continue;
        }
        std::string path = gamePath + name;
        if (files->IsRegularFile(path)) {
            paths.push_back(std::move(path));
        } else {
            // Its item would be missing from the game without a word.
            ReportBadData(path, "is not a file; it is left out");
        }
    }
    return paths;
}
