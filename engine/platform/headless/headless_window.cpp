/*
 * Stands in for a window by storing what the game asks of it and handing back messages queued by
 * the test.
 */
#include "engine/platform/headless/headless_window.h"

namespace platform {

bool HeadlessWindow::CreateWindow(const char* windowTitle, int32_t px, int32_t py,
                                  int32_t outerWidth, int32_t outerHeight)
{
    if (refuseCreate) {
        return false;
    }
    title = windowTitle ? windowTitle : "";
    created = true;
    Place(px, py, outerWidth, outerHeight);
    return true;
}

void HeadlessWindow::Place(int32_t px, int32_t py, int32_t outerWidth, int32_t outerHeight)
{
    x = px;
    y = py;
    outerW = outerWidth;
    outerH = outerHeight;
}

void HeadlessWindow::GetClientSize(int32_t* width, int32_t* height)
{
    // A popup ignores its placed size. Otherwise the metrics field is read directly, so
    // frameOnceMade does not matter here.
    if (style == WindowStyle::Popup) {
        *width = displayWidth;
        *height = displayHeight;
        return;
    }
    *width = outerW - 2 * metrics.frameWidth;
    *height = outerH - metrics.captionHeight - 2 * metrics.frameHeight;
}

std::vector<Message> HeadlessWindow::PumpMessages()
{
    std::vector<Message> out;
    // Swapping empties the queue, so each message is handed out once.
    out.swap(queued);
    return out;
}

}  // namespace platform
