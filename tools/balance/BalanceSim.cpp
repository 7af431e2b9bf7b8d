// Plays thousands of headless drives for every club at every level with four skill models of
// the meter stop, on all cores, and writes what a player would earn: per-drive and per-cell
// tables, the drives each purchase takes, and PNG plots.
//
//   gorsefield_balance [--drives N] [--jobs J] [--clubs K] [--out DIR] [--content-dir D]
//                      [--batch N]
//   gorsefield_balance --scaling [--drives N]   (drives a second from one core to all)
//
// The game is one per process, so workers are forked processes. Each plays its share of the
// drives in-process, many in one game run (`--batch` a run, 250 unless told), each drive from
// its own seed and profile through the harness, in a scratch data folder of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "BalancePlan.h"
#include "BalancePlots.h"
#include "engine/platform/Log.h"
#include "game/app/GameApp.h"

namespace fs = std::filesystem;
using namespace Balance;

namespace {

constexpr std::array<const char*, 9> kOutcomes{"normal",    "plugged",        "holed",
                                               "dunked",    "slamDunked",     "bounceOut",
                                               "trickShot", "bounceOutHoled", "closeCall"};
// Seconds a player spends around a drive beyond its swing and flight: the play button, the
// results' count-up and the way back (read off the harness's state times, rounded up).
constexpr double kOverheadSeconds = 6.0;

struct Options {
    int drives = 100;  // per cell
    int jobs = 0;
    int clubs = 0;  // 0: all
    fs::path out = "balance";
    std::string contentDir;
    bool scaling = false;
    int batch = 250;  // drives a game run plays before the worker starts another
};

struct Row {
    int cell = 0;
    int drive = 0;
    std::uint64_t seed = 0;
    char outcome[32] = "-";
    double yards = 0.0;
    int coins = 0;
    int flagCoins = 0;
    int perfect = 0;       // perfect stops
    double seconds = 0.0;  // game seconds from the swing to the results
    double wallMs = 0.0;   // real time the drive took in-process
};

struct Job {
    int cell;
    int drive;
};

// Where a worker keeps its files: memory when the system has a folder there, since nothing
// the simulator writes needs to survive a crash and a disk's flushes would stall the drives.
fs::path ScratchRoot() {
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
    return fs::temp_directory_path();
}

// Scratch folders of workers that were killed before they could remove their own: in memory
// they would hold it until the next boot.
void RemoveDeadWorkersFolders() {
    std::error_code ec;
    const std::string lead = "gorsefield-balance-";
    for (const auto& entry : fs::directory_iterator(ScratchRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(lead)) continue;
        const int pid = std::atoi(name.c_str() + lead.size());
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

// A run's report cut into its drives: the k-th drive is the k-th swing, ball and results.
struct RunReport {
    nlohmann::json ball, results, stops;
    std::vector<double> swings, resultTimes;

    explicit RunReport(const nlohmann::json& rep)
        : ball(rep.value("ball", nlohmann::json::array())),
          results(rep.value("results", nlohmann::json::array())),
          stops(rep.value("meterStops", nlohmann::json::array())) {
        for (const auto& s : rep.value("states", nlohmann::json::array())) {
            const std::string to = s.value("to", "");
            if (to == "Swing") swings.push_back(s.value("time", 0.0));
            if (to == "Results") resultTimes.push_back(s.value("time", 0.0));
        }
    }
    // Every drive ends with a ball entry, a results entry and its swing before them.
    std::size_t Drives() const {
        return std::min({ball.size(), results.size(), swings.size(), resultTimes.size()});
    }
    void Fill(std::size_t k, Row& r) const {
        std::snprintf(r.outcome, sizeof r.outcome, "%s", ball[k].value("outcome", "-").c_str());
        r.yards = ball[k].value("yards", 0.0);
        r.coins = results[k].value("total", 0);
        r.flagCoins = results[k].value("flag", 0);
        const double from = swings[k];
        const double to = k + 1 < swings.size() ? swings[k + 1] : 1e300;
        for (const auto& s : stops) {
            const double t = s.value("time", 0.0);
            if (t >= from && t < to) r.perfect += s.value("perfect", false) ? 1 : 0;
        }
        r.seconds = resultTimes[k] - from;
    }
};

// Plays `jobs` in one game run, one drive after another, and writes each row whole to `out`.
// False when a row could not be written (the reader has gone).
bool PlayRun(const std::vector<Cell>& cells, const std::vector<Job>& jobs, const fs::path& scratch,
             const Options& o, int out) {
    std::vector<ScriptedDrive> drives;
    std::vector<Row> rows;
    for (const Job& j : jobs) {
        const Cell& cell = cells[static_cast<std::size_t>(j.cell)];
        // One profile file per club level, written the first time a drive needs it.
        const fs::path profile = scratch / ("profile-" + std::to_string(cell.club.clubIndex) + "-" +
                                            std::to_string(cell.club.level) + ".xml");
        std::error_code ec;
        if (!fs::exists(profile, ec)) std::ofstream(profile) << ProfileXml(cell.club);
        drives.push_back({profile.string(), PlanDrive(cell, j.drive)});
        Row r;
        r.cell = cell.index;
        r.drive = j.drive;
        r.seed = drives.back().plan.seed;
        rows.push_back(r);
    }
    std::ofstream(scratch / "script.txt") << RunScript(drives);
    std::error_code ec;
    fs::remove_all(scratch / "data", ec);
    // Nobody listens or watches: with the sound switched off the game plays no effects,
    // without a device nothing is mixed, and without drive records there is no ghost.
    fs::create_directories(scratch / "data");
    std::ofstream(scratch / "data" / "prefs.json")
        << R"({"SoundSettings": 0, "MusicSettings": 0, "VoiceSettings": 0, "GhostBall": 0})";
    Gorsefield::LaunchOptions l;
    l.headless = true;
    l.silent = true;
    l.recordDrives = false;
    l.seed = drives.front().plan.seed;
    l.seedGiven = true;
    l.dataDir = (scratch / "data").string();
    l.contentDir = o.contentDir;
    l.scriptFile = (scratch / "script.txt").string();
    l.reportFile = (scratch / "report.json").string();
    // Far more than any drive takes, so a drive that never ends stops the run.
    l.maxSeconds = 60.0 + 120.0 * static_cast<double>(jobs.size());
    const auto start = std::chrono::steady_clock::now();
    Gorsefield::RunGame(l);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::ifstream in(l.reportFile);
    const nlohmann::json rep = nlohmann::json::parse(in, nullptr, false);
    if (rep.is_discarded()) return true;
    const RunReport run(rep);
    // Drives after one that failed are lost: the parent counts them.
    const std::size_t played = std::min(run.Drives(), rows.size());
    for (std::size_t k = 0; k < played; ++k) {
        Row& r = rows[k];
        run.Fill(k, r);
        r.wallMs = ms / static_cast<double>(played);
        if (::write(out, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) return false;
    }
    return true;
}

// Plays the jobs `worker`, `worker + jobs`... in game runs of `o.batch` drives.
[[noreturn]] void Work(int worker, int jobs, const std::vector<Cell>& cells,
                       const std::vector<Job>& work, const Options& o, int out) {
    Engine::Log::SetLevel(Engine::Log::Level::Off);
    const fs::path scratch = ScratchRoot() / ("gorsefield-balance-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::vector<Job> mine;
    for (std::size_t i = static_cast<std::size_t>(worker); i < work.size();
         i += static_cast<std::size_t>(jobs))
        mine.push_back(work[i]);
    for (std::size_t first = 0; first < mine.size(); first += static_cast<std::size_t>(o.batch)) {
        const std::size_t last = std::min(mine.size(), first + static_cast<std::size_t>(o.batch));
        const std::vector<Job> run(mine.begin() + static_cast<std::ptrdiff_t>(first),
                                   mine.begin() + static_cast<std::ptrdiff_t>(last));
        if (!PlayRun(cells, run, scratch, o, out)) break;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    ::close(out);
    std::_Exit(0);
}

// Plays every job on `jobs` worker processes; returns the rows and the wall seconds taken.
std::vector<Row> PlayAll(const std::vector<Cell>& cells, const std::vector<Job>& work, int jobs,
                         const Options& o, double& seconds) {
    RemoveDeadWorkersFolders();
    const auto start = std::chrono::steady_clock::now();
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            Work(w, jobs, cells, work, o, fds[1]);
        }
        if (pid > 0) workers.push_back(pid);
    }
    ::close(fds[1]);
    std::vector<Row> rows;
    Row r;
    const bool progress = ::isatty(2) != 0;
    // Rows are far below the pipe's atomic size, so whole rows arrive from each worker.
    while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
        rows.push_back(r);
        if (progress && rows.size() % 100 == 0)
            std::fprintf(stderr, "\r%zu/%zu drives", rows.size(), work.size());
    }
    if (progress) std::fprintf(stderr, "\n");
    ::close(fds[0]);
    for (const pid_t pid : workers)
        ::waitpid(pid, nullptr, 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The same order whatever the workers' pace: by cell, then drive.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.drive < b.drive;
    });
    return rows;
}

struct Stats {
    int drives = 0;
    double yards = 0.0;
    double coins = 0.0;
    int flagHits = 0;
    int perfect = 0;
    double seconds = 0.0;
    std::map<std::string, int> outcomes;
    void Add(const Row& r) {
        ++drives;
        yards += r.yards;
        coins += r.coins;
        flagHits += r.flagCoins > 0 ? 1 : 0;
        perfect += r.perfect;
        seconds += r.seconds;
        ++outcomes[r.outcome];
    }
    double Mean(double sum) const { return drives ? sum / drives : 0.0; }
};

std::string Label(const ClubLevel& c) {
    return c.name + " L" + std::to_string(c.level);
}

void WriteTables(const Options& o, const std::vector<ClubLevel>& clubs,
                 const std::vector<Cell>& cells, const std::vector<Row>& rows) {
    fs::create_directories(o.out);
    std::ofstream all(o.out / "drives.csv");
    all << "club,level,skill,seed,outcome,yards,coins,flagCoins,perfectStops,seconds\n";
    std::vector<Stats> stats(cells.size());
    std::array<Stats, kSkillCount> bySkill;
    for (const Row& r : rows) {
        const Cell& c = cells[static_cast<std::size_t>(r.cell)];
        all << '"' << c.club.name << "\"," << c.club.level << ',' << kSkills[c.skill].name << ','
            << r.seed << ',' << r.outcome << ',' << r.yards << ',' << r.coins << ',' << r.flagCoins
            << ',' << r.perfect << ',' << r.seconds << '\n';
        stats[static_cast<std::size_t>(r.cell)].Add(r);
        bySkill[static_cast<std::size_t>(c.skill)].Add(r);
    }

    std::ofstream summary(o.out / "cells.csv");
    summary << "club,level,stages,skill,drives,meanYards,meanCoins,flagHitRate,perfectStopShare,"
               "meanSeconds";
    for (const char* name : kOutcomes)
        summary << ',' << name;
    summary << '\n';
    for (const Cell& c : cells) {
        const Stats& s = stats[static_cast<std::size_t>(c.index)];
        summary << '"' << c.club.name << "\"," << c.club.level << ',' << c.club.stages << ','
                << kSkills[c.skill].name << ',' << s.drives << ',' << s.Mean(s.yards) << ','
                << s.Mean(s.coins) << ',' << s.Mean(s.flagHits) << ','
                << (s.drives ? static_cast<double>(s.perfect) / (s.drives * c.club.stages) : 0.0)
                << ',' << s.Mean(s.seconds);
        for (const char* name : kOutcomes)
            summary << ',' << (s.outcomes.contains(name) ? s.Mean(s.outcomes.at(name)) : 0.0);
        summary << '\n';
    }

    // The plots' tables: one row per club level, a column per skill.
    const auto perClub = [&](const char* file, auto value) {
        std::ofstream t(o.out / file);
        t << "club";
        for (const Skill& s : kSkills)
            t << '\t' << s.name;
        t << '\n';
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            t << '"' << Label(clubs[i]) << '"';
            for (int k = 0; k < kSkillCount; ++k)
                t << '\t' << value(stats[i * kSkillCount + static_cast<std::size_t>(k)]);
            t << '\n';
        }
    };
    perClub("cells-yards.tsv", [](const Stats& s) { return s.Mean(s.yards); });
    perClub("cells-coins.tsv", [](const Stats& s) { return s.Mean(s.coins); });
    perClub("cells-flags.tsv", [](const Stats& s) { return s.Mean(s.flagHits); });

    std::ofstream out(o.out / "outcomes.tsv");
    out << "skill";
    for (const char* name : kOutcomes)
        out << '\t' << name;
    out << '\n';
    for (int k = 0; k < kSkillCount; ++k) {
        const Stats& s = bySkill[static_cast<std::size_t>(k)];
        out << kSkills[k].name;
        for (const char* name : kOutcomes)
            out << '\t' << (s.outcomes.contains(name) ? s.Mean(s.outcomes.at(name)) : 0.0);
        out << '\n';
    }

    // The purchase path: each club's levels in turn, then the next club; each step is paid
    // for by the drives of what is owned before it.
    std::ofstream economy(o.out / "economy.csv");
    std::ofstream drives(o.out / "economy-drives.tsv");
    economy << "skill,step,price,coinsPerDrive,drives,totalDrives,totalHours\n";
    drives << "purchase";
    for (const Skill& s : kSkills)
        drives << '\t' << s.name;
    drives << '\n';
    std::array<double, kSkillCount> total{};
    std::array<double, kSkillCount> hours{};
    for (std::size_t i = 1; i < clubs.size(); ++i) {
        drives << '"' << Label(clubs[i]) << '"';
        for (int k = 0; k < kSkillCount; ++k) {
            const Stats& s = stats[(i - 1) * kSkillCount + static_cast<std::size_t>(k)];
            const double pay = std::max(1.0, s.Mean(s.coins));
            const double n = std::ceil(clubs[i].price / pay);
            total[static_cast<std::size_t>(k)] += n;
            hours[static_cast<std::size_t>(k)] +=
                n * (s.Mean(s.seconds) + kOverheadSeconds) / 3600.0;
            economy << kSkills[k].name << ",\"" << Label(clubs[i]) << "\"," << clubs[i].price << ','
                    << pay << ',' << n << ',' << total[static_cast<std::size_t>(k)] << ','
                    << hours[static_cast<std::size_t>(k)] << '\n';
            drives << '\t' << n;
        }
        drives << '\n';
    }
    std::printf("Whole path (every club at every level):");
    for (int k = 0; k < kSkillCount; ++k)
        std::printf(" %s %.0f drives %.1f h;", kSkills[k].name, total[static_cast<std::size_t>(k)],
                    hours[static_cast<std::size_t>(k)]);
    std::printf("\n");
}

// Drives a second on 1, 2, 4... and all cores: each worker plays the same `o.drives` drives of
// the starter club, so every count does the same work per core.
void Scaling(const std::vector<Cell>& cells, const Options& o) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> counts;
    for (int j = 1; j < cores; j *= 2)
        counts.push_back(j);
    counts.push_back(cores);
    double base = 0.0;
    std::printf("workers  drives/s  per worker  speed-up  mean drive (ms)\n");
    for (const int j : counts) {
        std::vector<Job> work;
        for (int w = 0; w < j; ++w)
            for (int d = 0; d < o.drives; ++d)
                work.push_back({2, d});  // the starter club, average skill
        double seconds = 0.0;
        const std::vector<Row> rows = PlayAll(cells, work, j, o, seconds);
        double ms = 0.0;
        for (const Row& r : rows)
            ms += r.wallMs;
        const double rate = static_cast<double>(rows.size()) / seconds;
        if (j == 1) base = rate;
        std::printf("%7d  %8.1f  %10.1f  %8.2f  %15.1f\n", j, rate, rate / j, rate / base,
                    rows.empty() ? 0.0 : ms / static_cast<double>(rows.size()));
        std::fflush(stdout);
    }
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--drives" && hasValue) {
            o.drives = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--jobs" && hasValue) {
            o.jobs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--clubs" && hasValue) {
            o.clubs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--content-dir" && hasValue) {
            o.contentDir = argv[++i];
        } else if (a == "--batch" && hasValue) {
            o.batch = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--scaling") {
            o.scaling = true;
        } else {
            std::fprintf(stderr,
                         "usage: gorsefield_balance [--drives N] [--jobs J] [--clubs K] [--out "
                         "DIR] [--content-dir DIR] [--batch N] [--scaling]\n");
            return false;
        }
    }
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    const fs::path content = o.contentDir.empty() ? fs::path("content") : fs::path(o.contentDir);
    std::string error;
    std::vector<ClubLevel> clubs = ReadClubs(content / "Club.xml", error);
    if (clubs.empty()) {
        std::fprintf(stderr, "gorsefield_balance: %s (see --content-dir)\n", error.c_str());
        return 2;
    }
    if (o.clubs > 0)
        std::erase_if(clubs, [&](const ClubLevel& c) { return c.clubIndex >= o.clubs; });
    const std::vector<Cell> cells = Cells(clubs);
    if (o.scaling) {
        Scaling(cells, o);
        return 0;
    }
    std::vector<Job> work;
    for (const Cell& c : cells)
        for (int d = 0; d < o.drives; ++d)
            work.push_back({c.index, d});
    double seconds = 0.0;
    const std::vector<Row> rows = PlayAll(cells, work, o.jobs, o, seconds);
    const double rate = static_cast<double>(rows.size()) / seconds;
    std::printf("%zu drives in %.1f s on %d workers: %.1f drives/s, %.1f per core\n", rows.size(),
                seconds, o.jobs, rate, rate / o.jobs);
    if (rows.size() != work.size())
        std::fprintf(stderr, "gorsefield_balance: %zu drives lost\n", work.size() - rows.size());
    WriteTables(o, clubs, cells, rows);
    std::string message;
    const bool drawn = DrawPlots(o.out, message);
    std::printf("%s\n", message.c_str());
    return drawn && rows.size() == work.size() ? 0 : 1;
}
