/*
 * Builds the labels and the identifier check that catalogue validation shares. Positions in the
 * messages count from 0.
 */
#include "game/data/CatalogueRules.h"

namespace Gorsefield {

std::string Describe(std::string_view what, std::size_t index,
                     const std::optional<std::string>& name) {
    std::string text = std::string(what) + " " + std::to_string(index);
    if (name && !name->empty()) text += " (\"" + *name + "\")";
    return text;
}

std::string CheckIdentifiers(const std::vector<const std::optional<std::string>*>& ids,
                             std::string_view what) {
    // Has to finish first: the second loop dereferences every identifier, and an empty one would
    // be found inside all the others.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!*ids[i] || (*ids[i])->empty())
            return std::string(what) + " " + std::to_string(i) + " has no UniqueId";
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Every ordered pair is tried because containment works one way: "abc" contains "ab", but
        // not the reverse.
        for (std::size_t j = 0; j < ids.size(); ++j) {
            if (i == j) continue;
            if ((*ids[i])->find(**ids[j]) != std::string::npos)
                return std::string(what) + " " + std::to_string(i) + " has a UniqueId that " +
                       (**ids[i] == **ids[j] ? "repeats" : "contains") + " the UniqueId of " +
                       std::string(what) + " " + std::to_string(j);
        }
    }
    return {};
}

}  // namespace Gorsefield
