// Where the tips show; apart from the rest of the level manager so that the sample builder,
// which lays its pictures out around them, links it without the levels.
#include "scenes/manager/level_manager.h"
#include "scenes/manager/tutorial_tips.h"

static_assert(kTutorialTips.size() == LevelManager::kTipCount);

bool LevelManager::GetTipRect(int tip, float* x0, float* y0, float* x1, float* y1)
{
    if (tip < 1 || tip > kTipCount) {
        return false;
    }
    const TutorialTip& t = kTutorialTips[static_cast<size_t>(tip - 1)];
    *x0 = t.x0;
    *y0 = t.y0;
    *x1 = t.x1;
    *y1 = t.y1;
    return true;
}
