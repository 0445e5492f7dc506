// The banner that shows the messages waiting in a SaveNotice, one at a time, at the place
// every banner shares: on the canvas the player looks at, while no other banner stands there
// or on the canvas shown beside it (a scene's own). A banner that stays (a view's intro, a
// puzzle's) is held back once a message has waited behind it for a while, and comes back
// when no message is left.
#pragma once

#include <cstdint>
#include <string>

class SaveNotice;
class UICanvas;

class NoticeBanner {
public:
    // How long a message waits behind banners that stay before they make way for it: about
    // three seconds at sixty frames, long enough to read a view's intro first.
    static constexpr float kStandingWait = 180.0f;

    // Once a frame, dt its time step. place: the canvas the messages go on (null while none is
    // shown: a movie, the loading screen). reasonsHold: a dialog's reasons still hold (its
    // dialog is open); a reason that could not be shown whole is dropped otherwise.
    void Update(UICanvas* place, SaveNotice& notice, bool reasonsHold, float dt);
    // After the frame's updates, before it is drawn: a banner they put up (a view's intro as
    // the view is entered) takes the place of the message at once, which comes back at the
    // next Update as when it is taken off there. beside: another canvas shown with the place
    // whose banners share it (the match scene's), or null; only timed banners stand there, so
    // the message is put up again at each Update and made way for here until they have gone.
    void MakeWay(UICanvas* place, UICanvas* beside);
    // The message put up last still stands (or waits to be put up again) with this text.
    bool IsShowing(const std::string& text) const { return shown.canvas != 0 && shown.text == text; }

private:
    // The banner last put up, found again by its canvas's serial and its id while that canvas
    // is the place.
    struct Shown {
        uint64_t canvas = 0;
        int id = 0;
        std::string text;
        bool reason = false;
        // Its level when last seen: from 1 down it fades out.
        float level = 0.0f;
    };

    // The banner put up goes on while it stands alone; one taken away unread (its canvas gone
    // or no longer the place, its page rebuilt, another banner come over it) goes on for the
    // time it had left, or waits its turn.
    void KeepShowing(UICanvas* place, SaveNotice& notice, bool reasonsHold);
    void PutUp(UICanvas* place, const std::string& text, bool reason, float level);

    Shown shown;
    // How long the first message waiting has waited behind other banners.
    float waited = 0.0f;
};
