#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace game {

/// The boot screen: asks once for privacy consent, starts the ads and hands over to the
/// splash, scene number 1.
class PrivacyManager : public cb::Behaviour {
 public:
  /// The loading panel.
  cb::Ref<cb::Object> loading;
  /// The consent panel with its accept and privacy-policy buttons.
  cb::Ref<cb::Object> privacypanal;

  void start() override;
  void Accept();
  void OpenPrivacy();
  void loadads();
  void GoToMain();
};

}  // namespace game
