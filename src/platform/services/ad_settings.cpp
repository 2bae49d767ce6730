#include "platform/services/ad_settings.h"

#include <spdlog/spdlog.h>

#include "platform/scene_loader.h"

namespace gw {

namespace {

// Copied into each AdSettings by Installed, so SetRunOverride has to come first; settings already
// handed out keep the value they got.
AdFillOverride gRunOverride = AdFillOverride::None;

constexpr AdFormat kFormats[] = {AdFormat::Banner,     AdFormat::MediumRectangle,    AdFormat::Interstitial,
                                 AdFormat::SplashInterstitial, AdFormat::Rewarded, AdFormat::AppOpen};
constexpr AdTier kTiers[] = {AdTier::High, AdTier::Medium, AdTier::Low};

// The current value is the fallback for each key, so an object naming only "latency" leaves fill
// and validFor alone.
void ReadProfile(const json& j, AdUnitProfile* p) {
  p->fill = j.value("fill", p->fill);
  p->latency = j.value("latency", p->latency);
  p->validFor = j.value("validFor", p->validFor);
}

void ReadTiming(const json& j, AdScreenTiming* t) {
  t->length = j.value("length", t->length);
  t->closableAfter = j.value("closableAfter", t->closableAfter);
}

}  // namespace

bool AdSettings::ProfileOf(const std::string& unit, AdUnitProfile* out) const {
  for (AdFormat f : kFormats)
    for (AdTier t : kTiers) {
      // The test app-open unit shares the profile of the high app-open tier. The first match in
      // kFormats and then kTiers order wins when one id fills several slots. An empty id is
      // refused below, since it would otherwise match any slot left blank.
      bool match = Unit(f, t) == unit || (f == AdFormat::AppOpen && t == AdTier::High && unit == testAppOpenUnit);
      if (unit.empty() || !match) continue;
      *out = profiles[int(f)][int(t)];
      // Only the fill answer changes here; latency and validFor still come from the profile.
      switch (fillOverride) {
        case AdFillOverride::None: break;
        case AdFillOverride::Fill: out->fill = true; break;
        case AdFillOverride::Empty: out->fill = false; break;
        // One tier of every format stays: app-open has no lower tier to fall back to.
        case AdFillOverride::Flaky: out->fill = t != AdTier::High || f == AdFormat::AppOpen; break;
      }
      return true;
    }
  return false;
}

bool AdSettings::Load(const std::filesystem::path& file, AdSettings* out, std::string* error) {
  json doc;
  if (!SceneLoader::ReadJsonFile(file, &doc, error)) return false;
  try {
    AdSettings s = *out;
    s.debug = doc.value("debug", s.debug);
    s.consent = doc.value("consent", s.consent);
    s.directedForChildren = doc.value("directedForChildren", s.directedForChildren);
    s.initLatency = doc.value("initLatency", s.initLatency);
    s.testAppOpenUnit = doc.value("testAppOpenUnit", s.testAppOpenUnit);
    for (AdFormat f : kFormats) {
      const char* name = ToString(f);
      for (AdTier t : kTiers) {
        // Each level is checked before it is indexed, because [] on a missing key of a non-const
        // json object inserts a null, and get would then throw.
        if (doc.contains("units") && doc["units"].contains(name) && doc["units"][name].contains(ToString(t)))
          s.units[int(f)][int(t)] = doc["units"][name][ToString(t)].get<std::string>();
        if (doc.contains("network") && doc["network"].contains(name) && doc["network"][name].contains(ToString(t)))
          ReadProfile(doc["network"][name][ToString(t)], &s.profiles[int(f)][int(t)]);
      }
    }
    if (doc.contains("paid")) {
      const json& paid = doc["paid"];
      s.paidCurrency = paid.value("currency", s.paidCurrency);
      for (AdFormat f : kFormats)
        if (paid.contains("micros") && paid["micros"].contains(ToString(f)))
          s.paidMicros[int(f)] = paid["micros"][ToString(f)].get<long long>();
    }
    if (doc.contains("screens")) {
      const json& sc = doc["screens"];
      if (sc.contains("interstitial")) ReadTiming(sc["interstitial"], &s.interstitialScreen);
      if (sc.contains("rewarded")) ReadTiming(sc["rewarded"], &s.rewardedScreen);
      if (sc.contains("appOpen")) ReadTiming(sc["appOpen"], &s.appOpenScreen);
    }
    *out = std::move(s);
    return true;
  } catch (const json::exception& e) {
    *error = file.string() + ": " + e.what();
    return false;
  }
}

AdSettings AdSettings::Installed() {
  AdSettings s;
  std::string error;
  // A failed load is only logged: the caller still gets the defaults, with the override on top.
  if (!Load(SceneLoader::DataDir() / "settings" / "ads.json", &s, &error)) spdlog::error("ad settings: {}", error);
  s.fillOverride = gRunOverride;
  return s;
}

void AdSettings::SetRunOverride(AdFillOverride o) { gRunOverride = o; }

// *out is written only when the text is recognised.
bool AdSettings::ParseOverride(const std::string& text, AdFillOverride* out) {
  if (text == "fill") *out = AdFillOverride::Fill;
  else if (text == "empty") *out = AdFillOverride::Empty;
  else if (text == "flaky") *out = AdFillOverride::Flaky;
  else return false;
  return true;
}

}  // namespace gw
