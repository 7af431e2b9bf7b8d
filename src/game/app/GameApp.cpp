#include "game/app/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/demo/DemoScene.h"
#include "engine/harness/Report.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/input/GamepadInput.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/OnDemandLibraries.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Display.h"
#include "engine/render/FocusPause.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowMemory.h"
#include "game/app/GameIdentity.h"
#include "game/audio/SoundList.h"
#include "game/audio/SoundListAhead.h"
#include "game/core/GameManager.h"
#include "game/data/Catalogues.h"
#include "game/data/PlayerLoader.h"
#include "game/data/ProfileSummary.h"
#include "game/data/XMLEncryption.h"
#include "game/ghost/DriveRecorder.h"
#include "game/ghost/DriveReplayer.h"
#include "game/harness/BallCommands.h"
#include "game/harness/BallRecorder.h"
#include "game/harness/CourseCommands.h"
#include "game/harness/CourseRecorder.h"
#include "game/harness/DailyRewardsRecorder.h"
#include "game/harness/FanfareRecorder.h"
#include "game/harness/GameCommands.h"
#include "game/harness/GhostRecorder.h"
#include "game/harness/HarnessRecorder.h"
#include "game/harness/MenuRecorder.h"
#include "game/harness/MeterCommands.h"
#include "game/harness/NoticeRecorder.h"
#include "game/harness/ObstacleCommands.h"
#include "game/harness/ObstacleRecorder.h"
#include "game/harness/ReplaysRecorder.h"
#include "game/harness/ResultsRecorder.h"
#include "game/harness/SettingsRecorder.h"
#include "game/harness/ShopRecorder.h"
#include "game/harness/SimulatorCommands.h"
#include "game/harness/SoundRecorder.h"
#include "game/harness/SwingRecorder.h"
#include "game/harness/TrophyRecorder.h"
#include "game/harness/WaveRecorder.h"
#include "game/menus/QuitDialog.h"
#include "game/scenes/SceneContent.h"
#include "game/services/AccountCommands.h"
#include "game/services/AccountRecorder.h"
#include "game/services/AdsRecorder.h"
#include "game/services/AnalyticsRecorder.h"
#include "game/services/ConnectionCommands.h"
#include "game/services/ConnectionRecorder.h"
#include "game/services/EveryplayManager.h"

namespace Gorsefield {
namespace {

// A headless run that nobody stops ends after this much game time.
constexpr double kDefaultHeadlessSeconds = 600.0;

// A headless run draws frames only when someone will look at them.
bool WantsPictures(const LaunchOptions& o, const Engine::Harness::Script& script) {
    if (!o.headless || !o.screenshots.empty()) return true;
    // Recorded replays are made of the frames drawn.
    if (Engine::Settings::GetOr("replay_recording", "") == "on") return true;
    for (const auto& c : script.commands) {
        if (c.name == "screenshot") return true;
    }
    return false;
}

void AddScreenshotCommand(Engine::Harness::ScriptRunner& runner) {
    runner.AddCommand(
        "screenshot", Engine::Harness::ExpectCount(1, 1),
        [](Engine::Harness::CommandContext& c) {
            if (Engine::Screenshot::Capture(c.runtime, c.command.args[0]))
                return Engine::Harness::StepResult::Done;
            c.error = "cannot write " + c.command.args[0];
            return Engine::Harness::StepResult::Fail;
        },
        true);
}

// "census": how many objects were made and freed so far, for tests of pooled play.
void AddCensusCommand(Engine::Harness::ScriptRunner& runner, Engine::Harness::Report& report) {
    runner.AddCommand("census", Engine::Harness::ExpectCount(0, 0),
                      [&report](Engine::Harness::CommandContext& c) {
                          report.Section("census").push_back(
                              {{"time", Engine::Harness::Report::Seconds(c.runtime.GetTime().now)},
                               {"created", c.runtime.ObjectsCreated()},
                               {"destroyed", c.runtime.ObjectsDestroyed()},
                               {"live", c.runtime.ObjectCount()}});
                          return Engine::Harness::StepResult::Done;
                      });
}

// A replay runs from the record's launch in a fresh scratch data folder, never the player's.
std::string PrepareReplay(const DriveRecord& record, LaunchOptions& o) {
    namespace fs = std::filesystem;
    const fs::path scratch =
        fs::temp_directory_path() / ("gorsefield-replay-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    std::string error;
    if (ec || !Engine::AtomicFile::Write(scratch / "replay.xml", record.profileXml, &error) ||
        (!record.prefsJson.empty() &&
         !Engine::AtomicFile::Write(scratch / "prefs.json", record.prefsJson, &error)))
        return "cannot prepare the scratch folder " + scratch.string() + " " + error;
    o.dataDir = scratch.string();
    o.seed = record.seed;
    o.seedGiven = true;
    o.width = record.width;
    o.height = record.height;
    return {};
}

// Ends the replay at the recorded drive's results with its verdict.
void WatchReplay(Engine::Runtime& runtime, DriveRecorder& recorder, const DriveRecord& record) {
    recorder.SetReplaying(true);
    runtime.GetSubsystem<DriveReplayer>().Load(runtime, record.inputs);
    recorder.OnDriveRecorded.Listen([&runtime, record](const DriveRecord& played) {
        if (played.driveNumber != record.driveNumber) return;
        const std::string verdict = CompareDrives(record, played);
        char line[200];
        std::snprintf(line, sizeof line, "%.1f yds, %s, %d coins", played.yards,
                      played.outcome.c_str(), played.coins);
        if (verdict == "same") {
            std::printf("replay: %s, as recorded\n", line);
        } else {
            Engine::Log::Error(std::string("REPLAY - ") + line + ", not as recorded: " + verdict);
            runtime.GetApplication().exitCode = kExitScriptFailed;
        }
        runtime.GetApplication().quitRequested = true;
    });
}

// On a thread of its own while the game starts. OpenSSL readies its ciphers first (its first
// use, about 1.5 ms, with a throwaway key): the profile's first save comes a few milliseconds
// in, before curl would have finished loading, and the game thread paid for them then. curl's
// libraries load next: the network's first request comes later (1.5 s of game time), and
// loading holds the dynamic linker's lock, which every thread being started waits for, so they
// load here, right after the start-up's first threads, rather than on a thread of their own.
void WarmUp() {
    std::string error;
    if (const auto key = ProfileKey::FromText(std::string(ProfileKey::Length, '0'), error))
        XMLEncryption::Encrypt("", *key);
    Engine::NetworkLibraries().Open();
}

Engine::AudioDevice::Kind SoundOutput(const LaunchOptions& o) {
    return o.headless ? Engine::AudioDevice::Kind::Loopback : Engine::AudioDevice::Kind::Speakers;
}

int BadInput(const std::string& message) {
    Engine::Log::Error(message);
    return kExitBadInput;
}

// Folders and settings, before anything reads them. Returns an error text or empty.
std::string PreparePlatform(const LaunchOptions& o) {
    namespace fs = std::filesystem;
    // Each run starts from the defaults, so an earlier run in this process leaves nothing behind.
    Engine::SetAppIdentity(GameIdentity());
    Engine::Paths::ResetToDefaults();
    if (!o.dataDir.empty()) Engine::Paths::SetPersistentDataPath(o.dataDir);
    if (!o.contentDir.empty()) Engine::Paths::SetContentPath(o.contentDir);
    std::error_code ec;
    if (!fs::is_directory(Engine::Paths::ContentPath(), ec))
        return Engine::Paths::ContentPath().string() +
               ": content folder not found (see --content-dir)";
    const fs::path settings = o.settingsFile.empty() ? Engine::Paths::ConfigPath() / "settings.json"
                                                     : fs::path(o.settingsFile);
    std::string error;
    // An installed game ships no settings: without a file of its own a deployment supplies
    // them as environment variables, and the key check below names any that is missing.
    if (o.settingsFile.empty() && !fs::exists(settings, ec)) {
        Engine::Settings::Clear();
    } else if (!Engine::Settings::Load(settings, error)) {
        return error;
    }
    // FFmpeg is opened meanwhile only for a run that records its drives: unused, its libraries
    // would hold 11 MB.
    if (ReplayRecordingWanted(o.headless)) Engine::VideoLibraries().OpenInBackground();
    Engine::WallClock::Unpin();
    if (!o.now.empty()) {
        const auto start = Engine::DateTime::Parse(o.now);
        if (!start) return "--now: \"" + o.now + "\" is not an ISO 8601 date-time";
        Engine::WallClock::Pin(*start);
    }
    Engine::PlayerPrefs::Reload();
    if (!XMLEncryption::CheckKey(error)) return error;
    if (!LoadAllCatalogues(error)) return error;
    PlayerLoader::ResetInstance();
    return {};
}

}  // namespace

int RunGame(const LaunchOptions& launch) {
    LaunchOptions options = launch;
    // OpenAL Soft readies its voices as the loopback device opens (about 6 ms): that happens
    // while the game starts, and the first sound waits for it.
    std::future<std::shared_ptr<Engine::AudioDevice>> soundOpening;
    if (!options.silent)
        soundOpening = Engine::AudioDevice::OpenLoopbackInBackground(SoundOutput(options));
    // Its thread starts before the warm-up's loads begin; it waits for the content folder.
    auto soundsAhead = std::make_unique<SoundListAhead>();
    const std::jthread warmUp(WarmUp);
    std::optional<DriveRecord> replay;
    if (!options.replayFile.empty()) {
        std::string error;
        replay = LoadDriveRecord(options.replayFile, error);
        if (!replay) return BadInput("--replay: " + error);
        if (std::string why = PrepareReplay(*replay, options); !why.empty())
            return BadInput("--replay: " + why);
    }
    if (std::string error = PreparePlatform(options); !error.empty()) return BadInput(error);
    soundsAhead->Begin(SoundListFile(), Engine::Paths::ContentPath());
    if (replay) {
        std::string error;
        if (!PlayerLoader::SeedDeviceCopy(std::filesystem::path(options.dataDir) / "replay.xml",
                                          error))
            return BadInput("--replay: " + error);
    }
    std::string launchPrefs;
    Engine::AtomicFile::Read(Engine::PlayerPrefs::File(), launchPrefs);
    const bool canSave = Engine::Paths::CanWritePersistentData();
    if (!canSave)
        Engine::Log::Error("GAME - the data folder " +
                           Engine::Paths::PersistentDataPath().string() +
                           " cannot be written; the game runs but cannot save");

    // A replay runs on the simulated clock, at the recorded frame times when there are some.
    Engine::Runtime runtime({.simulatedClock = options.headless || replay.has_value(),
                             .headless = options.headless,
                             .seed = options.seed});
    if (options.silent) {
        // No device at all: nothing is mixed and no clip is handed to one.
        runtime.AddSubsystem(
            std::make_unique<Engine::AudioSystem>(runtime, Engine::AudioDevice::Kind::None));
    } else {
        runtime.AddSubsystem(std::make_unique<Engine::AudioDeviceOpening>(SoundOutput(options),
                                                                          std::move(soundOpening)));
    }
    runtime.AddSubsystem(std::move(soundsAhead));
    if (replay && !replay->frameSeconds.empty())
        runtime.SetClock(std::make_unique<Engine::ReplayClock>(replay->frameSeconds));
    RegisterScenes(runtime.GetScenes());
    Engine::RegisterDemoScene(runtime.GetScenes());
    const std::string firstScene = options.scene.empty() ? kStartupScene : options.scene;
    if (!runtime.GetScenes().Has(firstScene))
        return BadInput("--scene: no scene named \"" + firstScene + "\"");

    const bool harness = !options.scriptFile.empty() || !options.reportFile.empty();
    Engine::Harness::Report report;
    Engine::Harness::ScriptRunner* runner = nullptr;
    Engine::Harness::Script script;
    if (harness) {
        report.Root()["seed"] = options.seed;
        if (!options.now.empty()) report.Root()["now"] = options.now;
        runner = &runtime.GetSubsystem<Engine::Harness::ScriptRunner>();
        AddGameCommands(*runner);
        AddBallCommands(*runner);
        AddObstacleCommands(*runner);
        AddCourseCommands(*runner);
        AddMeterCommands(*runner);
        AddSimulatorCommands(*runner);
        AddScreenshotCommand(*runner);
        AddCensusCommand(*runner, report);
        AddConnectionCommands(*runner, report);
        AddAccountCommands(*runner);
        if (!options.scriptFile.empty()) {
            std::string error;
            if (!Engine::Harness::LoadScript(options.scriptFile, runner->Commands(), script, error))
                return BadInput(error);
        }
    }
    // A flight holds still while the window is away; menus and the swing go on.
    Engine::FocusPause focusPause(!options.headless, [&runtime] {
        const GameManager* game = runtime.Instance<GameManager>();
        return game && game->State() == GameManager::GameStates::Ball;
    });
    std::unique_ptr<Engine::WindowMemory> windowMemory;
    // A replay draws, so the view has the recorded shape even headless.
    if (WantsPictures(options, script) || replay) {
        Engine::DisplayConfig display;
        display.headless = options.headless;
        display.fullscreen = options.fullscreen;
        // The command line, then the deployment's setting; the launch checked the former.
        const std::string renderer = options.renderer.empty()
                                         ? Engine::Settings::GetOr("renderer", "auto")
                                         : options.renderer;
        if (!Engine::ParseRendererChoice(renderer, display.renderer))
            Engine::Log::Warning("GAME - the renderer setting \"" + renderer +
                                 "\" is not auto, gpu or software; using auto");
        // The window as the player left it, unless the command line says otherwise.
        const auto saved = options.headless
                               ? std::nullopt
                               : Engine::WindowState::Load(Engine::WindowState::DefaultFile());
        if (saved) {
            display.width = saved->width;
            display.height = saved->height;
            if (!options.windowModeGiven) display.fullscreen = saved->fullscreen;
        }
        if (options.width > 0) {
            display.width = options.width;
            display.height = options.height;
        }
        Engine::Display* screen = Engine::CreateDisplay(runtime, display);
        if (!screen) {
            Engine::Log::Error("GAME - cannot open the game's screen; --headless runs without one");
            return kExitScriptFailed;
        }
        if (!options.headless) {
            Engine::WindowState start = saved.value_or(Engine::WindowState{});
            start.width = display.width;
            start.height = display.height;
            windowMemory = Engine::WindowMemory::Attach(*screen, start);
        }
        // Out of focus the sound pauses; a flight pauses too, anything else keeps running.
        screen->FocusChanged.Listen([&runtime, &focusPause](bool focused) {
            runtime.GetSubsystem<Engine::AudioSystem>().SetPaused(!focused);
            focusPause.OnFocusChanged(focused);
        });
        // The close button asks first once the game can ask; before that it quits.
        screen->CloseRequested.Listen([&runtime, &focusPause] {
            focusPause.Resume();
            if (QuitDialog* quit = runtime.Instance<QuitDialog>()) {
                quit->Open();
            } else {
                runtime.GetApplication().quitRequested = true;
            }
        });
    }
    if (!options.headless) runtime.GetSubsystem<Engine::GamepadInput>();
    if (runner) runner->Load(std::move(script));

    runtime.GetScenes().LoadScene(firstScene);
    Engine::GameObject& drives = runtime.CreateObject("DriveRecorder");
    runtime.DontDestroyOnLoad(drives);
    auto& recorder = drives.AddComponent<DriveRecorder>();
    recorder.SetLaunch(options.seed, launchPrefs);
    // Unfollowed, it records nothing and never reads the best drive.
    if (!options.recordDrives && !replay) recorder.SetEnabled(false);
    if (replay) WatchReplay(runtime, recorder, *replay);
    if (harness) {
        Engine::GameObject& probe = runtime.CreateObject("HarnessRecorder");
        runtime.DontDestroyOnLoad(probe);
        probe.AddComponent<HarnessRecorder>().SetReport(&report);
        probe.AddComponent<SwingRecorder>().SetReport(&report);
        probe.AddComponent<WaveRecorder>().SetReport(&report);
        probe.AddComponent<BallRecorder>().SetReport(&report);
        probe.AddComponent<CourseRecorder>().SetReport(&report);
        probe.AddComponent<MenuRecorder>().SetReport(&report);
        probe.AddComponent<NoticeRecorder>().SetReport(&report);
        probe.AddComponent<ObstacleRecorder>().SetReport(&report);
        probe.AddComponent<SoundRecorder>().SetReport(&report);
        probe.AddComponent<FanfareRecorder>().SetReport(&report);
        probe.AddComponent<ResultsRecorder>().SetReport(&report);
        probe.AddComponent<SettingsRecorder>().SetReport(&report);
        probe.AddComponent<ShopRecorder>().SetReport(&report);
        probe.AddComponent<ConnectionRecorder>().SetReport(&report);
        probe.AddComponent<TrophyRecorder>().SetReport(&report);
        probe.AddComponent<DailyRewardsRecorder>().SetReport(&report);
        probe.AddComponent<AccountRecorder>().SetReport(&report);
        probe.AddComponent<AdsRecorder>().SetReport(&report);
        probe.AddComponent<AnalyticsRecorder>().SetReport(&report);
        probe.AddComponent<ReplaysRecorder>().SetReport(&report);
        probe.AddComponent<GhostRecorder>().SetReport(&report);
    }

    // From the first frame on; the runtime's end finishes the file on any way out.
    if (!options.recordAudioFile.empty())
        runtime.GetSubsystem<Engine::AudioSystem>().StartRecording(options.recordAudioFile);

    const double limit =
        options.maxSeconds.value_or(options.headless ? kDefaultHeadlessSeconds : 0.0);
    bool timedOut = false;
    std::size_t nextShot = 0;
    auto shots = options.screenshots;
    std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    while (!runtime.GetApplication().quitRequested) {
        if (focusPause.Idle(runtime)) continue;
        runtime.Step();
        while (nextShot < shots.size() && runtime.GetTime().now + 1e-6 >= shots[nextShot].at) {
            if (!Engine::Screenshot::Capture(runtime, shots[nextShot].file))
                Engine::Log::Error("GAME - cannot write the screenshot " + shots[nextShot].file);
            ++nextShot;
        }
        if (limit > 0.0 && runtime.GetTime().now >= limit) {
            timedOut = runner && !runner->Finished();
            break;
        }
    }

    if (!options.recordAudioFile.empty())
        runtime.GetSubsystem<Engine::AudioSystem>().StopRecording();
    int status = runtime.GetApplication().exitCode;
    if (replay && recorder.DrivesRecorded() < replay->driveNumber) {
        Engine::Log::Error("REPLAY - the run ended before the recorded drive's results");
        status = kExitScriptFailed;
    }
    if (canSave) Engine::PlayerPrefs::Save();
    // The last saves of the profile and the preferences may still be on their way to the disk.
    PlayerLoader::FinishSaves();
    if (windowMemory) windowMemory->Current().Save(Engine::WindowState::DefaultFile());
    if (harness) {
        auto& script = report.Section("script");
        script["file"] = options.scriptFile;
        script["finished"] = runner->Finished();
        script["errors"] = runner->Errors();
        if (timedOut) {
            const std::string message = runner->Position() + ": still waiting after " +
                                        std::to_string(static_cast<int>(limit)) + " s of game time";
            Engine::Log::Error("HARNESS - " + message);
            script["errors"].push_back(message);
        }
        if (const PlayerData* player = PlayerLoader::Player())
            report.Root()["profile"] = ProfileSummary(*player);
        report.Root()["endTime"] = Engine::Harness::Report::Seconds(runtime.GetTime().now);
        if (!runner->Errors().empty() || timedOut) status = kExitScriptFailed;
        if (!options.reportFile.empty()) {
            std::string error;
            if (!report.Write(options.reportFile, error)) {
                Engine::Log::Error("HARNESS - " + error);
                status = kExitScriptFailed;
            }
        }
    }
    if (replay) {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
    return status;
}

}  // namespace Gorsefield
