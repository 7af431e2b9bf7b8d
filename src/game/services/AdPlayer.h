#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/video/VideoPlayer.h"
#include "game/menus/InputCover.h"
#include "game/services/AdService.h"

namespace Gorsefield {

// One ad to play and who to tell how it goes.
struct AdPlayback {
    std::filesystem::path file;
    // Seconds before the close button shows; none: only at the end (the rewarded ad).
    std::optional<double> skipOffset;
    // Seconds played and the ad's length, every frame while it plays.
    std::function<void(double, double)> onProgress;
    // Once: Finished when closed after the end, Skipped when closed before, Failed when the
    // video would not play on.
    std::function<void(AdShowResult)> onEnd;
};

// The full-screen ad: the video over everything with the seconds left in a corner and, once
// allowed, a close button. While it shows nothing beneath it takes input.
class AdPlayer : public Engine::Component {
public:
    static AdPlayer* Instance();

    // Scene content: the overlay object (shown while an ad plays), the picture, the countdown,
    // the close button and the player that feeds the picture and the sound.
    void SetParts(Engine::GameObject* overlay, Engine::RawImage* picture,
                  Engine::TextLabel* countdown, Engine::Button* close, Engine::VideoPlayer* video);
    // The game's canvas, drawn under the ad's own: its screens take no input while it shows.
    void SetCovered(Engine::GameObject* canvas) { _covered = canvas; }

    // False (and nothing shown) when another ad plays or the file does not play.
    bool Play(AdPlayback playback);
    bool IsShowing() const { return _showing; }
    bool CanClose() const;
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void HandleFinished();
    void HandleFailed(const std::string& error);
    void End(AdShowResult result);
    void FitPicture();

    Engine::WeakRef<Engine::GameObject> _overlay;
    Engine::WeakRef<Engine::RawImage> _picture;
    Engine::WeakRef<Engine::TextLabel> _countdown;
    Engine::WeakRef<Engine::Button> _close;
    Engine::WeakRef<Engine::VideoPlayer> _video;
    Engine::WeakRef<Engine::GameObject> _covered;
    // The game's music, silent while the ad has the sound.
    Engine::WeakRef<Engine::AudioSource> _mutedMusic;
    InputCover _cover;
    AdPlayback _playback;
    bool _showing = false;
    bool _ended = false;
    double _played = 0.0;
    double _length = 0.0;
};

}  // namespace Gorsefield
