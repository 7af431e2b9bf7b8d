/*
 * Writes a fixed gnuplot script beside the tables and runs gnuplot on it in a child process,
 * waiting for it to end. The tables must already be in the folder, since the script opens them by
 * bare file name. Its column ranges are fixed too: 2 to 5 for the four skills and 2 to 10 for the
 * nine outcomes, so a change to either set needs a change here.
 */
#include "BalancePlots.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace Balance {

namespace {

// The plots' script: each table has its labels first and a column per skill after.
constexpr const char* kScript = R"gp(set terminal pngcairo size 1400,700 font "sans,11"
set datafile separator "\t"
set key outside right top
set grid ytics
set style data linespoints
set xtics rotate by -60 font ",9"

set output "distance.png"
set title "Yards per drive by club, level and skill (mean)"
set ylabel "yards"
plot for [i=2:5] "cells-yards.tsv" using i:xtic(1) title columnheader(i) lw 2

set output "coins.png"
set title "Coins per drive by club, level and skill (mean)"
set ylabel "coins"
plot for [i=2:5] "cells-coins.tsv" using i:xtic(1) title columnheader(i) lw 2

set output "flags.png"
set title "Drives that hole a flag (share)"
set ylabel "share of drives"
set yrange [0:*]
plot for [i=2:5] "cells-flags.tsv" using i:xtic(1) title columnheader(i) lw 2
set yrange [*:*]

set output "drives-to-afford.png"
set title "Drives to afford each next purchase with what is owned (upgrade the club fully, then the next club)"
set ylabel "drives (log scale)"
set logscale y
plot for [i=2:5] "economy-drives.tsv" using i:xtic(1) title columnheader(i) lw 2
unset logscale y

set output "outcomes.png"
set title "Share of each outcome by skill (all clubs and levels)"
set ylabel "share of drives"
set style data histograms
set style histogram rowstacked
set style fill solid 0.8 border -1
set boxwidth 0.6
set xtics norotate font ",11"
set yrange [0:1]
plot for [i=2:10] "outcomes.tsv" using i:xtic(1) title columnheader(i)
)gp";

}  // namespace

bool DrawPlots(const std::filesystem::path& dir, std::string& message) {
    const std::filesystem::path script = dir / "plots.gp";
    // The unnamed stream closes at the end of this statement, so the script is whole on disk
    // before gnuplot opens it.
    std::ofstream(script) << kScript;
    // Run in the tables' folder with no shell between: the folder's name is only a path.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::string program = "gnuplot";
    // Relative to the child's new folder: with dir "balance", passing script's own path would look
    // for balance/balance/plots.gp.
    std::string file = "plots.gp";
    std::vector<char*> argv{program.data(), file.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns an error number rather than setting errno; 0 means there is a
    // child to wait for.
    const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        message =
            "gnuplot not found: install it (apt-get install gnuplot-nox) for the plots; the "
            "tables are written";
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so a gnuplot ended by a signal is
    // caught first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        message = "gnuplot failed on " + script.string();
        return false;
    }
    message = "plots written to " + dir.string();
    return true;
}

}  // namespace Balance
