// Every reader of outside bytes, driven the way the fuzz targets drive it. Each fuzz target
// calls one of these; the regression test feeds the stored inputs that once failed to the
// same functions, so a mended fault stays mended in every ordinary build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// One reader: its target's name (fuzz_<name>) and what it does with the bytes.
struct Entry {
    const char* name = nullptr;
    void (*run)(const uint8_t* data, size_t size) = nullptr;
};

// Every entry, ending with one whose name is null.
const Entry* Entries();
// The entry of that name, or null.
const Entry* FindEntry(const char* name);

void SceneFile(const uint8_t* data, size_t size);
void ChapterFile(const uint8_t* data, size_t size);
void ItemFile(const uint8_t* data, size_t size);
void ProfileFile(const uint8_t* data, size_t size);
void ProfileList(const uint8_t* data, size_t size);
void Slideshow(const uint8_t* data, size_t size);
void Image(const uint8_t* data, size_t size);
void AssetPicture(const uint8_t* data, size_t size);
void FontSheet(const uint8_t* data, size_t size);
void Wav(const uint8_t* data, size_t size);
void Ogg(const uint8_t* data, size_t size);

}  // namespace fuzz
