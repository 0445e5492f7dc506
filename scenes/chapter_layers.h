// The layers the chapter draws in over every level's own group (a level's group is its name):
// the travel arrows, the loading screen, the click, found and well-done animations, the
// hidden-object scene's band, the tips and the intro movie. The level manager makes them; the
// levels find them with FindGroupLayer(ChapterLayers::kGroup, name).
#pragma once

struct ChapterLayers {
    static constexpr const char* kGroup = "LEVELMANAGER";
    static constexpr const char* kArrowLeftLayer = "ArrowLeftLayer";
    static constexpr const char* kArrowForwardLayer = "ArrowForwardLayer";
    static constexpr const char* kLoadingScreenLayer = "LoadingScreenLayer";
    static constexpr const char* kProgressBarLayer = "ProgressBarLayer";
    static constexpr const char* kHolParticlesLayer = "HOLParticlesLayer";
    static constexpr const char* kIndicatorParticlesLayer = "IndicatorParticlesLayer";
    static constexpr const char* kTransitionLayer = "TransitionSpriteLayer";
    static constexpr const char* kWrongClickLayer = "WrongClickAnimationLayer";
    static constexpr const char* kObjectFoundLayer = "ObjectFoundAnimationLayer";
    static constexpr const char* kWelldoneLayer1 = "WelldoneAnimationLayer1";
    static constexpr const char* kWelldoneLayer2 = "WelldoneAnimationLayer2";
    static constexpr const char* kHolUiLayer = "HOLUI";
    static constexpr const char* kTutorialLayer = "TutorialLayer";
    static constexpr const char* kIntroMovieLayer = "CinematicVideoLayer";
    static constexpr const char* kSkipCanvas = "SkipCanvas";

    // The hidden-object scene's band along the bottom of the screen, shown or cleared; nothing
    // before the level manager has made its layer.
    static void ShowHolUI(bool show);
};
