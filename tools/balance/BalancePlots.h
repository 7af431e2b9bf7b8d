#pragma once

#include <filesystem>
#include <string>

namespace Balance {

// Draws the PNG plots from the tables in `dir` with gnuplot (gnuplot-nox in Debian). False with
// a line saying what to install when gnuplot is missing; the tables stay either way.
bool DrawPlots(const std::filesystem::path& dir, std::string& message);

}  // namespace Balance
