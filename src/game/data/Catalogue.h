#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "game/data/xml/XmlArchive.h"

namespace Gorsefield {

// The shipped XML file of a catalogue resource ("Club" -> <content>/Club.xml).
std::filesystem::path CatalogueFile(const char* resourceName);
// The file's text, or none with `error` naming the file.
std::optional<std::string> ReadCatalogueText(const char* resourceName, std::string& error);

// Shared machinery of the five catalogues: one process-wide instance per class, loaded from
// its resource on first use and kept for the run. A catalogue that is missing, malformed or
// breaks its content rules leaves the instance unset (the next use tries again) and is
// reported with the file and the rule. Derived classes give ResourceName, RootName, Fields
// and Validate.
template <class Derived>
class Catalogue {
public:
    // The loaded catalogue; an empty one while it cannot be loaded.
    static Derived& Instance() {
        if (!Slot() && !Load()) {
            static Derived empty;
            empty = Derived{};
            return empty;
        }
        return *Slot();
    }

    // Reads the resource again. With `error` the problem is handed back; without, it is logged.
    static bool Load(std::string* error = nullptr) {
        std::string problem;
        auto loaded = Read(problem);
        if (!loaded) {
            if (error) {
                *error = problem;
            } else {
                Engine::Log::Error("CATALOGUE -- " + problem);
            }
            return false;
        }
        Slot() = std::make_unique<Derived>(std::move(*loaded));
        return true;
    }

    // Parses and checks a document without installing it (tools, the fuzzer).
    static std::optional<Derived> Parse(std::string_view text, std::string& error) {
        auto parsed = Xml::ReadDocument<Derived>(text, Derived::RootName, &error);
        if (!parsed) return std::nullopt;
        if (std::string rule = parsed->Validate(); !rule.empty()) {
            error = std::move(rule);
            return std::nullopt;
        }
        return parsed;
    }

    static bool IsLoaded() { return Slot() != nullptr; }
    // Tests and tools: install a catalogue built in code, or forget the loaded one.
    static void SetInstance(Derived catalogue) {
        Slot() = std::make_unique<Derived>(std::move(catalogue));
    }
    static void Reset() { Slot().reset(); }

    std::optional<std::string> ToXml(std::string* error = nullptr) const {
        return Xml::WriteDocument(static_cast<const Derived&>(*this), Derived::RootName, error);
    }

private:
    static std::unique_ptr<Derived>& Slot() {
        static std::unique_ptr<Derived> slot;
        return slot;
    }

    static std::optional<Derived> Read(std::string& problem) {
        const std::string file = CatalogueFile(Derived::ResourceName).string();
        auto text = ReadCatalogueText(Derived::ResourceName, problem);
        if (!text) return std::nullopt;
        auto parsed = Parse(*text, problem);
        if (!parsed) problem = file + ": " + problem;
        return parsed;
    }
};

}  // namespace Gorsefield
