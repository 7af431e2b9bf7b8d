/*
 * Plays one ad video at a time over the game and reports how it went. SetParts wires the scene's
 * widgets, Play opens the overlay and takes over input and music, and Update turns the video's
 * clock into the countdown, the progress callback and the close button. Closing and a failure
 * during playback both go through End, which gives input and music back before it tells the
 * caller.
 */
#include "game/services/AdPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"

namespace Gorsefield {

AdPlayer* AdPlayer::Instance() {
    return Engine::Instance<AdPlayer>();
}

// May be called again with other parts: the old button and video are unhooked first, so they
// cannot drive this player any more. OnDestroy passes nulls to use just that half.
void AdPlayer::SetParts(Engine::GameObject* overlay, Engine::RawImage* picture,
                        Engine::TextLabel* countdown, Engine::Button* close,
                        Engine::VideoPlayer* video) {
    if (Engine::Button* old = _close.Get()) old->OnClick.Detach(this, &AdPlayer::Close);
    if (Engine::VideoPlayer* old = _video.Get()) {
        old->OnFinished.Detach(this, &AdPlayer::HandleFinished);
        old->OnFailed.Detach(this, &AdPlayer::HandleFailed);
    }
    _overlay = overlay;
    _picture = picture;
    _countdown = countdown;
    _close = close;
    _video = video;
    if (close) close->OnClick.Attach(this, &AdPlayer::Close);
    if (video) {
        video->OnFinished.Attach(this, &AdPlayer::HandleFinished);
        video->OnFailed.Attach(this, &AdPlayer::HandleFailed);
    }
    // A running ad keeps its overlay visible when the parts are exchanged.
    if (overlay && !_showing) overlay->SetActive(false);
}

void AdPlayer::OnDestroy() {
    // Input and music are given back here too, since the object can be destroyed while an ad is
    // up.
    _cover.Uncover();
    if (Engine::AudioSource* music = _mutedMusic.Get()) music->SetMute(false);
    SetParts(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool AdPlayer::Play(AdPlayback playback) {
    Engine::GameObject* overlay = _overlay.Get();
    Engine::VideoPlayer* video = _video.Get();
    if (_showing || !overlay || !video) return false;
    // Active first: the player's sound and pictures belong to the overlay.
    overlay->SetActive(true);
    std::string error;
    // _showing is still false, so a failure event raised inside this call is ignored by
    // HandleFailed and the caller learns of it from the return value alone.
    if (!video->Play(playback.file, error)) {
        overlay->SetActive(false);
        Engine::Log::Warning("ADS - cannot play the ad: " + error);
        return false;
    }
    // Taken over only once the video has started: after a false return none of the callbacks has
    // run or will run.
    _playback = std::move(playback);
    _showing = true;
    _ended = false;
    _played = 0.0;
    _length = video->Duration();
    // The last sibling is drawn on top of the others under the same parent.
    overlay->GetTransform().SetAsLastSibling();
    _cover.Cover(overlay->GetTransform());
    if (Engine::GameObject* covered = _covered.Get()) _cover.CoverChildren(covered->GetTransform());
    if (SoundManager* sounds = SoundManager::Instance())
        if (Engine::AudioSource* music = sounds->MusicSource(); music && !music->Mute()) {
            // Only music that was audible is muted and remembered, so music that was already muted
            // stays so after the ad.
            music->SetMute(true);
            _mutedMusic = music;
        }
    // Needs the video's size, so it follows the start of playback. The Update after it sets the
    // countdown and close button at once instead of leaving the last ad's state for a frame.
    FitPicture();
    Update();
    return true;
}

void AdPlayer::FitPicture() {
    // The whole picture, as large as the screen allows, bars where the shapes differ.
    Engine::RawImage* picture = _picture.Get();
    Engine::VideoPlayer* video = _video.Get();
    Engine::GameObject* overlay = _overlay.Get();
    if (!picture || !video || !overlay || video->Width() <= 0 || video->Height() <= 0) return;
    auto* frame = overlay->GetComponent<Engine::RectTransform>();
    auto* rect = picture->GetGameObject().GetComponent<Engine::RectTransform>();
    if (!frame || !rect) return;
    const Engine::Vector2 room = frame->LocalRect().Size();
    if (room.x <= 0.0f || room.y <= 0.0f) return;
    const float aspect = static_cast<float>(video->Width()) / static_cast<float>(video->Height());
    // Tries the full width first and falls back to the full height. A 1280x720 video in a 2000x900
    // room would be 2000x1125, too tall, so it becomes 1600x900; in 1024x768 it stays 1024x576.
    Engine::Vector2 size{room.x, room.x / aspect};
    if (size.y > room.y) size = {room.y * aspect, room.y};
    rect->SetSizeDelta(size);
}

// With a skip offset of 5 the ad can be closed from 5.0 seconds played; with no offset, only after
// the end.
bool AdPlayer::CanClose() const {
    if (!_showing) return false;
    if (_ended) return true;
    return _playback.skipOffset && _played >= *_playback.skipOffset;
}

void AdPlayer::Update() {
    if (!_showing) return;
    if (const Engine::VideoPlayer* video = _video.Get(); video && video->IsPlaying()) {
        _played = video->Time();
        if (_playback.onProgress) _playback.onProgress(_played, _length);
    }
    if (Engine::TextLabel* countdown = _countdown.Get()) {
        const double left = std::max(0.0, _length - _played);
        countdown->GetGameObject().SetActive(!_ended);
        // Rounds up, so 4.2 seconds left shows 5. The small subtraction keeps clock noise such as
        // 5.0000005 from showing 6.
        countdown->SetText(std::to_string(static_cast<int>(std::ceil(left - 1e-6))));
    }
    if (Engine::Button* close = _close.Get()) close->GetGameObject().SetActive(CanClose());
}

void AdPlayer::HandleFinished() {
    if (!_showing) return;
    _ended = true;
    // Played and length are made equal, so the last progress call reports a complete ad even if
    // the clock stopped slightly short. The overlay stays up until Close.
    _played = _length = std::max(_length, _video ? _video->Duration() : _length);
    if (_playback.onProgress) _playback.onProgress(_length, _length);
    Update();
}

void AdPlayer::HandleFailed(const std::string& error) {
    if (!_showing) return;
    Engine::Log::Warning("ADS - the ad stopped playing: " + error);
    End(AdShowResult::Failed);
}

void AdPlayer::Close() {
    // Keeps the rule for direct callers as well, not just for the button that Update hides.
    if (!CanClose()) return;
    End(_ended ? AdShowResult::Finished : AdShowResult::Skipped);
}

void AdPlayer::End(AdShowResult result) {
    // Cleared first, so events raised while the video is being stopped find no ad showing and
    // cannot end it twice.
    _showing = false;
    if (Engine::VideoPlayer* video = _video.Get()) video->Stop();
    _cover.Uncover();
    if (Engine::AudioSource* music = _mutedMusic.Get()) music->SetMute(false);
    _mutedMusic.Reset();
    if (Engine::GameObject* overlay = _overlay.Get()) overlay->SetActive(false);
    if (Engine::RawImage* picture = _picture.Get()) picture->SetTexture(nullptr);
    // Moved out and the playback cleared before the call, so onEnd runs once and may itself start
    // another ad without its data being wiped here.
    auto onEnd = std::move(_playback.onEnd);
    _playback = {};
    if (onEnd) onEnd(result);
}

}  // namespace Gorsefield
