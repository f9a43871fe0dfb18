#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

namespace game {

/// The widget gallery, a screen of every widget prefab at work: its menu opens the dialog,
/// the dialog's buttons close it, and the plus beside the cash counter adds to the cash shown.
class WidgetGallery : public cb::Behaviour {
 public:
  cb::Ref<cb::Object> dialog;
  cb::Ref<cb::Text> cashText;
  int cash = 0;

  void start() override { showCash(); }

  void OpenDialog() { setDialogShown(true); }
  void CloseDialog() { setDialogShown(false); }
  void AddCash(int amount);

 private:
  void setDialogShown(bool shown);
  void showCash();
};

}  // namespace game
