#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "game/core/MenuController.h"
#include "game/menus/ListView.h"
#include "game/services/ReplayLibrary.h"

namespace Engine {
class VideoPlayer;
}

namespace Gorsefield {

class ReplayRecorder;

// One row of the replay list as built.
struct ReplayRowParts {
    Engine::RawImage* thumbnail = nullptr;
    Engine::TextLabel* club = nullptr;
    Engine::TextLabel* distance = nullptr;
    Engine::TextLabel* date = nullptr;
    Engine::Button* playButton = nullptr;
    Engine::Button* deleteButton = nullptr;
    void Remap(const Engine::CloneMap& map);
};

struct ReplayListParts {
    Engine::WeakRef<ListView> list;
    Engine::WeakRef<Engine::Button> backButton;
    Engine::WeakRef<Engine::GameObject> empty;
    // The player over the list: the picture, its close button.
    Engine::WeakRef<Engine::GameObject> player;
    Engine::WeakRef<Engine::Button> closePlayerButton;
    Engine::WeakRef<Engine::VideoPlayer> video;
};

// The replay list the main menu's replays button opens: the recorded drives newest first with
// thumbnail, club, distance and date; one plays over the list with its sound, one can be
// deleted. The one playing is never removed by the keep-the-newest rule.
class ReplayListController : public MenuController {
public:
    void SetParts(const ReplayListParts& parts) { _parts = parts; }

    void Open();
    void Close();
    // The list is up over the main menu (the back key closes it first).
    bool IsOpen() const { return _open; }
    void Play(int index);
    void Delete(int index);
    void ClosePlayer();
    const std::vector<ReplayRecord>& Records() const { return _records; }
    int PlayingId() const { return _playingId; }

    // "17 Dec 2026 09:30" in UTC.
    static std::string DateText(std::int64_t unixMs);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fill();
    void Unlisten();
    ReplayRecorder* Recorder() const;

    ReplayListParts _parts;
    std::vector<ReplayRecord> _records;
    std::vector<std::pair<Engine::WeakRef<Engine::Button>, Engine::ListenerId>> _rowListeners;
    int _playingId = -1;
    bool _attached = false;
    bool _open = false;
};

}  // namespace Gorsefield
