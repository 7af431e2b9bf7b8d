#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/ProgressNotice.h"

namespace Gorsefield {

// Writes every change of the main menu's progress notice into the harness report ("notices":
// time, notice and the text shown), so a run shows a failing save or progress kept aside
// the way the player read it. Finds the notice whenever a gameplay scene brings a new one.
class NoticeRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleNoticeChanged(ProgressNotice::Kind kind, std::string text);

    Engine::WeakRef<ProgressNotice> _notice;
};

}  // namespace Gorsefield
