/*
 * Owns an ordered list of layers and draws them through a display device, with BeginFrame,
 * DrawLayers, EndFrame and Present called in that order. On a hardware device BeginFrame plans the
 * frame, and a plan equal to the picture last presented can let the whole frame be skipped. The
 * software device, used when hardware creation fails, works from dirty marks instead: DrawLayers
 * blanks the marked pixels before the layers draw, and Present wipes the marks. A lost device is
 * reset from Present or ResetDevice, with the layers told before and after.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data_report.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/platform/platform.h"
#include "engine/strings.h"
#include "engine/video_layer.h"
#include "engine/window_geometry.h"

namespace {

// Group "a_b" with name "c" and group "a" with name "b_c" both give "a_b_c", so the second of them
// to be added counts as a duplicate.
void MakeKey(char (&key)[256], const char* group, const char* name)
{
    // A key too long for the buffer is cut the same way when added and when looked up.
    FormatString(key, "%s_%s", group, name);
}

// Keys are the group and the name joined by "_".
bool InGroup(const char* key, const std::string& group)
{
    // Equal prefixes mean the key is at least as long as the group, so the index stays within the
    // string or on its terminator. Group "menu" takes "menu_ok" but not "menus_ok".
    return std::strncmp(key, group.c_str(), group.size()) == 0 && key[group.size()] == '_';
}

void SleepMs(uint32_t ms)
{
    if (platform::Clock* clock = platform::Get().clock) {
        clock->Sleep(ms);
    }
}

}  // namespace

// The client size is read before InitDevice because a windowed back buffer takes its size from it.
// A failed InitDevice shows only in deviceCreated, which the frame methods check.
Renderer::Renderer(platform::WindowSystem* win, bool isFullscreen, bool isWidescreen)
    : window(win), device(platform::Get().graphics), fullscreen(isFullscreen),
      widescreen(isWidescreen)
{
    layers.reserve(kInitialLayerCapacity);
    if (window) {
        int32_t w = 0;
        int32_t h = 0;
        window->GetClientSize(&w, &h);
        clientRect = platform::Rect{0, 0, w, h};
    }
    InitDevice(window);
}

// The renderer owns its layers, and they go before the device whose textures and vertices they
// use.
Renderer::~Renderer()
{
    for (Layer* layer : layers) {
        delete layer;
    }
    layers.clear();
    if (device && deviceCreated) {
        device->ReleaseDevice();
    }
    deviceCreated = false;
}

// Works out the back buffer size and how the logical screen maps onto it, as one scale and an
// offset. It changes these fields before any device accepts them, so after a failed reset they can
// differ from deviceWidth and deviceHeight.
void Renderer::BuildPresentParameters(bool wide)
{
    present = platform::PresentParams{};
    if (!fullscreen) {
        present.windowed = true;
        backBufferWidth = clientRect.right - clientRect.left;
        backBufferHeight = clientRect.bottom - clientRect.top;
        scale = static_cast<float>(backBufferWidth) / static_cast<float>(kLogicalWidth);
        offsetX = 0;
        offsetY = 0;
    } else if (!wide) {
        present.windowed = false;
        backBufferWidth = kLogicalWidth;
        backBufferHeight = kLogicalHeight;
        scale = 1.0f;
        offsetX = 0;
        offsetY = 0;
    } else {
        present.windowed = false;
        const int32_t w = desktopWidth;
        const int32_t h = desktopHeight;
        backBufferWidth = w;
        backBufferHeight = h;
        // The height is fitted first. A 1920 x 1080 desktop gives s = 1.40625 and g = 1440, so the
        // picture stands 240 pixels in from the left and right edges.
        const float s = static_cast<float>(h) / static_cast<float>(kLogicalHeight);
        const int32_t g = static_cast<int32_t>(s * static_cast<float>(kLogicalWidth));
        if (g > w) {
            // Too wide at full height, so the width decides. On 1280 x 1024 g would be 1365; the
            // scale becomes 1.25, the picture 960 high, and offsetY 32.
            scale = static_cast<float>(w) / static_cast<float>(kLogicalWidth);
            offsetX = 0;
            offsetY = (h - static_cast<int32_t>(scale * static_cast<float>(kLogicalHeight))) / 2;
        } else {
            scale = s;
            offsetX = (w - g) / 2;
            offsetY = 0;
        }
    }
    present.backBufferWidth = backBufferWidth;
    present.backBufferHeight = backBufferHeight;
}

// Returns -1 with the old parameters untouched when the device cannot read its capabilities.
int Renderer::SetupPresentParameters(bool wide)
{
    if (!device || !device->CanReadCaps()) {
        return -1;
    }
    BuildPresentParameters(wide);
    return 0;
}

bool Renderer::RebuildPresentParameters()
{
    if (software) {
        // The software device needs no hardware capabilities. It keeps the widescreen
        // picture's shape too: a 4:3 back buffer would be stretched over a wide screen.
        BuildPresentParameters(widescreen);
        present.immediate = true;
        // DrawLayers locks the back buffer to write the software picture into it.
        present.lockableBackBuffer = true;
        return true;
    }
    return SetupPresentParameters(widescreen) == 0;
}

// Must follow each successful create or reset. The new back buffer does not hold the picture last
// shown, so that record is dropped, and deviceWidth and deviceHeight take the size the device now
// really has.
void Renderer::OnBackBufferChanged()
{
    shown.Invalidate();
    deviceWidth = present.backBufferWidth;
    deviceHeight = present.backBufferHeight;
    if (software && deviceWidth > 0 && deviceHeight > 0) {
        // Marks start at 1 so that the first software frame redraws the whole screen. On hardware
        // both arrays stay empty, which is how MarkDirty and IsPixelDirty know there is nothing to
        // track.
        dirtyPixels.assign(static_cast<size_t>(deviceWidth) * static_cast<size_t>(deviceHeight), 1);
        dirtyRows.assign(static_cast<size_t>(deviceHeight), 1);
    } else {
        dirtyPixels.clear();
        dirtyRows.clear();
    }
}

// Returns 1 for a hardware device, 0 for the software one and -1 when neither could be made. A
// null win keeps the window already set.
int Renderer::InitDevice(platform::WindowSystem* win)
{
    if (win) {
        window = win;
    }
    software = false;
    deviceCreated = false;
    if (!device) {
        return -1;
    }
    if (!device->GetDesktopMode(&desktopWidth, &desktopHeight)) {
        desktopWidth = 0;
        desktopHeight = 0;
    }
    bool made = SetupPresentParameters(widescreen) == 0 &&
                device->CreateDevice(platform::DeviceType::Hardware, present);
    // A widescreen mode the hardware refuses is tried once more at 1024 x 768; the flag stays.
    if (!made && widescreen) {
        made = SetupPresentParameters(false) == 0 &&
               device->CreateDevice(platform::DeviceType::Hardware, present);
    }
    if (!made) {
        return CreateSoftwareDevice();
    }
    deviceCreated = true;
    if (fullscreen && window) {
        window->SetStyle(platform::WindowStyle::Popup);
    }
    OnBackBufferChanged();
    return 1;
}

int Renderer::CreateSoftwareDevice()
{
    // Set before the parameters are built, since RebuildPresentParameters chooses its branch by
    // this flag.
    software = true;
    deviceCreated = false;
    if (!device) {
        return -1;
    }
    RebuildPresentParameters();
    if (!device->CreateDevice(platform::DeviceType::Software, present)) {
        return -1;
    }
    deviceCreated = true;
    OnBackBufferChanged();
    return 0;
}

void Renderer::MarkLayersLost()
{
    for (Layer* layer : layers) {
        layer->OnDeviceLost();
    }
}

void Renderer::MarkLayersReset()
{
    for (Layer* layer : layers) {
        layer->OnDeviceReset();
    }
}

// Returns 1 only after a successful reset. On any later failure the layers have heard of the loss
// but not of a recovery, which comes with a later reset that works.
int Renderer::ResetDevice(bool force)
{
    if (!device || !deviceCreated) {
        return 0;
    }
    SleepMs(kLostDeviceSleepMs);
    MarkLayersLost();
    // Without force, the reset goes ahead only when the device reports that it is ready for one. A
    // mode switch forces it, because its device need not be lost at all.
    if (!force && device->TestCooperativeLevel() != platform::CooperativeLevel::NotReset) {
        return 0;
    }
    if (!RebuildPresentParameters() || !device->Reset(present)) {
        return 0;
    }
    MarkLayersReset();
    OnBackBufferChanged();
    return 1;
}

int Renderer::SwitchDisplayMode(bool isFullscreen, bool isWidescreen)
{
    // The flags come first because each reset below builds its parameters from them. They keep
    // their new values even when every attempt fails and -1 is returned.
    fullscreen = isFullscreen;
    widescreen = isWidescreen;
    if (window) {
        if (fullscreen) {
            window->SetStyle(platform::WindowStyle::Popup);
        } else {
            window->SetStyle(platform::WindowStyle::Captioned);
            window->Show();
        }
    }
    for (int32_t attempt = 0; attempt < kMaxSwitchResets; ++attempt) {
        if (ResetDevice(true) == 1) {
            CenterWindow();
            return 1;
        }
    }
    return -1;
}

void Renderer::CenterWindow()
{
    if (!window) {
        return;
    }
    const WindowGeometry g = ComputeWindowGeometry(window->GetWorkArea(), window->GetMetrics());
    window->Place(g.x, g.y, g.outerWidth, g.outerHeight);
}

void Renderer::SetWindowSize(int32_t width, int32_t height)
{
    windowWidth = width;
    windowHeight = height;
}

// The pointer is good only while DrawLayers holds the back buffer locked; it puts back 0 and null
// after unlocking, so callers must not keep it.
int Renderer::GetBackBufferLock(int32_t* pitch, uint8_t** bits)
{
    *pitch = lockedPitch;
    *bits = lockedBits;
    return 0;
}

void Renderer::GetBackBufferSize(int32_t* width, int32_t* height) const
{
    *width = deviceWidth;
    *height = deviceHeight;
}

void Renderer::GetClientSize(int32_t* width, int32_t* height) const
{
    *width = 0;
    *height = 0;
    if (window) {
        window->GetClientSize(width, height);
    }
}

int Renderer::BeginFrame()
{
    frameSkipped = false;
    if (!deviceCreated) {
        return 0;
    }
    if (!software) {
        PlanFrame();
        // The device must also still hold its last picture, since a skipped frame draws nothing.
        // No scene is begun then, and DrawLayers, EndFrame and Present all test this flag to stay
        // in step.
        frameSkipped = frameSaving && device->KeepsPicture() && planned == shown;
        if (frameSkipped) {
            return 0;
        }
        device->Clear(nullptr);
    }
    device->BeginScene();
    return 0;
}

// Gives the part of the back buffer that the bars leave free, and false when it is empty or cannot
// be told. With bars at 0..240 and 1680..1920 the area runs from 240 to 1680.
bool Renderer::GetScreenArea(platform::Rect* area) const
{
    *area = platform::Rect{0, 0, deviceWidth, deviceHeight};
    platform::Rect bars[2];
    if (GetBars(&bars[0], &bars[1]) == 0) {
        return deviceWidth > 0 && deviceHeight > 0;
    }
    // The bars are cleared to the edges of the back buffer the parameters name; a device
    // left at another size by a failed reset has pixels they do not reach.
    if (backBufferWidth != deviceWidth || backBufferHeight != deviceHeight) {
        return false;
    }
    if (offsetX > 0) {
        area->left = bars[0].right;
        area->right = bars[1].left;
    } else {
        area->top = bars[0].bottom;
        area->bottom = bars[1].top;
    }
    return area->left < area->right && area->top < area->bottom;
}

// Fills drawList with the layers to draw, back to front, and planned with what decides how the
// frame looks. Without frame saving it starts at the bottom layer.
void Renderer::PlanFrame()
{
    size_t first = 0;
    platform::Rect area;
    if (frameSaving && GetScreenArea(&area)) {
        // Everything beneath the top-most layer that hides the screen is never seen.
        for (size_t i = layers.size(); i-- > 0;) {
            if (layers[i]->HidesArea(area)) {
                first = i;
                break;
            }
        }
    }
    platform::Rect bars[2];
    const int32_t barCount = GetBars(&bars[0], &bars[1]);
    planned.Start(deviceWidth, deviceHeight, bars, barCount);
    drawList.clear();
    for (size_t i = first; i < layers.size(); ++i) {
        Layer* layer = layers[i];
        if (layer->IsDrawn()) {
            drawList.push_back(layer);
            // The texture's generation is recorded with the layer, so a new generation makes the
            // plan differ from the shown frame even if the layer itself has not changed.
            planned.AddLayer(layer, device->GetTextureGeneration(layer->GetTexture()));
        }
    }
}

// Returns 2 with both rectangles filled, or 0 with neither touched. That is also 0 after the
// fallback to the logical size, where widescreen stays set but both offsets are 0.
int32_t Renderer::GetBars(platform::Rect* first, platform::Rect* second) const
{
    if (!fullscreen || !widescreen) {
        return 0;
    }
    // The bars reach the edges of the back buffer, whatever its size.
    if (offsetX > 0) {
        const int32_t w = static_cast<int32_t>(scale * static_cast<float>(kLogicalWidth));
        *first = platform::Rect{0, 0, offsetX, backBufferHeight};
        *second = platform::Rect{offsetX + w, 0, backBufferWidth, backBufferHeight};
        return 2;
    }
    if (offsetY > 0) {
        const int32_t h = static_cast<int32_t>(scale * static_cast<float>(kLogicalHeight));
        *first = platform::Rect{0, 0, backBufferWidth, offsetY};
        *second = platform::Rect{0, offsetY + h, backBufferWidth, backBufferHeight};
        return 2;
    }
    return 0;
}

int Renderer::DrawLayers()
{
    if (layers.empty() || !deviceCreated) {
        return 0;
    }
    if (software) {
        int32_t pitch = 0;
        uint8_t* bits = nullptr;
        if (!device->LockBackBuffer(&pitch, &bits)) {
            // Tells Present to keep the dirty marks, since their pixels were not redrawn.
            softwareBlitFailed = true;
            return -1;
        }
        // A texture repainted since the last frame (a movie's) is drawn again wherever its
        // sprites stand, and so is everything over them.
        for (Layer* layer : layers) {
            layer->MarkRepaintedSpritesDirty();
        }
        lockedPitch = pitch;
        lockedBits = bits;
        // The order matters: all marks must be in before the pixels are blanked, and lockedBits
        // must be set, or nothing is blanked. Blanking after a layer had drawn would wipe out its
        // pixels.
        ClearDirtyPixels();
        for (Layer* layer : layers) {
            layer->DrawSoftware();
        }
        device->UnlockBackBuffer();
        lockedPitch = 0;
        lockedBits = nullptr;
    } else {
        if (frameSkipped) {
            return 0;
        }
        for (Layer* layer : drawList) {
            layer->Draw();
        }
    }
    // After the layers, so that nothing drawn outside the logical screen shows.
    platform::Rect bars[2];
    const int32_t count = GetBars(&bars[0], &bars[1]);
    for (int32_t i = 0; i < count; ++i) {
        device->Clear(&bars[i]);
    }
    return 0;
}

// Layers unlock their vertices even in a skipped frame or without a device, while EndScene runs
// only where BeginFrame began a scene.
int Renderer::EndFrame()
{
    for (Layer* layer : layers) {
        layer->UnlockVertices();
    }
    if (deviceCreated && !frameSkipped) {
        device->EndScene();
    }
    return 0;
}

int Renderer::Present()
{
    if (!deviceCreated) {
        return 0;
    }
    if (frameSkipped) {
        device->SkipPresent();
        return 0;
    }
    const bool presented = device->Present();
    if (software) {
        // A frame whose blit failed keeps its dirty marks for the next one.
        if (!softwareBlitFailed) {
            std::fill(dirtyPixels.begin(), dirtyPixels.end(), uint8_t{0});
            std::fill(dirtyRows.begin(), dirtyRows.end(), uint8_t{0});
        }
        softwareBlitFailed = false;
    }
    if (presented) {
        if (!software) {
            // The plan becomes the shown frame only once it has been presented. The old record is
            // swapped into planned and invalidated, so it cannot be taken for a current plan.
            std::swap(shown, planned);
            planned.Invalidate();
        }
        return 0;
    }
    // After a failed present the window's content is not known, so the next frame must not be
    // skipped as unchanged.
    shown.Invalidate();
    // A lost device costs this sleep every frame until it can be reset.
    SleepMs(kLostDeviceSleepMs);
    MarkLayersLost();
    // Tested left to right: the parameters are rebuilt only for a device ready to be reset, and
    // the layers recover only if the reset succeeds. Otherwise a later frame tries again.
    if (device->TestCooperativeLevel() == platform::CooperativeLevel::NotReset &&
        RebuildPresentParameters() && device->Reset(present)) {
        MarkLayersReset();
        OnBackBufferChanged();
    }
    return 0;
}

int32_t Renderer::FindLayerIndex(const char* group, const char* name) const
{
    if (!group || !name) {
        return -1;
    }
    char key[256];
    MakeKey(key, group, name);
    for (size_t i = 0; i < layers.size(); ++i) {
        if (std::strcmp(layers[i]->GetKey(), key) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

Layer* Renderer::FindLayer(const char* group, const char* name)
{
    const int32_t index = FindLayerIndex(group, name);
    return index < 0 ? nullptr : layers[static_cast<size_t>(index)];
}

Layer* Renderer::GetLayerAt(int32_t index)
{
    if (index < 0 || index >= GetLayerCount()) {
        return nullptr;
    }
    return layers[static_cast<size_t>(index)];
}

// Unlike the lookups, which refuse null, this takes a null part as empty: a null group with name
// "a" gives "_a".
void Renderer::MakeLayerKey(char (&key)[256], const char* group, const char* name)
{
    MakeKey(key, group ? group : "", name ? name : "");
}

// Takes ownership of the layer and gives it the clip already set for its group, so clips also
// reach layers added later. It goes to the end of the list, in front of the others until the next
// sort.
void Renderer::AppendLayer(Layer* layer)
{
    if (!layer) {
        return;
    }
    for (const GroupClip& clip : groupClips) {
        if (InGroup(layer->GetKey(), clip.group)) {
            layer->SetClip(&clip.logical);
        }
    }
    layers.push_back(layer);
}

void Renderer::SetGroupClip(const char* group, const platform::Rect* logical)
{
    if (!group) {
        return;
    }
    const std::string name = group;
    // The old entry goes first, so a group has one clip at most. A null rectangle adds no new
    // entry and takes the clip off the layers already there.
    groupClips.erase(std::remove_if(groupClips.begin(), groupClips.end(),
                                    [&](const GroupClip& c) { return c.group == name; }),
                     groupClips.end());
    if (logical) {
        groupClips.push_back(GroupClip{name, *logical});
    }
    for (Layer* layer : layers) {
        if (InGroup(layer->GetKey(), name)) {
            layer->SetClip(logical);
        }
    }
}

int Renderer::AddLayer(const char* group, const char* name, const char* imagePath)
{
    if (!group || !name || FindLayerIndex(group, name) >= 0) {
        return -1;
    }
    char key[256];
    MakeKey(key, group, name);
    Layer* layer = new Layer(this, key, imagePath);
    if (!layer->IsReady()) {
        // Must come before the delete, as it looks at the layer's texture to tell a bad picture
        // from another failure.
        TellPictureNotShown(*layer, imagePath);
        delete layer;
        return -1;
    }
    AppendLayer(layer);
    return 0;
}

int Renderer::AddFontLayer(const char* group, const char* name, const char* fontImagePath,
                           int32_t sheetWidth, int32_t sheetHeight)
{
    if (!group || !name || FindLayerIndex(group, name) >= 0) {
        return -1;
    }
    char key[256];
    MakeKey(key, group, name);
    FontLayer* layer = new FontLayer(this, key, fontImagePath, sheetWidth, sheetHeight);
    // Kept even so, but every text on it would vanish without a word.
    TellPictureNotShown(*layer, fontImagePath);
    AppendLayer(layer);
    return 0;
}

void Renderer::TellPictureNotShown(const Layer& layer, const char* imagePath)
{
    // A picture that does not show would leave, say, a menu of invisible buttons. A device
    // that refuses a vertex buffer is no fault of the picture.
    if (layer.GetTexture() != 0 || !imagePath || imagePath[0] == '\0') {
        return;
    }
    const char* problem = PictureProblem(imagePath);
    toldFiles.Tell(imagePath, problem ? problem : "cannot be shown");
}

// Null both when no such layer exists and when the layer found is of another kind.
FontLayer* Renderer::FindFontLayer(const char* group, const char* name)
{
    return dynamic_cast<FontLayer*>(FindLayer(group, name));
}

// Removing a layer that does not exist counts as success, so callers need not check first.
int Renderer::RemoveLayer(const char* group, const char* name)
{
    const int32_t index = FindLayerIndex(group, name);
    if (index < 0) {
        return 0;
    }
    Layer* layer = layers[static_cast<size_t>(index)];
    // In software mode what it covered must be redrawn from the layers beneath.
    layer->MarkSpritesDirty();
    layers.erase(layers.begin() + index);
    // A frame planned with it draws the rest, and is not taken for what the window shows.
    drawList.erase(std::remove(drawList.begin(), drawList.end(), layer), drawList.end());
    planned.Invalidate();
    delete layer;
    return 0;
}

// The parameters scale, offsetX and offsetY belong to the movie and hide the renderer's own
// members of those names here.
int Renderer::AddVideoLayer(const char* group, const char* name, const char* moviePath,
                            bool loop, float scale, float offsetX, float offsetY)
{
    if (!group || !name || FindLayerIndex(group, name) >= 0) {
        return -1;
    }
    char key[256];
    MakeKey(key, group, name);
    VideoLayer* layer = new VideoLayer(this, key, moviePath, loop, scale, offsetX, offsetY);
    // The layer is kept and the game goes on past the movie, which would otherwise vanish
    // without a word.
    if (layer->IsMovieRefused()) {
        toldFiles.Tell(moviePath, MovieProblem(moviePath));
    }
    AppendLayer(layer);
    return 0;
}

VideoLayer* Renderer::FindVideoLayer(const char* group, const char* name)
{
    return dynamic_cast<VideoLayer*>(FindLayer(group, name));
}

int Renderer::SetLayerVisible(const char* group, const char* name, bool visible)
{
    Layer* layer = FindLayer(group, name);
    if (!layer) {
        return -1;
    }
    layer->SetVisible(visible);
    return 0;
}

// Not a stable sort: layers of equal depth end up in whatever order these exchanges leave
// them, and which of them is drawn on top depends on it.
void Renderer::SortLayers()
{
    const size_t n = layers.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            // The test looks reversed but sorts by rising depth, so the deepest number is drawn
            // last, on top. Pass 0 brings the greatest depth to the front, and each later pass
            // inserts its entry among those before it: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3.
            if (layers[i]->GetDepth() < layers[j]->GetDepth()) {
                std::swap(layers[i], layers[j]);
            }
        }
    }
}

int Renderer::SetLayerDepth(const char* group, const char* name, int32_t depth)
{
    Layer* layer = FindLayer(group, name);
    if (!layer) {
        return -1;
    }
    layer->SetDepth(depth);
    // A new order changes what covers what without any sprite moving, so no sprite marks itself.
    // The copy shows whether the order really changed and spares a full redraw when it did not.
    const std::vector<Layer*> before = software ? layers : std::vector<Layer*>{};
    SortLayers();
    if (software && before != layers) {
        MarkAllDirty();
    }
    return 0;
}

// Takes two opposite corners in back buffer pixels, in either order.
void Renderer::MarkDirty(float x0, float y0, float x1, float y1)
{
    if (!software || dirtyRows.empty()) {
        return;
    }
    // Infinities and NaN have no integer value, so they must go before the casts below.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        return;
    }
    const float left = std::min(x0, x1);
    const float right = std::max(x0, x1);
    const float top = std::min(y0, y1);
    const float bottom = std::max(y0, y1);
    const float w = static_cast<float>(deviceWidth);
    const float h = static_cast<float>(deviceHeight);
    if (right < 0.0f || bottom < 0.0f || left >= w || top >= h) {
        return;
    }
    // Inclusive of the pixels holding both corners: the blit never reaches beyond them.
    const int32_t c0 = left <= 0.0f ? 0 : static_cast<int32_t>(left);
    // Clamping before the cast keeps huge values out of it and the index within the row. Corners
    // at 10.5 and 20.0 mark columns 10 to 20, which is 11 bytes.
    const int32_t c1 = right >= w ? deviceWidth - 1 : static_cast<int32_t>(right);
    const int32_t r0 = top <= 0.0f ? 0 : static_cast<int32_t>(top);
    const int32_t r1 = bottom >= h ? deviceHeight - 1 : static_cast<int32_t>(bottom);
    for (int32_t row = r0; row <= r1; ++row) {
        dirtyRows[static_cast<size_t>(row)] = 1;
        std::memset(&dirtyPixels[static_cast<size_t>(row) * deviceWidth + c0], 1,
                    static_cast<size_t>(c1 - c0 + 1));
    }
}

void Renderer::ClearDirtyPixels()
{
    if (dirtyRows.empty() || !lockedBits) {
        return;
    }
    for (int32_t y = 0; y < deviceHeight; ++y) {
        if (!dirtyRows[static_cast<size_t>(y)]) {
            continue;
        }
        // Rows lie lockedPitch bytes apart, which need not equal four times the width, so the step
        // is made in bytes before the cast to pixels.
        uint32_t* row = reinterpret_cast<uint32_t*>(lockedBits + static_cast<int64_t>(y) * lockedPitch);
        const uint8_t* dirty = &dirtyPixels[static_cast<size_t>(y) * deviceWidth];
        for (int32_t x = 0; x < deviceWidth; ++x) {
            if (dirty[x]) {
                row[x] = 0xFF000000u;
            }
        }
    }
}

// Does nothing on a hardware device, where both arrays are empty.
void Renderer::MarkAllDirty()
{
    std::fill(dirtyPixels.begin(), dirtyPixels.end(), uint8_t{1});
    std::fill(dirtyRows.begin(), dirtyRows.end(), uint8_t{1});
}

// Positions off the screen are not dirty, nor is anything on a hardware device. The row mark is
// tested first, so an untouched row costs one look.
bool Renderer::IsPixelDirty(int32_t x, int32_t y) const
{
    if (dirtyRows.empty() || x < 0 || y < 0 || x >= deviceWidth || y >= deviceHeight) {
        return false;
    }
    return dirtyRows[static_cast<size_t>(y)] != 0 &&
           dirtyPixels[static_cast<size_t>(y) * deviceWidth + x] != 0;
}
