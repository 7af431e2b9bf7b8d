// Plays many seeded first-launch drives headless and checks that every one reaches the results
// in time. Each drive varies its seed, its meter tap and its taps in flight; carts and waves are
// as in the shipped game. Drives run in worker processes (the game is one per process), each
// in a scratch data folder of its own.
//
//   gorsefield_soak [--drives N] [--first-seed S] [--jobs J] [--limit SECONDS] [--content-dir D]
//   gorsefield_soak --show DRIVE   (that drive's seed and script, to replay it alone)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "game/app/GameApp.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int drives = 1000;
    std::uint64_t firstSeed = 1;
    int jobs = 0;
    double limit = 60.0;  // game seconds from the launch to the results
    std::string contentDir;
    int show = -1;  // print this drive's script instead of playing
};

// One drive's plan, all drawn from its index so a failing drive can be replayed alone.
struct Drive {
    int index = 0;
    std::uint64_t seed = 0;
    std::string script;
};

struct Outcome {
    int index = 0;
    std::uint64_t seed = 0;
    double ballPhase = -1.0;  // seconds from Ball to Results; negative when Results never came
    std::string outcome;
    double yards = 0.0;
};

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A number in [lo, hi] with two decimals, from `bits`.
double Pick(std::uint64_t bits, double lo, double hi) {
    const double u = static_cast<double>(bits % 10001) / 10000.0;
    return std::nearbyint((lo + u * (hi - lo)) * 100.0) / 100.0;
}

Drive Plan(int index, std::uint64_t firstSeed) {
    Drive d;
    d.index = index;
    d.seed = firstSeed + static_cast<std::uint64_t>(index);
    const std::uint64_t r = Mix(d.seed);
    std::ostringstream s;
    s << "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
         "wait-state Swing\n";
    s << "wait " << Pick(r, 0.6, 2.4) << "\ntap\nwait-state Ball\n";
    // In flight: half the drives slam once, a few tap on to stop the ball, some hold.
    switch ((r >> 20) % 6) {
        case 0:
        case 1:
        case 2:
            s << "wait " << Pick(r >> 24, 1.5, 14.0) << "\ntap\n";
            break;
        case 3:
            s << "wait " << Pick(r >> 24, 1.5, 10.0) << "\ntap\nwait " << Pick(r >> 40, 0.5, 6.0)
              << "\ntap\ntap\n";
            break;
        case 4:
            s << "wait " << Pick(r >> 24, 2.0, 12.0) << "\nhold " << Pick(r >> 40, 0.5, 3.0)
              << "\n";
            break;
        default:
            break;  // no input: the drive flies as struck
    }
    s << "wait-state Results\nquit\n";
    d.script = s.str();
    return d;
}

Outcome Read(const Drive& d, const fs::path& reportFile) {
    Outcome o{d.index, d.seed};
    std::ifstream in(reportFile);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    if (r.is_discarded()) return o;
    double ballAt = -1.0;
    for (const auto& s : r.value("states", nlohmann::json::array())) {
        if (s.value("to", "") == "Ball") ballAt = s.value("time", -1.0);
        if (s.value("to", "") == "Results" && ballAt >= 0.0) {
            o.ballPhase = s.value("time", 0.0) - ballAt;
            break;
        }
    }
    const auto& balls = r.value("ball", nlohmann::json::array());
    if (!balls.empty()) {
        o.outcome = balls.back().value("outcome", "");
        o.yards = balls.back().value("yards", 0.0);
    }
    return o;
}

Outcome Play(const Drive& d, const fs::path& scratch, const Options& options) {
    const fs::path data = scratch / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    std::ofstream(scratch / "script.txt") << d.script;
    Gorsefield::LaunchOptions o;
    o.headless = true;
    o.seed = d.seed;
    o.seedGiven = true;
    o.dataDir = data.string();
    o.contentDir = options.contentDir;
    o.scriptFile = (scratch / "script.txt").string();
    o.reportFile = (scratch / "report.json").string();
    // Enough for the start-up, the swing and a Ball phase well past the limit.
    o.maxSeconds = 20.0 + 2.0 * options.limit;
    fs::remove(o.reportFile, ec);
    Gorsefield::RunGame(o);
    return Read(d, o.reportFile);
}

// A worker plays every drive whose index is `worker` modulo `jobs` and writes one line each.
[[noreturn]] void Work(int worker, int jobs, const Options& options, int out) {
    Engine::Log::SetLevel(Engine::Log::Level::Off);
    const fs::path scratch =
        fs::temp_directory_path() / ("gorsefield-soak-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (int i = worker; i < options.drives; i += jobs) {
        const Outcome o = Play(Plan(i, options.firstSeed), scratch, options);
        const std::string line = std::to_string(o.index) + " " + std::to_string(o.seed) + " " +
                                 std::to_string(o.ballPhase) + " " + std::to_string(o.yards) + " " +
                                 (o.outcome.empty() ? "-" : o.outcome) + "\n";
        if (::write(out, line.data(), line.size()) < 0) break;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    ::close(out);
    std::_Exit(0);
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--drives" && hasValue) {
            o.drives = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--first-seed" && hasValue) {
            o.firstSeed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--jobs" && hasValue) {
            o.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--limit" && hasValue) {
            o.limit = std::atof(argv[++i]);
        } else if (a == "--show" && hasValue) {
            o.show = std::atoi(argv[++i]);
        } else if (a == "--content-dir" && hasValue) {
            o.contentDir = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: gorsefield_soak [--drives N] [--first-seed S] [--jobs J] "
                         "[--limit SECONDS] [--content-dir DIR] [--show DRIVE]\n");
            return false;
        }
    }
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    o.jobs = std::min(o.jobs, o.drives);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;
    if (options.show >= 0) {
        const Drive d = Plan(options.show, options.firstSeed);
        std::printf("# seed %lu\n%s", d.seed, d.script.c_str());
        return 0;
    }

    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("gorsefield_soak: pipe");
        return 2;
    }
    std::vector<pid_t> workers;
    for (int w = 0; w < options.jobs; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            Work(w, options.jobs, options, fds[1]);
        }
        if (pid > 0) workers.push_back(pid);
    }
    ::close(fds[1]);

    std::vector<Outcome> results;
    FILE* in = ::fdopen(fds[0], "r");
    Outcome o;
    char outcome[64];
    Outcome longest;
    const bool progress = ::isatty(2) != 0;
    while (in && std::fscanf(in, "%d %lu %lf %lf %63s", &o.index, &o.seed, &o.ballPhase, &o.yards,
                             outcome) == 5) {
        o.outcome = outcome;
        results.push_back(o);
        if (o.ballPhase > longest.ballPhase) longest = o;
        if (progress && results.size() % 25 == 0)
            std::fprintf(stderr, "\r%zu/%d drives, longest Ball phase %.2f s (seed %lu)",
                         results.size(), options.drives, longest.ballPhase, longest.seed);
    }
    if (progress) std::fprintf(stderr, "\n");
    if (in) std::fclose(in);
    for (pid_t pid : workers)
        ::waitpid(pid, nullptr, 0);

    int failed = 0;
    double total = 0.0;
    for (const Outcome& r : results) {
        const bool late = r.ballPhase < 0.0 || r.ballPhase > options.limit;
        if (late) {
            ++failed;
            std::printf("LATE seed %lu (drive %d): %s\n", r.seed, r.index,
                        r.ballPhase < 0.0
                            ? "never reached Results"
                            : ("Ball phase " + std::to_string(r.ballPhase) + " s").c_str());
        } else {
            total += r.ballPhase;
        }
    }
    std::map<std::string, int> outcomes;
    for (const Outcome& r : results)
        ++outcomes[r.outcome.empty() ? "-" : r.outcome];
    std::printf("Outcomes:");
    for (const auto& [name, count] : outcomes)
        std::printf(" %s %d", name.c_str(), count);
    std::printf("\n");
    const int missing = options.drives - static_cast<int>(results.size());
    const int ok = static_cast<int>(results.size()) - failed;
    std::printf("%d drives: %d reached Results within %.0f s of the launch, %d late, %d lost\n",
                options.drives, ok, options.limit, failed, missing);
    if (ok > 0)
        std::printf("Ball phase: mean %.2f s, longest %.2f s (seed %lu, %s, %.1f yds)\n",
                    total / ok, longest.ballPhase, longest.seed, longest.outcome.c_str(),
                    longest.yards);
    return failed == 0 && missing == 0 ? 0 : 1;
}
