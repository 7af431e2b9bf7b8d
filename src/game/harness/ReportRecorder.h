#pragma once

#include "engine/core/Component.h"
#include "engine/harness/Report.h"

namespace Gorsefield {

// Base of the components that write one system's events into the harness report. Without a
// report they record nothing.
class ReportRecorder : public Engine::Component {
public:
    void SetReport(Engine::Harness::Report* report) { _report = report; }

protected:
    Engine::Harness::Report* _report = nullptr;
};

}  // namespace Gorsefield
