// Plays one narrated slideshow at a time for the Game: it owns the playing sequence and
// passes the frame, the input and the window's focus changes on to it.
#pragma once

class CinematicSequence;
class Mouse;

class CinematicPlayer {
public:
    CinematicPlayer() = default;
    ~CinematicPlayer();
    CinematicPlayer(const CinematicPlayer&) = delete;
    CinematicPlayer& operator=(const CinematicPlayer&) = delete;

    // Always true; a slideshow still playing is stopped first.
    bool Play(const char* scriptPath);
    // -1 without a sequence.
    int Update(float dt);
    bool IsActive() const { return sequence != nullptr; }
    bool IsFinished() const;
    void Stop();
    void Pause();
    void Resume();
    void OnKey(int scanCode, int pressed);
    void OnLeftButton(Mouse* mouse, int pressed);
    void OnMouseMove(Mouse* mouse, int dx, int dy);

    CinematicSequence* GetSequence() const { return sequence; }

private:
    CinematicSequence* sequence = nullptr;
};
