// Inventory item files (".ivn"): plain text, four blank-separated tokens: the display name with
// '_' for each blank, the item id, the item picture, and optionally the close-up scene the
// item opens. All item files lie in one folder and are read at start-up in name order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ItemFile {
    static constexpr size_t kTextSize = 256;

    // Blanks here; the file holds '_' in their place.
    char displayName[kTextSize] = {};
    char itemId[kTextSize] = {};
    // Relative to the working directory; a 1024 x 768 sheet of four views.
    char pictureFile[kTextSize] = {};
    // "" when the item opens no close-up.
    char closeUpScene[kTextSize] = {};
    // A token was longer than its field and was cut.
    bool tokenCut = false;
};

// The folder the game keeps its item files in.
inline constexpr const char* kInventoryFolder = ".\\data\\inventory";
inline constexpr const char* kItemFileExtension = ".ivn";

// Fills out from the text. A token longer than its field is cut to the field and the rest of it
// dropped (tokenCut says so); a NUL ends the text; missing tokens leave their fields empty.
void ParseItemFile(std::string_view text, ItemFile* out);

// False, and out untouched, when the file cannot be read.
bool ReadItemFile(std::string_view path, ItemFile* out);

// One line: the four tokens (the close-up only when there is one), each blank of the display
// name written as '_'.
std::string EncodeItemFile(const ItemFile& item);

// True for a name the item folder's listing takes: longer than four characters, ending in
// "ivn" in lower case, not starting with a dot.
bool IsItemFileName(std::string_view name);

// The game paths ("<folder>/<name>") of the item files in a folder, regular files only, in
// name order; a name the listing takes that is no regular file (a folder, a FIFO) is told on
// standard error. Empty when the folder cannot be read.
std::vector<std::string> ListItemFiles(std::string_view folder);
