/*
 * Default input handlers that consume nothing, so an element overrides just the events it wants.
 */
#include "engine/ui/ui_element.h"

int UIElement::OnMouseMove(Mouse*, int, int)
{
    return 0;
}

int UIElement::OnLeftButton(Mouse*, int)
{
    return 0;
}

int UIElement::OnRightButton(Mouse*, int)
{
    return 0;
}

int UIElement::OnMiddleButton(Mouse*, int)
{
    return 0;
}

int UIElement::OnKey(int, int)
{
    return 0;
}
