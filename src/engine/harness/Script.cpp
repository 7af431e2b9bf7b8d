/*
 * Turns a text script into a list of checked commands, one per line. ParseScript strips comments,
 * splits a line into words and asks the CommandSet whether the name is known and its arguments
 * fit, so a bad script is refused before a command is handed on. The Expect functions make
 * argument checks for the CommandSet to store; a check returns nothing when satisfied and a
 * message otherwise.
 */
#include "engine/harness/Script.h"

#include <charconv>
#include <cmath>

#include "engine/platform/BoundedFile.h"

namespace Engine::Harness {

// Adding a name again replaces its earlier entry.
void CommandSet::Add(std::string name, ArgumentCheck check, bool restOfLineIsOneArgument) {
    entries_[std::move(name)] = Entry{std::move(check), restOfLineIsOneArgument};
}

bool CommandSet::Has(std::string_view name) const {
    return entries_.contains(name);
}

bool CommandSet::TakesRestOfLine(std::string_view name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.restOfLine;
}

std::optional<std::string> CommandSet::Check(const ScriptCommand& command) const {
    const auto it = entries_.find(command.name);
    if (it == entries_.end()) return "unknown command \"" + command.name + "\"";
    // A command added with an empty check accepts whatever arguments it gets.
    return it->second.check ? it->second.check(command.args) : std::nullopt;
}

std::optional<double> ParseNumber(std::string_view text) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text, so "1.5x" and "2 " fail. from_chars does accept "inf"
    // and "nan", hence the finite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool ParseNumber(std::string_view text, float& value) {
    const auto v = ParseNumber(text);
    if (!v) return false;
    value = static_cast<float>(*v);
    // Tested again after narrowing: 1e39 is finite as a double but too large for a float. In that
    // case value has already been overwritten.
    return std::isfinite(value);
}

std::optional<std::string> CheckNumberIn(std::string_view text, double min, double max,
                                         std::string_view what) {
    const auto v = ParseNumber(text);
    if (v && *v >= min && *v <= max) return std::nullopt;
    const auto shown = [](double d) {
        std::string s = std::to_string(d);
        // to_string gives six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5". For 10
        // the trimming stops at the point, which keeps the zero before it, and the next line drops
        // the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "\"" + std::string(text) + "\" is not " + std::string(what) + " from " + shown(min) +
           " to " + shown(max);
}

ArgumentCheck ExpectCount(std::size_t min, std::size_t max) {
    return [min, max](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() >= min && args.size() <= max) return std::nullopt;
        if (min == max) return "expects " + std::to_string(min) + " argument(s)";
        return "expects " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
    };
}

ArgumentCheck ExpectSeconds() {
    return [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 1) return "expects a number of seconds";
        const auto v = ParseNumber(args[0]);
        if (!v || *v < 0.0) return "\"" + args[0] + "\" is not a number of seconds";
        return std::nullopt;
    };
}

// Stops at the first bad line. On failure, out still holds the commands read before it.
bool ParseScript(std::string_view text, const std::string& file, const CommandSet& commands,
                 Script& out, std::string& error) {
    out = Script{file, {}};
    int lineNumber = 0;
    std::size_t pos = 0;
    // Goes one past the end on purpose: the text after the last newline counts as a line, even
    // when empty, and a missing newline sets pos to size + 1 to finish.
    while (pos <= text.size()) {
        const std::size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? text.npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        ++lineNumber;
        // Cut before the words are split, so '#' cannot appear in an argument, not even a
        // rest-of-line one.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);

        std::vector<std::string> words;
        std::size_t i = 0;
        // Counting '\r' as blank lets files with Windows line ends parse the same.
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (i < line.size()) {
            while (i < line.size() && blank(line[i]))
                ++i;
            if (i >= line.size()) break;
            // Applies once the name has been read. The rest becomes one argument with its inner
            // blanks kept and its outer ones trimmed: "  a  b " gives "a  b".
            if (words.size() == 1 && commands.TakesRestOfLine(words[0])) {
                std::size_t end = line.size();
                while (end > i && blank(line[end - 1]))
                    --end;
                words.emplace_back(line.substr(i, end - i));
                break;
            }
            std::size_t j = i;
            while (j < line.size() && !blank(line[j]))
                ++j;
            words.emplace_back(line.substr(i, j - i));
            i = j;
        }
        if (words.empty()) continue;

        ScriptCommand command{lineNumber, words[0], {words.begin() + 1, words.end()}};
        if (auto problem = commands.Check(command)) {
            error = file + ":" + std::to_string(lineNumber) + ": " + command.name + ": " + *problem;
            // The message for an unknown command already quotes the name, so it is rebuilt without
            // the extra prefix.
            if (!commands.Has(command.name))
                error = file + ":" + std::to_string(lineNumber) + ": " + *problem;
            return false;
        }
        out.commands.push_back(std::move(command));
    }
    return true;
}

bool LoadScript(const std::filesystem::path& file, const CommandSet& commands, Script& out,
                std::string& error) {
    std::string text;
    // When the read fails, out is left as it was.
    if (const auto read = BoundedFile::Read(file, text); !read) {
        error = read.error + " (the script)";
        return false;
    }
    return ParseScript(text, file.string(), commands, out, error);
}

}  // namespace Engine::Harness
