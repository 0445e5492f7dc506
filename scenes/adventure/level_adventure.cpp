/*
 * Builds an adventure view from its scene file and takes it down again. The constructor reads the
 * file first, which sets the view's name; that name is then the group of the view's own layers and
 * the key to its overlay and ambient animation. Each hotspot read may bring an arrow, an indicator
 * or entrance sparkles, the first two drawn on layers shared by the chapter. The chapter's host
 * and inventory are reached through pointers common to all views, or through the game seam when no
 * host is set.
 */
#include "scenes/adventure/level_adventure.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/engine_services.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/sound_manager.h"
#include "engine/sprite_animation.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "scenes/adventure/ambient_animations.h"
#include "scenes/chapter_host.h"
#include "scenes/chapter_layers.h"
#include "scenes/game_seam.h"
#include "scenes/inventory/inventory.h"
#include "scenes/scene_factory.h"
#include "scenes/scene_file.h"
#include "scenes/scene_paths.h"

namespace {

// Set by SetChapter and shared by all views; they are not owned here and must outlive their use or
// be set back to null.
ChapterHost* chapterHost = nullptr;
Inventory* chapterInventory = nullptr;

// Higher depths lie in front, so the overlay covers the background and the back strip, and the
// ambient animation lies over the overlay.
constexpr int32_t kBackgroundDepth = 100;
constexpr int32_t kBackAnimDepth = 101;
// The one view whose strip scrolls behind its background.
constexpr const char* kBehindBackgroundView = "Level09";
constexpr int32_t kBehindBackgroundDepth = 1;
constexpr int32_t kOverlayDepth = 200;
constexpr int32_t kAnimationDepth = 310;
constexpr float kTileWidth = 800.0f;
constexpr float kTileHeight = 300.0f;

constexpr int kFrameSize = 128;
constexpr int kArrowTicksPerFrame = 5;
constexpr int kIndicatorTicksPerFrame = 2;
constexpr int kIndicatorDelayRange = 50;

constexpr int32_t kSparkleEmitterType = 1;
constexpr int32_t kSparkleDepth = 1900;

constexpr std::array<const char*, 4> kOverlayViews{"C1L1V1", "C1L2V1", "C1L3V2", "C1L6V4"};

// Ties a link's direction code to an arrow sheet and a turn in radians, so two sheets serve all
// the directions. 7.07 is a full turn plus about 0.79, the same as an eighth of a turn; 5.5 is
// about an eighth short of a full one.
struct ArrowCode {
    LinkDirection code;
    const char* layer;
    float rotation;
};

constexpr std::array<ArrowCode, 10> kArrowCodes{{
    {LinkDirection::Forward, ChapterLayers::kArrowForwardLayer, 0.0f},
    {LinkDirection::ForwardLeft, ChapterLayers::kArrowForwardLayer, 7.07f},
    {LinkDirection::ForwardRight, ChapterLayers::kArrowForwardLayer, 5.5f},
    {LinkDirection::TurnRight, ChapterLayers::kArrowLeftLayer, 2.355f},
    {LinkDirection::Right, ChapterLayers::kArrowLeftLayer, 3.141f},
    {LinkDirection::BackRight, ChapterLayers::kArrowLeftLayer, 3.927f},
    {LinkDirection::Around, ChapterLayers::kArrowLeftLayer, 4.712f},
    {LinkDirection::BackLeft, ChapterLayers::kArrowLeftLayer, 5.5f},
    {LinkDirection::TurnBack, ChapterLayers::kArrowLeftLayer, 0.0f},
    {LinkDirection::UpLeft, ChapterLayers::kArrowLeftLayer, 7.07f},
}};

// Null for a code without an arrow. ShowsArrow rests on this, and AddArrow uses the result
// unchecked.
const ArrowCode* FindArrowCode(int32_t code)
{
    for (const ArrowCode& arrow : kArrowCodes) {
        if (static_cast<int32_t>(arrow.code) == code) {
            return &arrow;
        }
    }
    return nullptr;
}

}  // namespace

LevelAdventure::LevelAdventure(const char* chapterNameOrNull, const char* path)
{
    // Comes before the renderer test, so hotspots, texts and items are read even when nothing can
    // be drawn. It also sets the name compared below.
    ReadSceneFile(chapterNameOrNull, path);
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const char* view : kOverlayViews) {
        if (std::strcmp(name, view) != 0) {
            continue;
        }
        const std::string overlay = OverlayPicturePath(chapterNameOrNull, name);
        // AddLayer reports success with 0; the depth is set only on a layer that was really added.
        if (!overlay.empty() && renderer->AddLayer(name, kOverlayLayer, overlay.c_str()) == 0) {
            renderer->SetLayerDepth(name, kOverlayLayer, kOverlayDepth);
        }
    }
    // The software blit redraws only the animation's own square each step, so it plays there
    // too.
    AddAmbientAnimation();
}

LevelAdventure::~LevelAdventure()
{
    hotspots.clear();
    RemoveHudElements();
    StopEntranceEmitters();
    arrows.clear();
    // The ambient animation plays on one of the view's own layers, so it has to go before
    // RemoveLayers takes that layer away.
    animations.Clear();
    SoundManager* sounds = GetEngineServices().soundManager;
    ReleaseSound(sounds, &movieSound);
    ReleaseSound(sounds, &chapterEndSound);
    ReleaseSound(sounds, &itemSound);
    RemoveLayers();
}

void LevelAdventure::SetChapter(ChapterHost* host, Inventory* inventory)
{
    chapterHost = host;
    chapterInventory = inventory;
}

ChapterHost* LevelAdventure::Host()
{
    if (chapterHost) {
        return chapterHost;
    }
    return GetGameSeam().GetChapter();
}

// The inventory given with a set host is returned even when it is null, so one chapter's host is
// never paired with another's inventory.
Inventory* LevelAdventure::ChapterInventory()
{
    if (chapterHost) {
        return chapterInventory;
    }
    ChapterHost* manager = GetGameSeam().GetChapter();
    return manager ? manager->GetInventory() : nullptr;
}

UICanvas* LevelAdventure::HudCanvas()
{
    ChapterHost* host = Host();
    return host ? host->GetHudCanvas() : nullptr;
}

// Returns -1 with the view unchanged when the path is null or the file can't be read, otherwise 1.
// A picture that fails to load does not change the result.
int LevelAdventure::ReadSceneFile(const char* chapterNameOrNull, const char* path)
{
    SceneFile file;
    if (!path || !::ReadSceneFile(path, SceneFileLayout::ByTypeWord, &file)) {
        return -1;
    }
    // The name comes first: the picture folder, the layers and the placed items below all use it.
    SetName(file.levelName);
    CopyString(introText, file.introText);
    CopyString(outroText, file.outroText);
    const std::string folder = ScenePictureFolder(chapterNameOrNull, name);
    const std::string background = ScenePicturePath(folder, file.backgroundPicture);
    if (!background.empty()) {
        CreateBackgroundLayer(background.c_str());
    }
    // Speed and height are set before CreateBackAnimation, which reads both.
    backAnimSpeed = file.backAnimSpeed;
    backAnimY = file.backAnimY;
    const std::string backAnim = ScenePicturePath(folder, file.backAnimPicture);
    if (!backAnim.empty()) {
        CreateBackAnimation(backAnim.c_str());
    }
    objects = std::move(file.objects);
    // Objects beyond the limit are dropped from the end, before the leading ones are activated.
    if (objects.size() > kMaxObjects) {
        objects.resize(kMaxObjects);
    }
    ActivateLeadingObjects(objects);
    // A path that does not fit is another file's name cut short: no movie rather than that.
    const std::string movie = ScenePicturePath(folder, file.initialMovie);
    if (!movie.empty() && !CopyString(movieFile, movie.c_str())) {
        movieFile[0] = '\0';
    }
    for (const Hotspot& record : file.hotspots) {
        // Further hotspots are left out whole, along with their arrows, indicators and sparkles.
        if (hotspots.size() == kMaxHotspots) {
            break;
        }
        AddHotspot(record);
    }
    PlaceItems(file.placements);
    return 1;
}

void LevelAdventure::AddHotspot(const Hotspot& record)
{
    // Each hotspot has its own allocation, so its address stays the same while the vector grows;
    // the arrows keep that address as user data.
    hotspots.push_back(std::make_unique<Hotspot>(record));
    Hotspot* hotspot = hotspots.back().get();
    if (hotspot->kind == static_cast<int32_t>(HotspotKind::Link) && ShowsArrow(*hotspot)) {
        AddArrow(hotspot);
    }
    // Tested apart from the arrow: links to a close-up and item spots get an indicator.
    if ((hotspot->kind == static_cast<int32_t>(HotspotKind::Link) &&
         HasDirection(*hotspot, LinkDirection::CloseUp)) ||
        hotspot->kind == static_cast<int32_t>(HotspotKind::ItemSpot)) {
        AddIndicator(*hotspot);
    }
    if (hotspot->kind == static_cast<int32_t>(HotspotKind::SceneEntrance)) {
        // A view holds one pair of emitters, so with several entrances the last one read keeps the
        // sparkles.
        StartEntranceSparkles(static_cast<int>(std::trunc(hotspot->x)),
                              static_cast<int>(std::trunc(hotspot->y)) + kSparkleDrop);
    }
}

bool LevelAdventure::ShowsArrow(const Hotspot& hotspot)
{
    return FindArrowCode(hotspot.direction) != nullptr;
}

// To be called only for a hotspot that passes ShowsArrow, as the code found is used without a null
// test.
void LevelAdventure::AddArrow(Hotspot* hotspot)
{
    // A link beyond the arrows' room still works; it only shows no arrow.
    const ArrowCode* code = FindArrowCode(hotspot->direction);
    Layer* layer = FindGroupLayer(ChapterLayers::kGroup, code->layer);
    if (arrows.size() == kMaxArrows || !layer) {
        return;
    }
    // 64 is half the 128-pixel frame, which centres the arrow: a hotspot at x 300 and 100 wide
    // puts it at 300 + 50 - 64 = 286.
    auto arrow = std::make_unique<SpriteAnimation>(
        hotspot->x + hotspot->width / 2.0f - 64.0f, hotspot->y + hotspot->height / 2.0f - 64.0f,
        true, kArrowTicksPerFrame, kFrameSize, 0, layer);
    arrow->SetUserData(hotspot);
    arrow->SetRotation(code->rotation);
    // Arrows start fully transparent and stay so until their alpha is raised.
    arrow->SetAlpha(0.0f);
    arrows.push_back(std::move(arrow));
}

// Puts a looping indicator over the hotspot's centre and returns it, or null without the chapter's
// layer. The list of animations owns it. The centre is cut to whole pixels before the offset: x
// 300 and width 45 give 322.5, so 322.
SpriteAnimation* LevelAdventure::AddIndicator(const Hotspot& hotspot)
{
    Layer* layer = FindGroupLayer(ChapterLayers::kGroup, ChapterLayers::kIndicatorParticlesLayer);
    if (!layer) {
        return nullptr;
    }
    const float x = std::trunc(hotspot.x + hotspot.width / 2.0f) - kIndicatorLeft;
    const float y = std::trunc(hotspot.y + hotspot.height / 2.0f) - kIndicatorUp;
    return animations.Add(std::make_unique<SpriteAnimation>(x, y, true, kIndicatorTicksPerFrame,
                                                             kIndicatorSize, kIndicatorDelayRange,
                                                             layer),
                          false);
}

// Needs a renderer, which the constructor has checked. The first table row with this view's name
// is used and ends the search, so a view has at most one ambient animation.
void LevelAdventure::AddAmbientAnimation()
{
    Renderer* renderer = GetEngineServices().renderer;
    for (const AmbientAnimation& ambient : kAmbientAnimations) {
        if (std::strcmp(name, ambient.view) != 0) {
            continue;
        }
        renderer->AddLayer(name, kAnimationLayer, ambient.sheet);
        // Whether the sheet loaded is judged by looking the layer up, not by AddLayer's result.
        Layer* layer = FindGroupLayer(name, kAnimationLayer);
        if (!layer) {
            return;
        }
        renderer->SetLayerDepth(name, kAnimationLayer, kAnimationDepth);
        auto animation = std::make_unique<SpriteAnimation>(
            ambient.x, ambient.y, true, ambient.ticksPerFrame, ambient.frameSize, 0, layer);
        if (ambient.sound) {
            animation->SetSound(ambient.sound);
        }
        animation->SetAlpha(ambient.alpha);
        animations.Add(std::move(animation), false);
        return;
    }
}

// Puts the file's items into this view, whatever state they were in before. Ids the inventory does
// not know are skipped, and without an inventory nothing is placed.
void LevelAdventure::PlaceItems(const std::vector<ItemPlacement>& placements)
{
    Inventory* inventory = ChapterInventory();
    if (!inventory) {
        return;
    }
    for (const ItemPlacement& placement : placements) {
        InventoryItem* item = inventory->FindItem(placement.itemId);
        if (!item) {
            continue;
        }
        item->SetState(InventoryItemState::InScene);
        item->SetScene(name);
        // The file gives a corner and a size, the item takes two corners: x 100 and width 40
        // become 100 and 140.
        item->SetRect(placement.x, placement.y, placement.x + placement.width,
                      placement.y + placement.height, 0.0f);
        item->Hide();
    }
}

void LevelAdventure::CreateBackgroundLayer(const char* picturePath)
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    // Removing the old layer first lets a second call replace the picture.
    renderer->RemoveLayer(name, kBackgroundLayer);
    if (renderer->AddLayer(name, kBackgroundLayer, picturePath) != 0) {
        return;
    }
    renderer->SetLayerDepth(name, kBackgroundLayer, kBackgroundDepth);
    AddFullScreenSprite(FindGroupLayer(name, kBackgroundLayer));
}

void LevelAdventure::CreateBackAnimation(const char* picturePath)
{
    Renderer* renderer = GetEngineServices().renderer;
    // Stays false on each early return below and turns true only once both sprites exist.
    backAnimOn = false;
    if (!renderer || renderer->AddLayer(name, kBackAnimLayer, picturePath) != 0) {
        return;
    }
    Layer* layer = FindGroupLayer(name, kBackAnimLayer);
    if (!layer) {
        return;
    }
    // The start depends on the direction: a positive speed begins at -800, zero or a negative one
    // at 800.
    backAnimPos = backAnimSpeed > 0.0f ? -kTileWidth : kTileWidth;
    renderer->SetLayerDepth(name, kBackAnimLayer,
                            std::strcmp(name, kBehindBackgroundView) == 0 ? kBehindBackgroundDepth
                                                                          : kBackAnimDepth);
    const float y = static_cast<float>(backAnimY);
    // The strip's picture holds its two tiles one above the other: the upper half is laid at x 0
    // and the lower half beside it at 800, making one strip 1600 wide.
    backAnimSprites[0] =
        layer->AddSprite(0.0f, y, kTileWidth, y + kTileHeight, 0.0f, 0.0f, 1.0f, 0.5f, 0.0f);
    backAnimSprites[1] = layer->AddSprite(kTileWidth, y, 2.0f * kTileWidth, y + kTileHeight, 0.0f,
                                          0.5f, 1.0f, 1.0f, 0.0f);
    backAnimOn = true;
}

void LevelAdventure::StartEntranceSparkles(int x, int y)
{
    // The earlier pair is stopped, not forgotten: left alone it would sparkle over every
    // view once shown, with nothing holding its ids to hide it.
    StopEntranceEmitters();
    ParticleSystem* particles = GetEngineServices().particleSystem;
    if (!particles) {
        return;
    }
    const std::array<const char*, 2> pictures{kGlowingPicture, kStarPicture};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int32_t emitter = particles->CreateEmitter(kSparkleEmitterType);
        // Stored before the test, so a failed emitter leaves -1, which the other emitter methods
        // skip. The second picture is still tried.
        entranceEmitters[i] = emitter;
        if (emitter == -1) {
            continue;
        }
        particles->SetEmitterTextureAndDepth(emitter, pictures[i], kSparkleDepth);
        particles->SetEmitterOrigin(emitter, static_cast<float>(x), static_cast<float>(y));
        particles->SetEmitterArea(emitter, kSparkleWidth, kSparkleHeight);
        // Hidden until SetEntranceEmittersVisible shows the pair, since the file is read before
        // the view is shown.
        particles->SetEmitterVisible(emitter, false);
    }
}

void LevelAdventure::SetEntranceEmittersVisible(bool visible)
{
    ParticleSystem* particles = GetEngineServices().particleSystem;
    for (int32_t emitter : entranceEmitters) {
        if (particles && emitter != -1) {
            particles->SetEmitterVisible(emitter, visible);
        }
    }
}

void LevelAdventure::StopEntranceEmitters()
{
    ParticleSystem* particles = GetEngineServices().particleSystem;
    for (int32_t& emitter : entranceEmitters) {
        if (particles && emitter != -1) {
            particles->StopEmitter(emitter, false);
        }
        // Cleared even without a particle system, so a repeated call finds nothing left to stop.
        emitter = -1;
    }
}

// Goes through the layers under the view's name, whether or not this view has each one. A new kind
// of layer has to be added here and in RemoveLayers, or it would stay behind when the view goes.
void LevelAdventure::SetLayersVisible(bool visible)
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    for (const char* layer :
         {kBackgroundLayer, kBackAnimLayer, kOverlayLayer, kAnimationLayer, kMovieLayer}) {
        renderer->SetLayerVisible(name, layer, visible);
    }
}

void LevelAdventure::RemoveLayers()
{
    Renderer* renderer = GetEngineServices().renderer;
    if (!renderer) {
        return;
    }
    // Cleared along with the movie layer it points to, so it is not left dangling.
    movieLayer = nullptr;
    for (const char* layer :
         {kAnimationLayer, kBackgroundLayer, kBackAnimLayer, kMovieLayer, kOverlayLayer}) {
        renderer->RemoveLayer(name, layer);
    }
}

Hotspot* LevelAdventure::GetHotspot(int32_t index) const
{
    return index >= 0 && index < GetHotspotCount() ? hotspots[static_cast<size_t>(index)].get()
                                                   : nullptr;
}

SpriteAnimation* LevelAdventure::GetAnimation(int32_t index) const
{
    // Only a negative index is caught here; the upper bound is left to At.
    return index >= 0 ? animations.At(static_cast<size_t>(index)) : nullptr;
}

SpriteAnimation* LevelAdventure::GetArrow(int32_t index) const
{
    return index >= 0 && index < GetArrowCount() ? arrows[static_cast<size_t>(index)].get()
                                                 : nullptr;
}

// Changes only the target of the first link in file order; its arrow and place stay. Without a
// link, or with a null name, nothing happens.
void LevelAdventure::SetBackLink(const char* backScene)
{
    if (!backScene) {
        return;
    }
    for (const auto& hotspot : hotspots) {
        if (hotspot->kind == static_cast<int32_t>(HotspotKind::Link)) {
            CopyString(hotspot->firstText, backScene);
            return;
        }
    }
}

namespace {

// Wraps the constructor in a plain function, the form in which the factory takes it.
Level* MakeLevelAdventure(const char* chapterNameOrNull, const char* path)
{
    return new LevelAdventure(chapterNameOrNull, path);
}

}  // namespace

void RegisterLevelAdventure(SceneFactory& factory)
{
    factory.Register("LevelAdventure", MakeLevelAdventure);
}
