// The main menu's player dialogs: choosing, deleting and creating players.
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_services.h"
#include "engine/font_layer.h"
#include "engine/keyboard.h"
#include "engine/layer.h"
#include "engine/mouse.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "engine/strings.h"
#include "engine/ui/ui_canvas.h"
#include "game/game.h"
#include "game/main_menu.h"
#include "game/profile.h"
#include "game/profile_manager.h"

namespace {

constexpr const char* kHighlightLayer = "ProfileNameHighlight";
constexpr const char* kBaseLayer = "ProfileBase";
constexpr const char* kDialogLayer = "ProfileDialog";
constexpr const char* kNameFont = "ProfileNameFont";

// The player rows: 46 pixels apart, clickable from x 290 to 745 below y 300.
constexpr int32_t kRowPitch = 46;
constexpr int kRowLeft = 290;
constexpr int kRowRight = 745;
constexpr int kRowTop = 300;

constexpr int kScanBackspace = 14;
constexpr int kScanEnter = 28;
constexpr unsigned kScanLeftShift = 42;
constexpr unsigned kScanRightShift = 54;


ProfileManager* Profiles()
{
    return Game::GetInstance()->GetProfileManager();
}

int ProfileCount()
{
    ProfileManager* profiles = Profiles();
    return profiles ? profiles->GetProfileCount() : 0;
}

// The name of a listed player, empty past the list.
std::string ListedName(int32_t row)
{
    ProfileManager* profiles = Profiles();
    std::vector<std::string> names;
    const int count = profiles ? profiles->CopyNames(&names) : 0;
    return row >= 0 && row < count ? names[static_cast<size_t>(row)] : std::string();
}

Renderer* GetRenderer()
{
    return Game::GetInstance()->GetRenderer();
}

MainMenu* Menu()
{
    return Game::GetInstance()->GetMainMenu();
}

// What the new-player dialog tells a player whose name was refused, null when it was not.
const char* RefusalText(ProfileManager::NameRefusal refusal)
{
    switch (refusal) {
    case ProfileManager::NameRefusal::OtherPlayersFile:
        return "That name cannot be used: another player's file has its place";
    case ProfileManager::NameRefusal::UnreadableFile:
        return "That name cannot be used: a player's file that cannot be read has its place";
    case ProfileManager::NameRefusal::Blank:
        return "That name cannot be used: it has nothing to show";
    case ProfileManager::NameRefusal::None:
        break;
    }
    return nullptr;
}

}  // namespace

void MainMenu::ShowChangePlayerDialog()
{
    if (!canvas || changePlayerOpen == 1) {
        return;
    }
    optionsOpen = 0;
    changePlayerOpen = 1;
    newPlayerOpen = 0;
    canvas->RemoveAll();
    ClearBigFont();
    RemoveMenuLayer("MainMenuButtons");

    canvas->AddWindow(128, 170, 768, 486, 0, "LARGE");
    canvas->AddButton(262, 540, 158, 60, "OK", "MEDIUM", OnOkPlayerButton, 0);
    canvas->AddButton(437, 540, 158, 60, "Delete", "MEDIUM", OnDeletePlayerButton, 0);
    canvas->AddButton(612, 540, 158, 60, "New", "MEDIUM", OnNewPlayerButton, 0);

    AddMenuLayer(kHighlightLayer, "./data/gfx/MainMenu/ProfileHighlight.png", 430);
    if (Layer* base = AddMenuLayer(kBaseLayer, "./data/gfx/MainMenu/ProfileBase.png", 431)) {
        base->AddSprite(260.0f, 242.0f, 770.0f, 542.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }

    ProfileManager* profiles = Profiles();
    Profile* current = profiles ? profiles->GetCurrentProfile() : nullptr;
    std::vector<std::string> names;
    const int count = profiles ? profiles->CopyNames(&names) : 0;
    // Only the current player is selected. A row kept from before would belong to an earlier
    // list and show no bar, yet "OK" would choose it: after the current player is deleted, a
    // click on the new-player dialog and "Cancel" would hand "OK" a player nobody picked.
    selectedRow = -1;
    for (int32_t i = 0; i < count && i < kMaxListedPlayers; ++i) {
        const std::string& name = names[static_cast<size_t>(i)];
        if (current && name == current->GetName()) {
            selectedRow = i;
            AddRowBar(i);
        }
        DrawBigText(340.0f, static_cast<float>(294 + kRowPitch * i), name.c_str());
    }
}

void MainMenu::CloseChangePlayerDialog()
{
    selectedRow = -1;
    changePlayerOpen = 0;
    RemoveMenuLayer(kHighlightLayer);
    RemoveMenuLayer(kBaseLayer);
    ClearBigFont();
    if (canvas) {
        canvas->RemoveAll();
    }
}

void MainMenu::AddRowBar(int32_t row)
{
    if (Layer* bar = FindGroupLayer(groupName, kHighlightLayer)) {
        const float top = static_cast<float>(303 + kRowPitch * row);
        bar->AddSprite(287.0f, top, 742.0f, top + 36.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
}

void MainMenu::OnLeftButton(Mouse* mouse, int pressed)
{
    if (canvas && canvas->OnLeftButton(mouse, pressed) != 0) {
        return;
    }
    // Rows count only in the change-player dialog, for the same reason: a click in the row
    // area of another page must not leave a hidden choice for its "OK".
    if (pressed == 0 || !mouse || changePlayerOpen != 1) {
        return;
    }
    const int x = mouse->GetX();
    const int y = mouse->GetY();
    if (x < kRowLeft || x > kRowRight || y < kRowTop || y > kRowTop + kRowPitch * ProfileCount()) {
        return;
    }
    selectedRow = (y - 305) / kRowPitch;
    if (Layer* bar = FindGroupLayer(groupName, kHighlightLayer)) {
        bar->RemoveAllSprites();
        AddRowBar(selectedRow);
        // A click on a name selects that player at once; "OK" only confirms.
        LoadSelectedProfile();
    }
}

bool MainMenu::LoadSelectedProfile()
{
    ProfileManager* profiles = Profiles();
    if (!profiles || selectedRow < 0 || selectedRow >= kMaxListedPlayers) {
        return false;
    }
    const std::string name = ListedName(selectedRow);
    if (name.empty()) {
        return false;
    }
    profiles->SelectProfile(name.c_str());
    // What was wrong with the player's file is told; the player is selected all the same.
    Game::GetInstance()->NoteSaveResult();
    // A listed player whose file is gone is still selected, with a fresh profile.
    Profile* profile = profiles->GetCurrentProfile();
    if (!profile || name != profile->GetName()) {
        return false;
    }
    // The volumes carry over from the previous player.
    if (SoundManager* sounds = Game::GetInstance()->GetSoundManager()) {
        profile->SetVolumes(static_cast<uint32_t>(sounds->GetGroupVolume(SoundGroup::Music)),
                            static_cast<uint32_t>(sounds->GetGroupVolume(SoundGroup::Effects)),
                            static_cast<uint32_t>(sounds->GetGroupVolume(SoundGroup::Voice)));
    }
    return true;
}

bool MainMenu::DeleteSelectedProfile()
{
    ProfileManager* profiles = Profiles();
    if (!profiles || selectedRow < 0 || selectedRow >= kMaxListedPlayers) {
        return false;
    }
    const std::string name = ListedName(selectedRow);
    if (name.empty()) {
        return false;
    }
    profiles->DeleteProfile(name.c_str());
    Game::GetInstance()->NoteSaveResult();
    selectedRow = -1;
    return true;
}

void MainMenu::ShowNewPlayerDialog()
{
    if (!canvas || newPlayerOpen == 1) {
        return;
    }
    newPlayerOpen = 1;
    optionsOpen = 0;
    changePlayerOpen = 0;
    typedName[0] = '\0';
    typedTextId = 0;
    canvas->RemoveAll();
    RemoveMenuLayer("MainMenuButtons");

    canvas->AddButton(345, 408, 158, 60, "Create", "MEDIUM", OnCreatePlayerButton, 0);
    canvas->AddButton(515, 408, 158, 60, "Cancel", "MEDIUM", OnCancelNewPlayerButton, 0);

    if (Layer* dialog = AddMenuLayer(kDialogLayer, "./data/gfx/MainMenu/NewProfile.png", 400)) {
        dialog->AddSprite(345.0f, 220.0f, 677.0f, 416.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    }
    ClearBigFont();
    DrawBigText(382.0f, 245.0f, "Enter Your Name");

    if (Renderer* renderer = GetRenderer()) {
        renderer->AddFontLayer(groupName, kNameFont, "./data/gfx/MainMenu/ProfileNameFont.png", 300,
                               150);
        renderer->SetLayerDepth(groupName, kNameFont, 433);
    }
    CopyString(typedName, "_");
    RedrawTypedName();
}

void MainMenu::CloseNewPlayerDialog()
{
    newPlayerOpen = 0;
    RemoveMenuLayer(kDialogLayer);
    // The typed text goes with its layer.
    RemoveMenuLayer(kNameFont);
    typedTextId = 0;
    ClearBigFont();
    if (canvas) {
        canvas->RemoveAll();
    }
}

void MainMenu::RedrawTypedName()
{
    Renderer* renderer = GetRenderer();
    FontLayer* font = renderer ? renderer->FindFontLayer(groupName, kNameFont) : nullptr;
    if (!font) {
        typedTextId = 0;
        return;
    }
    if (typedTextId != 0) {
        font->RemoveText(typedTextId);
    }
    typedTextId = font->AddText(460.0f, 335.0f, typedName);
}

void MainMenu::OnTypedKey(int scanCode, int pressed)
{
    if (newPlayerOpen != 1 || pressed == 0) {
        return;
    }
    Keyboard* keyboard = Game::GetInstance()->GetKeyboard();
    if (!keyboard || scanCode < 0) {
        return;
    }
    const unsigned code = static_cast<unsigned>(scanCode);
    char ch = keyboard->GetKeyChar(code);
    if (ch == '.' && scanCode != kScanBackspace && scanCode != kScanEnter) {
        return;
    }
    if (scanCode == kScanEnter) {
        OnCreatePlayerButton();
        return;
    }
    const size_t n = std::strlen(typedName);
    // The cursor is always there while the dialog is open.
    if (n == 0) {
        return;
    }
    if (scanCode == kScanBackspace) {
        if (n > 1) {
            typedName[n - 2] = '_';
            typedName[n - 1] = '\0';
        }
    } else {
        if (n >= kMaxTypedChars + 1) {
            return;
        }
        const bool caps = keyboard->IsCapsLockOn();
        const bool shift =
            keyboard->IsKeyDown(kScanLeftShift) != 0 || keyboard->IsKeyDown(kScanRightShift) != 0;
        if (ch >= 'a' && ch <= 'z' && caps != shift) {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
        typedName[n - 1] = ch;
        typedName[n] = '_';
        typedName[n + 1] = '\0';
        if (SoundManager* sounds = Game::GetInstance()->GetSoundManager()) {
            sounds->PlaySound(typingSounds[static_cast<size_t>(typingTurn)]);
        }
        typingTurn = (typingTurn + 1) % 3;
    }
    RedrawTypedName();
}

bool MainMenu::CreateProfileFromTypedName()
{
    const size_t n = std::strlen(typedName);
    ProfileManager* profiles = Profiles();
    if (n < 2 || !profiles) {
        return false;
    }
    // The name without its cursor.
    const std::string name(typedName, n - 1);
    profiles->CreateOrSelectProfile(name.c_str());
    Game::GetInstance()->NoteSaveResult();
    // A refused name keeps the dialog and its typed name; a banner says why, in its turn
    // after any message showing at the banners' place, never over it.
    if (const char* why = RefusalText(profiles->GetNameRefusal())) {
        Game::GetInstance()->PostDialogReason(why);
        return false;
    }
    // A player whose file could not be written plays on unsaved, and the notice says why:
    // a folder that cannot be written must not hold the player in this dialog.
    Profile* profile = profiles->GetCurrentProfile();
    return profile && name == profile->GetName();
}

void MainMenu::OnOkPlayerButton()
{
    MainMenu* menu = Menu();
    if (menu && menu->LoadSelectedProfile()) {
        menu->CloseChangePlayerDialog();
        menu->ShowMainPage();
    }
}

void MainMenu::OnDeletePlayerButton()
{
    MainMenu* menu = Menu();
    if (menu && menu->DeleteSelectedProfile()) {
        menu->CloseChangePlayerDialog();
        menu->ShowChangePlayerDialog();
    }
}

void MainMenu::OnNewPlayerButton()
{
    MainMenu* menu = Menu();
    if (menu && ProfileCount() < kMaxListedPlayers) {
        menu->CloseChangePlayerDialog();
        menu->ShowNewPlayerDialog();
    }
}

void MainMenu::OnCreatePlayerButton()
{
    MainMenu* menu = Menu();
    if (menu && menu->CreateProfileFromTypedName()) {
        menu->CloseNewPlayerDialog();
        menu->ShowMainPage();
    }
}

void MainMenu::OnCancelNewPlayerButton()
{
    MainMenu* menu = Menu();
    if (menu && ProfileCount() != 0) {
        menu->CloseNewPlayerDialog();
        menu->ShowChangePlayerDialog();
    }
}
