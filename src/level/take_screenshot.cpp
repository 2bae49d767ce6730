/*
 * On F9, finds the next free numbered file name and hands its path to the renderer, which captures
 * after drawing.
 */
#include "level/take_screenshot.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/render/renderer.h"

namespace gw {

void TakeScreenshot::Describe(Reflection<TakeScreenshot>&) {}
GW_REGISTER_COMPONENT(TakeScreenshot)

void TakeScreenshot::Update() {
  if (!Input::GetKeyDown("f9")) return;
  std::filesystem::path folder = folder_.empty() ? paths::PicturesDir() : folder_;
  std::string name;
  do {
    // The count carries on between presses; with screenshot1 and screenshot2 already on disk, the
    // first press gives screenshot3.
    ++screenshotCount;
    name = "screenshot" + std::to_string(screenshotCount) + ".png";
  } while (std::filesystem::exists(folder / name));
  if (Renderer* renderer = Engine::Get().GetSubsystem<Renderer>()) renderer->CaptureAfterDrawing(folder / name);
}

}  // namespace gw
