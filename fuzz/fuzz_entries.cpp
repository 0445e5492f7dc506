#include "fuzz/fuzz_entries.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font_layer.h"
#include "engine/platform/headless/headless_clock.h"
#include "engine/platform/headless/headless_folders.h"
#include "engine/platform/headless/headless_graphics.h"
#include "engine/platform/headless/headless_sound.h"
#include "engine/platform/headless/headless_window.h"
#include "engine/platform/image.h"
#include "engine/platform/platform.h"
#include "engine/platform/vorbis.h"
#include "engine/platform/wav.h"
#include "engine/renderer.h"
#include "engine/scramble.h"
#include "engine/sound.h"
#include "engine/sound_manager.h"
#include "game/cinematic_sequence.h"
#include "game/profile.h"
#include "game/profile_manager.h"
#include "scenes/inventory/item_file.h"
#include "scenes/manager/chapter_file.h"
#include "scenes/scene_file.h"
#include "scenes/scene_paths.h"

namespace fuzz {

namespace {

// A folder of its own for the readers that only take paths, removed when the process ends.
class Scratch {
public:
    Scratch()
    {
        char name[] = "/tmp/velmora_fuzz_XXXXXX";
        if (::mkdtemp(name)) {
            folder = name;
        }
    }
    ~Scratch()
    {
        std::error_code error;
        if (!folder.empty()) {
            std::filesystem::remove_all(folder, error);
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Writes the bytes to name inside the folder; the path, or empty when it cannot.
    std::string Write(const std::string& name, const uint8_t* data, size_t size) const
    {
        if (folder.empty()) {
            return {};
        }
        const std::string path = folder + "/" + name;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return out ? path : std::string();
    }

    const std::string& Folder() const { return folder; }

private:
    std::string folder;
};

Scratch& TheScratch()
{
    static Scratch scratch;
    return scratch;
}

// The headless devices in platform::Get() while one input runs, the old ones back after it.
class HeadlessPlatform {
public:
    HeadlessPlatform()
    {
        saved = platform::Get();
        Devices& d = TheDevices();
        platform::Get().clock = &d.clock;
        platform::Get().sound = &d.sound;
        platform::Get().graphics = &d.graphics;
        platform::Get().window = &d.window;
        platform::Get().folders = &d.folders;
    }
    ~HeadlessPlatform() { platform::Get() = saved; }
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // A renderer on the headless devices, made once for the whole run.
    Renderer* GetRenderer()
    {
        Devices& d = TheDevices();
        if (!d.renderer) {
            d.window.style = platform::WindowStyle::Captioned;
            d.window.Place(10, 5, 1024 + 2 * d.window.metrics.frameWidth,
                           768 + d.window.metrics.captionHeight + 2 * d.window.metrics.frameHeight);
            d.renderer = std::make_unique<Renderer>(&d.window, false, false);
        }
        return d.renderer.get();
    }

private:
    struct Devices {
        platform::HeadlessClock clock;
        platform::HeadlessSound sound{&clock};
        platform::HeadlessGraphics graphics;
        platform::HeadlessWindow window;
        platform::HeadlessFolders folders{TheScratch().Folder()};
        std::unique_ptr<Renderer> renderer;
    };

    static Devices& TheDevices()
    {
        static Devices devices;
        return devices;
    }

    platform::Platform saved;
};

std::string_view Text(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Names read from files end up in paths; building them must hold for any name.
void BuildPaths(const char* chapter, const char* level)
{
    IsSafeDataName(chapter);
    ChapterFilePath(chapter);
    ScenePictureFolder(chapter, level);
    ScenePictureFolder(nullptr, level);
    BoxAndKeysPictureFolder(level);
}

// Loads the picture file as a layer through the renderer, as every picture of the game is.
void LoadPictureLayer(HeadlessPlatform* headless, const std::string& path)
{
    Renderer* renderer = headless->GetRenderer();
    if (!renderer || path.empty()) {
        return;
    }
    if (renderer->AddLayer("FUZZ", "Picture", path.c_str()) == 0) {
        renderer->RemoveLayer("FUZZ", "Picture");
    }
}

const Entry kEntries[] = {
    {"scene_file", SceneFile},     {"chapter_file", ChapterFile}, {"item_file", ItemFile},
    {"profile_file", ProfileFile}, {"profile_list", ProfileList}, {"slideshow", Slideshow},
    {"image", Image},              {"asset_picture", AssetPicture},
    {"font_sheet", FontSheet},     {"wav", Wav},                  {"ogg", Ogg},
    {nullptr, nullptr},
};

}  // namespace

const Entry* Entries()
{
    return kEntries;
}

const Entry* FindEntry(const char* name)
{
    for (const Entry* e = kEntries; e->name; ++e) {
        if (std::strcmp(e->name, name) == 0) {
            return e;
        }
    }
    return nullptr;
}

void SceneFile(const uint8_t* data, size_t size)
{
    for (SceneFileLayout layout : {SceneFileLayout::ByTypeWord, SceneFileLayout::BoxAndKeys}) {
        ::SceneFile scene;
        ParseSceneFile(data, size, layout, &scene);
        BuildPaths(scene.levelName, scene.levelName);
        // What was read writes back and reads again.
        const std::vector<uint8_t> again = EncodeSceneFile(scene, layout);
        ::SceneFile second;
        ParseSceneFile(again.data(), again.size(), layout, &second);
        ActivateLeadingObjects(second.objects);
    }
}

void ChapterFile(const uint8_t* data, size_t size)
{
    ::ChapterFile chapter;
    ParseChapterFile(Text(data, size), &chapter);
    BuildPaths(chapter.chapterName, chapter.firstLevel);
    const std::string again = EncodeChapterFile(chapter);
    ::ChapterFile second;
    ParseChapterFile(again, &second);
}

void ItemFile(const uint8_t* data, size_t size)
{
    ::ItemFile item;
    ParseItemFile(Text(data, size), &item);
    IsItemFileName(item.itemId);
    const std::string again = EncodeItemFile(item);
    ::ItemFile second;
    ParseItemFile(again, &second);
}

void ProfileFile(const uint8_t* data, size_t size)
{
    // The owner check reads the same bytes first, as the profile manager does.
    char owner[Profile::kNameSize] = {};
    Profile::IsWholeFile(data, size);
    Profile::ReadFileOwner(data, size, owner);
    Profile profile("Fuzz");
    profile.ReadFileBytes(data, size);
    BuildPaths(profile.GetChapter(), profile.GetChapter());
    const std::vector<uint8_t> again = profile.ToFileBytes();
    // What the game writes is always a whole file of its player.
    if (!Profile::IsWholeFile(again.data(), again.size()) ||
        !Profile::ReadFileOwner(again.data(), again.size(), owner) || std::strcmp(owner, "Fuzz") != 0) {
        std::abort();
    }
    Profile second("Fuzz");
    second.ReadFileBytes(again.data(), again.size());
}

void ProfileList(const uint8_t* data, size_t size)
{
    HeadlessPlatform headless;
    // Where the profile manager looks first: the application data folder.
    const std::string path =
        TheScratch().Write("appdata/Velmora/TAVEXO/Profiles/8013572.plf", data, size);
    if (path.empty()) {
        return;
    }
    ProfileManager manager;
    manager.Init();
    std::vector<std::string> names;
    manager.CopyNames(&names);
    for (const std::string& name : names) {
        ProfileManager::GetProfileFileName(name.c_str());
    }
    std::error_code error;
    std::filesystem::remove(path, error);
}

void Slideshow(const uint8_t* data, size_t size)
{
    HeadlessPlatform headless;
    const std::string path = TheScratch().Write("Slideshow.txt", data, size);
    if (path.empty()) {
        return;
    }
    CinematicSequence sequence(path.c_str());
    for (int32_t i = 0; i < sequence.GetSceneCount(); ++i) {
        if (const CinematicScene* scene = sequence.GetScene(i)) {
            BuildPaths(scene->picture, scene->picture);
        }
    }
    sequence.Release();
}

void Image(const uint8_t* data, size_t size)
{
    platform::Image image;
    platform::DecodeImage(data, size, &image);
}

void AssetPicture(const uint8_t* data, size_t size)
{
    HeadlessPlatform headless;
    // The input is the picture as it is stored: the layer's loader reads the asset file,
    // undoes the scrambling and decodes it.
    LoadPictureLayer(&headless, TheScratch().Write("Picture.png", data, size));
}

void FontSheet(const uint8_t* data, size_t size)
{
    HeadlessPlatform headless;
    Renderer* renderer = headless.GetRenderer();
    // The sheet is the picture as it would be stored, scrambled; the same bytes are laid out
    // as a text too, since texts come from files as well.
    std::vector<uint8_t> sheet(data, data + size);
    ScrambleAsset(sheet.data(), sheet.size());
    const std::string path = TheScratch().Write("Font.png", sheet.data(), sheet.size());
    if (!renderer || path.empty() ||
        renderer->AddFontLayer("FUZZ", "Font", path.c_str(), 600, 300) != 0) {
        return;
    }
    if (FontLayer* font = renderer->FindFontLayer("FUZZ", "Font")) {
        const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 256));
        font->GetTextWidth(text.c_str());
        const int32_t id = font->AddText(10.0f, 20.0f, text.c_str());
        font->AddText(0.0f, 0.0f, "Enter Your Name_");
        renderer->DrawLayers();
        font->RemoveText(id);
        font->RemoveAllTexts();
    }
    renderer->RemoveLayer("FUZZ", "Font");
}

void Wav(const uint8_t* data, size_t size)
{
    HeadlessPlatform headless;
    const std::string path = TheScratch().Write("Sound.wav", data, size);
    if (path.empty()) {
        return;
    }
    // The sound loader, then the reader on its own in small steps.
    {
        SoundManager manager;
        Sound sound(&manager, 2, path.c_str(), SoundGroup::Effects);
    }
    platform::WaveFile wave;
    if (!wave.Open(path.c_str(), nullptr, platform::WaveFile::kRead)) {
        return;
    }
    uint8_t block[1000];
    int32_t read = 0;
    for (int i = 0; i < 64 && wave.Read(block, sizeof block, &read) && read > 0; ++i) {
    }
    wave.Rewind();
    wave.Read(block, 7, &read);
}

void Ogg(const uint8_t* data, size_t size)
{
    platform::WaveFormat format;
    std::vector<uint8_t> pcm;
    platform::DecodeOgg(data, size, &format, &pcm);
}

}  // namespace fuzz
