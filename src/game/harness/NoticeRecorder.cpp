/*
 * Looks for the progress notice after each frame's updates until one is found, then records its
 * changes as they are raised. A notice already up when found is written through the same handler,
 * so both kinds of entry have the same shape.
 */
#include "game/harness/NoticeRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

void NoticeRecorder::Start() {
    if (_report) _report->Section("notices") = nlohmann::ordered_json::array();
}

void NoticeRecorder::OnDestroy() {
    if (ProgressNotice* notice = _notice.Get())
        notice->OnNoticeChanged.Detach(this, &NoticeRecorder::HandleNoticeChanged);
}

void NoticeRecorder::LateUpdate() {
    // Once a live notice is held the search stops, so its handler is attached once; when that
    // notice goes, the search resumes.
    if (!_report || _notice) return;
    _notice = GetGameObject().GetRuntime().FindObjectOfType<ProgressNotice>(true);
    ProgressNotice* notice = _notice.Get();
    if (!notice) return;
    notice->OnNoticeChanged.Attach(this, &NoticeRecorder::HandleNoticeChanged);
    // It may have come up in this frame's Update, before it was found.
    if (notice->Shown() != ProgressNotice::Kind::None)
        HandleNoticeChanged(notice->Shown(), notice->Text());
}

void NoticeRecorder::HandleNoticeChanged(ProgressNotice::Kind kind, std::string text) {
    _report->Section("notices").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"notice", ProgressNotice::ToString(kind)},
         {"text", std::move(text)}});
}

}  // namespace Gorsefield
