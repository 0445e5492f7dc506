// A retained list of UI elements owned by one screen or scene, drawn through three layers of
// the owner's layer group. The owner updates it once per tick and forwards its input, which
// goes to the most recently added element first; removals wait for the next update.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ui/ui_button_callback.h"
#include "engine/ui/ui_element.h"

class FontLayer;
class Layer;
class Mouse;
class Renderer;

// Picture rectangles of the UI sheet, by style.
enum UIStyleCode : int32_t {
    kStyleSmall = 1,
    kStyleMedium = 2,
    kStyleLarge = 3,
    kStyleRound = 4,
    kStyleRoundArrowRight = 5,
    kStyleRoundArrowLeft = 6,
    kStyleSmallHovered = 15,
    kStyleMediumHovered = 16,
    kStyleLargeHovered = 17,
    kStyleRoundHovered = 18,
    kStyleRoundArrowRightHovered = 19,
    kStyleRoundArrowLeftHovered = 20,
    kStyleWindowSmall = 26,
    kStyleWindowMedium = 27,
    kStyleWindowLarge = 28,
    kStyleLargeSpare = 29,
};

class UICanvas {
public:
    static constexpr int32_t kMaxElements = 999;
    static constexpr const char* kMessageLayerName = "UIMessageLayer";
    static constexpr const char* kMessageLayerPicture = "./data/gfx/Common/UI/MessageUI.png";
    // Every message draws its background on this group's message layer.
    static constexpr const char* kMessageGroup = "GAMEHUD";

    UICanvas(const char* group, const char* canvasName, const char* uiPicture,
             const char* fontPicture, int baseDepth, int fontSheetWidth, int fontSheetHeight);
    ~UICanvas();
    UICanvas(const UICanvas&) = delete;
    UICanvas& operator=(const UICanvas&) = delete;

    // Each returns the new element's id, or -1 when 999 elements are held.
    int AddButton(int x, int y, int w, int h, const char* label, const char* style,
                  UIButtonCallback action, int userValue);
    int AddWindow(int x, int y, int w, int h, int spare, const char* style);
    // Also -1 for an empty text.
    int AddText(int x, int y, int wrapWidth, int height, const char* text);
    // A banner that stays until removed; -1 also for an empty text.
    int AddMessage(const char* text);
    // A banner that fades out by itself; -1 also for an empty text.
    int AddTimedMessage(const char* text, float duration);
    // AddTimedMessage in the place of the timed banners up, which go: two are never drawn over
    // each other. For an answer to what the player just did, which cannot wait its turn.
    int ReplaceTimedBanner(const char* text, float duration);
    // A box near (x, y) that fades out by itself; -1 also for an empty text.
    int AddMessageAt(const char* text, float x, float y);

    // These only flag: the elements go at the next update.
    void RemoveElement(int id);
    void RemoveAll();
    // Also clears the font layer at once, texts the owner drew there included.
    void RemoveAllAndClearText();
    void RemoveMessages();

    // Flagged elements count until the next update.
    bool HasElement(int id) const;
    // Whether a banner other than the element exceptId is up, one that stays (and is not
    // held) or one that fades by itself: another added now would be drawn over it at the same
    // place.
    bool IsShowingBanner(int exceptId = 0) const;
    // Whether a banner that fades by itself is up: it will be gone without anyone's help.
    bool IsShowingTimedBanner() const;
    // Holds back every banner that stays (a view's intro, a puzzle's), or lets those held go:
    // for a message that has waited its turn behind them long enough.
    void HoldStandingBanners(bool hold);
    // 1 when the element is a text, else 0.
    int SetTextAlpha(int id, float alpha);
    void SetVisible(bool visible);

    // Looked up by key at every call, so a layer removed by someone else is never used.
    Layer* GetSpriteLayer() const;
    FontLayer* GetFontLayer() const;
    // The "UIMessageLayer" of this canvas's group.
    Layer* GetMessageLayer() const;
    // A canvas shown with no display beneath it (the main menu) lays the backgrounds of the
    // messages added from now on on its own message layer, under its own text; every other
    // canvas lays them on the display's.
    void SetOwnMessageBackgrounds(bool own) { ownMessageBackgrounds = own; }
    bool HasOwnMessageBackgrounds() const { return ownMessageBackgrounds; }
    const char* GetGroup() const { return group; }
    // A number of this canvas's own, never given to another in the run: a canvas made where a
    // freed one stood, whose ids name other elements, is told from it.
    uint64_t GetSerial() const { return serial; }

    // Codes without a rectangle leave the outputs as they are.
    static void GetStyleUV(int code, float* leftU, float* topV, float* rightU, float* bottomV);

    void Update(float dt);
    // Each returns 1 when an element consumed the event, else 0.
    int OnMouseMove(Mouse* mouse, int dx, int dy);
    int OnLeftButton(Mouse* mouse, int pressed);
    int OnRightButton(Mouse* mouse, int pressed);
    int OnMiddleButton(Mouse* mouse, int pressed);
    int OnKey(int scanCode, int pressed);

    // Read access for owners and tests: elements in the order they were added.
    int32_t GetElementCount() const { return elementCount; }
    UIElement* GetElementAt(int32_t index) const;
    // The first element with that id, or null.
    UIElement* FindElement(int id) const;

private:
    static Renderer* GetRenderer();
    int Append(std::unique_ptr<UIElement> element);
    bool IsFull() const { return elementCount >= kMaxElements; }
    template <typename Event>
    int Offer(Event event);

    static uint64_t lastSerial;

    uint64_t serial = ++lastSerial;
    char group[256] = {};
    char spriteLayerName[256] = {};
    char fontLayerName[256] = {};
    int32_t nextId = 1;
    int32_t elementCount = 0;
    bool ownMessageBackgrounds = false;
    // In the order they were added, closed up when one is deleted.
    std::array<std::unique_ptr<UIElement>, kMaxElements> elements{};
};
