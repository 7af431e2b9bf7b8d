#include "game/app/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace Gorsefield {
namespace {

bool ParseDouble(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    return a.ec == std::errc() && b.ec == std::errc() && a.ptr == text.data() + x &&
           b.ptr == text.data() + text.size() && w >= 320 && h >= 180 && w <= 16384 && h <= 16384;
}

}  // namespace

const char* LaunchUsage() {
    return "usage: gorsefield [--headless] [--windowed | --fullscreen] [--size WxH]\n"
           "                  [--seed N] [--data-dir DIR] [--content-dir DIR] [--settings FILE]\n"
           "                  [--script FILE] [--report FILE] [--max-seconds S] [--now ISO-8601]\n"
           "                  [--screenshot-at SECONDS FILE] [--scene Demo]\n"
           "                  [--record-audio FILE]\n";
}

bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& out,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size expects WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out.seed);
            if (ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed expects a whole number";
                return false;
            }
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
        } else if (a == "--record-audio") {
            if (!value(out.recordAudioFile)) return false;
        } else if (a == "--now") {
            if (!value(out.now)) return false;
        } else if (a == "--max-seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseDouble(v, s) || s <= 0) {
                error = "--max-seconds expects a positive number of seconds";
                return false;
            }
            out.maxSeconds = s;
        } else if (a == "--screenshot-at") {
            LaunchOptions::Screenshot shot;
            if (i + 2 >= args.size() || !ParseDouble(args[i + 1], shot.at) || shot.at < 0) {
                error = "--screenshot-at expects SECONDS FILE";
                return false;
            }
            shot.file = args[i + 2];
            i += 2;
            out.screenshots.push_back(shot);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace Gorsefield
