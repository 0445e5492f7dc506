// The base of every UI element a canvas holds: its id, its type, the remove flag the canvas
// purges at its next update, and the seven virtual operations the canvas calls.
#pragma once

#include <cstdint>

class Mouse;
class UICanvas;

enum class UIElementType : int32_t {
    Button = 31,
    Window = 32,
    Text = 33,
    Message = 34,
};

class UIElement {
public:
    virtual ~UIElement() = default;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // The result is not read by the canvas.
    virtual int Update(float dt) = 0;
    // Each returns 1 when the element consumed the event.
    virtual int OnMouseMove(Mouse* mouse, int dx, int dy);
    virtual int OnLeftButton(Mouse* mouse, int pressed);
    virtual int OnRightButton(Mouse* mouse, int pressed);
    virtual int OnMiddleButton(Mouse* mouse, int pressed);
    virtual int OnKey(int scanCode, int pressed);

    int32_t GetId() const { return elementId; }
    UIElementType GetType() const { return elementType; }
    bool IsMarkedForRemoval() const { return removeFlag; }
    void MarkForRemoval() { removeFlag = true; }
    UICanvas* GetCanvas() const { return canvas; }

protected:
    UIElement(UICanvas* owner, UIElementType type) : elementType(type), canvas(owner) {}

private:
    friend class UICanvas;

    int32_t elementId = 0;
    UIElementType elementType = UIElementType::Button;
    bool removeFlag = false;
    UICanvas* canvas = nullptr;
};
