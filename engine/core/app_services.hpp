#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// What the game asks of the device: web links, quitting, the screen sleep timeout.
class AppServices {
 public:
  enum class SleepTimeout { System, NeverSleep };

  /// Opens an http or https link in the browser, started without a shell; anything else is
  /// refused with an error line. Headless, links are only recorded.
  bool openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  void setLaunchBrowser(bool launch) { launchBrowser_ = launch; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void setSleepTimeout(SleepTimeout t) { sleepTimeout_ = t; }
  SleepTimeout sleepTimeout() const { return sleepTimeout_; }

 private:
  std::vector<std::string> opened_;
  bool launchBrowser_ = false;
  bool quitRequested_ = false;
  SleepTimeout sleepTimeout_ = SleepTimeout::System;
};

}  // namespace cb
