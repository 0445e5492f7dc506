/*
 * Holds one player's state in fixed-size text fields and two record lists, and turns it into file
 * bytes and back. Setters change the fields, the Log methods append to the list of events, and
 * ToFileBytes writes the lasting part in one fixed order. ReadFileBytes walks the same order
 * through a ByteReader, so a field that the data does not reach keeps its present value. The
 * static functions judge raw bytes by that same layout without a Profile, so a change of layout
 * has to be made in all of them together.
 */
#include "game/profile.h"

#include <algorithm>
#include <cstring>

#include "engine/strings.h"
#include "game/profile_file_format.h"

using namespace profile_file;

namespace {

// Low byte first whatever the machine's own order: 300 is stored as 44, 1, 0, 0.
void PutU32(std::vector<uint8_t>* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out->push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Reads back what PutU32 wrote; p must have four bytes. Each byte is widened before its shift,
// since a top byte of 128 or more moved up 24 places would not fit a signed int.
uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutBytes(std::vector<uint8_t>* out, const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// The whole field is written, past its terminator too. The subtraction wraps within a byte: with a
// shift of 5, 'A' (65) becomes 60 and a zero becomes 251.
void PutScrambled(std::vector<uint8_t>* out, const char* field, size_t size, uint8_t shift)
{
    for (size_t i = 0; i < size; ++i) {
        out->push_back(static_cast<uint8_t>(static_cast<uint8_t>(field[i]) - shift));
    }
}

// Undoes PutScrambled with the same shift; the cast back to a byte makes 251 + 5 = 256 a zero
// again. It adds no terminator of its own.
void Unscramble(char* field, const uint8_t* stored, size_t size, uint8_t shift)
{
    for (size_t i = 0; i < size; ++i) {
        field[i] = static_cast<char>(static_cast<uint8_t>(stored[i] + shift));
    }
}

template <size_t N>
void Terminate(char (&field)[N])
{
    // Bytes from a damaged file may hold no zero at all; giving up the last character keeps later
    // string reads inside the field.
    field[N - 1] = '\0';
}

// Reads the file front to back; a fixed field is taken only when the data holds it whole.
class ByteReader {
public:
    ByteReader(const uint8_t* bytes, size_t count) : data(bytes), size(bytes ? count : 0) {}

    bool AtEnd() const { return pos >= size; }

    const uint8_t* Take(size_t n)
    {
        // pos never passes size, so the subtraction cannot wrap, as pos + n might. Falling short
        // also uses up the rest: with 3 bytes left, Take(4) returns null and later fields find
        // nothing, rather than reading bytes that belong to another field.
        if (size - pos < n) {
            pos = size;
            return nullptr;
        }
        const uint8_t* p = data + pos;
        pos += n;
        return p;
    }

    // Copies what is left of n bytes into dst; the rest of dst keeps its contents.
    void TakePartial(uint8_t* dst, size_t n)
    {
        size_t count = size - pos < n ? size - pos : n;
        // With no data the pointer may be null, which memcpy must not be given even for zero
        // bytes.
        if (count > 0) {
            std::memcpy(dst, data + pos, count);
        }
        pos += count;
    }

private:
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

// Written field by field, so no padding of the struct reaches the file. The order and sizes must
// match DecodeLevelCode and kLevelCodeRecordBytes.
void EncodeLevelCode(std::vector<uint8_t>* out, const LevelCode& record)
{
    PutBytes(out, record.levelName, sizeof record.levelName);
    PutBytes(out, record.code, sizeof record.code);
}

LevelCode DecodeLevelCode(const uint8_t* p)
{
    LevelCode record;
    std::memcpy(record.levelName, p, sizeof record.levelName);
    std::memcpy(record.code, p + sizeof record.levelName, sizeof record.code);
    Terminate(record.levelName);
    Terminate(record.code);
    return record;
}

void EncodeEvent(std::vector<uint8_t>* out, const ProgressEvent& record)
{
    PutBytes(out, record.textA, sizeof record.textA);
    PutBytes(out, record.textB, sizeof record.textB);
    PutBytes(out, record.textC, sizeof record.textC);
    PutBytes(out, record.textD, sizeof record.textD);
    PutU32(out, static_cast<uint32_t>(record.kind));
}

// p must point at a whole record image, which ReadRecords supplies even at a cut end: four texts
// of equal size, then the kind.
ProgressEvent DecodeEvent(const uint8_t* p)
{
    ProgressEvent record;
    std::memcpy(record.textA, p, ProgressEvent::kTextSize);
    std::memcpy(record.textB, p + ProgressEvent::kTextSize, ProgressEvent::kTextSize);
    std::memcpy(record.textC, p + 2 * ProgressEvent::kTextSize, ProgressEvent::kTextSize);
    std::memcpy(record.textD, p + 3 * ProgressEvent::kTextSize, ProgressEvent::kTextSize);
    record.kind = static_cast<ProgressEventKind>(GetU32(p + 4 * ProgressEvent::kTextSize));
    Terminate(record.textA);
    Terminate(record.textB);
    Terminate(record.textC);
    Terminate(record.textD);
    return record;
}

// A record cut off by the end of the file keeps a fresh record's values in the part
// that is missing; a record of which nothing is left is not there at all.
template <typename Record, typename Encode, typename Decode>
void ReadRecords(ByteReader* reader, std::vector<Record>* records, Encode encode, Decode decode)
{
    // Stays zero when fewer than four bytes are left, and then no record is read.
    uint32_t count = 0;
    if (const uint8_t* p = reader->Take(4)) {
        count = GetU32(p);
    }
    std::vector<uint8_t> fresh;
    // Encoding a default record gives both the size of one record and the values for bytes that
    // the file lacks.
    encode(&fresh, Record{});
    // The count is not trusted: the records end where the data ends.
    for (uint32_t i = 0; i < count && !reader->AtEnd(); ++i) {
        // Each record starts from its own copy of the defaults: if 10 bytes are left, those
        // replace the first 10 and the rest stay as in a fresh record.
        std::vector<uint8_t> image = fresh;
        reader->TakePartial(image.data(), image.size());
        records->push_back(decode(image.data()));
    }
}

// Bytes after the terminator are zero, so that a saved file depends only on the text.
template <size_t N>
void StoreText(char (&field)[N], const char* text)
{
    // The field is cleared before text is read, so text must not point into the same field.
    std::memset(field, 0, N);
    CopyString(field, text);
}

bool HasLength(const char* s, size_t length)
{
    // Looking one character past the wanted length tells a longer text from an exact one: for 12,
    // a text of 20 counts as 13 and is refused.
    return s && BoundedLength(s, length + 1) == length;
}

bool ShorterThan(const char* s, size_t limit)
{
    // Strictly less leaves room for the terminator: a limit of 256 admits up to 255 characters.
    return s && BoundedLength(s, limit) < limit;
}

}  // namespace

Profile::Profile(const char* playerName)
{
    StoreText(name, playerName);
}

// Each volume is judged alone, and one out of range is ignored, not clamped as when a file is
// read: 100 is stored, 101 leaves the old value.
void Profile::SetVolumes(uint32_t music, uint32_t effects, uint32_t voice)
{
    if (music <= kMaxVolume) {
        musicVolume = music;
    }
    if (effects <= kMaxVolume) {
        effectsVolume = effects;
    }
    if (voice <= kMaxVolume) {
        voiceVolume = voice;
    }
}

void Profile::GetVolumes(uint32_t* music, uint32_t* effects, uint32_t* voice) const
{
    if (music) {
        *music = musicVolume;
    }
    if (effects) {
        *effects = effectsVolume;
    }
    if (voice) {
        *voice = voiceVolume;
    }
}

void Profile::SetChapter(const char* chapterName)
{
    // A null or overlong name leaves the old chapter in place, rather than storing a cut name.
    if (ShorterThan(chapterName, kTextSize)) {
        StoreText(chapter, chapterName);
    }
}

void Profile::SetLocation(const char* scene, const char* backSceneName)
{
    if (replaying) {
        return;
    }
    // The two names are checked separately, so one can change while the other, if refused, keeps
    // its old value.
    if (ShorterThan(scene, kTextSize)) {
        StoreText(location, scene);
    }
    if (ShorterThan(backSceneName, kTextSize)) {
        StoreText(backScene, backSceneName);
    }
}

// Kept in memory only: ToFileBytes does not write it and ResetProgress does not clear it. The same
// goes for the lock box flags and the last level code.
void Profile::SetLastStoryLevel(const char* path)
{
    StoreText(lastStoryLevel, path);
}

void Profile::SetLockBoxFlag(uint8_t value, uint32_t index)
{
    if (index < kLockBoxCount) {
        lockBoxClosed[index] = value;
    }
}

void Profile::GetLastLevelCode(char (&out)[LevelCode::kCodeSize]) const
{
    CopyString(out, lastLevelCode);
}

void Profile::SetLastLevelCode(const char* code)
{
    // Only the length is checked, not which characters the code is made of.
    if (HasLength(code, LevelCode::kCodeLength)) {
        StoreText(lastLevelCode, code);
    }
}

void Profile::ResetLastLevelCode()
{
    StoreText(lastLevelCode, LevelCode{}.code);
}

// An unknown or null name yields the code of a fresh record, so out is filled on every path.
void Profile::GetLevelCode(const char* levelName, char (&out)[LevelCode::kCodeSize]) const
{
    for (const LevelCode& record : levelCodes) {
        if (levelName && std::strcmp(record.levelName, levelName) == 0) {
            CopyString(out, record.code);
            return;
        }
    }
    CopyString(out, LevelCode{}.code);
}

void Profile::SetLevelCode(const char* levelName, const char* code)
{
    // A name that does not fit its field could never be found again.
    if (!HasLength(code, LevelCode::kCodeLength) || !ShorterThan(levelName, LevelCode::kNameSize)) {
        return;
    }
    // Replacing in place keeps one record per name. Should a file bring the same name twice, this
    // and GetLevelCode both settle on the first.
    for (LevelCode& record : levelCodes) {
        if (std::strcmp(record.levelName, levelName) == 0) {
            StoreText(record.code, code);
            return;
        }
    }
    LevelCode record;
    StoreText(record.levelName, levelName);
    StoreText(record.code, code);
    levelCodes.push_back(record);
}

namespace {

ProgressEvent MakeEvent(ProgressEventKind kind, const char* a, const char* b)
{
    ProgressEvent record;
    record.kind = kind;
    StoreText(record.textA, a);
    StoreText(record.textB, b);
    return record;
}

}  // namespace

// Like the other Log methods, it appends without looking for an equal entry, so the log keeps the
// order of events and any repeats.
void Profile::LogItemFound(const char* itemId)
{
    progressLog.push_back(MakeEvent(ProgressEventKind::ItemFound, itemId, nullptr));
}

void Profile::LogItemUsed(const char* itemId, const char* scene)
{
    // The scene comes first in the record, whatever the order of the arguments.
    progressLog.push_back(MakeEvent(ProgressEventKind::ItemUsed, scene, itemId));
}

void Profile::LogSceneCompleted(const char* scene, const char* backSceneName)
{
    progressLog.push_back(MakeEvent(ProgressEventKind::SceneCompleted, scene, backSceneName));
}

// Milestones share one kind: the first text tells which milestone it is, the second names the
// level.
void Profile::LogInitialMoviePlayed(const char* levelName)
{
    progressLog.push_back(MakeEvent(ProgressEventKind::Milestone, "InitialMoviePlayed", levelName));
}

void Profile::LogPuzzleComplete(const char* levelName)
{
    progressLog.push_back(MakeEvent(ProgressEventKind::Milestone, "PuzzleComplete", levelName));
}

// The texts are zeroed whole, not just at their first byte, because ToFileBytes writes every byte
// of them. Name, volumes and display flags stay.
void Profile::ResetProgress()
{
    std::memset(location, 0, sizeof location);
    std::memset(chapter, 0, sizeof chapter);
    std::memset(backScene, 0, sizeof backScene);
    levelCodes.clear();
    progressLog.clear();
}

std::vector<uint8_t> Profile::ToFileBytes() const
{
    std::vector<uint8_t> out;
    // The exact final size, so the vector need not grow while it is filled.
    out.reserve(kEmptyFileBytes + levelCodes.size() * kLevelCodeRecordBytes +
                progressLog.size() * kEventRecordBytes);
    PutScrambled(&out, name, kNameBytes, kNameShift);
    PutU32(&out, musicVolume);
    PutU32(&out, effectsVolume);
    PutU32(&out, voiceVolume);
    out.push_back(fullscreen);
    out.push_back(widescreen);
    PutScrambled(&out, chapter, kStringBytes, kChapterShift);
    PutScrambled(&out, location, kStringBytes, kLocationShift);
    PutScrambled(&out, backScene, kStringBytes, kLocationShift);
    PutU32(&out, static_cast<uint32_t>(levelCodes.size()));
    for (const LevelCode& record : levelCodes) {
        EncodeLevelCode(&out, record);
    }
    PutU32(&out, static_cast<uint32_t>(progressLog.size()));
    for (const ProgressEvent& record : progressLog) {
        EncodeEvent(&out, record);
    }
    return out;
}

// Records are added behind those already held, so the lists should be empty beforehand; reading
// twice would double them.
void Profile::ReadFileBytes(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size);
    // The stored name is skipped: the player is the one the list names, and a file
    // copied from another player must not make saves go to that player's file.
    reader.Take(kNameBytes);
    // A volume past 100 would reach the options page and the sound groups as it stands.
    for (uint32_t* volume : {&musicVolume, &effectsVolume, &voiceVolume}) {
        if (const uint8_t* p = reader.Take(4)) {
            *volume = std::min(GetU32(p), kMaxVolume);
        }
    }
    if (const uint8_t* p = reader.Take(1)) {
        fullscreen = *p;
    }
    if (const uint8_t* p = reader.Take(1)) {
        widescreen = *p;
    }
    if (const uint8_t* p = reader.Take(kStringBytes)) {
        Unscramble(chapter, p, kStringBytes, kChapterShift);
        Terminate(chapter);
    }
    if (const uint8_t* p = reader.Take(kStringBytes)) {
        Unscramble(location, p, kStringBytes, kLocationShift);
        Terminate(location);
    }
    if (const uint8_t* p = reader.Take(kStringBytes)) {
        Unscramble(backScene, p, kStringBytes, kLocationShift);
        Terminate(backScene);
    }
    ReadRecords(&reader, &levelCodes, EncodeLevelCode, DecodeLevelCode);
    ReadRecords(&reader, &progressLog, EncodeEvent, DecodeEvent);
}

bool Profile::IsWholeFile(const uint8_t* data, size_t size)
{
    // This minimum makes sure that the first count can be read at its fixed offset.
    if (!data || size < kEmptyFileBytes) {
        return false;
    }
    // 64 bits: counts near 2^32 must not wrap round to the file's size.
    const uint64_t levelCodes = GetU32(data + kLevelCodeCountOffset);
    const uint64_t eventCountAt = kLevelCodesOffset + levelCodes * kLevelCodeRecordBytes;
    // The second count lies behind the level codes, so its place depends on the first and must be
    // checked before it is read.
    if (eventCountAt + 4 > size) {
        return false;
    }
    const uint64_t events = GetU32(data + eventCountAt);
    // Equality refuses trailing bytes as well as missing ones.
    return eventCountAt + 4 + events * kEventRecordBytes == size;
}

size_t Profile::CountWholeFields(const uint8_t* data, size_t size)
{
    if (!data) {
        return 0;
    }
    size_t pos = 0;
    size_t fields = 0;
    auto take = [&](uint64_t n) {
        if (size - pos < n) {
            return false;
        }
        pos += static_cast<size_t>(n);
        ++fields;
        return true;
    };
    // Nine fixed fields, then two counts: a file without records scores 11, and one cut inside its
    // third level code scores 9 + 1 + 2 = 12.
    for (size_t n : {kNameBytes, size_t{4}, size_t{4}, size_t{4}, size_t{1}, size_t{1}, kStringBytes,
                     kStringBytes, kStringBytes}) {
        if (!take(n)) {
            return fields;
        }
    }
    for (size_t recordBytes : {kLevelCodeRecordBytes, kEventRecordBytes}) {
        if (size - pos < 4) {
            return fields;
        }
        const uint32_t count = GetU32(data + pos);
        take(4);
        for (uint32_t i = 0; i < count; ++i) {
            if (!take(recordBytes)) {
                // A count larger than the data can hold ends here at the first record that does
                // not fit.
                return fields;
            }
        }
    }
    return fields;
}

bool Profile::ReadFileOwner(const uint8_t* data, size_t size, char (&owner)[kNameSize])
{
    // Cleared before the size check, so a false result leaves an empty name, not the caller's old
    // contents.
    std::memset(owner, 0, kNameSize);
    if (!data || size < kNameOffset + kNameBytes) {
        return false;
    }
    Unscramble(owner, data + kNameOffset, kNameBytes, kNameShift);
    return true;
}
