/*
 * Turns the argument list into a LaunchOptions record and holds the two help texts. One pass from
 * left to right matches each argument against a chain of exact names; an option that takes a value
 * also consumes what follows it. Numbers must use up their whole text to be accepted. Fields whose
 * option is absent keep what the caller put there, so the defaults come from a freshly constructed
 * record. The first error ends the pass with a message, and options stored before it stay stored.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <cmath>

#include "engine/render/Display.h"

namespace Gorsefield {
namespace {

// The end check refuses trailing text: "5s" parses as 5 but stops at the "s", so it fails. By then
// out may already hold the 5, so callers must not use it after a false return.
bool ParseDouble(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars accepts "inf" and "nan" as numbers; isfinite keeps them out of the range checks
    // in the callers, where a NaN would pass both s <= 0 and at < 0.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Splits at the first lowercase "x": for "1280x720" that is index 4, so the width is read from
// characters 0 to 3 and the height from 5 to 7. Either output may be changed even when the result
// is false.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Each half must be consumed entirely, so "1280x720x2" fails because the height stops at the
    // second "x". The bounds are inclusive: 320x180 and 16384x16384 both pass.
    return a.ec == std::errc() && b.ec == std::errc() && a.ptr == text.data() + x &&
           b.ptr == text.data() + text.size() && w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

}  // namespace

// This text is not generated from the parser, so an option added to ParseLaunchOptions has to be
// added here and in LaunchHelp by hand.
const char* LaunchUsage() {
    return "usage: gorsefield [--headless] [--windowed | --fullscreen] [--size WxH]\n"
           "                  [--renderer auto|gpu|software]\n"
           "                  [--seed N] [--data-dir DIR] [--content-dir DIR] [--settings FILE]\n"
           "                  [--script FILE] [--report FILE] [--max-seconds S] [--now ISO-8601]\n"
           "                  [--screenshot-at SECONDS FILE] [--scene Demo]\n"
           "                  [--record-audio FILE] [--replay FILE]\n"
           "       gorsefield --help\n";
}

// The 600-second headless default described here is not applied by the parser, which leaves
// maxSeconds empty when the option is absent.
const char* LaunchHelp() {
    return "usage: gorsefield [OPTION]...\n"
           "A 2D golf long-drive game. Without options it opens its window and plays.\n"
           "\n"
           "Window:\n"
           "  --windowed                  play in a window (the default)\n"
           "  --fullscreen                play in a borderless window the size of the desktop\n"
           "  --size WxH                  the window's size in pixels, for example 1280x720\n"
           "  --renderer auto|gpu|software  who draws the window: auto (the default, or the\n"
           "                              \"renderer\" setting) takes the GPU unless its driver\n"
           "                              is a software one, then draws on the CPU\n"
           "\n"
           "Files:\n"
           "  --data-dir DIR              the player's data folder: profile and preferences\n"
           "  --content-dir DIR           the shipped data: catalogues, tuning, texts, art, "
           "sounds\n"
           "  --settings FILE             deployment settings (default config/settings.json)\n"
           "\n"
           "Scripted runs (see docs/harness.md):\n"
           "  --headless                  no window and no sound card, on the simulated clock\n"
           "  --seed N                    seeds the game's one random source\n"
           "  --script FILE               plays a script of taps, holds, keys and presses\n"
           "  --report FILE               writes what happened as a JSON report\n"
           "  --max-seconds S             ends the run after S seconds of game time\n"
           "                              (default 600 with --headless)\n"
           "  --now ISO-8601              pins the wall clock, e.g. 2026-12-22T09:30:00+01:00\n"
           "  --screenshot-at SECONDS FILE  writes a PNG of the frame at that game time\n"
           "  --scene NAME                starts in another scene (Demo: the engine demo)\n"
           "  --record-audio FILE         writes the run's sound, as mixed, as OGG Vorbis\n"
           "  --replay FILE               plays a recorded drive (Drives/best.json...) again\n"
           "                              from its launch, in a scratch data folder\n"
           "  -h, --help                  prints this help\n"
           "\n"
           "Controls:\n"
           "  tap or click                stops the meter at each stage; in flight, slams the\n"
           "                              ball down, and once the slams are used, taps stop it\n"
           "  hold (three seconds)        in flight, stops the ball\n"
           "  Space, Return, gamepad A    tap and hold like the pointer; in menus, press the\n"
           "                              picked button (none picked: the screen's main one)\n"
           "  arrows, Tab, gamepad d-pad  move between buttons\n"
           "  Escape, gamepad B           goes back; at the main menu, asks whether to quit\n"
           "  F11                         switches between a window and full screen\n"
           "\n"
           "Language: English or French. The first of LC_ALL, LC_MESSAGES and LANG that is set\n"
           "decides (fr_FR.UTF-8 gives French; C, POSIX and other languages give English);\n"
           "LANGUAGE is not read. GORSEFIELD_LANGUAGE=fr or =en overrides them.\n"
           "\n"
           "Files it uses:\n"
           "  data      $XDG_DATA_HOME/gorsefield (else ~/.local/share/gorsefield): the profile\n"
           "            (Player), the preferences (prefs.json), the signed-in account\n"
           "            (Account/Session.json, owner-only), usage statistics waiting to be\n"
           "            sent (Analytics) and ads fetched from an ad server (AdCache);\n"
           "            --data-dir overrides\n"
           "  log       $XDG_STATE_HOME/gorsefield/gorsefield.log\n"
           "            (else ~/.local/state/gorsefield/gorsefield.log)\n"
           "  window    $XDG_CONFIG_HOME/gorsefield/window.json (else ~/.config/...): the\n"
           "            window's size, place and full screen, kept between runs\n"
           "  settings  config/settings.json beside the game; any setting can instead come\n"
           "            from an environment variable GORSEFIELD_<KEY>\n"
           "  ALSOFT_LOGLEVEL=1 (or more) lets the sound library print its own messages.\n"
           "\n"
           "Exit status: 0 a normal end, 1 a script command failed or was still waiting at\n"
           "the time limit, 2 a bad command line or a missing or malformed file.\n";
}

bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference and moves it onto the value, so the loop does not read that
        // value as an option next. The value is taken as it stands: "--data-dir --headless" names
        // a folder "--headless" and does not set headless.
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--windowed") {
            out.fullscreen = false;
            // Tells an explicit --windowed from the default, since fullscreen is false in both
            // cases. When both modes are given, the later one wins.
            out.windowModeGiven = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
            out.windowModeGiven = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing carries on after this, so a bad option later in the list still makes the
            // whole call fail.
            out.help = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size expects WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The seed is unsigned, so "-1" is refused, as is a number too large for 64 bits.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out.seed);
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed expects a whole number";
                return false;
            }
            // Lets a caller tell "--seed 0" from no seed at all.
            out.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--content-dir") {
            if (!value(out.contentDir)) return false;
        } else if (a == "--settings") {
            if (!value(out.settingsFile)) return false;
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (a == "--report") {
            if (!value(out.reportFile)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--renderer") {
            if (!value(out.renderer)) return false;
            // The parsed choice is only a check and is dropped; the record keeps the text itself.
            if (Engine::RendererChoice choice; !Engine::ParseRendererChoice(out.renderer, choice)) {
                error = "--renderer expects auto, gpu or software";
                return false;
            }
        } else if (a == "--replay") {
            if (!value(out.replayFile)) return false;
        } else if (a == "--record-audio") {
            if (!value(out.recordAudioFile)) return false;
        } else if (a == "--now") {
            // Kept as text; its date format is not checked here.
            if (!value(out.now)) return false;
        } else if (a == "--max-seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, s) || s <= 0) {
                error = "--max-seconds expects a positive number of seconds";
                return false;
            }
            // Stored only once valid, so a refused value leaves maxSeconds as it was.
            out.maxSeconds = s;
        } else if (a == "--screenshot-at") {
            LaunchOptions::Screenshot shot;
            // Two values are needed, so the lambda does not fit. With the option at index 3,
            // indices 4 and 5 must exist, and the size test comes first to guard the reads. Zero
            // seconds is allowed, unlike for --max-seconds.
            if (i + 2 >= args.size() || !ParseDouble(args[i + 1], shot.at) || shot.at < 0) {
                error = "--screenshot-at expects SECONDS FILE";
                return false;
            }
            shot.file = args[i + 2];
            // Skips both values; the loop's own increment then reaches the next option.
            i += 2;
            // Repeating the option adds further screenshots, kept in command-line order rather
            // than sorted by time.
            out.screenshots.push_back(shot);
        } else {
            // Stray words without dashes and joined forms such as "--seed=5" end up here too,
            // because names must match exactly.
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // An empty argument list also succeeds, and error is left untouched on success.
    return true;
}

}  // namespace Gorsefield
