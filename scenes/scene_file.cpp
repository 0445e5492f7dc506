/*
 * Converts scene files between bytes and SceneFile, field by field in file order. Parsing and
 * encoding ask the same three predicates which optional parts exist, so the two sequences have to
 * change together. During a parse the reader remembers the first failure, which lets the steps
 * follow one another without checks and leaves one test at the end. Records are cut out as whole
 * blocks before their fields are read, so a half record does not reach a list.
 */
#include "scenes/scene_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/platform.h"
#include "engine/strings.h"

namespace {

// In the box layout this and the two predicates below are false even for a type word of 3, so the
// back animation follows the hiding picture directly.
bool HasExtraPicture(int32_t type, SceneFileLayout layout)
{
    return layout == SceneFileLayout::ByTypeWord && (type == 2 || type == 3);
}

bool HasTargets(int32_t type, SceneFileLayout layout)
{
    return layout == SceneFileLayout::ByTypeWord && type == 3;
}

bool HasAdventureTail(int32_t type, SceneFileLayout layout)
{
    return layout == SceneFileLayout::ByTypeWord && type == 4;
}

// Takes fields from the front of the data. Once a field does not fit, every later read fails
// and leaves its target as it was.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Ok() const { return ok; }
    // Zero after a failure even when bytes are left, in step with reads that no longer succeed.
    size_t Remaining() const { return ok ? size - pos : 0; }

    bool Take(size_t n, const uint8_t** bytes)
    {
        // Compared with what is left instead of adding n to pos, which could wrap for a huge n.
        // The subtraction cannot wrap, because pos never passes size.
        if (!ok || size - pos < n) {
            ok = false;
            return false;
        }
        *bytes = data + pos;
        pos += n;
        return true;
    }

    void U8(uint8_t* v)
    {
        const uint8_t* b = nullptr;
        if (Take(1, &b)) {
            *v = b[0];
        }
    }

    void U32(uint32_t* v)
    {
        const uint8_t* b = nullptr;
        if (Take(4, &b)) {
            *v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                 static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
        }
    }

    void I32(int32_t* v)
    {
        // Starts from the present value, so that a failed U32 leaves u alone and the same number
        // is written back.
        uint32_t u = static_cast<uint32_t>(*v);
        U32(&u);
        *v = static_cast<int32_t>(u);
    }

    void F32(float* v)
    {
        uint32_t u = 0;
        // The bits travel through an integer by memcpy, as reading a float through an integer
        // pointer is undefined. Loading the old bits first keeps the old value when the read
        // fails.
        std::memcpy(&u, v, 4);
        U32(&u);
        std::memcpy(v, &u, 4);
    }

    void Skip(size_t n)
    {
        // The pointer is dropped; the call serves to move on, or to mark the reader failed when
        // fewer than n bytes are left.
        const uint8_t* b = nullptr;
        Take(n, &b);
    }

    // The field's bytes up to its first NUL; the last byte is always made a terminator.
    template <size_t N>
    void Text(char (&field)[N])
    {
        const uint8_t* b = nullptr;
        if (Take(N, &b)) {
            std::memcpy(field, b, N);
            field[N - 1] = '\0';
        }
    }

private:
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool ok = true;
};

class ByteWriter {
public:
    std::vector<uint8_t> bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }

    void U32(uint32_t v)
    {
        // Writes the lowest byte first, whatever the host's order: 0x0102 goes out as 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<uint8_t>(v >> shift));
        }
    }

    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }

    void F32(float v)
    {
        uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        U32(u);
    }

    // The text and zeros to the field's end; a text as long as the field is cut by one so that
    // the file always holds a terminator.
    template <size_t N>
    void Text(const char (&field)[N])
    {
        // In a 256-byte field, "abc" gives 3 bytes of text and 253 zeros, and a text without a NUL
        // gives 255 bytes and one zero. The width stays N, which keeps the fields after it in
        // place.
        const size_t n = std::min(BoundedLength(field, N), N - 1);
        bytes.insert(bytes.end(), field, field + n);
        Zeros(N - n);
    }
};

// A record is taken only when all its bytes are there.
bool ReadObject(ByteReader& in, LevelObject* o)
{
    const uint8_t* b = nullptr;
    if (!in.Take(LevelObject::kFileBytes, &b)) {
        return false;
    }
    // Reads inside this record's block only. The outer reader already stands at the next record,
    // however many bytes the fields below use.
    ByteReader r(b, LevelObject::kFileBytes);
    r.U8(&o->active);
    // The flag is one byte in a four-byte slot, so the next integer starts at offset 4 of the
    // record. WriteObject fills the gap with zeros.
    r.Skip(3);
    r.I32(&o->unused);
    r.I32(&o->clueTextId);
    r.I32(&o->clueSlot);
    r.I32(&o->spriteId);
    r.Text(o->internalName);
    r.Text(o->displayName);
    // The order in the braces is the order in the file; WriteObject has to list the same nine
    // floats in the same order.
    for (float* f : {&o->x, &o->y, &o->width, &o->height, &o->rotation, &o->u0, &o->v0, &o->u1,
                     &o->v1}) {
        r.F32(f);
    }
    return true;
}

void WriteObject(ByteWriter& out, const LevelObject& o)
{
    out.U8(o.active);
    out.Zeros(3);
    out.I32(o.unused);
    out.I32(o.clueTextId);
    out.I32(o.clueSlot);
    out.I32(o.spriteId);
    out.Text(o.internalName);
    out.Text(o.displayName);
    for (float f : {o.x, o.y, o.width, o.height, o.rotation, o.u0, o.v0, o.u1, o.v1}) {
        out.F32(f);
    }
}

bool ReadHotspot(ByteReader& in, Hotspot* h)
{
    const uint8_t* b = nullptr;
    if (!in.Take(Hotspot::kFileBytes, &b)) {
        return false;
    }
    ByteReader r(b, Hotspot::kFileBytes);
    r.U8(&h->active);
    r.Skip(3);
    r.I32(&h->kind);
    r.I32(&h->direction);
    r.Text(h->firstText);
    r.Text(h->secondText);
    r.Text(h->thirdText);
    for (float* f : {&h->x, &h->y, &h->width, &h->height}) {
        r.F32(f);
    }
    return true;
}

// The fields written here must add up to Hotspot::kFileBytes, because reading takes and skips
// hotspots in steps of that size.
void WriteHotspot(ByteWriter& out, const Hotspot& h)
{
    out.U8(h.active);
    out.Zeros(3);
    out.I32(h.kind);
    out.I32(h.direction);
    out.Text(h.firstText);
    out.Text(h.secondText);
    out.Text(h.thirdText);
    for (float f : {h.x, h.y, h.width, h.height}) {
        out.F32(f);
    }
}

// Unlike objects and hotspots, a placement has no flag or padding in front: its item id starts at
// byte 0.
bool ReadPlacement(ByteReader& in, ItemPlacement* p)
{
    const uint8_t* b = nullptr;
    if (!in.Take(ItemPlacement::kFileBytes, &b)) {
        return false;
    }
    ByteReader r(b, ItemPlacement::kFileBytes);
    r.Text(p->itemId);
    for (float* f : {&p->x, &p->y, &p->width, &p->height}) {
        r.F32(f);
    }
    r.I32(&p->unused);
    return true;
}

void WritePlacement(ByteWriter& out, const ItemPlacement& p)
{
    out.Text(p.itemId);
    for (float f : {p.x, p.y, p.width, p.height}) {
        out.F32(f);
    }
    out.I32(p.unused);
}

// A count, then that many records. Only the first kMaxRecords are kept, and no more room is
// reserved than the data could fill, so an absurd count costs nothing. The count is a signed
// word: a negative one holds no records, and nothing after it can be trusted to be in place.
template <typename Record, typename ReadFn>
void ReadRecords(ByteReader& in, std::vector<Record>* records, ReadFn read)
{
    int32_t signedCount = 0;
    in.I32(&signedCount);
    if (!in.Ok()) {
        return;
    }
    if (signedCount < 0) {
        // Asking for one byte more than is left is bound to fail. That stops every later read and
        // makes ParseSceneFile return false.
        in.Skip(in.Remaining() + 1);
        return;
    }
    const uint32_t count = static_cast<uint32_t>(signedCount);
    // A count of 5000 gives 1000 wanted records and 4000 to pass over at the end. If the data left
    // could fill only 10, room for 10 is reserved.
    const size_t wanted = std::min<size_t>(count, SceneFile::kMaxRecords);
    records->reserve(std::min(wanted, in.Remaining() / Record::kFileBytes));
    for (size_t i = 0; i < wanted; ++i) {
        Record record;
        // The failed Take has already marked the reader, so the whole records before this one are
        // kept and nothing behind the list is read.
        if (!read(in, &record)) {
            return;
        }
        records->push_back(record);
    }
    // Records beyond the capacity are passed over, so that what follows is read from its place.
    in.Skip(static_cast<size_t>(count - wanted) * Record::kFileBytes);
}

template <typename Record, typename WriteFn>
void WriteRecords(ByteWriter& out, const std::vector<Record>& records, WriteFn write)
{
    // The count is not cut to kMaxRecords here: a list of 1200 is written in full, and parsing it
    // gives back the first 1000.
    out.U32(static_cast<uint32_t>(records.size()));
    for (const Record& record : records) {
        write(out, record);
    }
}

}  // namespace

bool ParseSceneFile(const uint8_t* data, size_t size, SceneFileLayout layout, SceneFile* out)
{
    *out = SceneFile{};
    ByteReader in(data, size);
    in.U32(&out->unusedWord);
    in.I32(&out->type);
    if (!in.Ok()) {
        // The type counts only when both words are there.
        out->type = 0;
    }
    in.Text(out->rewardItem);
    in.Text(out->levelName);
    in.Text(out->introText);
    in.Text(out->outroText);
    in.Text(out->backgroundPicture);
    in.Text(out->objectsPicture);
    in.Text(out->hidingPicture);
    if (HasExtraPicture(out->type, layout)) {
        in.Text(out->extraPicture);
    }
    in.Text(out->backAnimPicture);
    in.F32(&out->backAnimSpeed);
    in.I32(&out->backAnimY);
    ReadRecords(in, &out->objects, ReadObject);
    // Targets have a count of their own and the same record format as objects, so ReadObject
    // serves both.
    if (HasTargets(out->type, layout)) {
        ReadRecords(in, &out->targets, ReadObject);
    }
    if (HasAdventureTail(out->type, layout)) {
        in.Text(out->initialMovie);
        ReadRecords(in, &out->hotspots, ReadHotspot);
        ReadRecords(in, &out->placements, ReadPlacement);
    }
    // Bytes left over after the last field do not matter. False means that something did not fit
    // or that a count was negative.
    return in.Ok();
}

size_t SceneFileObjectsOffset(int32_t type, SceneFileLayout layout)
{
    // For type 3 by its type word this is 3592 + 268 = 3860; for type 1, or any box file, 3336 +
    // 268 = 3604.
    return (HasExtraPicture(type, layout) ? SceneFile::kBackAnimOffsetWithExtra
                                          : SceneFile::kBackAnimOffset) +
           SceneFile::kBackAnimBytes;
}

bool ReadSceneFile(std::string_view path, SceneFileLayout layout, SceneFile* out)
{
    std::vector<uint8_t> bytes;
    if (!platform::Get().files->ReadWholeFile(path, &bytes)) {
        return false;
    }
    // The parse's own result is not passed on: true from here means that the file was read, not
    // that it was complete.
    ParseSceneFile(bytes.data(), bytes.size(), layout, out);
    return true;
}

std::vector<uint8_t> EncodeSceneFile(const SceneFile& scene, SceneFileLayout layout)
{
    ByteWriter out;
    out.U32(scene.unusedWord);
    out.I32(scene.type);
    out.Text(scene.rewardItem);
    out.Text(scene.levelName);
    out.Text(scene.introText);
    out.Text(scene.outroText);
    out.Text(scene.backgroundPicture);
    out.Text(scene.objectsPicture);
    out.Text(scene.hidingPicture);
    if (HasExtraPicture(scene.type, layout)) {
        out.Text(scene.extraPicture);
    }
    out.Text(scene.backAnimPicture);
    out.F32(scene.backAnimSpeed);
    out.I32(scene.backAnimY);
    WriteRecords(out, scene.objects, WriteObject);
    if (HasTargets(scene.type, layout)) {
        WriteRecords(out, scene.targets, WriteObject);
    }
    if (HasAdventureTail(scene.type, layout)) {
        out.Text(scene.initialMovie);
        WriteRecords(out, scene.hotspots, WriteHotspot);
        WriteRecords(out, scene.placements, WritePlacement);
    }
    // A member of a local is not moved by a plain return, so without std::move the whole buffer
    // would be copied.
    return std::move(out.bytes);
}

void ActivateLeadingObjects(std::vector<LevelObject>& objects)
{
    // Bounded by the list as well, so a scene of 5 objects has 5 activated and an empty one none.
    const size_t n = std::min(objects.size(), kActivatedObjectCount);
    for (size_t i = 0; i < n; ++i) {
        objects[i].active = 1;
    }
}
