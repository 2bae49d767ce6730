// Levels 7 and 15: the route brings the loaded truck into the drop zone, which holds it there and
// brings up the bed buttons. The autopilot then tips the bed to its top with the bed-up button and
// lowers it again with the bed-down button: the sand drains on the way down and the level ends.
#include "app/autopilot.h"
#include "app/autopilot_job.h"
#include "level/gameplay_controller.h"
#include "machines/dumper_tool_working.h"
#include "platform/input.h"

namespace gw {

namespace {

class SandDropJob : public AutopilotJob {
 public:
  bool Step(Autopilot& pilot) override {
    GameMangere* gm = GameMangere::instance;
    DumperToolWorking* bed = DumperToolWorking::instance;
    if (!gm || !bed || !gm->DumperTool || !gm->DumperTool->activeInHierarchy()) return false;  // on the road
    pilot.Release();
    if (tipping_ && bed->bedAngle >= DumperToolWorking::kBedTop) tipping_ = false;
    Input::SetButton("BedUp", tipping_);
    Input::SetButton("BedDown", !tipping_ && bed->bedAngle > 0);
    return true;
  }

 private:
  bool tipping_ = true;
};

}  // namespace

GW_AUTOPILOT_JOB(SandDropJob, 7, 15);

}  // namespace gw
