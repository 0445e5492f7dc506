/*
 * Drives a SoundManager against the headless device and the virtual clock, and checks both what
 * the manager answers and what its buffers on the device then do. The tests cover ids, volumes,
 * playing and pausing, releasing, and loads that fail. Load in the fixture notes which device
 * buffer belongs to which sound id, and VolumeOf and BufferOf depend on that note. Each test
 * creates its manager in its own body, after SetUp has put the device in place. Volumes are read
 * from the device in hundredths of a decibel, where 0 is full and -10000 is silent.
 */
#include "engine/sound_manager.h"

#include <sys/stat.h>

#include <map>

#include <gtest/gtest.h>

#include "engine/scramble.h"

#include "tests/engine/sound_fixture.h"

namespace {

// Supplies a one-second tone that loads and a path where no file exists, and keeps the link
// between sound ids and device buffers.
class SoundManagerTest : public HeadlessSoundFixture {
protected:
    void SetUp() override
    {
        HeadlessSoundFixture::SetUp();
        tone = WriteOgg("Tone.ogg");
        missing = dir / "Missing.ogg";
    }

    // Reads the volume from the device rather than from the manager. The id must have come from
    // Load and still be loaded: a released buffer is no longer found, and an id that was not noted
    // makes the map throw.
    int32_t VolumeOf(SoundManager& manager, int32_t id)
    {
        return device.Find(BufferOf(manager, id))->volume;
    }

    // The headless device numbers its buffers 1, 2, ... as they are created.
    platform::SoundHandle BufferOf(SoundManager&, int32_t id) { return handles.at(id); }

    // Loads the tone and notes its buffer. The handle is worked out from the number of buffers
    // created so far: with one created before, the new one is 2. Results of 0 and -1 are failures
    // and note nothing.
    int32_t Load(SoundManager& manager, int32_t group)
    {
        const int32_t created = device.CreatedCount();
        const int32_t id = manager.LoadSound(tone.c_str(), group);
        if (id > 0) {
            handles[id] = created + 1;
        }
        return id;
    }

    std::string tone;
    std::string missing;
    // Filled by Load only, so sounds loaded through the manager directly have no entry. Ids and
    // handles drift apart as soon as a load fails: in the first test id 4 belongs to buffer 2.
    std::map<int32_t, platform::SoundHandle> handles;
};

}  // namespace

// The missing file uses up 3, so the next good load gets 4.
TEST_F(SoundManagerTest, IdsStartAtTwoAndAFailedLoadUsesUpItsId)
{
    SoundManager manager;
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(manager.GetDirectSound(), &device);
    EXPECT_EQ(Load(manager, SoundGroup::Effects), 2);
    EXPECT_EQ(manager.LoadSound(missing.c_str(), SoundGroup::Effects), 0);
    EXPECT_EQ(Load(manager, SoundGroup::Effects), 4);
    EXPECT_EQ(manager.UnloadSound(2), 1);
    // Never reused, even after an unload.
    EXPECT_EQ(Load(manager, SoundGroup::Effects), 5);
    // Ids 2, 4 and 5 were given out and 2 was unloaded, which leaves two.
    EXPECT_EQ(manager.GetSoundCount(), 2);
    // A refused buffer is a failed load too.
    device.SetRefuseBuffers(true);
    EXPECT_EQ(manager.LoadSound(tone.c_str(), SoundGroup::Effects), 0);
    device.SetRefuseBuffers(false);
    // The refused load used up 6.
    EXPECT_EQ(Load(manager, SoundGroup::Effects), 7);
}

TEST_F(SoundManagerTest, UnknownIdsFindNothingAndChangeNothing)
{
    SoundManager manager;
    const int32_t id = Load(manager, SoundGroup::Effects);
    // The only sound has id 2, so these values lie below the first id given out or just above the
    // last.
    for (int32_t unknown : {0, -1, 1, 3, id + 1}) {
        EXPECT_EQ(manager.PlaySound(unknown), 0) << unknown;
        EXPECT_EQ(manager.PlaySoundLooped(unknown), 0) << unknown;
        EXPECT_EQ(manager.StopSound(unknown), 0) << unknown;
        EXPECT_FALSE(manager.IsPlaying(unknown)) << unknown;
        EXPECT_EQ(manager.SetSoundVolume(unknown, 10), 0) << unknown;
        EXPECT_EQ(manager.UnloadSound(unknown), 0) << unknown;
    }
    EXPECT_EQ(manager.GetSoundCount(), 1);
    // The calls with unknown ids must not have reached the one real sound: it is still stopped and
    // at its group's 70 percent, which is -927.
    EXPECT_FALSE(device.Find(BufferOf(manager, id))->playing);
    EXPECT_EQ(VolumeOf(manager, id), -927);
}

// Group numbers run from 1 to 4, and those on either side read as 0.
TEST_F(SoundManagerTest, GroupsStartAtTheirDefaultsAndVolumeTheirSounds)
{
    SoundManager manager;
    EXPECT_EQ(manager.GetGroupVolume(1), 80);
    EXPECT_EQ(manager.GetGroupVolume(2), 70);
    EXPECT_EQ(manager.GetGroupVolume(3), 70);
    EXPECT_EQ(manager.GetGroupVolume(4), 80);
    EXPECT_EQ(manager.GetGroupVolume(0), 0);
    EXPECT_EQ(manager.GetGroupVolume(5), 0);
    EXPECT_EQ(manager.GetMasterVolume(), 1.0f);

    const int32_t music = Load(manager, SoundGroup::Music);
    const int32_t effect = Load(manager, SoundGroup::Effects);
    const int32_t otherEffect = Load(manager, SoundGroup::Effects);
    // Music starts at 80 percent, which is -580, and effects at 70 percent, which is -927.
    EXPECT_EQ(VolumeOf(manager, music), -580);
    EXPECT_EQ(VolumeOf(manager, effect), -927);

    // The result is 0 here and also for the unknown group below, so it does not tell whether
    // anything was stored. The getter and the buffers do.
    EXPECT_EQ(manager.SetGroupVolume(SoundGroup::Effects, 50), 0);
    EXPECT_EQ(manager.GetGroupVolume(SoundGroup::Effects), 50);
    // The change must reach every sound already loaded in the group, and no sound of another.
    EXPECT_EQ(VolumeOf(manager, effect), -1801);
    EXPECT_EQ(VolumeOf(manager, otherEffect), -1801);
    EXPECT_EQ(VolumeOf(manager, music), -580);
    // A group number outside 1 to 4 stores nothing.
    EXPECT_EQ(manager.SetGroupVolume(7, 10), 0);
    EXPECT_EQ(manager.GetGroupVolume(7), 0);
}

TEST_F(SoundManagerTest, MasterFactorIsLimitedAndMultipliesEveryGroup)
{
    SoundManager manager;
    // Loaded before any volume changes, so that the checks show changes arriving at existing
    // buffers.
    const int32_t music = Load(manager, SoundGroup::Music);
    const int32_t effect = Load(manager, SoundGroup::Effects);
    // Group 7 has no percentage: its sounds load silent and the master leaves them alone.
    const int32_t stray = Load(manager, 7);
    EXPECT_EQ(VolumeOf(manager, stray), -10000);
    // Gives the stray sound a level of its own, full volume at 0, so that any touch by the master
    // would be seen.
    manager.SetSoundVolume(stray, 100);

    manager.SetGroupVolume(SoundGroup::Music, 100);
    manager.SetMasterVolume(0.25f);
    // 100 percent times 0.25 gives -3601, about twice the -1801 of one half, as the scale is
    // logarithmic.
    EXPECT_EQ(VolumeOf(manager, music), -3601);
    EXPECT_EQ(VolumeOf(manager, stray), 0);

    manager.SetMasterVolume(1.5f);
    EXPECT_EQ(manager.GetMasterVolume(), 1.0f);
    // With the factor held at 1, music at 100 percent is at full volume and effects are back at
    // their own 70 percent.
    EXPECT_EQ(VolumeOf(manager, music), 0);
    EXPECT_EQ(VolumeOf(manager, effect), -927);

    manager.SetMasterVolume(-0.2f);
    EXPECT_EQ(manager.GetMasterVolume(), 0.0f);
    EXPECT_EQ(VolumeOf(manager, music), -10000);
    EXPECT_EQ(VolumeOf(manager, effect), -10000);
    EXPECT_EQ(VolumeOf(manager, stray), 0);
    // A sound loaded at master 0 starts silent.
    EXPECT_EQ(VolumeOf(manager, Load(manager, SoundGroup::Music)), -10000);
}

// A sound's own percentage is written to its buffer but does not outlive a change to its group or
// the master, which set the volume anew from the group's percentage.
TEST_F(SoundManagerTest, OwnPercentageLastsUntilItsGroupOrTheMasterChanges)
{
    SoundManager manager;
    const int32_t highlight = Load(manager, SoundGroup::Effects);
    const int32_t click = Load(manager, SoundGroup::Effects);
    EXPECT_EQ(manager.SetSoundVolume(highlight, 50), 1);
    EXPECT_EQ(VolumeOf(manager, highlight), -1801);
    EXPECT_EQ(VolumeOf(manager, click), -927);

    // Another group's change leaves it be.
    manager.SetGroupVolume(SoundGroup::Music, 20);
    EXPECT_EQ(VolumeOf(manager, highlight), -1801);

    // The group already stood at 70. Setting the same value again must still write to its sounds,
    // and so it replaces the highlight's own 50.
    manager.SetGroupVolume(SoundGroup::Effects, 70);
    EXPECT_EQ(VolumeOf(manager, highlight), -927);

    manager.SetSoundVolume(highlight, 50);
    manager.SetMasterVolume(0.5f);
    // The group's 70 percent times 0.5 is 0.35. Had the own 50 percent survived, the factor would
    // be 0.25 and the volume -3601.
    EXPECT_EQ(VolumeOf(manager, highlight), Sound::VolumeToHundredthsDb(0.7f * 0.5f));
    // The own percentage is taken times the master too.
    manager.SetSoundVolume(highlight, 50);
    EXPECT_EQ(VolumeOf(manager, highlight), -3601);
}

TEST_F(SoundManagerTest, StopPausesAndPlayResumesWithoutRestartingAPlayingSound)
{
    SoundManager manager;
    const int32_t id = Load(manager, SoundGroup::Effects);
    const platform::SoundHandle buffer = BufferOf(manager, id);

    EXPECT_EQ(manager.PlaySound(id), 1);
    EXPECT_TRUE(manager.IsPlaying(id));
    clock.Advance(300);
    EXPECT_EQ(manager.StopSound(id), 1);
    EXPECT_FALSE(manager.IsPlaying(id));
    clock.Advance(500);
    // 300 ms at 44100 frames a second is 13230 frames. The 500 ms spent stopped add nothing.
    EXPECT_EQ(device.GetPositionFrames(buffer), 13230u);

    manager.PlaySound(id);
    clock.Advance(200);
    // 300 ms before the pause and 200 ms after it make 500 ms, or 22050 frames: the sound went on
    // from where it stopped.
    EXPECT_EQ(device.GetPositionFrames(buffer), 22050u);
    // Playing again while it plays neither rewinds nor counts as a new start.
    manager.PlaySound(id);
    clock.Advance(100);
    EXPECT_EQ(device.GetPositionFrames(buffer), 26460u);
    // The two starts are the first play and the one after the stop. The play at 500 ms found the
    // sound running and is not counted.
    EXPECT_EQ(device.Find(buffer)->starts, 2);

    // Played once, it ends after its second and starts from the beginning next time.
    clock.Advance(400);
    EXPECT_FALSE(manager.IsPlaying(id));
    manager.PlaySound(id);
    clock.Advance(100);
    // 100 ms is 4410 frames, counted from the beginning again.
    EXPECT_EQ(device.GetPositionFrames(buffer), 4410u);
}

TEST_F(SoundManagerTest, LoopedSoundsGoOnUntilStoppedOrPlayedOnce)
{
    SoundManager manager;
    const int32_t id = Load(manager, SoundGroup::Music);
    const platform::SoundHandle buffer = BufferOf(manager, id);
    EXPECT_EQ(manager.PlaySoundLooped(id), 1);
    clock.Advance(2500);
    EXPECT_TRUE(manager.IsPlaying(id));
    // 2500 ms of a one-second tone is two full rounds and a half, so the position is 22050 and not
    // 110250.
    EXPECT_EQ(device.GetPositionFrames(buffer), 22050u);
    // A plain play on a looping sound only drops the looping: it ends at its end.
    manager.PlaySound(id);
    // The sound was half way through a round: 400 ms more brings it to 900 ms, still playing, and
    // the next 200 ms take it past its end.
    clock.Advance(400);
    EXPECT_TRUE(manager.IsPlaying(id));
    clock.Advance(200);
    EXPECT_FALSE(manager.IsPlaying(id));
}

// The middle sound of three is unloaded while it loops, so the test shows both that a playing
// buffer is released and that the sounds on either side keep their ids.
TEST_F(SoundManagerTest, UnloadStopsAndReleasesOneSoundAndKeepsTheOthers)
{
    SoundManager manager;
    const int32_t first = Load(manager, SoundGroup::Effects);
    const int32_t second = Load(manager, SoundGroup::Effects);
    const int32_t third = Load(manager, SoundGroup::Effects);
    manager.PlaySoundLooped(second);
    const platform::SoundHandle secondBuffer = BufferOf(manager, second);

    EXPECT_EQ(manager.UnloadSound(second), 1);
    EXPECT_EQ(device.Find(secondBuffer), nullptr);
    EXPECT_EQ(device.ReleasedCount(), 1);
    // A second unload finds nothing and answers 0, and the count below stays at two.
    EXPECT_EQ(manager.UnloadSound(second), 0);
    EXPECT_EQ(manager.GetSoundCount(), 2);
    for (int32_t id : {first, third}) {
        EXPECT_EQ(manager.PlaySound(id), 1) << id;
        EXPECT_TRUE(manager.IsPlaying(id)) << id;
    }
}

// ReleaseSound takes the address of the variable that holds the id and sets it to 0, so a holder
// cannot go on naming a sound that is gone.
TEST_F(SoundManagerTest, ReleasingASoundSilencesItAndEmptiesItsHolder)
{
    SoundManager manager;
    const int32_t kept = Load(manager, SoundGroup::Effects);
    int32_t playing = Load(manager, SoundGroup::Music);
    manager.PlaySoundLooped(playing);
    const platform::SoundHandle buffer = BufferOf(manager, playing);

    ReleaseSound(&manager, &playing);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(device.Find(buffer), nullptr);
    EXPECT_EQ(manager.GetSoundCount(), 1);

    // Holders that name no sound, or no manager at all: emptied, and nothing else goes.
    struct Case {
        bool withManager;
        int32_t id;
    };
    // The last case holds a valid id but passes no manager: the holder is still emptied, while the
    // sound itself stays loaded, as the count of 1 shows.
    for (const Case& c : {Case{true, 0}, Case{true, -1}, Case{true, 1}, Case{false, kept}}) {
        int32_t holder = c.id;
        ReleaseSound(c.withManager ? &manager : nullptr, &holder);
        EXPECT_EQ(holder, 0) << c.id;
        EXPECT_EQ(manager.GetSoundCount(), 1) << c.id;
    }
    EXPECT_EQ(manager.PlaySound(kept), 1);
}

TEST_F(SoundManagerTest, ATableOf300SoundsRefusesTheNextUntilOneIsUnloaded)
{
    // A tiny WAV keeps 300 loads quick.
    sample_data::ToneSpec blip;
    // 80 frames at 8000 a second is 10 ms of sound.
    blip.rate = 8000;
    blip.frames = 80;
    tone = WriteWav("Blip.wav", blip);
    SoundManager manager;
    // 300 loads take ids 2 to 301. LoadSound is called directly because no buffer has to be looked
    // up later.
    for (int32_t i = 0; i < SoundManager::kMaxSounds; ++i) {
        ASSERT_EQ(manager.LoadSound(tone.c_str(), SoundGroup::Effects), 2 + i);
    }
    EXPECT_EQ(manager.LoadSound(tone.c_str(), SoundGroup::Effects), 0);
    EXPECT_EQ(manager.GetSoundCount(), SoundManager::kMaxSounds);
    // The load over the limit must be turned down without leaving another buffer on the device.
    EXPECT_EQ(device.CreatedCount(), SoundManager::kMaxSounds);
    EXPECT_EQ(manager.UnloadSound(100), 1);
    // The refused load used up 302, so the next is 303. The place freed by 100 is filled again,
    // but its id is not.
    EXPECT_EQ(manager.LoadSound(tone.c_str(), SoundGroup::Effects), 303);
}

TEST_F(SoundManagerTest, WithoutADeviceItIsSilentButKeepsEveryVolume)
{
    // No device at all, and a device without output.
    for (bool present : {false, true}) {
        // Names the pass in any failure message, since both run the same checks.
        SCOPED_TRACE(present ? "device without output" : "no device");
        platform::Get().sound = present ? &device : nullptr;
        device.SetAvailable(!present);
        // Created anew in each pass, after the device has been set up for it, so the default
        // volumes checked below are not left over from the pass before.
        SoundManager manager;
        EXPECT_FALSE(manager.IsReady());
        EXPECT_EQ(manager.GetDirectSound(), nullptr);
        // -1 means there is no sound output, as distinct from the 0 given for an unknown id or a
        // failed load.
        EXPECT_EQ(manager.LoadSound(tone.c_str(), SoundGroup::Music), -1);
        EXPECT_EQ(manager.PlaySound(2), -1);
        EXPECT_EQ(manager.PlaySoundLooped(2), -1);
        EXPECT_EQ(manager.StopSound(2), -1);
        EXPECT_EQ(manager.UnloadSound(2), -1);
        EXPECT_EQ(manager.SetSoundVolume(2, 50), -1);
        EXPECT_FALSE(manager.IsPlaying(2));

        // The player's settings go into the profile at exit: they must not read back as 0.
        EXPECT_EQ(manager.GetGroupVolume(SoundGroup::Music), 80);
        EXPECT_EQ(manager.GetGroupVolume(SoundGroup::Voice), 80);
        manager.SetGroupVolume(SoundGroup::Music, 35);
        manager.SetGroupVolume(SoundGroup::Effects, 0);
        manager.SetGroupVolume(SoundGroup::Voice, 100);
        EXPECT_EQ(manager.GetGroupVolume(SoundGroup::Music), 35);
        EXPECT_EQ(manager.GetGroupVolume(SoundGroup::Effects), 0);
        EXPECT_EQ(manager.GetGroupVolume(SoundGroup::Voice), 100);
        manager.SetMasterVolume(0.4f);
        EXPECT_EQ(manager.GetMasterVolume(), 0.4f);
        // In the second pass the device is there to be asked, and still no buffer may have been
        // made on it.
        EXPECT_EQ(device.CreatedCount(), 0);
    }
}

TEST_F(SoundManagerTest, DeletingTheManagerReleasesEveryBuffer)
{
    {
        // The inner block ends the manager's life before the last check, so that its destructor
        // has run when the buffers are counted.
        SoundManager manager;
        Load(manager, SoundGroup::Music);
        Load(manager, SoundGroup::Effects);
        EXPECT_EQ(device.BufferCount(), 2u);
    }
    EXPECT_EQ(device.BufferCount(), 0u);
}

// A sound that does not load leaves the game silent where it should be heard: the file is
// named on standard error with what is wrong, once however often it is asked for, and a
// device that refuses a buffer is no fault of the file.
TEST_F(SoundManagerTest, ASoundFileThatDoesNotLoadIsToldOnceNamingIt)
{
    // One tone serves all the damaged files, kept both plain and scrambled, so each case differs
    // from a good asset in one way only.
    sample_data::ToneSpec spec;
    const std::vector<uint8_t> plain =
        sample_data::EncodeOgg(sample_data::SynthesiseTone(spec), spec.channels, spec.rate);
    std::vector<uint8_t> scrambled = plain;
    ScrambleAsset(scrambled.data(), scrambled.size());
    // Returns the first n bytes of the good scrambled asset; n must not be more than its size.
    auto cut = [&](size_t n) {
        std::vector<uint8_t> head(scrambled.begin(), scrambled.begin() + static_cast<long>(n));
        return head;
    };
    // A fixed pattern rather than random bytes, so each run tries the same file.
    std::vector<uint8_t> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    // OggS opens every Ogg page. It is scrambled like an asset, so the mark is in order and only
    // what should follow it is absent.
    std::vector<uint8_t> pageOnly = {'O', 'g', 'g', 'S'};
    ScrambleAsset(pageOnly.data(), pageOnly.size());
    std::vector<uint8_t> wave = sample_data::MakeWave(sample_data::SynthesiseTone(spec), 1, 44100);
    // The header still promises all the samples, but the last 100 bytes are gone.
    std::vector<uint8_t> shortWave(wave.begin(), wave.end() - 100);

    ASSERT_EQ(mkdir((dir / "Folder.ogg").c_str(), 0755), 0);
    // An ordinary open of a FIFO for reading waits for a writer, and none comes here, so a loader
    // that waited would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "Fifo.ogg").c_str(), 0644), 0);
    const std::string undecodable = "damaged: cannot be decoded";
    struct Case {
        const char* what;
        std::string path;
        std::string told;
    };
    // What is told depends on the file's name as well as its bytes: the whole WAV under an .ogg
    // name counts as undecodable, while the cut one under .wav gets the WAV message.
    const Case cases[] = {
        {"missing", missing, "missing or cannot be read"},
        {"a folder", dir / "Folder.ogg", "missing or cannot be read"},
        {"a FIFO", dir / "Fifo.ogg", "missing or cannot be read"},
        {"empty", WriteFile("Empty.ogg", {}), "empty"},
        {"not scrambled", WriteFile("Plain.ogg", plain), undecodable},
        {"noise", WriteFile("Noise.ogg", noise), undecodable},
        {"only a page mark", WriteFile("Mark.ogg", pageOnly), undecodable},
        {"cut in the first page", WriteFile("Cut20.ogg", cut(20)), undecodable},
        {"cut in the headers", WriteFile("Cut200.ogg", cut(200)), undecodable},
        {"a WAV named ogg", WriteFile("Wave.ogg", wave), undecodable},
        {"a WAV cut short", WriteFile("Short.wav", shortWave), "damaged: not a whole WAV sound"},
        {"a WAV missing", dir / "Missing.wav", "missing or cannot be read"},
    };
    SoundManager manager;
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // Both loads fall within one capture, and the text is compared whole, so a second message
        // would fail the test even though the second load asks for another group.
        EXPECT_EQ(manager.LoadSound(c.path.c_str(), SoundGroup::Effects), 0) << c.what;
        EXPECT_EQ(manager.LoadSound(c.path.c_str(), SoundGroup::Music), 0) << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Velmora: " + c.path + ": " + c.told + "\n")
            << c.what;
    }
    EXPECT_EQ(device.CreatedCount(), 0);

    ::testing::internal::CaptureStderr();
    // A good file that the device refuses must print nothing, and the refusal must not be held
    // against the file: the same path loads once buffers are given again.
    device.SetRefuseBuffers(true);
    EXPECT_EQ(manager.LoadSound(tone.c_str(), SoundGroup::Effects), 0);
    device.SetRefuseBuffers(false);
    EXPECT_GT(manager.LoadSound(tone.c_str(), SoundGroup::Effects), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
