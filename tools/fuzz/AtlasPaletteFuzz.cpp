// Fuzzes the sprite atlas and palette readers: the input is read as both; atlas entries load
// their pictures through the sprite library from a small content folder of the fuzzer's own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto content = [] {
        FuzzInput::QuietLog();
        FuzzInput::Write("content/sprites/dot.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                         "<circle cx='2' cy='2' r='2'/></svg>");
        return FuzzInput::Folder() / "content";
    }();
    const auto text = FuzzInput::Text(data, size);
    const auto file = FuzzInput::Write("content/sprites/fuzz.atlas.json", text);
    Engine::SpriteLibrary library;
    library.SetContentRoot(content);
    const Engine::SpriteAtlas& atlas = library.GetAtlas("sprites/fuzz");
    for (const std::string& name : atlas.SpriteNames())
        (void)atlas.GetSprite(name).Valid();
    Engine::Palette palette;
    std::string error;
    (void)palette.Load(file, error);
    (void)palette.Get("outline");
    return 0;
}
