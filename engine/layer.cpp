/*
 * Keeps a layer's sprites as six vertices each, in a copy of its own (shadow) and in a device
 * vertex buffer that the first edit locks and Draw unlocks. Edits write both copies and report the
 * pixels they touch to the renderer. Draw then submits the buffer, optionally clipped to where the
 * texture shows something, while DrawSoftware blits the shadow into the dirty pixels of the back
 * buffer. Slots stand in drawing order; a removed sprite is parked and its slot stays until
 * Compact closes the gaps. What is learned about a texture is kept together with its handle and
 * generation, so that new contents are noticed.
 */
#include "engine/layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/asset_file.h"
#include "engine/platform/image.h"
#include "engine/renderer.h"
#include "engine/strings.h"

namespace {

// One counter for every layer of the run: ids are never reused.
int32_t nextSpriteId = 0;

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Alpha is the top byte of a colour, so a shift right by 24 leaves a value from 0 to 255.
constexpr uint32_t kOpaqueAlpha = 0xFFu;

bool SamePosition(const SpriteVertex& a, const SpriteVertex& b)
{
    return a.x == b.x && a.y == b.y;
}

// The sprite's two triangles, (0 1 2) and (3 4 5), fill the box between corners 0 and 4
// only while the sprite is unturned.
bool IsBox(const SpriteVertex* v)
{
    // Exact comparison works here: at angle 0 the cosine is 1 and the sine 0, so corners that
    // share a logical edge get the same float from WriteSprite. A flipped sprite still counts as a
    // box.
    return v[0].y == v[1].y && v[0].x == v[2].x && v[1].x == v[4].x && v[2].y == v[4].y &&
           SamePosition(v[3], v[1]) && SamePosition(v[5], v[2]);
}

// An unturned sprite whose colour lets nothing beneath show.
bool FillsArea(const SpriteVertex* v, const platform::Rect& area)
{
    for (int32_t k = 0; k < Layer::kVerticesPerSprite; ++k) {
        if ((v[k].color >> 24) != kOpaqueAlpha) {
            return false;
        }
    }
    if (!IsBox(v)) {
        return false;
    }
    // WriteSprite added kPixelCentre to each corner; taking it off gives pixel edges that compare
    // directly with the area's. Min and max cover sprites whose second corner lies left of or
    // above the first.
    const float left = std::min(v[0].x, v[4].x) - platform::kPixelCentre;
    const float right = std::max(v[0].x, v[4].x) - platform::kPixelCentre;
    const float top = std::min(v[0].y, v[4].y) - platform::kPixelCentre;
    const float bottom = std::max(v[0].y, v[4].y) - platform::kPixelCentre;
    return left <= static_cast<float>(area.left) && top <= static_cast<float>(area.top) &&
           right >= static_cast<float>(area.right) && bottom >= static_cast<float>(area.bottom);
}

// The box round a sprite's four corners (vertices 0, 1, 2 and 4), turned or not.
struct CornerBox {
    // In vertex coordinates, kPixelCentre still included: BlitTurnedSprite takes it off, MarkDirty
    // passes the values on as they are.
    float left, top, right, bottom;
};
CornerBox CornersOf(const SpriteVertex* v)
{
    CornerBox box{v[0].x, v[0].y, v[0].x, v[0].y};
    // Vertices 3 and 5 are copies of 1 and 2 and add nothing to the box.
    for (int32_t k : {1, 2, 4}) {
        box.left = std::min(box.left, v[k].x);
        box.right = std::max(box.right, v[k].x);
        box.top = std::min(box.top, v[k].y);
        box.bottom = std::max(box.bottom, v[k].y);
    }
    return box;
}

// The part of a that lies inside b; empty (right <= left or bottom <= top) where none does.
platform::Rect Within(const platform::Rect& a, const platform::Rect& b)
{
    // Columns 0 to 100 within 50 to 200 give 50 to 100; columns 0 to 10 within 20 to 30 give left
    // 20 and right 10, which callers read as empty.
    return platform::Rect{std::max(a.left, b.left), std::max(a.top, b.top),
                          std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Float to int for pixel and texel positions; anything this far out is off every buffer.
int32_t ClampToInt(float f)
{
    // NaN is the one value unequal to itself, and converting it to an integer is undefined.
    if (!(f == f)) {
        return 0;
    }
    // A billion fits an int32_t with room to spare, so the small margins callers add cannot
    // overflow. The cast below cuts towards zero, which is why callers floor or ceil first where
    // the side matters.
    if (f > 1.0e9f) {
        return 1000000000;
    }
    if (f < -1.0e9f) {
        return -1000000000;
    }
    return static_cast<int32_t>(f);
}

// Smaller sprites are drawn whole: a clipped draw is a call of its own.
constexpr float kMinClippedArea = 128.0f * 128.0f;

// A pixel's sample reads the two texels nearest it on each axis; one texel and one pixel
// more on each side keep the clip clear of rounding.
constexpr float kTexelMargin = 1.5f;
// Added after rounding to whole pixels, on top of the texel margin.
constexpr int32_t kPixelMargin = 1;

// A straight-line map between pixels and texels on one axis. Either side may run backwards, as in
// a mirrored sprite, so the spans sort their ends with min and max.
struct AxisMap {
    float screen0 = 0.0f;  // back-buffer pixels of the sprite's two edges
    float screen1 = 0.0f;
    float texel0 = 0.0f;  // the texels drawn there
    float texel1 = 0.0f;

    // Must hold before ScreenOf is used: equal texels would divide by zero, and equal pixels leave
    // nothing to clip.
    bool Valid() const { return screen0 != screen1 && texel0 != texel1; }
    float ScreenOf(float texel) const
    {
        // With pixels 100 to 300 showing texels 0 to 100, texel 25 lies at 100 + 25 * 200 / 100 =
        // 150.
        return screen0 + (texel - texel0) * (screen1 - screen0) / (texel1 - texel0);
    }
    // The texels the sprite reads, a margin included.
    void TexelSpan(int32_t* first, int32_t* end) const
    {
        *first = ClampToInt(std::floor(std::min(texel0, texel1))) - 1;
        *end = ClampToInt(std::ceil(std::max(texel0, texel1))) + 1;
    }
    // The pixels where texels [first, end) can show, inside the sprite's own pixels.
    void PixelSpan(int32_t first, int32_t end, int32_t* left, int32_t* right) const
    {
        // With pixels 0 to 200 showing texels 0 to 100, texels [10, 20) widen to 8.5 and 21.5,
        // which lie at pixels 17 and 43; the pixel margin makes that 16 to 44.
        const float a = ScreenOf(static_cast<float>(first) - kTexelMargin);
        const float b = ScreenOf(static_cast<float>(end) + kTexelMargin);
        *left = std::max(ClampToInt(std::floor(std::min(a, b))) - kPixelMargin,
                         ClampToInt(std::floor(std::min(screen0, screen1))));
        *right = std::min(ClampToInt(std::ceil(std::max(a, b))) + kPixelMargin,
                          ClampToInt(std::ceil(std::max(screen0, screen1))));
    }
};

}  // namespace

// A failed load leaves the texture at 0 and makes no vertex buffer. The layer object still exists,
// but LockVertices then fails and the sprite calls return -1.
Layer::Layer(Renderer* owner, const char* layerKey, const char* path)
    : kind(kKindImage), renderer(owner)
{
    CopyString(key, layerKey);
    CopyString(imagePath, path);
    texture = LoadTexture(path);
    if (texture != 0) {
        if (platform::GraphicsDevice* device = Device()) {
            vertexBuffer = device->CreateVertexBuffer(kMaxVertices);
        }
    }
    ready = texture != 0 && vertexBuffer != 0;
}

// Has a vertex buffer but no texture yet, so sprites can be added at once while both draw paths
// return early until a texture is set.
Layer::Layer(Renderer* owner, const char* layerKey) : kind(kKindBlank), renderer(owner)
{
    CopyString(key, layerKey);
    CopyString(imagePath, "BLANK");
    if (platform::GraphicsDevice* device = Device()) {
        vertexBuffer = device->CreateVertexBuffer(kMaxVertices);
    }
}

// Releases whatever exists: a layer may go while the device is lost or before it was ready.
Layer::~Layer()
{
    // Device() goes through the renderer, so the renderer must outlive its layers.
    platform::GraphicsDevice* device = Device();
    if (device) {
        if (texture != 0) {
            device->ReleaseTexture(texture);
        }
        if (vertexBuffer != 0) {
            // An open lock is closed before the buffer it belongs to is released.
            if (locked) {
                device->UnlockVertexBuffer(vertexBuffer);
            }
            device->ReleaseVertexBuffer(vertexBuffer);
        }
    }
    texture = 0;
    vertexBuffer = 0;
    lockedVertices = nullptr;
    locked = false;
    usedSlots = 0;
}

platform::GraphicsDevice* Layer::Device() const
{
    // Asked anew on each call instead of being stored, so the layer holds no device pointer of its
    // own; callers must test for null.
    return renderer ? renderer->GetDevice() : nullptr;
}

// Our devices take textures of any size, so there is no second try at power-of-two sizes.
platform::TextureHandle Layer::LoadTexture(const char* path)
{
    platform::GraphicsDevice* device = Device();
    if (!device) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (!ReadAssetFile(path, &bytes)) {
        return 0;
    }
    platform::Image image;
    if (!platform::DecodeImage(bytes.data(), bytes.size(), &image)) {
        return 0;
    }
    platform::TextureHandle handle = device->AdoptTexture(image.width, image.height, &image.pixels);
    if (handle == 0) {
        return 0;
    }
    // Size and scales change only once the device has accepted the texture, so a failed load
    // leaves the earlier values.
    textureWidth = image.width;
    textureHeight = image.height;
    // At scale 1, coordinates 0 to 1 span the whole texture. A subclass may lower the scales
    // afterwards: FontLayer with a sheet 512 wide on a texture 1024 wide sets 0.5.
    uScale = 1.0f;
    vScale = 1.0f;
    return handle;
}

// Returns the handle without storing it in the texture member, though the layer's size and scales
// already describe the new texture; the caller has to keep the handle.
platform::TextureHandle Layer::CreateBlankTexture(int32_t width, int32_t height)
{
    platform::GraphicsDevice* device = Device();
    if (!device) {
        return 0;
    }
    platform::TextureHandle handle = device->CreateTexture(width, height, nullptr);
    if (handle == 0) {
        return 0;
    }
    textureWidth = width;
    textureHeight = height;
    uScale = 1.0f;
    vScale = 1.0f;
    return handle;
}

// May be called before each edit: the first call locks and later ones find the lock open, so a
// frame's edits share one lock until Draw closes it. True means that lockedVertices can be
// written.
bool Layer::LockVertices()
{
    if (vertexBuffer == 0) {
        return false;
    }
    if (locked) {
        return true;
    }
    platform::GraphicsDevice* device = Device();
    SpriteVertex* p = device ? device->LockVertexBuffer(vertexBuffer) : nullptr;
    if (!p) {
        return false;
    }
    lockedVertices = p;
    locked = true;
    return true;
}

// Removed slots hold -1, so a negative id must never match.
int32_t Layer::FindSlot(int32_t id) const
{
    if (id < 0) {
        return -1;
    }
    // Ids are not reused during a run, so the first match is the one match.
    for (int32_t i = 0; i < usedSlots; ++i) {
        if (slots[i].id == id) {
            return i;
        }
    }
    return -1;
}

// Turns the corners about the sprite's centre, then applies the renderer's scale and offset. At
// scale 2, offset 10 and angle 0, x from 0 to 100 becomes 10 to 210 before kPixelCentre is added.
// The scale and offset are baked in here, so a later change to them reaches a sprite only when it
// is written again.
void Layer::WriteSprite(int32_t first, float x0, float y0, float x1, float y1, float uL,
                        float vT, float uR, float vB, float angle, bool keepTexCoords)
{
    const float s = renderer ? renderer->GetScale() : 1.0f;
    const float ox = static_cast<float>(renderer ? renderer->GetOffsetX() : 0);
    const float oy = static_cast<float>(renderer ? renderer->GetOffsetY() : 0);
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    SpriteVertex* v = &shadow[static_cast<size_t>(first)];
    auto place = [&](SpriteVertex& out, float x, float y) {
        const float dx = x - cx;
        const float dy = y - cy;
        // With y pointing down, a positive angle turns the sprite clockwise.
        out.x = ox + s * cx + s * (cosA * dx - sinA * dy) + platform::kPixelCentre;
        out.y = oy + s * cy + s * (sinA * dx + cosA * dy) + platform::kPixelCentre;
        out.z = 0.0f;
        out.rhw = 1.0f;
        // Each write makes the sprite opaque again, so an alpha has to be set after a move, not
        // before it.
        out.color = kOpaqueWhite;
    };
    place(v[0], x0, y0);
    place(v[1], x1, y0);
    place(v[2], x0, y1);
    place(v[4], x1, y1);
    // Texture coordinates stay in the shadow from the last full write; a move leaves them there
    // and ignores the ones passed in.
    if (!keepTexCoords) {
        v[0].u = uL * uScale;
        v[0].v = vT * vScale;
        v[1].u = uR * uScale;
        v[1].v = vT * vScale;
        v[2].u = uL * uScale;
        v[2].v = vB * vScale;
        v[4].u = uR * uScale;
        v[4].v = vB * vScale;
    }
    // Copied last, once position, colour and texture coordinates of vertices 1 and 2 are final, so
    // that the two triangles meet exactly.
    v[3] = v[1];
    v[5] = v[2];
    if (lockedVertices) {
        std::copy(v, v + kVerticesPerSprite, lockedVertices + first);
    }
}

// Reports the place the shadow holds at the moment of the call. An edit that moves a sprite
// therefore calls it twice: before writing, for the pixels it leaves, and after, for those it now
// covers.
void Layer::MarkDirty(int32_t first)
{
    if (!renderer) {
        return;
    }
    // A turned sprite reaches past the box of vertices 0 and 4.
    const CornerBox box = CornersOf(&shadow[static_cast<size_t>(first)]);
    renderer->MarkDirty(box.left, box.top, box.right, box.bottom);
}

void Layer::MarkSpritesDirty()
{
    // The hardware path submits its vertices without looking at dirty marks, so the walk is saved
    // there.
    if (!renderer || renderer->IsHardware()) {
        return;
    }
    for (int32_t i = 0; i < usedSlots; ++i) {
        if (slots[i].id >= 0) {
            MarkDirty(slots[i].firstVertex);
        }
    }
}

// Notices that the texture was replaced, or its contents changed under the same handle, and has
// the pixels showing it redrawn, although no sprite moved.
void Layer::MarkRepaintedSpritesDirty()
{
    platform::GraphicsDevice* device = Device();
    if (!device || texture == 0) {
        return;
    }
    const uint32_t generation = device->GetTextureGeneration(texture);
    if (texture == paintedTexture && generation == paintedGeneration) {
        return;
    }
    // Remembered for a hidden layer too: SetVisible marks its sprites when it is shown, so the
    // change is not lost.
    paintedTexture = texture;
    paintedGeneration = generation;
    if (visible) {
        MarkSpritesDirty();
    }
}

void Layer::SetClip(const platform::Rect* logical)
{
    // What it drew outside the new clip, or may draw inside it now, is drawn again.
    MarkSpritesDirty();
    // The rectangle is copied and kept in logical units; GetClipPixels converts it at each use, so
    // it follows a changed scale or offset. Null takes the clip away.
    clipped = logical != nullptr;
    clip = logical ? *logical : platform::Rect{};
    MarkSpritesDirty();
}

// Without a clip the result is false and out is left as it was, so callers must test the result
// before reading it.
bool Layer::GetClipPixels(platform::Rect* out) const
{
    if (!clipped) {
        return false;
    }
    const float s = renderer ? renderer->GetScale() : 1.0f;
    const float ox = static_cast<float>(renderer ? renderer->GetOffsetX() : 0);
    const float oy = static_cast<float>(renderer ? renderer->GetOffsetY() : 0);
    // A sprite's edge at e covers the pixels whose centres lie before it: those below e
    // rounded.
    auto edge = [s](float offset, int32_t logical) {
        // Offset 10, scale 1.25 and logical 5 put the edge at 16.25, which gives 16: pixel 16 has
        // its centre at 16.5, past the edge. Two clips that share a logical edge get the same
        // pixel edge, with no gap or overlap.
        return ClampToInt(std::floor(offset + s * static_cast<float>(logical) + 0.5f));
    };
    *out = platform::Rect{edge(ox, clip.left), edge(oy, clip.top), edge(ox, clip.right),
                          edge(oy, clip.bottom)};
    return true;
}

// Appends at the end of the table, so the new sprite is drawn over the layer's earlier ones.
// Returns its id, or -1 when the buffer cannot be locked or the table is full of live sprites.
int32_t Layer::AddSprite(float x0, float y0, float x1, float y1, float uL, float vT, float uR,
                         float vB, float angle)
{
    if (!LockVertices()) {
        return -1;
    }
    if (usedSlots >= kMaxSlots) {
        // Removed sprites may still hold slots; only if closing them up frees none is the layer
        // really full.
        Compact();
        if (usedSlots >= kMaxSlots) {
            return -1;
        }
    }
    // Taken after the last check that can fail, so a refused sprite uses up no id.
    const int32_t id = nextSpriteId++;
    // Slot n starts at vertex 6 * n: slot 3 at vertex 18.
    const int32_t first = kVerticesPerSprite * usedSlots;
    slots[usedSlots] = SpriteSlot{id, first};
    WriteSprite(first, x0, y0, x1, y1, uL, vT, uR, vB, angle, false);
    MarkDirty(first);
    ++usedSlots;
    return id;
}

// Rewrites a sprite in its own slot, so its id and its place in the drawing order stay. An unknown
// or removed id gives -1 and changes nothing.
int Layer::SetSprite(int32_t id, float x0, float y0, float x1, float y1, float uL, float vT,
                     float uR, float vB, float angle)
{
    if (!LockVertices()) {
        return -1;
    }
    const int32_t slot = FindSlot(id);
    if (slot < 0) {
        return -1;
    }
    const int32_t first = slots[slot].firstVertex;
    MarkDirty(first);
    WriteSprite(first, x0, y0, x1, y1, uL, vT, uR, vB, angle, false);
    MarkDirty(first);
    return 0;
}

int Layer::MoveSprite(int32_t id, float x0, float y0, float x1, float y1, float angle)
{
    if (!LockVertices()) {
        return -1;
    }
    const int32_t slot = FindSlot(id);
    if (slot < 0) {
        return -1;
    }
    const int32_t first = slots[slot].firstVertex;
    MarkDirty(first);
    // The four zeros are not used: the last argument keeps the texture coordinates the sprite has.
    WriteSprite(first, x0, y0, x1, y1, 0.0f, 0.0f, 0.0f, 0.0f, angle, true);
    MarkDirty(first);
    return 0;
}

int Layer::SetSpriteAlpha(int32_t id, float alpha)
{
    if (!LockVertices()) {
        return -1;
    }
    const int32_t slot = FindSlot(id);
    if (slot < 0) {
        return -1;
    }
    // Outside 0..1 the alpha byte would wrap.
    const float clamped = alpha > 1.0f ? 1.0f : (alpha >= 0.0f ? alpha : 0.0f);
    // The product is cut, not rounded: 0.5 gives 127.5, then 127, so the colour 0x7FFFFFFF. NaN
    // fails both comparisons above and ends as 0.
    const uint32_t color =
        (static_cast<uint32_t>(clamped * 255.0f) << 24) | (kOpaqueWhite & 0x00FFFFFFu);
    const int32_t first = slots[slot].firstVertex;
    // One mark is enough, as the corners stay where they are.
    MarkDirty(first);
    for (int32_t k = first; k < first + kVerticesPerSprite; ++k) {
        shadow[static_cast<size_t>(k)].color = color;
        lockedVertices[k].color = color;
    }
    return 0;
}

int Layer::RemoveSprite(int32_t id)
{
    if (!LockVertices()) {
        return -1;
    }
    const int32_t slot = FindSlot(id);
    if (slot < 0) {
        return -1;
    }
    const int32_t first = slots[slot].firstVertex;
    // Marked while the shadow still holds the old place; once parked, there are no pixels of it
    // left to report.
    MarkDirty(first);
    // All corners fall on one point, so the sprite has no area even while its vertices are still
    // submitted.
    WriteSprite(first, kParkedPosition, kParkedPosition, kParkedPosition, kParkedPosition, 0.0f,
                0.0f, 0.0f, 0.0f, 0.0f, false);
    slots[slot].id = -1;
    ++removedSlots;
    // Closing up copies the sprites that stay, so it waits until enough removed slots have
    // gathered.
    if (removedSlots > kMaxRemovedSlots) {
        Compact();
    }
    return 0;
}

int Layer::RemoveAllSprites()
{
    if (vertexBuffer == 0) {
        return -1;
    }
    // Must come before usedSlots is cleared, since the walk runs over the used slots.
    MarkSpritesDirty();
    // The old vertices may stay in both copies: drawing stops at usedSlots, and new sprites
    // overwrite them.
    usedSlots = 0;
    removedSlots = 0;
    return 0;
}

// Starts the table afresh without copying when no live sprite is left. Returns 1 then, which
// includes a table that was empty already, and 0 when something is still in use.
int Layer::ResetIfAllRemoved()
{
    if (removedSlots != usedSlots) {
        return 0;
    }
    usedSlots = 0;
    removedSlots = 0;
    return 1;
}

// Outside the texture reads as transparent: hit tests use the picture's nominal size,
// which may exceed the texture.
int32_t Layer::GetTexelAlpha(int32_t tx, int32_t ty)
{
    platform::GraphicsDevice* device = Device();
    if (!device || texture == 0) {
        return -1;
    }
    int32_t w = 0;
    int32_t h = 0;
    const uint32_t* texels = device->LockTexture(texture, &w, &h);
    if (!texels) {
        return -1;
    }
    int32_t alpha = 0;
    if (tx >= 0 && ty >= 0 && tx < w && ty < h) {
        // Rows follow one another without gaps: in a texture 100 wide, texel (3, 2) has index 203.
        alpha = static_cast<int32_t>(texels[static_cast<size_t>(ty) * w + tx] >> 24);
    }
    device->UnlockTexture(texture);
    return alpha;
}

// Closes the gaps and keeps the order, so nothing changes on screen. With slot 1 of three removed,
// slot 2 moves from vertex 12 to vertex 6. Ids stay valid, but slot indexes and pointers from
// GetSpriteVertices may then refer to another sprite.
void Layer::Compact()
{
    if (removedSlots == 0 || vertexBuffer == 0 || !LockVertices()) {
        return;
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < usedSlots; ++i) {
        if (slots[i].id < 0) {
            continue;
        }
        const int32_t from = slots[i].firstVertex;
        const int32_t to = kVerticesPerSprite * kept;
        // to <= from - 6 whenever they differ, so a forward copy never overlaps.
        if (from != to) {
            std::copy(shadow.begin() + from, shadow.begin() + from + kVerticesPerSprite,
                      shadow.begin() + to);
        }
        slots[kept] = SpriteSlot{slots[i].id, to};
        ++kept;
    }
    usedSlots = kept;
    removedSlots = 0;
    // The locked buffer is refreshed in one piece from the shadow, so it is not read back.
    std::copy(shadow.begin(), shadow.begin() + kVerticesPerSprite * kept, lockedVertices);
}

void Layer::SetVisible(bool value)
{
    // Both showing and hiding change the pixels under the sprites; setting the same value again
    // costs no redraw.
    if (value != visible) {
        MarkSpritesDirty();
    }
    visible = value;
}

void Layer::OnDeviceLost()
{
    if (ready) {
        ready = false;
    }
}

void Layer::OnDeviceReset()
{
    // Set whether or not the layer was ready before; IsDrawn tests the texture and the buffer
    // separately.
    ready = true;
}

bool Layer::IsDrawn() const
{
    return visible && ready && texture != 0 && usedSlots > 0 && vertexBuffer != 0 &&
           Device() != nullptr;
}

// Tells whether one sprite alone covers the area with opaque texels, so that nothing beneath it
// can show. Two sprites that fill the area only together give false, which costs some drawing but
// no picture.
bool Layer::HidesArea(const platform::Rect& area)
{
    if (!IsDrawn()) {
        return false;
    }
    platform::Rect limit;
    // A clip that cuts into the area on any side leaves a part the layer cannot cover.
    if (GetClipPixels(&limit) && (limit.left > area.left || limit.top > area.top ||
                                  limit.right < area.right || limit.bottom < area.bottom)) {
        return false;
    }
    for (int32_t i = 0; i < usedSlots; ++i) {
        if (slots[i].id >= 0 && FillsArea(&shadow[static_cast<size_t>(slots[i].firstVertex)], area)) {
            // Every sprite shares the texture: one that fills the area decides.
            const TexelCoverage* cover = Coverage();
            return cover && cover->IsOpaque();
        }
    }
    return false;
}

// Whole texture, not just the sprite's cell: linear filtering reads beyond the cell's edge.
const TexelCoverage* Layer::Coverage()
{
    platform::GraphicsDevice* device = Device();
    if (!device || texture == 0) {
        return nullptr;
    }
    const uint32_t generation = device->GetTextureGeneration(texture);
    // A texture for which Build gave no result is remembered as well and returns null at once; a
    // failed lock is not, so the next call tries again.
    if (texture == coverageTexture && generation == coverageGeneration) {
        return coverage.IsBuilt() ? &coverage : nullptr;
    }
    int32_t w = 0;
    int32_t h = 0;
    const uint32_t* texels = device->LockTexture(texture, &w, &h);
    if (!texels) {
        return nullptr;
    }
    coverage.Build(texels, w, h);
    device->UnlockTexture(texture);
    coverageTexture = texture;
    coverageGeneration = generation;
    return coverage.IsBuilt() ? &coverage : nullptr;
}

// Picks out the large unturned sprites whose texture is partly empty and gives each a clip round
// what it shows. Sprites left out of the list are drawn whole.
void Layer::CollectClippedRuns()
{
    clippedRuns.clear();
    // Fetched once, and not before a sprite is large enough to need it, since building it reads
    // the texture.
    const TexelCoverage* cover = nullptr;
    bool looked = false;
    for (int32_t i = 0; i < usedSlots; ++i) {
        if (slots[i].id < 0) {
            continue;
        }
        const int32_t first = slots[i].firstVertex;
        const SpriteVertex* v = &shadow[static_cast<size_t>(first)];
        // Each axis is mapped by itself, so u may depend on x alone and v on y alone.
        if (!IsBox(v) || v[0].u != v[2].u || v[1].u != v[4].u || v[0].v != v[1].v ||
            v[2].v != v[4].v) {
            continue;
        }
        const float area = std::fabs((v[4].x - v[0].x) * (v[4].y - v[0].y));
        // Written as a negation so that a NaN area is skipped too.
        if (!(area >= kMinClippedArea)) {
            continue;
        }
        if (!looked) {
            cover = Coverage();
            looked = true;
        }
        if (!cover || cover->IsOpaque()) {
            // The texture is the same for all sprites, so the answer holds for the rest; no run
            // has been added by this point.
            return;
        }
        const AxisMap xs{v[0].x - platform::kPixelCentre, v[4].x - platform::kPixelCentre,
                         v[0].u * static_cast<float>(cover->GetWidth()),
                         v[4].u * static_cast<float>(cover->GetWidth())};
        const AxisMap ys{v[0].y - platform::kPixelCentre, v[4].y - platform::kPixelCentre,
                         v[0].v * static_cast<float>(cover->GetHeight()),
                         v[4].v * static_cast<float>(cover->GetHeight())};
        if (!xs.Valid() || !ys.Valid()) {
            continue;
        }
        platform::Rect read;
        xs.TexelSpan(&read.left, &read.right);
        ys.TexelSpan(&read.top, &read.bottom);
        platform::ClippedRun run;
        run.firstVertex = first;
        run.vertexCount = kVerticesPerSprite;
        platform::Rect shown;
        if (cover->Bounds(read, &shown)) {
            xs.PixelSpan(shown.left, shown.right, &run.clip.left, &run.clip.right);
            ys.PixelSpan(shown.top, shown.bottom, &run.clip.top, &run.clip.bottom);
            // Of a 200 by 200 sprite (40000 pixels), a clip of 180 by 180 keeps 32400, more than
            // three quarters, and the sprite is drawn whole; one of 160 by 160 keeps 25600 and
            // gets its run.
            const float clipped = static_cast<float>(run.clip.right - run.clip.left) *
                                  static_cast<float>(run.clip.bottom - run.clip.top);
            // Not worth a call of its own.
            if (clipped * 4.0f > area * 3.0f) {
                continue;
            }
        }
        // Slots go in vertex order, so the runs do too.
        clippedRuns.push_back(run);
    }
}

void Layer::Draw()
{
    if (!visible || texture == 0) {
        return;
    }
    // The vertices have to be handed back before the device draws from them. A hidden layer
    // returned above and keeps its lock until it is shown.
    if (locked) {
        UnlockVertices();
    }
    if (!IsDrawn()) {
        return;
    }
    if (renderer && renderer->IsFrameSaving()) {
        CollectClippedRuns();
    } else {
        // Otherwise runs collected for an earlier frame would be applied to this one.
        clippedRuns.clear();
    }
    ClipRuns();
    // Removed sprites still in the table are drawn too, parked off screen.
    Device()->DrawTriangles(texture, vertexBuffer, 2 * usedSlots, clippedRuns.data(),
                            static_cast<int32_t>(clippedRuns.size()));
}

// Spreads the layer's clip over all vertices, those between the runs included. With three sprites
// and a run for the middle one, vertices 0 to 5 and 12 to 17 get the limit, and 6 to 11 the
// overlap of their own clip with it.
void Layer::ClipRuns()
{
    platform::Rect limit;
    if (!GetClipPixels(&limit)) {
        return;
    }
    allRuns.clear();
    int32_t next = 0;
    for (platform::ClippedRun run : clippedRuns) {
        if (run.firstVertex > next) {
            allRuns.push_back(platform::ClippedRun{next, run.firstVertex - next, limit});
        }
        // An empty intersection draws nothing, as an empty clip does.
        run.clip = Within(run.clip, limit);
        allRuns.push_back(run);
        next = run.firstVertex + run.vertexCount;
    }
    const int32_t count = GetDrawnVertexCount();
    if (next < count) {
        allRuns.push_back(platform::ClippedRun{next, count - next, limit});
    }
    // Swapping instead of copying leaves both lists their memory for the next frame.
    clippedRuns.swap(allRuns);
}

int Layer::UnlockVertices()
{
    if (!locked) {
        return 0;
    }
    platform::GraphicsDevice* device = Device();
    // On failure the lock stays recorded as open, so a later Draw tries again.
    if (!device || !device->UnlockVertexBuffer(vertexBuffer)) {
        return -1;
    }
    locked = false;
    lockedVertices = nullptr;
    return 0;
}

// Paints from the shadow, so the vertex buffer need not be unlocked. The renderer must hold the
// back buffer's lock and have its dirty rows ready, or nothing is drawn.
void Layer::DrawSoftware()
{
    if (!visible || !ready || texture == 0 || usedSlots == 0 || !renderer) {
        return;
    }
    BlitTarget target;
    renderer->GetBackBufferLock(&target.pitch, &target.bits);
    platform::GraphicsDevice* device = Device();
    if (!target.bits || !device || !renderer->GetDirtyRows()) {
        return;
    }
    int32_t bbHeight = 0;
    // The stride is the back buffer's width in pixels and indexes the dirty map; the pitch counts
    // bytes and steps through the rows of bits.
    renderer->GetBackBufferSize(&target.stride, &bbHeight);
    target.limit = platform::Rect{0, 0, target.stride, bbHeight};
    platform::Rect limit;
    if (GetClipPixels(&limit)) {
        target.limit = Within(target.limit, limit);
    }
    if (target.limit.left >= target.limit.right || target.limit.top >= target.limit.bottom) {
        return;
    }
    target.texels = device->LockTexture(texture, &target.texWidth, &target.texHeight);
    if (!target.texels) {
        return;
    }
    // Slot order is drawing order: later sprites blend over what earlier ones left.
    for (int32_t i = 0; i < usedSlots; ++i) {
        // Removed sprites are parked: nothing to draw.
        if (slots[i].id < 0) {
            continue;
        }
        const SpriteVertex* v = &shadow[static_cast<size_t>(slots[i].firstVertex)];
        if (IsBox(v)) {
            BlitSprite(v[0], v[4], target);
        } else {
            BlitTurnedSprite(v, target);
        }
    }
    device->UnlockTexture(texture);
}

namespace {

// Sprite alpha times texel alpha over the pixel; an opaque texel is copied whole.
void BlendTexel(uint32_t* pixel, uint32_t texel, uint32_t spriteAlpha)
{
    const uint32_t texelAlpha = texel >> 24;
    if (texelAlpha == 0) {
        return;
    }
    // Reaches 255 only when both alphas are 255, so the copy below stores an opaque pixel.
    const uint32_t a = spriteAlpha * texelAlpha / 255u;
    if (a == 255u) {
        *pixel = texel;
        return;
    }
    const uint32_t d = *pixel;
    uint32_t out = 0xFF000000u;
    for (uint32_t shift = 0; shift < 24; shift += 8) {
        const uint32_t tb = (texel >> shift) & 0xFFu;
        const uint32_t db = (d >> shift) & 0xFFu;
        // With a = 128, a texel channel of 200 over 100 gives (25600 + 12700) / 255 = 150. The
        // result's own alpha stays 255.
        out |= ((a * tb + (255u - a) * db) / 255u) << shift;
    }
    *pixel = out;
}

}  // namespace

// Unturned, from vertex 0 to vertex 4, redrawing only dirty pixels, clipped to the limit.
void Layer::BlitSprite(const SpriteVertex& v0, const SpriteVertex& v4, const BlitTarget& target)
{
    const float fw = v4.x - v0.x;
    const float fh = v4.y - v0.y;
    const int32_t texWidth = target.texWidth;
    const int32_t texHeight = target.texHeight;
    // Zero-size and flipped sprites draw nothing (and leave no width to divide by).
    if (!(fw >= 1.0f) || !(fh >= 1.0f) || texWidth <= 0 || texHeight <= 0) {
        return;
    }
    const platform::Rect& limit = target.limit;
    const int32_t w = ClampToInt(fw);
    const int32_t h = ClampToInt(fh);
    const int32_t left = ClampToInt(std::floor(v0.x));
    const int32_t top = ClampToInt(std::floor(v0.y));
    // Rows and columns count from the sprite's corner: with left at -30 and the limit at 0, the
    // first column is 30. 64-bit values leave room for positions clamped at a billion.
    const int64_t colBegin = std::max<int64_t>(0, int64_t{limit.left} - left);
    const int64_t colEnd = std::min<int64_t>(w, int64_t{limit.right} - left);
    const int64_t rowBegin = std::max<int64_t>(0, int64_t{limit.top} - top);
    const int64_t rowEnd = std::min<int64_t>(h, int64_t{limit.bottom} - top);
    if (colBegin >= colEnd || rowBegin >= rowEnd) {
        return;
    }
    const float tw = static_cast<float>(texWidth);
    const float th = static_cast<float>(texHeight);
    const int32_t tu0 = ClampToInt(v0.u * tw);
    const int32_t tv0 = ClampToInt(v0.v * th);
    const int32_t tu1 = ClampToInt(v4.u * tw);
    const int32_t tv1 = ClampToInt(v4.v * th);
    // Texels per pixel: 64 texels across 128 pixels give 0.5, so each texel shows twice. The loops
    // multiply the step by the column or row instead of adding it up, so rounding errors do not
    // gather.
    const float du = static_cast<float>(int64_t{tu1} - tu0) / static_cast<float>(w);
    const float dv = static_cast<float>(int64_t{tv1} - tv0) / static_cast<float>(h);
    // One vertex speaks for the sprite, as WriteSprite and SetSpriteAlpha give all six the same
    // colour.
    const uint32_t spriteAlpha = v0.color >> 24;
    const uint8_t* dirtyRows = renderer->GetDirtyRows();
    const uint8_t* dirtyPixels = renderer->GetDirtyPixels();

    for (int64_t r = rowBegin; r < rowEnd; ++r) {
        const int64_t py = top + r;
        // A clean row is passed over without looking at its pixels.
        if (!dirtyRows[py]) {
            continue;
        }
        const float fy = static_cast<float>(tv0) + static_cast<float>(r) * dv;
        // Coordinates outside the texture draw nothing; they neither wrap nor repeat the edge.
        if (!(fy >= 0.0f) || fy >= th) {
            continue;
        }
        const uint32_t* texRow =
            target.texels + static_cast<size_t>(fy) * static_cast<size_t>(texWidth);
        uint32_t* dstRow = reinterpret_cast<uint32_t*>(target.bits + py * target.pitch);
        const uint8_t* dirtyRow = dirtyPixels + static_cast<size_t>(py) * target.stride;
        for (int64_t c = colBegin; c < colEnd; ++c) {
            const int64_t px = left + c;
            if (!dirtyRow[px]) {
                continue;
            }
            const float fx = static_cast<float>(tu0) + static_cast<float>(c) * du;
            if (!(fx >= 0.0f) || fx >= tw) {
                continue;
            }
            BlendTexel(&dstRow[px], texRow[static_cast<size_t>(fx)], spriteAlpha);
        }
    }
}

// A turned sprite: each dirty pixel whose centre lies inside the parallelogram of vertices 0,
// 1 and 2 takes the texel its centre maps to, as the hardware path's triangles would.
void Layer::BlitTurnedSprite(const SpriteVertex* v, const BlitTarget& target)
{
    if (target.texWidth <= 0 || target.texHeight <= 0) {
        return;
    }
    // Pixel edges, as the vertices' half-pixel offset comes off.
    const float x0 = v[0].x - platform::kPixelCentre;
    const float y0 = v[0].y - platform::kPixelCentre;
    // a runs along the sprite's top edge and b along its left edge; any pixel inside is the corner
    // plus s * a + t * b.
    const float ax = v[1].x - v[0].x;
    const float ay = v[1].y - v[0].y;
    const float bx = v[2].x - v[0].x;
    const float by = v[2].y - v[0].y;
    // The signed area, negative for a mirrored sprite; s and t divide by it, so they come out
    // right with either sign.
    const float det = ax * by - ay * bx;
    // Less than a pixel of area (or no finite one) draws nothing.
    if (!(std::fabs(det) >= 1.0f)) {
        return;
    }
    const CornerBox box = CornersOf(v);
    const platform::Rect& limit = target.limit;
    // Only the box round the corners is searched, cut to the limit so that the row and pixel
    // indexes stay inside the back buffer.
    const int32_t colBegin =
        std::max(limit.left, ClampToInt(std::floor(box.left - platform::kPixelCentre)));
    const int32_t colEnd =
        std::min(limit.right, ClampToInt(std::ceil(box.right - platform::kPixelCentre)));
    const int32_t rowBegin =
        std::max(limit.top, ClampToInt(std::floor(box.top - platform::kPixelCentre)));
    const int32_t rowEnd =
        std::min(limit.bottom, ClampToInt(std::ceil(box.bottom - platform::kPixelCentre)));
    const float tw = static_cast<float>(target.texWidth);
    const float th = static_cast<float>(target.texHeight);
    const float du0 = v[1].u - v[0].u;
    const float dv0 = v[1].v - v[0].v;
    const float du1 = v[2].u - v[0].u;
    const float dv1 = v[2].v - v[0].v;
    const uint32_t spriteAlpha = v[0].color >> 24;
    const uint8_t* dirtyRows = renderer->GetDirtyRows();
    const uint8_t* dirtyPixels = renderer->GetDirtyPixels();
    for (int32_t py = rowBegin; py < rowEnd; ++py) {
        if (!dirtyRows[py]) {
            continue;
        }
        uint32_t* dstRow = reinterpret_cast<uint32_t*>(target.bits + int64_t{py} * target.pitch);
        const uint8_t* dirtyRow = dirtyPixels + static_cast<size_t>(py) * target.stride;
        const float dy = static_cast<float>(py) + 0.5f - y0;
        for (int32_t px = colBegin; px < colEnd; ++px) {
            if (!dirtyRow[px]) {
                continue;
            }
            const float dx = static_cast<float>(px) + 0.5f - x0;
            // Where the centre lies along the top edge (s) and the left edge (t).
            const float s = (dx * by - dy * bx) / det;
            // With a = (10, 0) and b = (0, 20), det is 200; a centre 5 right and 5 down gives s =
            // 100 / 200 = 0.5 and t = 50 / 200 = 0.25.
            const float t = (ax * dy - ay * dx) / det;
            if (!(s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f)) {
                continue;
            }
            const float fx = (v[0].u + s * du0 + t * du1) * tw;
            const float fy = (v[0].v + s * dv0 + t * dv1) * th;
            if (!(fx >= 0.0f) || fx >= tw || !(fy >= 0.0f) || fy >= th) {
                continue;
            }
            const uint32_t texel = target.texels[static_cast<size_t>(fy) * target.texWidth +
                                                 static_cast<size_t>(fx)];
            BlendTexel(&dstRow[px], texel, spriteAlpha);
        }
    }
}

// Removed slots are returned too, with id -1, so a caller walking the table has to skip them.
const SpriteSlot* Layer::GetSlot(int32_t index) const
{
    if (index < 0 || index >= usedSlots) {
        return nullptr;
    }
    return &slots[static_cast<size_t>(index)];
}

// Points into the shadow, six vertices in back-buffer pixels; use it at once, as removing or
// adding sprites can move them.
const SpriteVertex* Layer::GetSpriteVertices(int32_t id) const
{
    const int32_t slot = FindSlot(id);
    if (slot < 0) {
        return nullptr;
    }
    return &shadow[static_cast<size_t>(slots[slot].firstVertex)];
}

void Layer::ResetSpriteIdsForTests()
{
    // Layers that still hold sprites keep their old ids, which new sprites can then repeat.
    nextSpriteId = 0;
}

int32_t AddFullScreenSprite(Layer* layer)
{
    constexpr float kWidth = static_cast<float>(Renderer::kLogicalWidth);
    constexpr float kHeight = static_cast<float>(Renderer::kLogicalHeight);
    return layer ? layer->AddSprite(0.0f, 0.0f, kWidth, kHeight, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f)
                 : -1;
}

int32_t AddFullScreenSprite(Layer* layer, float alpha)
{
    if (!layer) {
        return -1;
    }
    const int32_t sprite = AddFullScreenSprite(layer);
    // Set after adding, since a new sprite starts opaque. If adding failed, the id is -1 and this
    // call changes nothing.
    layer->SetSpriteAlpha(sprite, alpha);
    return sprite;
}
