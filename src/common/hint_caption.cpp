/*
 * Puts a job's wording from the settings into a banner's text, and leaves the banner untouched
 * when it, its text or the wording is missing.
 */
#include "common/hint_caption.h"

#include "platform/log.h"
#include "platform/settings.h"
#include "platform/ui/text.h"

namespace gw {

void SetHintCaption(GameObject* banner, const std::string& key) {
  if (!banner) return;
  Text* caption = banner->GetComponentInChildren<Text>(true);
  if (!caption) {
    log::Debug("{} has no caption for the job '{}'", banner->path(), key);
    return;
  }
  if (std::string job = Settings::Get("objectives", key); !job.empty()) caption->text = job;
}

}  // namespace gw
