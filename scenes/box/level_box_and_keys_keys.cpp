// The close-up of a box: its four keyholes and the row of twelve lettered keys.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/box/level_box_and_keys.h"

namespace {

constexpr float kKeySize = 100.0f;
constexpr float kKeyRowX = 40.0f;
constexpr float kKeyRowY = 430.0f;
// Half a key's width, so neighbours overlap by 50 pixels and the row of twelve spans x 40 to 690.
constexpr float kKeyStep = 50.0f;
constexpr float kHeldKeySize = 256.0f;
// The held key's picture lies up and to the left of the pointer.
constexpr float kHeldKeyOffset = 178.0f;
constexpr float kInsertedKeySize = 200.0f;
constexpr float kHoveredKeySize = 200.0f;

}  // namespace

// Works out place, letter and picture cell from the index alone: key 5 is 'M' at x 290, in column
// 1 of row 1 of the sheet. The sprite id stays -1 until the key is put in a layer. An index
// outside the row gets a blank letter.
LevelBoxAndKeys::KeySprite LevelBoxAndKeys::RestingKey(int index)
{
    KeySprite key;
    key.letter = index >= 0 && index < kKeyCount ? kKeyLetters[static_cast<size_t>(index)] : ' ';
    key.x = kKeyRowX + kKeyStep * static_cast<float>(index);
    key.y = kKeyRowY;
    key.w = kKeySize;
    key.h = kKeySize;
    const KeyCellUV cell = KeyCell(index);
    key.u0 = cell.u0;
    key.v0 = cell.v0;
    key.u1 = cell.u1;
    key.v1 = cell.v1;
    return key;
}

const LevelBoxAndKeys::LockKey* LevelBoxAndKeys::GetKey(int slot) const
{
    return slot >= 0 && slot < kKeyCount ? keys[static_cast<size_t>(slot)].get() : nullptr;
}

// Twelve once a box is open, one fewer for each key inserted. A held key still counts, because it
// keeps its slot.
int32_t LevelBoxAndKeys::GetKeyCount() const
{
    return static_cast<int32_t>(
        std::count_if(keys.begin(), keys.end(), [](const auto& key) { return key != nullptr; }));
}

// Turns the pointer into a slot by arithmetic on the resting row: x 140 to 189 is slot 1, whose
// picture spans 90 to 190. Division truncates toward zero, so x 41 to 89 also gives slot 0, where
// no earlier key lies to the left.
int LevelBoxAndKeys::KeyUnderPointer(int px, int py) const
{
    // Each key answers on the right half of its picture, where the next one does not lie.
    const int slot = (px - 90) / 50;
    // The range tests stand before GetKey, and y must be 431 to 549, a little beyond the resting
    // pictures' lower edge at 530.
    if (slot < 0 || slot >= kKeyCount || py <= 430 || py >= 550 || !GetKey(slot)) {
        return -1;
    }
    return slot;
}

// Takes the keyhole letters from the table name, so "Gold" asks for G, O, L and D. Each table name
// needs four letters that are all in the key row and do not repeat, as there is one key per
// letter. An unknown name is still stored in currentBox but opens nothing.
void LevelBoxAndKeys::OpenBox(const char* boxName)
{
    CopyString(currentBox, boxName);
    const int index = GetBoxIndex(currentBox);
    if (index == -1) {
        return;
    }
    char letters[kKeyholeCount] = {};
    for (int i = 0; i < kKeyholeCount; ++i) {
        // toupper is defined only for unsigned char values and EOF, hence the inner cast.
        letters[i] = static_cast<char>(
            std::toupper(static_cast<unsigned char>(kBoxes[static_cast<size_t>(index)].name[i])));
    }
    ShowBox(letters, kBoxes[static_cast<size_t>(index)].u, kBoxes[static_cast<size_t>(index)].v);
}

void LevelBoxAndKeys::ShowBox(const char (&letters)[kKeyholeCount], float u, float v)
{
    // A close-up that is somehow still open gives its keys back first, so none is lost.
    if (boxOpen) {
        for (const char* layerName : {kKeysStraightLayer, kKeysPickedLayer}) {
            if (Layer* layer = FindGroupLayer(name, layerName)) {
                layer->RemoveAllSprites();
            }
        }
        // Frees only the key records; their sprites were cleared from the layers just above.
        FreeKeys();
    }
    openedAlpha = 0.0f;
    // Only the first four places are written, so the terminator in the fifth stays.
    for (int i = 0; i < kKeyholeCount; ++i) {
        keyholeLetters[i] = letters[i];
    }
    boxFlying = false;
    boxOpen = true;
    insertedCount = 0;
    boxOpened = false;
    openedSprite = -1;
    if (Layer* layer = FindGroupLayer(name, kClosedBoxLayer)) {
        layer->AddSprite(0.0f, 0.0f, 800.0f, 600.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    if (Layer* layer = FindGroupLayer(name, kImagesLayer)) {
        layer->AddSprite(270.0f, -75.0f, 520.0f, 225.0f, u, v, u + kBoxCellWidth,
                         v + kBoxCellHeight, 0.0f);
    }
    Layer* straight = FindGroupLayer(name, kKeysStraightLayer);
    for (int i = 0; i < kKeyCount; ++i) {
        auto key = std::make_unique<LockKey>();
        key->index = i;
        key->sprite = RestingKey(i);
        if (straight) {
            const KeySprite& s = key->sprite;
            // The id is kept because later moves and redraws of this key address its sprite by it.
            key->sprite.sprite =
                straight->AddSprite(s.x, s.y, s.x + s.w, s.y + s.h, s.u0, s.v0, s.u1, s.v1, 0.0f);
        }
        keys[static_cast<size_t>(i)] = std::move(key);
    }
    if (selectButton == 0) {
        selectButton = canvas->AddButton(278, 555, 244, 45, "Select Another Box", "LARGE",
                                         OnSelectAnotherBoxButton, 0);
        // A negative id is turned into 0, leaving one value for "no button", which is what this
        // test and CloseBox look for.
        selectButton = std::max(selectButton, 0);
    }
}

// The key changes layers at its present rectangle and jumps to the pointer at the next UpdateKeys.
// Dereferencing the slot is fine because KeyUnderPointer returns only filled ones.
void LevelBoxAndKeys::PickKey(int px, int py)
{
    const int slot = KeyUnderPointer(px, py);
    if (slot == -1) {
        return;
    }
    LockKey& key = *keys[static_cast<size_t>(slot)];
    heldSlot = slot;
    key.returning = false;
    MoveKeySprite(key.sprite, kKeysStraightLayer, kKeysPickedLayer);
    if (SoundManager* sounds = GetEngineServices().soundManager) {
        sounds->PlaySound(pickSound);
    }
}

// Needs a held key, as heldSlot is used as an index unchecked. The pointer is measured, not the
// key's picture: a drop at (400, 330) is 16 + 3 = 19 from keyhole 0 and 28 + 11 = 39 from keyhole
// 1, so keyhole 0 is judged and 19 is within reach.
void LevelBoxAndKeys::DropKey(int px, int py)
{
    int nearest = 0;
    int best = 0;
    for (int i = 0; i < kKeyholeCount; ++i) {
        const Keyhole& hole = kKeyholes[static_cast<size_t>(i)];
        const int d = std::abs(px - hole.dropX) + std::abs(py - hole.dropY);
        // On equal distances the lower-numbered keyhole is the one judged.
        if (i == 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    const char letter = keyholeLetters[nearest];
    const LockKey& key = *keys[static_cast<size_t>(heldSlot)];
    // A distance of exactly 25 is already too far. A filled keyhole keeps its letter, but the only
    // key with that letter is gone, so it cannot be filled twice.
    if (letter != ' ' && best < kInsertDistance && letter == key.sprite.letter) {
        // InsertKey frees the key that the reference above points to, so nothing may use it after
        // this call.
        InsertKey(nearest, px, py);
        return;
    }
    AddClickAnimation(kWrongLayer, px, py);
    wrongSounds.PlayThenAdvance();
    // Every wrong drop sends the key home at once.
    ++wrongKeyCount;
    if (wrongKeyCount >= 1) {
        SendKeyHome();
        wrongKeyCount = 0;
    }
}

void LevelBoxAndKeys::InsertKey(int keyhole, int px, int py)
{
    AddClickAnimation(kFoundLayer, px, py);
    // Moving the key out empties its slot, which stops it being found, drawn or counted from here
    // on.
    std::unique_ptr<LockKey> key = std::move(keys[static_cast<size_t>(heldSlot)]);
    heldSlot = -1;
    const Keyhole& hole = kKeyholes[static_cast<size_t>(keyhole)];
    if (Layer* inserted = FindGroupLayer(name, kKeysInsertedLayer)) {
        const KeySprite& s = key->sprite;
        // In the table each picture corner lies 169 left of and 167 above its keyhole's drop
        // point.
        inserted->AddSprite(hole.keyX, hole.keyY, hole.keyX + kInsertedKeySize,
                            hole.keyY + kInsertedKeySize, s.u0, s.v0, s.u1, s.v1, 0.0f);
    }
    if (Layer* picked = FindGroupLayer(name, kKeysPickedLayer)) {
        picked->RemoveSprite(key->sprite.sprite);
    }
    // The key is used up and freed here; its letter stays in the keyhole.
    key.reset();
    successSounds.PlayThenAdvance();
    ++insertedCount;
    wrongKeyCount = 0;
    if (insertedCount < kKeyholeCount) {
        return;
    }
    // CloseBox must run before boxOpened is set: it does nothing once that flag is true, and it
    // resets the opening fields that are filled in below.
    CloseBox();
    if (Layer* opened = FindGroupLayer(name, kOpenedBoxLayer)) {
        openedAlpha = 0.0f;
        boxOpened = true;
        openedSprite = opened->AddSprite(0.0f, 0.0f, 800.0f, 600.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
        // Starts invisible; UpdateOpening raises the alpha from here.
        opened->SetSpriteAlpha(openedSprite, 0.0f);
    }
}

// Only marks the key. heldSlot and the sprite's layer stay as they are until UpdateKeys has flown
// it back.
void LevelBoxAndKeys::SendKeyHome()
{
    if (heldSlot != -1) {
        keys[static_cast<size_t>(heldSlot)]->returning = true;
    }
}

// A sprite id belongs to one layer, so the old sprite is removed while its id is still known and a
// new id is taken from the target. If the target layer is missing, the id stays -1.
void LevelBoxAndKeys::MoveKeySprite(KeySprite& key, const char* from, const char* to)
{
    if (Layer* layer = FindGroupLayer(name, from)) {
        layer->RemoveSprite(key.sprite);
    }
    key.sprite = -1;
    if (Layer* layer = FindGroupLayer(name, to)) {
        key.sprite = layer->AddSprite(key.x, key.y, key.x + key.w, key.y + key.h, key.u0, key.v0,
                                      key.u1, key.v1, key.rotation);
    }
}

void LevelBoxAndKeys::SetKeySprite(const KeySprite& key, const char* layerName)
{
    if (Layer* layer = FindGroupLayer(name, layerName)) {
        layer->SetSprite(key.sprite, key.x, key.y, key.x + key.w, key.y + key.h, key.u0, key.v0,
                         key.u1, key.v1, key.rotation);
    }
}

// Gives each key its place and size for this tick and then redraws it. An open dialog freezes them
// all, a returning key included.
void LevelBoxAndKeys::UpdateKeys(float dt)
{
    if (DialogWindowExists()) {
        return;
    }
    Mouse* mouse = GetEngineServices().mouse;
    const float px = mouse ? static_cast<float>(mouse->GetX()) : 0.0f;
    const float py = mouse ? static_cast<float>(mouse->GetY()) : 0.0f;
    Renderer* renderer = GetEngineServices().renderer;
    const bool hardware = renderer && renderer->IsHardware();
    for (int slot = 0; slot < kKeyCount; ++slot) {
        LockKey* key = keys[static_cast<size_t>(slot)].get();
        if (!key) {
            continue;
        }
        KeySprite& s = key->sprite;
        if (slot == heldSlot && !key->returning) {
            // With the pointer at (400, 300) the picture starts at (222, 122).
            s.x = px - kHeldKeyOffset;
            s.y = py - kHeldKeyOffset;
            s.w = kHeldKeySize;
            s.h = kHeldKeySize;
            key->hover = false;
        } else if (slot == heldSlot) {
            const float homeX = kKeyRowX + kKeyStep * static_cast<float>(key->index);
            const float dx = s.x - homeX;
            const float dy = s.y - kKeyRowY;
            s.w = kKeySize;
            s.h = kKeySize;
            key->hover = false;
            // At 100 pixels away the gap shrinks to 80, then 64, and falls below 2 after 18 steps;
            // the tick after that snaps the key exactly into place.
            if (std::fabs(dx) < 2.0f && std::fabs(dy) < 2.0f) {
                s.x = homeX;
                s.y = kKeyRowY;
                MoveKeySprite(s, kKeysPickedLayer, kKeysStraightLayer);
                // Cleared before the layer is chosen below, so the landed key is redrawn in the
                // straight layer, where its sprite now is.
                heldSlot = -1;
            } else {
                // A fifth of the remaining way each tick, whatever the frame's length.
                s.x -= 0.2f * dx;
                s.y -= 0.2f * dy;
            }
        }
        if (key->hover && s.w < kHoveredKeySize) {
            // Taking g from the corner and adding it to the size keeps the right and bottom edges
            // fixed, so the key grows up and to the left. The cap stops it at exactly 200.
            const float g = std::min(3.0f * dt, kHoveredKeySize - s.w);
            s.x -= g;
            s.y -= g;
            s.w += g;
            s.h += g;
        } else if (!key->hover && s.w > kKeySize) {
            // Undoes the growth at a third of its speed, back to 100. A held key passes here too:
            // it is set to 256 anew each tick and trimmed by dt, so at dt 1 it is drawn at 255 and
            // does not shrink further.
            const float shrink = std::min(dt, s.w - kKeySize);
            s.x += shrink;
            s.y += shrink;
            s.w -= shrink;
            s.h -= shrink;
        }
        if (slot == heldSlot) {
            SetKeySprite(s, kKeysPickedLayer);
        } else if (hardware) {
            SetKeySprite(s, kKeysStraightLayer);
        }
    }
}

// Frees the records but not their sprites, so callers clear the key layers themselves. heldSlot is
// reset because it would point at an empty slot.
void LevelBoxAndKeys::FreeKeys()
{
    for (std::unique_ptr<LockKey>& key : keys) {
        key.reset();
    }
    heldSlot = -1;
}

// Returns to the choice of boxes, and does nothing while a dialog is up or the opened box is
// showing, whose sprite and timer would otherwise be lost.
void LevelBoxAndKeys::CloseBox()
{
    if (DialogWindowExists() || boxOpened) {
        return;
    }
    openedAlpha = 0.0f;
    insertedCount = 0;
    boxOpened = false;
    openedSprite = -1;
    for (const char* layerName : {kKeysStraightLayer, kKeysPickedLayer, kKeysInsertedLayer,
                                  kClosedBoxLayer, kImagesLayer}) {
        if (Layer* layer = FindGroupLayer(name, layerName)) {
            layer->RemoveAllSprites();
        }
    }
    FreeKeys();
    if (selectButton != 0) {
        canvas->RemoveElement(selectButton);
        selectButton = 0;
    }
    if (Layer* layer = FindGroupLayer(name, kObjectLayer)) {
        for (const LevelObject& box : boxes) {
            // Makes the box hidden by LaunchBox visible again; the others are already shown, so
            // setting them all does no harm.
            layer->SetSpriteAlpha(box.spriteId, 1.0f);
        }
    }
    boxOpen = false;
    boxFlying = false;
}
