/*
 * Owns a set of UI elements and the layers they draw on, and passes time and input to them.
 * Elements fill the array from index 0 without gaps, in the order they were added; input is
 * offered from the last to the first until one takes it. Removal has two steps: the Remove methods
 * only mark an element, and the next Update deletes the marked ones before it updates the rest. An
 * element can therefore be marked from within its own handler without being destroyed under it.
 */
#include "engine/ui/ui_canvas.h"

#include <cstdio>
#include <utility>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/strings.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_message.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_window.h"

namespace {

// A banner that fades by itself and has not gone yet.
bool IsTimedBannerUp(const UIElement& element)
{
    // The type test must come first, since the cast below relies on it.
    if (element.GetType() != UIElementType::Message || element.IsMarkedForRemoval()) {
        return false;
    }
    const auto& message = static_cast<const UIMessage&>(element);
    return message.IsBanner() && !message.IsPersistent();
}

// The part of the UI picture that shows one style, in fractions of the picture's width and height.
struct StyleRect {
    int32_t code = 0;
    float leftU = 0.0f;
    float topV = 0.0f;
    float rightU = 0.0f;
    float bottomV = 0.0f;
};

// GetStyleUV takes the first row whose code matches. The hovered small, medium and large pictures
// lie 0.078 below their normal ones; the hovered round one lies 0.098 to the right.
constexpr std::array kStyleRects{
    StyleRect{kStyleSmall, 0.0f, 0.0f, 0.073f, 0.078f},
    StyleRect{kStyleMedium, 0.073f, 0.0f, 0.268f, 0.078f},
    StyleRect{kStyleLarge, 0.268f, 0.0f, 0.56f, 0.078f},
    StyleRect{kStyleRound, 0.073f, 0.195f, 0.171f, 0.325f},
    StyleRect{kStyleSmallHovered, 0.0f, 0.078f, 0.073f, 0.156f},
    StyleRect{kStyleMediumHovered, 0.073f, 0.078f, 0.268f, 0.156f},
    StyleRect{kStyleLargeHovered, 0.268f, 0.078f, 0.56f, 0.156f},
    StyleRect{kStyleRoundHovered, 0.171f, 0.195f, 0.268f, 0.325f},
    StyleRect{kStyleWindowSmall, 0.75f, 0.391f, 1.0f, 0.651f},
    StyleRect{kStyleWindowMedium, 0.561f, 0.0f, 0.976f, 0.391f},
    StyleRect{kStyleWindowLarge, 0.0f, 0.391f, 0.75f, 1.0f},
    StyleRect{kStyleLargeSpare, 0.268f, 0.0f, 0.56f, 0.078f},
};

}  // namespace

uint64_t UICanvas::lastSerial = 0;

UICanvas::UICanvas(const char* groupName, const char* canvasName, const char* uiPicture,
                   const char* fontPicture, int baseDepth, int fontSheetWidth,
                   int fontSheetHeight)
{
    CopyString(group, groupName);
    const char* name = canvasName ? canvasName : "";
    // A name too long for the buffer is cut, but every later lookup uses the same cut text, so the
    // layer is still found under it. A null name leaves just the prefix.
    std::snprintf(spriteLayerName, sizeof(spriteLayerName), "CanvasLayer_%s", name);
    std::snprintf(fontLayerName, sizeof(fontLayerName), "CanvasFontLayer_%s", name);
    Renderer* renderer = GetRenderer();
    if (!renderer) {
        return;
    }
    // A key that exists already is kept: the add fails, the depth is set all the same.
    renderer->AddLayer(group, spriteLayerName, uiPicture);
    renderer->SetLayerDepth(group, spriteLayerName, baseDepth);
    renderer->AddFontLayer(group, fontLayerName, fontPicture, fontSheetWidth, fontSheetHeight);
    // The message layer goes between the other two: a baseDepth of 10 gives sprites 10, messages
    // 11 and texts 12.
    renderer->SetLayerDepth(group, fontLayerName, baseDepth + 2);
    renderer->AddLayer(group, kMessageLayerName, kMessageLayerPicture);
    renderer->SetLayerDepth(group, kMessageLayerName, baseDepth + 1);
}

UICanvas::~UICanvas()
{
    // The elements take their sprites and texts off the layers, so they go first.
    for (int32_t i = 0; i < elementCount; ++i) {
        elements[static_cast<size_t>(i)].reset();
    }
    elementCount = 0;
    if (Renderer* renderer = GetRenderer()) {
        renderer->RemoveLayer(group, spriteLayerName);
        renderer->RemoveLayer(group, fontLayerName);
        renderer->RemoveLayer(group, kMessageLayerName);
    }
}

Renderer* UICanvas::GetRenderer()
{
    return GetEngineServices().renderer;
}

Layer* UICanvas::GetSpriteLayer() const
{
    // Looked up by name on each call, so the canvas holds no layer pointer that could outlive its
    // layer. Without a renderer the result is null, which callers have to check.
    Renderer* renderer = GetRenderer();
    return renderer ? renderer->FindLayer(group, spriteLayerName) : nullptr;
}

FontLayer* UICanvas::GetFontLayer() const
{
    Renderer* renderer = GetRenderer();
    return renderer ? renderer->FindFontLayer(group, fontLayerName) : nullptr;
}

Layer* UICanvas::GetMessageLayer() const
{
    Renderer* renderer = GetRenderer();
    return renderer ? renderer->FindLayer(group, kMessageLayerName) : nullptr;
}

int UICanvas::Append(std::unique_ptr<UIElement> element)
{
    // Callers must have checked IsFull, because the write at elementCount below has no bound check
    // of its own. Ids count upwards and are not handed out again on removal, so an old id does not
    // come to name a newer element. The element's constructor has already run and cannot have used
    // this id.
    const int32_t id = nextId++;
    element->elementId = id;
    element->removeFlag = false;
    elements[static_cast<size_t>(elementCount++)] = std::move(element);
    return id;
}

int UICanvas::AddButton(int x, int y, int w, int h, const char* label, const char* style,
                        UIButtonCallback action, int userValue)
{
    // The -1 means nothing was added. FindElement matches no element to it, so a caller may store
    // it and pass it to RemoveElement or HasElement without a test.
    if (IsFull()) {
        return -1;
    }
    return Append(std::make_unique<UIButton>(this, x, y, w, h, label, style, action, userValue));
}

int UICanvas::AddWindow(int x, int y, int w, int h, int spare, const char* style)
{
    if (IsFull()) {
        return -1;
    }
    return Append(std::make_unique<UIWindow>(this, x, y, w, h, spare, style));
}

int UICanvas::AddText(int x, int y, int wrapWidth, int height, const char* text)
{
    if (IsFull() || !text || text[0] == '\0') {
        return -1;
    }
    return Append(std::make_unique<UIText>(this, x, y, wrapWidth, height, text));
}

int UICanvas::AddMessage(const char* text)
{
    if (IsFull() || !text || text[0] == '\0') {
        return -1;
    }
    return Append(std::make_unique<UIMessage>(this, text));
}

int UICanvas::AddTimedMessage(const char* text, float duration)
{
    if (IsFull() || !text || text[0] == '\0') {
        return -1;
    }
    return Append(std::make_unique<UIMessage>(this, text, duration));
}

int UICanvas::ReplaceTimedBanner(const char* text, float duration)
{
    if (!text || text[0] == '\0') {
        return -1;
    }
    // The new banner is added after this loop, so it is not marked along with the old ones.
    // Persistent banners and messages that are not banners are left alone.
    for (int32_t i = 0; i < elementCount; ++i) {
        UIElement& element = *elements[static_cast<size_t>(i)];
        if (IsTimedBannerUp(element)) {
            element.removeFlag = true;
        }
    }
    return AddTimedMessage(text, duration);
}

int UICanvas::AddMessageAt(const char* text, float x, float y)
{
    if (IsFull() || !text || text[0] == '\0') {
        return -1;
    }
    return Append(std::make_unique<UIMessage>(this, text, x, y));
}

UIElement* UICanvas::GetElementAt(int32_t index) const
{
    if (index < 0 || index >= elementCount) {
        return nullptr;
    }
    return elements[static_cast<size_t>(index)].get();
}

UIElement* UICanvas::FindElement(int id) const
{
    // Ids start at 1: -1 and 0 match nothing.
    if (id <= 0) {
        return nullptr;
    }
    // Marked elements are still in the array, so they are found until the next Update deletes
    // them.
    for (int32_t i = 0; i < elementCount; ++i) {
        if (elements[static_cast<size_t>(i)]->elementId == id) {
            return elements[static_cast<size_t>(i)].get();
        }
    }
    return nullptr;
}

void UICanvas::RemoveElement(int id)
{
    if (UIElement* element = FindElement(id)) {
        element->removeFlag = true;
    }
}

void UICanvas::RemoveAll()
{
    for (int32_t i = 0; i < elementCount; ++i) {
        elements[static_cast<size_t>(i)]->removeFlag = true;
    }
}

void UICanvas::RemoveAllAndClearText()
{
    // The elements wait for the next Update, but their texts disappear at once.
    RemoveAll();
    if (FontLayer* font = GetFontLayer()) {
        font->RemoveAllTexts();
    }
}

void UICanvas::RemoveMessages()
{
    for (int32_t i = 0; i < elementCount; ++i) {
        UIElement& element = *elements[static_cast<size_t>(i)];
        if (element.elementType == UIElementType::Message) {
            element.removeFlag = true;
        }
    }
}

bool UICanvas::HasElement(int id) const
{
    return FindElement(id) != nullptr;
}

bool UICanvas::IsShowingBanner(int exceptId) const
{
    for (int32_t i = 0; i < elementCount; ++i) {
        const UIElement& element = *elements[static_cast<size_t>(i)];
        // An exceptId of -1 leaves nobody out, as no element has that id. Held banners are not
        // counted either, so HoldStandingBanners changes the answer given here.
        if (element.elementType != UIElementType::Message || element.removeFlag ||
            element.elementId == exceptId) {
            continue;
        }
        const auto& message = static_cast<const UIMessage&>(element);
        if (message.IsBanner() && !message.IsHeld()) {
            return true;
        }
    }
    return false;
}

bool UICanvas::IsShowingTimedBanner() const
{
    for (int32_t i = 0; i < elementCount; ++i) {
        if (IsTimedBannerUp(*elements[static_cast<size_t>(i)])) {
            return true;
        }
    }
    return false;
}

void UICanvas::HoldStandingBanners(bool hold)
{
    for (int32_t i = 0; i < elementCount; ++i) {
        UIElement& element = *elements[static_cast<size_t>(i)];
        // Only persistent messages can be held; timed ones keep running. The type test guards both
        // casts.
        if (element.elementType == UIElementType::Message && !element.removeFlag &&
            static_cast<UIMessage&>(element).IsPersistent()) {
            static_cast<UIMessage&>(element).SetHeld(hold);
        }
    }
}

int UICanvas::SetTextAlpha(int id, float alpha)
{
    UIElement* element = FindElement(id);
    // Ids are shared by all kinds of element, so the type must be checked before the cast. The
    // result is 1 only when an alpha was set.
    if (!element || element->elementType != UIElementType::Text) {
        return 0;
    }
    static_cast<UIText*>(element)->SetAlpha(alpha);
    return 1;
}

void UICanvas::SetVisible(bool visible)
{
    // The cast gives the list a single element type, without which it would not compile. A layer
    // that is not there is skipped.
    for (Layer* layer : {GetSpriteLayer(), static_cast<Layer*>(GetFontLayer()), GetMessageLayer()}) {
        if (layer) {
            layer->SetVisible(visible);
        }
    }
}

void UICanvas::GetStyleUV(int code, float* leftU, float* topV, float* rightU, float* bottomV)
{
    // An unknown code leaves the four outputs as they were, so callers set them to zero first to
    // get an empty rectangle.
    for (const StyleRect& rect : kStyleRects) {
        if (rect.code == code) {
            *leftU = rect.leftU;
            *topV = rect.topV;
            *rightU = rect.rightU;
            *bottomV = rect.bottomV;
            return;
        }
    }
}

void UICanvas::Update(float dt)
{
    // Deleting closes the array up, so the scan starts again after each deletion.
    bool purged = true;
    while (purged) {
        purged = false;
        for (int32_t i = 0; i < elementCount; ++i) {
            if (!elements[static_cast<size_t>(i)]->removeFlag) {
                continue;
            }
            elements[static_cast<size_t>(i)].reset();
            // With A, B, C and B marked, C moves to index 1 and the count falls to 2. Moving the
            // pointers empties the last slot, so nothing is owned twice, and the order that input
            // relies on is kept.
            for (int32_t k = i; k + 1 < elementCount; ++k) {
                elements[static_cast<size_t>(k)] = std::move(elements[static_cast<size_t>(k) + 1]);
            }
            --elementCount;
            purged = true;
            break;
        }
    }
    // The count is read afresh: an update may change what the canvas holds.
    for (int32_t i = 0; i < elementCount; ++i) {
        // An element added by one of these calls is updated in this same pass; one marked by them
        // stays in the array until the next Update.
        elements[static_cast<size_t>(i)]->Update(dt);
    }
}

// Event is a callable that hands one input to one element. A result of 1 means the element took it
// and those beneath are not asked; any other result passes it on, which is how a move reaches
// several buttons.
template <typename Event>
int UICanvas::Offer(Event event)
{
    // The element added last lies on top, so it is asked first.
    for (int32_t i = elementCount - 1; i >= 0; --i) {
        if (event(*elements[static_cast<size_t>(i)]) == 1) {
            return 1;
        }
    }
    return 0;
}

int UICanvas::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    // Capturing by reference is enough, because Offer calls the lambda before it returns and does
    // not keep it.
    return Offer([&](UIElement& e) { return e.OnMouseMove(mouse, dx, dy); });
}

int UICanvas::OnLeftButton(Mouse* mouse, int pressed)
{
    return Offer([&](UIElement& e) { return e.OnLeftButton(mouse, pressed); });
}

int UICanvas::OnRightButton(Mouse* mouse, int pressed)
{
    return Offer([&](UIElement& e) { return e.OnRightButton(mouse, pressed); });
}

int UICanvas::OnMiddleButton(Mouse* mouse, int pressed)
{
    return Offer([&](UIElement& e) { return e.OnMiddleButton(mouse, pressed); });
}

int UICanvas::OnKey(int scanCode, int pressed)
{
    return Offer([&](UIElement& e) { return e.OnKey(scanCode, pressed); });
}
