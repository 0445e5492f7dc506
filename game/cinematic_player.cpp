/*
 * Holds the one playing sequence by raw pointer and forwards calls to it. Play makes it, Stop
 * releases and deletes it, and without one the calls do nothing or answer -1 or false.
 */
#include "game/cinematic_player.h"

#include "game/cinematic_sequence.h"

CinematicPlayer::~CinematicPlayer()
{
    Stop();
}

bool CinematicPlayer::Play(const char* scriptPath)
{
    // Two sequences would share one layer group.
    Stop();
    // GetSequence answers null until the constructor has returned, since Stop cleared the pointer.
    sequence = new CinematicSequence(scriptPath);
    return true;
}

int CinematicPlayer::Update(float dt)
{
    return sequence ? sequence->Update(dt) : -1;
}

bool CinematicPlayer::IsFinished() const
{
    return sequence && sequence->IsFinished();
}

void CinematicPlayer::Stop()
{
    if (sequence) {
        // The destructor releases too; the sequence's own flag makes that second call do nothing.
        sequence->Release();
        delete sequence;
        sequence = nullptr;
    }
}

void CinematicPlayer::Pause()
{
    if (sequence) {
        sequence->StopNarration();
    }
}

void CinematicPlayer::Resume()
{
    if (sequence) {
        sequence->ResumeNarration();
    }
}

void CinematicPlayer::OnKey(int scanCode, int pressed)
{
    if (sequence) {
        sequence->OnKey(scanCode, pressed);
    }
}

void CinematicPlayer::OnLeftButton(Mouse* mouse, int pressed)
{
    if (sequence) {
        sequence->OnLeftButton(mouse, pressed);
    }
}

void CinematicPlayer::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (sequence) {
        sequence->OnMouseMove(mouse, dx, dy);
    }
}
