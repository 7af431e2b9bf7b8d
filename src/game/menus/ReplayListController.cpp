/*
 * Shows the recorded drives as a list and plays or deletes the one picked. Open calls Fill, which
 * copies the records from the recorder's library and ties each row's buttons to an index into that
 * copy; Play and Delete turn the index back into the drive's id. Every Fill drops the old row
 * listeners first, so indexes and records always belong together. The recorder is looked up anew
 * for each use and may be null, in which case the list is empty and the row actions do nothing.
 */
#include "game/menus/ReplayListController.h"

#include <cstdio>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/Helper.h"
#include "game/services/EveryplayManager.h"
#include "game/services/ReplayRecorder.h"

namespace Gorsefield {

// Swaps each pointer for its counterpart in a cloned row; a field left out here would go on
// pointing into the row that was copied. A new field needs its own line.
void ReplayRowParts::Remap(const Engine::CloneMap& map) {
    thumbnail = map.Map(thumbnail);
    club = map.Map(club);
    distance = map.Map(distance);
    date = map.Map(date);
    playButton = map.Map(playButton);
    deleteButton = map.Map(deleteButton);
}

// Whole seconds are kept and the rest cut off: 86400000 ms gives 86400 s, which is "02 Jan 1970
// 00:00". That is 17 characters, so the buffer of 32 has room to spare.
std::string ReplayListController::DateText(std::int64_t unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%d %b %Y %H:%M", &utc);
    return text;
}

// Null without a manager, without a service, or when the service is not a ReplayRecorder; the cast
// passes a null service through as null.
ReplayRecorder* ReplayListController::Recorder() const {
    EveryplayManager* replays = EveryplayManager::Instance();
    return replays ? dynamic_cast<ReplayRecorder*>(replays->Service()) : nullptr;
}

void ReplayListController::Awake() {
    MenuController::Awake();
    if (Engine::Button* b = _parts.backButton.Get())
        b->OnClick.Attach(this, &ReplayListController::Close);
    if (Engine::Button* b = _parts.closePlayerButton.Get())
        b->OnClick.Attach(this, &ReplayListController::ClosePlayer);
    // A drive that plays to its end closes the player the same way as its button does.
    if (Engine::VideoPlayer* video = _parts.video.Get())
        video->OnFinished.Attach(this, &ReplayListController::ClosePlayer);
    if (Engine::GameObject* player = _parts.player.Get()) player->SetActive(false);
}

void ReplayListController::Start() {
    if (ReplayRecorder* recorder = Recorder()) {
        recorder->OnReplaysRequested.Attach(this, &ReplayListController::Open);
        // Remembered so that OnDestroy detaches only what was attached here. If there is no
        // recorder at this point, its requests never reach this list.
        _attached = true;
    }
}

void ReplayListController::OnDestroy() {
    if (_attached)
        if (ReplayRecorder* recorder = Recorder())
            recorder->OnReplaysRequested.Detach(this, &ReplayListController::Open);
    Unlisten();
}

void ReplayListController::Open() {
    // Read again at each opening, so drives recorded since the last one are in the list.
    Fill();
    // Over every screen, the menus included, which move themselves to the top.
    if (Engine::Transform* layer = GetTransform().Parent()) layer->SetAsLastSibling();
    _open = true;
    Show();
}

void ReplayListController::Close() {
    if (ButtonLock()) return;
    _open = false;
    // Stops a running drive as well, or it would play on behind the closed list.
    ClosePlayer();
    Hide();
}

void ReplayListController::Unlisten() {
    for (auto& [button, id] : _rowListeners)
        if (Engine::Button* b = button.Get()) b->OnClick.Unlisten(id);
    _rowListeners.clear();
}

void ReplayListController::Fill() {
    // Without this a row button kept from the last Fill would run its old listener beside the new
    // one.
    Unlisten();
    const ReplayRecorder* recorder = Recorder();
    _records = recorder ? recorder->Library().List() : std::vector<ReplayRecord>{};
    if (Engine::GameObject* empty = _parts.empty.Get()) empty->SetActive(_records.empty());
    ListView* list = _parts.list.Get();
    if (!list) return;
    list->Show(static_cast<int>(_records.size()));
    // A short list still starts at the top of its view.
    if (Engine::ScrollView* scroll = list->Scroll(); scroll && scroll->Content()) {
        Engine::RectTransform& content = *scroll->Content();
        const auto* view = list->GetGameObject().GetComponent<Engine::RectTransform>();
        const float room = view ? view->LocalRect().Size().y : 0.0f;
        // With a view 900 high and rows that take 400, the content grows to 900 and is put at the
        // top. Without a view the room is 0, so the height stays as it is.
        if (content.SizeDelta().y < room) {
            content.SetSizeDelta({content.SizeDelta().x, room});
            scroll->SetNormalizedPosition({0.0f, 1.0f});
        }
    }
    for (int i = 0; i < static_cast<int>(_records.size()); ++i) {
        auto* row = list->RowParts<ReplayRowParts>(i);
        if (!row) continue;
        const ReplayRecord& r = _records[static_cast<std::size_t>(i)];
        if (row->club) row->club->SetText(r.club);
        if (row->distance)
            row->distance->SetText(Tallowmere::Helper::PlainDecimal(r.distanceYards) + " yds");
        if (row->date) row->date->SetText(DateText(r.recordedAtMs));
        // The recorder cannot be null here: without one _records is empty and the loop does not
        // run.
        if (row->thumbnail) {
            std::string error;
            Engine::Bitmap picture =
                Engine::LoadImageFile(recorder->Library().ThumbnailFile(r.id), error);
            // A picture that can't be loaded sets a null texture, so the row doesn't keep one from
            // another drive.
            row->thumbnail->SetTexture(
                picture.Empty() ? nullptr
                                : std::make_shared<const Engine::Bitmap>(std::move(picture)));
        }
        if (row->playButton)
            _rowListeners.emplace_back(row->playButton,
                                       row->playButton->OnClick.Listen([this, i] { Play(i); }));
        if (row->deleteButton)
            _rowListeners.emplace_back(row->deleteButton,
                                       row->deleteButton->OnClick.Listen([this, i] { Delete(i); }));
    }
}

void ReplayListController::Play(int index) {
    ReplayRecorder* recorder = Recorder();
    Engine::VideoPlayer* video = _parts.video.Get();
    if (ButtonLock() || !recorder || !video || index < 0 ||
        index >= static_cast<int>(_records.size()))
        return;
    const int id = _records[static_cast<std::size_t>(index)].id;
    // The player is shown before the video starts; if that fails, ClosePlayer hides it again.
    if (Engine::GameObject* player = _parts.player.Get()) player->SetActive(true);
    std::string error;
    if (!video->Play(recorder->Library().VideoFile(id), error)) {
        Tallowmere::Helper::Log("REPLAYS - cannot play drive " + std::to_string(id) + ": " + error);
        ClosePlayer();
        return;
    }
    // Set only once the video runs. The id is kept, not the index, because a later Fill can move
    // the drive to another row.
    _playingId = id;
    recorder->SetPlaying(id);
}

// Also runs when nothing is playing, as in Close, so each step must do no harm then. An id of -1
// stands for no drive.
void ReplayListController::ClosePlayer() {
    if (Engine::VideoPlayer* video = _parts.video.Get()) video->Stop();
    if (Engine::GameObject* player = _parts.player.Get()) player->SetActive(false);
    _playingId = -1;
    if (ReplayRecorder* recorder = Recorder()) recorder->SetPlaying(-1);
}

void ReplayListController::Delete(int index) {
    ReplayRecorder* recorder = Recorder();
    if (ButtonLock() || !recorder || index < 0 || index >= static_cast<int>(_records.size()))
        return;
    const int id = _records[static_cast<std::size_t>(index)].id;
    // Stops the drive before its files go.
    if (id == _playingId) ClosePlayer();
    recorder->Library().Remove(id);
    // Removing row 1 of three moves the last drive from index 2 to 1, so the records and listeners
    // are made anew.
    Fill();
}

}  // namespace Gorsefield
