/*
 * Turns the ad JSON into an AdConfig and answers lookups on it. loadAdConfig starts from the
 * defaults and overwrites them field by field through Reader, which leaves a field alone when its
 * key is absent or its value has the wrong kind, so reading goes on past a bad entry. House ads
 * are read ahead of placements, because placements refer to them by index and the range check
 * needs the finished list.
 */
#include "platform/ads/ad_config.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/json_file.hpp"

namespace cb {

namespace {

using nlohmann::json;

// Reads one entry of the file; a value of the wrong kind keeps the default and says so.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  void text(const json& j, const char* key, std::string& out) {
    if (const json* v = member(j, key, json::value_t::string)) out = v->get<std::string>();
  }
  // Asks for number_float, which member widens to any JSON number, so both 3 and 2.5 pass. The
  // range is checked before narrowing to float; 61 or -1 is logged and leaves out unchanged.
  void seconds(const json& j, const char* key, float& out) {
    const json* v = member(j, key, json::value_t::number_float);
    if (!v) return;
    const double s = v->get<double>();
    if (std::isfinite(s) && s >= 0 && s <= 60)
      out = static_cast<float>(s);
    else
      complain(key, "must be from 0 to 60 seconds");
  }
  void number(const json& j, const char* key, int& out) {
    if (const json* v = member(j, key, json::value_t::number_integer)) out = v->get<int>();
  }
  // The position in names becomes the enum value: in kSlots "topRight" is at 2, which is
  // BannerSlot::TopRight.
  template <class E, std::size_t N>
  void choice(const json& j, const char* key, E& out, const char* const (&names)[N]) {
    const json* v = member(j, key, json::value_t::string);
    if (!v) return;
    for (std::size_t i = 0; i < N; ++i)
      if (*v == names[i]) {
        out = static_cast<E>(i);
        return;
      }
    complain(key, "names no known choice");
  }
  void complain(std::string_view key, std::string_view message) {
    logError(file_, ": '", key, "' ", message, "; its default is used");
  }

 private:
  // Null means either an absent key, which is silent, or a wrong kind, which is logged. A pointer
  // that is returned points into j and must not outlive it.
  const json* member(const json& j, const char* key, json::value_t kind) {
    const auto it = j.find(key);
    if (it == j.end()) return nullptr;
    // The JSON library keeps unsigned integers under a type of their own, so comparing types alone
    // would refuse them; is_number_integer accepts both.
    const bool fits = it->type() == kind ||
                      (kind == json::value_t::number_float && it->is_number()) ||
                      (kind == json::value_t::number_integer && it->is_number_integer());
    if (!fits) {
      complain(key, "has the wrong kind of value");
      return nullptr;
    }
    return &*it;
  }
  std::string file_;
};

// The order of both lists must follow their enums in ad_config.hpp, because choice casts the
// index.
constexpr const char* kSlots[] = {"bottom", "topLeft", "topRight"};
constexpr const char* kStyles[] = {"picture", "video", "popup"};

}  // namespace

// An unlisted number gets the first entry, whose own number then differs from the one asked for,
// so a caller must keep the requested number itself. The reference can point into placements and
// does not survive a change of that list.
const AdPlacement& AdConfig::placement(int number) const {
  static const AdPlacement kNone;
  for (const AdPlacement& p : placements)
    if (p.number == number) return p;
  return placements.empty() ? kNone : placements.front();
}

bool AdConfig::fails(std::string_view request) const {
  for (const std::string& f : failingRequests)
    if (f == "all" || f == request) return true;
  return false;
}

AdConfig loadAdConfig(const std::filesystem::path& file) {
  AdConfig config;
  const JsonFile read = readJsonFile(file);
  if (!read.doc) {
    logError(read.error, "; ads run without placements or links");
    return config;
  }
  const json root = read.doc->root().toJson();
  Reader r(file.generic_string());
  if (!root.is_object()) {
    r.complain("(top)", "is not an object");
    return config;
  }
  // A plain true becomes the single entry "all", which fails() matches with every request; false
  // leaves the list empty. Array items that are not strings are skipped without a log line.
  if (const auto errors = root.find("raiseErrors"); errors != root.end()) {
    if (errors->is_boolean() && errors->get<bool>())
      config.failingRequests = {"all"};
    else if (errors->is_array())
      for (const json& e : *errors)
        if (e.is_string()) config.failingRequests.push_back(e.get<std::string>());
    if (!errors->is_boolean() && !errors->is_array())
      r.complain("raiseErrors", "must be true, false or a list of requests");
  }
  r.seconds(root, "interstitialCountdown", config.interstitialCountdown);
  r.seconds(root, "rewardedVideoSeconds", config.rewardedVideoSeconds);
  r.seconds(root, "rewardedVideoLoadSeconds", config.rewardedVideoLoadSeconds);
  if (const auto links = root.find("links"); links != root.end() && links->is_object()) {
    r.text(*links, "rateUs", config.rateUsLink);
    r.text(*links, "moreGames", config.moreGamesLink);
    r.text(*links, "privacyPolicy", config.privacyPolicyLink);
    r.text(*links, "ratingPage", config.ratingPageLink);
    r.text(*links, "storePage", config.storePageLink);
  }
  if (const auto ads = root.find("houseAds"); ads != root.end() && ads->is_array())
    for (const json& a : *ads) {
      // Added before its fields are read, so a damaged entry still takes its place and the indexes
      // of later house ads do not shift.
      HouseAd& h = config.houseAds.emplace_back();
      r.text(a, "title", h.title);
      r.text(a, "caption", h.caption);
      r.text(a, "picture", h.picture);
    }
  if (const auto list = root.find("placements"); list != root.end() && list->is_array())
    for (const json& p : *list) {
      AdPlacement& placement = config.placements.emplace_back();
      r.number(p, "number", placement.number);
      r.text(p, "name", placement.name);
      r.choice(p, "banner", placement.banner, kSlots);
      r.choice(p, "interstitial", placement.interstitial, kStyles);
      r.number(p, "houseAd", placement.houseAd);
      // With two house ads only 0 and 1 pass.
      if (placement.houseAd < 0 || placement.houseAd >= int(config.houseAds.size())) {
        r.complain("houseAd", "is not the index of a house ad");
        placement.houseAd = 0;
      }
    }
  return config;
}

}  // namespace cb
