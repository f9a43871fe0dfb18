#include "engine/core/routine.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace cb {

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    logError("a timed routine failed: ", e.what());
  } catch (...) {
    logError("a timed routine failed");
  }
}

}  // namespace cb
