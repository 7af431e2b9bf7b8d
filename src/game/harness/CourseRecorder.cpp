/*
 * Polls for flag layouts but takes holes from the ball's events, and writes both under one report
 * section. Each LateUpdate first looks again for a flag manager or ball that has gone, then
 * compares the manager's layout count and flags with the copy last written. Hole events gather in
 * `_holes` until the ball stops, when they are filed as one drive and the list starts again empty.
 */
#include "game/harness/CourseRecorder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/course/FlagSectionController.h"

namespace Gorsefield {

namespace {

// Flag distances are float multiples of the piece width; one decimal keeps them readable and
// the same in every run.
double OneDecimal(float v) {
    // Adding 0.0 turns a negative zero into plain zero: -0.04 scales to -0.4 and rounds to -0.0,
    // which would otherwise be written with its sign.
    return std::nearbyint(static_cast<double>(v) * 10.0) / 10.0 + 0.0;
}

double Now() {
    return Engine::Harness::Report::Seconds(Engine::Time::NowPrecise());
}

nlohmann::ordered_json FlagList(const std::vector<Flag>& flags) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Flag& f : flags)
        list.push_back({{"piece", f.PieceNumber},
                        {"distance", OneDecimal(f.Distance)},
                        {"rainbow", f.Rainbow}});
    return list;
}

}  // namespace

void CourseRecorder::Start() {
    if (!_report) return;
    auto& section = _report->Section("flags");
    // Created up front so that a run without layouts or drives reports empty lists, not missing
    // keys.
    section["layouts"] = nlohmann::ordered_json::array();
    section["drives"] = nlohmann::ordered_json::array();
}

void CourseRecorder::OnDestroy() {
    if (GolfBallController* ball = _ball.Get()) {
        ball->OnFlagTriggered.Detach(this, &CourseRecorder::HandleFlagTriggered);
        ball->OnBallStopped.Detach(this, &CourseRecorder::HandleBallStopped);
    }
}

void CourseRecorder::LateUpdate() {
    if (!_report) return;
    Follow();
    RecordLayout();
}

void CourseRecorder::Follow() {
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    if (!_flags) {
        _flags = runtime.FindObjectOfType<FlagManager>(true);
        // Forgets the old manager's count. Had it stood at 1 and the new manager also reported 1,
        // the new scene's first layout would overwrite the old scene's last entry.
        _layoutsSeen = 0;
        _layoutSeen.clear();
    }
    if (!_ball) {
        _ball = runtime.FindObjectOfType<GolfBallController>(true);
        // Holes of a drive whose ball went away before stopping are dropped, so they can't be
        // counted with the next ball's.
        _holes = nlohmann::ordered_json::array();
        if (GolfBallController* ball = _ball.Get()) {
            ball->OnFlagTriggered.Attach(this, &CourseRecorder::HandleFlagTriggered);
            ball->OnBallStopped.Attach(this, &CourseRecorder::HandleBallStopped);
        }
    }
}

void CourseRecorder::RecordLayout() {
    const FlagManager* flags = _flags.Get();
    if (!flags || flags->Layouts() == 0) return;
    auto& layouts = _report->Section("flags")["layouts"];
    if (flags->Layouts() != _layoutsSeen) {
        _layoutsSeen = flags->Layouts();
        _layoutSeen = flags->AllFlags();
        layouts.push_back({{"time", Now()}, {"flags", FlagList(_layoutSeen)}});
    } else if (flags->AllFlags() != _layoutSeen) {
        // Further flags, a placed flag or a changed rainbow mark: the same layout, grown.
        _layoutSeen = flags->AllFlags();
        // An entry is sure to exist here: the seen count starts at 0 and zero layouts returned
        // early, so equal counts mean one was already pushed.
        layouts.back()["flags"] = FlagList(_layoutSeen);
    }
}

void CourseRecorder::HandleFlagTriggered(bool holed, int id) {
    // Holes that belong to no flag piece (a test's bare trigger) are not flags.
    for (const FlagSectionController* piece :
         GetGameObject().GetRuntime().FindObjectsOfType<FlagSectionController>()) {
        bool mine = false;
        for (int own : piece->ChildIds())
            mine = mine || own == id;
        if (!mine) continue;
        const FlagRewardData* reward = piece->Data();
        // The piece number is worked out from the distance and rounded, because a quotient of
        // 2.9999998 would be cut to 2 by the cast alone.
        _holes.push_back({{"time", Now()},
                          {"event", holed ? "holed" : "left"},
                          {"piece", static_cast<int>(std::nearbyint(
                                        piece->Distance() / FlagManager::kGroundPieceYards))},
                          {"distance", OneDecimal(piece->Distance())},
                          {"rainbow", piece->UsingRainbow()},
                          {"reward", reward ? nlohmann::ordered_json(reward->Reward) : nullptr}});
        return;
    }
}

void CourseRecorder::HandleBallStopped(BallStoppedState /*state*/) {
    if (!_report) return;
    // A drive that touched no hole still gets its entry, with an empty list, so entries match
    // stops one for one.
    _report->Section("flags")["drives"].push_back({{"time", Now()}, {"holes", _holes}});
    _holes = nlohmann::ordered_json::array();
}

}  // namespace Gorsefield
