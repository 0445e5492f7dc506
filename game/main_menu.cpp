/*
 * Builds the menu picture from layers of one renderer group, puts a canvas with it and moves the
 * animated layers a little at each update. The pages share that canvas and one large font: showing
 * a page sets the open flags, empties both and draws anew, so no page may count on what the one
 * before it left. Button presses arrive in static functions, most of which ask the Game for the
 * current menu and call its methods. Volume and display changes go to the engine first and are
 * then copied into the current profile. Starting a chapter only sets a flag, which Update turns
 * into a request to the Game.
 */
#include "game/main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/ui/ui_canvas.h"
#include "engine/video_layer.h"
#include "game/game.h"
#include "game/main_menu_sheets.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "game/win_main.h"

namespace {


constexpr const char* kBigFont = "MainMenuBigFont";
constexpr const char* kBigFontPicture = "./data/gfx/MainMenu/BigFont.png";
// The player dialogs remove this layer by the same name written out as a literal, so a new name
// must be changed there too.
constexpr const char* kButtonsLayer = "MainMenuButtons";
constexpr const char* kCoverLayer = "MainMenuTransitionCover";
constexpr const char* kCreditsLayer = "CreditsLayer";
constexpr const char* kWaterLayer = "TheoraVideoLayer";

// The cover and the master volume rise together over 100 ticks.
constexpr float kCoverStep = 0.01f;
// In radians per tick: a full swing of the boat takes 2 pi / 0.02, about 314 ticks.
constexpr float kBoatSpeed = 0.02f;
constexpr float kBoatSwing = 25.0f;
// In pixels per tick: the fog's whole period of 2048 pixels passes in about 1365 ticks.
constexpr float kFogSpeed = 1.5f;
// The fog picture holds two screens side by side: its period is 2048 pixels.
constexpr float kFogWrap = 1024.0f;

// Asked of the Game at each use and not kept. The callers check for null, but the Game itself must
// exist before a menu is built.
Renderer* GetRenderer()
{
    return Game::GetInstance()->GetRenderer();
}

SoundManager* GetSounds()
{
    return Game::GetInstance()->GetSoundManager();
}

// Looked up at every press, because a change of display mode replaces the menu object. Null means
// there is no menu, and the press then does nothing.
MainMenu* Menu()
{
    return Game::GetInstance()->GetMainMenu();
}

// One screen of fog, from x left across the whole screen.
int32_t AddFogScreen(Layer* layer, float left, const TextureRect& part)
{
    return layer->AddSprite(left, 0.0f, left + 1024.0f, 768.0f, part.left, part.top, part.right,
                            part.bottom, 0.0f);
}

// Uses the same size as AddFogScreen and takes the same texture part for a sprite at each call, so
// only the place on the screen changes.
void SetFogScreen(Layer* layer, int32_t sprite, float left, const TextureRect& part)
{
    layer->SetSprite(sprite, left, 0.0f, left + 1024.0f, 768.0f, part.left, part.top, part.right,
                     part.bottom, 0.0f);
}

// The six volume buttons' one action, on the menu the Game shows.
void ChangeMenuVolume(int32_t group, int32_t step)
{
    if (MainMenu* menu = Menu()) {
        menu->ChangeVolume(group, step);
    }
}

}  // namespace

MainMenu::MainMenu()
{
    // Without a sound manager the three ids keep their initial 0. OnTypedKey plays them in turn,
    // one for each character typed.
    if (SoundManager* sounds = GetSounds()) {
        static const char* const kTyping[] = {"./data/sfx/Common/TypingSound1.ogg",
                                              "./data/sfx/Common/TypingSound2.ogg",
                                              "./data/sfx/Common/TypingSound3.ogg"};
        for (size_t i = 0; i < typingSounds.size(); ++i) {
            typingSounds[i] = sounds->LoadSound(kTyping[i], SoundGroup::Effects);
        }
    }

    AddFullScreenSprite(AddMenuLayer(kButtonsLayer, "./data/gfx/MainMenu/Buttons.png", 105));
    AddFullScreenSprite(AddMenuLayer("MainMenuTitle", "./data/gfx/MainMenu/Title.png", 105));
    // The greatest depth in the menu, so the cover lies over everything until UpdateCover has
    // faded it out and removed it.
    if (Layer* cover = AddMenuLayer(kCoverLayer, "./data/gfx/Common/LogoBackground.jpg", 1000)) {
        coverSprite = AddFullScreenSprite(cover);
    }
    // One below the buttons and the title at 105, and above the fog at 102 and the water at 101.
    boatLayer = AddMenuLayer("MainMenuBoat", "./data/gfx/MainMenu/Boat.png", 104);
    if (boatLayer) {
        boatSprite = boatLayer->AddSprite(0.0f, 0.0f, 1024.0f, 768.0f, kBoatPart.left,
                                          kBoatPart.top, kBoatPart.right, kBoatPart.bottom, 0.0f);
    }
    boatPhase = 0.0f;

    if (Renderer* renderer = GetRenderer()) {
        renderer->AddVideoLayer(groupName, kWaterLayer, "./data/gfx/Videos/MenuWater.avi", true, 1.0f,
                                0.0f, 0.0f);
        renderer->SetLayerDepth(groupName, kWaterLayer, 101);
        // Kept so that Update can advance the film without a search; it stays null when the layer
        // was not made.
        waterVideo = renderer->FindVideoLayer(groupName, kWaterLayer);
    }

    AddFullScreenSprite(AddMenuLayer("MainMenuFogGreen", "./data/gfx/MainMenu/FogGreen.png", 100));
    fogLayer = AddMenuLayer("MainMenuBGAnim", "./data/gfx/MainMenu/FogAnim.png", 102);
    if (fogLayer) {
        // The two halves of the picture start side by side, the first on the screen and the second
        // just beyond its right edge.
        fogSprites[0] = AddFogScreen(fogLayer, 0.0f, kFogFirstScreen);
        fogSprites[1] = AddFogScreen(fogLayer, 1024.0f, kFogSecondScreen);
    }
    fogOffset = 0.0f;

    if (Renderer* renderer = GetRenderer()) {
        renderer->AddFontLayer(groupName, kBigFont, kBigFontPicture, 600, 300);
        // Above the pictures of the player dialogs, which lie at 400 to 431, so the names and
        // headings drawn with this font stay readable on them.
        renderer->SetLayerDepth(groupName, kBigFont, 500);
        // It draws the players' names: without it the player list and the greeting are blank.
        const FontLayer* font = renderer->FindFontLayer(groupName, kBigFont);
        if (font && !font->IsReady()) {
            Game::GetInstance()->PostNoticeOnce(
                "The names of the players cannot be shown (BigFont.png cannot be read)");
        }
    }
    // Left without a sprite, so nothing of it shows until ShowCredits adds one.
    AddMenuLayer(kCreditsLayer, "./data/gfx/Common/Credits.png", 290);

    canvas = new UICanvas(groupName, "MainMenuCanvas", "./data/gfx/MainMenu/UI.png",
                          "./data/gfx/MainMenu/Font.png", 300, 300, 150);
    // The display is gone or hidden under the menu: a banner here lies on a background of the
    // menu's own, as a view's does on the display's.
    canvas->SetOwnMessageBackgrounds(true);
    // Has to come last: it needs the canvas and the big font made above. With no current player it
    // goes straight on to the new-player dialog.
    ShowMainPage();
}

MainMenu::~MainMenu()
{
    for (const char* name : {"MainMenuFogGreen", "MainMenuBGAnim", kBigFont, kCreditsLayer,
                             kButtonsLayer, "MainMenuBoat", "MainMenuTitle", kCoverLayer}) {
        RemoveMenuLayer(name);
    }
    boatLayer = nullptr;
    fogLayer = nullptr;
    if (Renderer* renderer = GetRenderer()) {
        // The film is stopped before its layer is removed, and the kept pointer is cleared
        // afterwards because it refers to that layer.
        if (VideoLayer* water = renderer->FindVideoLayer(groupName, kWaterLayer)) {
            water->Stop();
            renderer->RemoveLayer(groupName, kWaterLayer);
        }
    }
    waterVideo = nullptr;
    for (int32_t& sound : typingSounds) {
        ReleaseSound(GetSounds(), &sound);
    }
    // The menu owns the canvas: it is created in the constructor and deleted only here.
    if (canvas) {
        canvas->RemoveAllAndClearText();
        delete canvas;
        canvas = nullptr;
    }
}

// The layer is looked up after adding because a second layer of the same name is refused. The
// caller then gets the one already there, with the sprites it holds.
Layer* MainMenu::AddMenuLayer(const char* name, const char* picture, int32_t depth)
{
    Renderer* renderer = GetRenderer();
    if (!renderer) {
        return nullptr;
    }
    renderer->AddLayer(groupName, name, picture);
    renderer->SetLayerDepth(groupName, name, depth);
    return renderer->FindLayer(groupName, name);
}

void MainMenu::RemoveMenuLayer(const char* name)
{
    if (Renderer* renderer = GetRenderer()) {
        renderer->RemoveLayer(groupName, name);
    }
}

// Every text on this font goes at once: the player's name, the volume rows and the dialogs'
// headings and lists. Whoever calls it must draw again what should stay.
void MainMenu::ClearBigFont()
{
    Renderer* renderer = GetRenderer();
    if (FontLayer* font = renderer ? renderer->FindFontLayer(groupName, kBigFont) : nullptr) {
        font->RemoveAllTexts();
    }
}

// The text's id is not kept, so what is drawn here can be taken away only by ClearBigFont.
void MainMenu::DrawBigText(float x, float y, const char* text)
{
    Renderer* renderer = GetRenderer();
    if (FontLayer* font = renderer ? renderer->FindFontLayer(groupName, kBigFont) : nullptr) {
        font->AddText(x, y, text);
    }
}

int MainMenu::Update(float dt)
{
    if (canvas) {
        canvas->Update(dt);
    }
    // Nothing in the menu resets the flag, so the request is repeated at every update while this
    // menu exists.
    if (startRequested == 1) {
        Game::GetInstance()->RequestTransition();
    }
    UpdateCover(dt);
    UpdateBoat(dt);
    UpdateFog(dt);
    if (waterVideo) {
        waterVideo->Update(dt);
    }
    return 0;
}

// Fades the cover out and the sound in by the same step. With dt 2 the step is 0.02: the alpha
// goes from 1 to 0.98 and the master volume from 0 to 0.02. While the alpha is above 0 the Game
// also holds its banners back.
void MainMenu::UpdateCover(float dt)
{
    // Once the fade is over the master volume is left alone here.
    if (coverAlpha <= 0.0f) {
        return;
    }
    // The volume follows the cover even when its picture is missing: the Game starts the
    // menu music at master volume 0.
    const float step = kCoverStep * dt;
    SoundManager* sounds = GetSounds();
    if (sounds) {
        sounds->SetMasterVolume(sounds->GetMasterVolume() + step);
    }
    coverAlpha -= step;
    // The last step usually overshoots: 0.005 less 0.01 gives -0.005. The alpha is then set to 0
    // and the volume to exactly 1, so neither keeps a rounding error from the many small steps.
    if (coverAlpha < 0.0f) {
        if (sounds) {
            sounds->SetMasterVolume(1.0f);
        }
        coverAlpha = 0.0f;
        RemoveMenuLayer(kCoverLayer);
    } else if (Layer* cover = FindGroupLayer(groupName, kCoverLayer)) {
        cover->SetSpriteAlpha(coverSprite, coverAlpha);
    }
}

void MainMenu::UpdateBoat(float dt)
{
    // The phase moves on even when the boat has no picture.
    boatPhase += kBoatSpeed * dt;
    if (!boatLayer) {
        return;
    }
    const float s = std::sin(boatPhase);
    // The shift is 25 + 25 * sin, which runs from 0 to 50: 25 at phase 0, 50 at pi / 2 and 0 at 3
    // pi / 2. The boat therefore never rises above its original place, and the equal shift of top
    // and bottom keeps its height.
    boatLayer->MoveSprite(boatSprite, 0.0f, kBoatSwing + kBoatSwing * s, 1024.0f,
                          768.0f + kBoatSwing + kBoatSwing * s, 0.0f);
}

void MainMenu::UpdateFog(float dt)
{
    fogOffset -= kFogSpeed * dt;
    const float o = fogOffset;
    if (fogLayer) {
        SetFogScreen(fogLayer, fogSprites[0], o, kFogFirstScreen);
        // The second half goes to whichever side the first leaves open. At offset -300 the first
        // covers -300 to 724 and the second follows from 724; at 300 the second covers -724 to 300
        // and the first follows from there.
        SetFogScreen(fogLayer, fogSprites[1], o > 0.0f ? o - 1024.0f : o + 1024.0f,
                     kFogSecondScreen);
    }
    // At -1024 and at 1024 alike the second half stands at 0 and the first is off the screen, so
    // the jump between them does not show.
    if (fogOffset < -kFogWrap) {
        fogOffset = kFogWrap;
    }
}

void MainMenu::OnMouseMove(Mouse* mouse, int dx, int dy)
{
    if (canvas) {
        canvas->OnMouseMove(mouse, dx, dy);
    }
}

void MainMenu::OnRightButton(Mouse* mouse, int pressed)
{
    if (canvas) {
        canvas->OnRightButton(mouse, pressed);
    }
}

void MainMenu::OnKey(int scanCode, int pressed)
{
    // Enter in the new-player dialog may lead from here to ShowMainPage. That empties the canvas
    // but keeps the object, so the call below still has a valid one.
    OnTypedKey(scanCode, pressed);
    if (canvas) {
        canvas->OnKey(scanCode, pressed);
    }
}

void MainMenu::ShowMainPage()
{
    if (!canvas) {
        return;
    }
    // Cleared before anything else because ShowOptions and the player dialogs return at once when
    // their own flag is set. Without this the call to ShowNewPlayerDialog below could do nothing.
    optionsOpen = 0;
    changePlayerOpen = 0;
    newPlayerOpen = 0;
    canvas->RemoveAll();
    ClearBigFont();
    // Only the sprite is taken away; the layer stays for the next ShowCredits.
    if (Layer* credits = FindGroupLayer(groupName, kCreditsLayer)) {
        credits->RemoveAllSprites();
    }

    canvas->AddButton(100, 78, 244, 60, "Start Game", "LARGE", OnStartGameButton, 0);
    canvas->AddButton(100, 173, 244, 60, "Options", "LARGE", OnOptionsButton, 0);
    canvas->AddButton(100, 268, 244, 60, "Exit", "LARGE", OnExitButton, 0);
    // Refused right after construction, so the layer then holds two identical sprites.
    AddFullScreenSprite(AddMenuLayer(kButtonsLayer, "./data/gfx/MainMenu/Buttons.png", 105));
    canvas->AddButton(100, 363, 244, 60, "Change Player", "LARGE", OnChangePlayerButton, 0);

    ProfileManager* profiles = Game::GetInstance()->GetProfileManager();
    Profile* profile = Game::GetInstance()->GetCurrentProfile();
    // Without a current player the main page is not offered: the dialog empties the canvas again,
    // so the buttons just added are gone. Its "Cancel" does nothing while the list of players is
    // empty.
    if (!profiles || profiles->GetProfileCount() == 0 || !profile) {
        ShowNewPlayerDialog();
        return;
    }
    Renderer* renderer = GetRenderer();
    if (FontLayer* font = renderer ? renderer->FindFontLayer(groupName, kBigFont) : nullptr) {
        // Centres the name on x 225: a name 150 pixels wide starts at 150.
        const int32_t w = font->GetTextWidth(profile->GetName());
        font->AddText(static_cast<float>(225 - w / 2), 580.0f, profile->GetName());
    }
}

void MainMenu::ShowOptions()
{
    // A second call while the page is open would only build it again.
    if (!canvas || optionsOpen == 1) {
        return;
    }
    optionsOpen = 1;
    changePlayerOpen = 0;
    newPlayerOpen = 0;
    canvas->RemoveAll();
    // The picture of the main page's buttons must not show behind this page; ShowMainPage adds it
    // again.
    RemoveMenuLayer(kButtonsLayer);
    ClearBigFont();

    canvas->AddWindow(128, 170, 768, 486, 0, "LARGE");
    // These six buttons carry no text. ChangeVolume draws "-" and "+" on them with the big font at
    // the same heights of 280, 340 and 400, so a row moved here must be moved in its table too.
    canvas->AddButton(620, 280, 60, 60, "", "SMALL", OnMusicDownButton, 0);
    canvas->AddButton(690, 280, 60, 60, "", "SMALL", OnMusicUpButton, 0);
    canvas->AddButton(620, 340, 60, 60, "", "SMALL", OnEffectsDownButton, 0);
    canvas->AddButton(690, 340, 60, 60, "", "SMALL", OnEffectsUpButton, 0);
    canvas->AddButton(620, 400, 60, 60, "", "SMALL", OnVoiceDownButton, 0);
    canvas->AddButton(690, 400, 60, 60, "", "SMALL", OnVoiceUpButton, 0);

    // The two display modes other than the current one.
    Game* game = Game::GetInstance();
    if (!game->IsFullscreen()) {
        canvas->AddButton(362, 460, 300, 60, "Fullscreen ON Widescreen ON", "LARGE",
                          OnWidescreenButton, 0);
        canvas->AddButton(362, 510, 300, 60, "Fullscreen ON Widescreen OFF", "LARGE",
                          OnFullscreenButton, 0);
    } else if (game->IsWidescreen()) {
        canvas->AddButton(362, 460, 300, 60, "Fullscreen ON Widescreen OFF", "LARGE",
                          OnFullscreenButton, 0);
        canvas->AddButton(362, 510, 300, 60, "Windowed Mode", "LARGE", OnWindowedButton, 0);
    } else {
        canvas->AddButton(362, 460, 300, 60, "Fullscreen ON Widescreen ON", "LARGE",
                          OnWidescreenButton, 0);
        canvas->AddButton(362, 510, 300, 60, "Windowed Mode", "LARGE", OnWindowedButton, 0);
    }

    canvas->AddButton(362, 560, 300, 60, "View Credits", "LARGE", OnViewCreditsButton, 0);
    canvas->AddButton(412, 630, 200, 60, "Close", "MEDIUM", OnCloseButton, 0);
    // A step of 0 leaves a volume within 0..100 as it is; the call is made to draw the labels. All
    // three rows are drawn, whichever group is named.
    ChangeVolume(SoundGroup::Music, 0);
}

void MainMenu::ChangeVolume(int32_t group, int32_t step)
{
    SoundManager* sounds = GetSounds();
    if (!sounds) {
        return;
    }
    // Stops at the ends: 98 + 5 gives 100, and 3 - 5 gives 0.
    const int32_t v = std::clamp(sounds->GetGroupVolume(group) + step, 0, 100);
    sounds->SetGroupVolume(group, v);
    // All three volumes are read back from the sound manager, so the profile gets what is really
    // set, not the values asked for.
    if (Profile* profile = Game::GetInstance()->GetCurrentProfile()) {
        profile->SetVolumes(static_cast<uint32_t>(sounds->GetGroupVolume(SoundGroup::Music)),
                            static_cast<uint32_t>(sounds->GetGroupVolume(SoundGroup::Effects)),
                            static_cast<uint32_t>(sounds->GetGroupVolume(SoundGroup::Voice)));
    }

    // The whole font is cleared and the rows drawn anew, so this belongs to the options page: on
    // another page it would wipe that page's text and leave the rows in its place.
    ClearBigFont();
    struct Row {
        int32_t group;
        const char* label;
        float y;
    };
    static const Row kRows[] = {{SoundGroup::Music, "Music Volume", 280.0f},
                                {SoundGroup::Effects, "Effects Volume", 340.0f},
                                {SoundGroup::Voice, "Voice Volume", 400.0f}};
    for (const Row& row : kRows) {
        char value[16] = {};
        std::snprintf(value, sizeof(value), "%d", sounds->GetGroupVolume(row.group));
        DrawBigText(280.0f, row.y + 5.0f, row.label);
        DrawBigText(643.0f, row.y, "-");
        DrawBigText(707.0f, row.y, "+");
        DrawBigText(555.0f, row.y + 5.0f, value);
    }
}

// Uses no member, as the last call deletes the menu whose button led here. Code added after that
// call must not touch the old menu either.
void MainMenu::ChangeDisplayMode(bool fullscreen, bool widescreen)
{
    Game* game = Game::GetInstance();
    game->SetDisplayMode(fullscreen, widescreen);
    Renderer* renderer = game->GetRenderer();
    if (renderer) {
        renderer->SwitchDisplayMode(fullscreen, widescreen);
    }
    // The mouse comes after the renderer, because its offset and scale are read from the renderer
    // and must be those of the new mode.
    if (Mouse* mouse = game->GetMouse()) {
        mouse->SetDisplayMode(fullscreen, widescreen);
        mouse->SetWindowSize(g_clientWidth, g_clientHeight);
        if (renderer) {
            mouse->SetOffset(renderer->GetOffsetX(), renderer->GetOffsetY());
            mouse->SetScale(renderer->GetScale());
        }
    }
    if (Profile* profile = Game::GetInstance()->GetCurrentProfile()) {
        // Taken back from the Game rather than from the parameter, so the profile records the mode
        // the Game reports.
        profile->fullscreen = game->IsFullscreen() ? 1 : 0;
    }
    // Deletes the menu that offered the buttons and builds a new one.
    game->RebuildAfterDisplayChange();
}

void MainMenu::ShowCredits()
{
    if (!canvas) {
        return;
    }
    optionsOpen = 0;
    changePlayerOpen = 0;
    newPlayerOpen = 0;
    canvas->RemoveAll();
    ClearBigFont();
    RemoveMenuLayer(kButtonsLayer);
    // Shares its action with the "Close" of the options, so it leads to the main page and not back
    // to the options.
    canvas->AddButton(420, 693, 158, 60, "Close", "MEDIUM", OnCloseButton, 0);
    // Covers the background and the title, under the canvas.
    AddFullScreenSprite(FindGroupLayer(groupName, kCreditsLayer));
}

// The press only leaves a mark. Update passes it on to the Game, which can also read it through
// IsStartRequested.
void MainMenu::OnStartGameButton()
{
    if (MainMenu* menu = Menu()) {
        menu->startRequested = 1;
    }
}

void MainMenu::OnOptionsButton()
{
    if (MainMenu* menu = Menu()) {
        menu->ShowOptions();
    }
}

void MainMenu::OnExitButton()
{
    // The main loop ends after this turn; the shutdown saves the player's settings.
    Game::GetInstance()->SetRunning(false);
}

void MainMenu::OnChangePlayerButton()
{
    if (MainMenu* menu = Menu()) {
        menu->ShowChangePlayerDialog();
    }
}

void MainMenu::OnCloseButton()
{
    if (MainMenu* menu = Menu()) {
        menu->ShowMainPage();
    }
}

void MainMenu::OnViewCreditsButton()
{
    if (MainMenu* menu = Menu()) {
        menu->ShowCredits();
    }
}

// One press moves a volume by 5, so twenty presses cross the whole range.
void MainMenu::OnMusicDownButton() { ChangeMenuVolume(SoundGroup::Music, -kVolumeStep); }
void MainMenu::OnMusicUpButton() { ChangeMenuVolume(SoundGroup::Music, kVolumeStep); }
void MainMenu::OnEffectsDownButton() { ChangeMenuVolume(SoundGroup::Effects, -kVolumeStep); }
void MainMenu::OnEffectsUpButton() { ChangeMenuVolume(SoundGroup::Effects, kVolumeStep); }
void MainMenu::OnVoiceDownButton() { ChangeMenuVolume(SoundGroup::Voice, -kVolumeStep); }
void MainMenu::OnVoiceUpButton() { ChangeMenuVolume(SoundGroup::Voice, kVolumeStep); }

// The display actions do not look the menu up: ChangeDisplayMode is static and works through the
// Game alone.
void MainMenu::OnWindowedButton()
{
    ChangeDisplayMode(false, false);
}

void MainMenu::OnFullscreenButton()
{
    ChangeDisplayMode(true, false);
}

// Widescreen is asked for only together with fullscreen; no button asks for it in a window.
void MainMenu::OnWidescreenButton()
{
    ChangeDisplayMode(true, true);
}
