/*
 * Files lines under channels made at their first use, dropping the oldest line once a channel
 * exceeds kKeep.
 */
#include "engine/render/components/inspector_log.hpp"

namespace cb {

void InspectorLog::add(std::string_view channel, std::string line) {
  Channel* found = nullptr;
  for (Channel& c : channels_)
    if (c.name == channel) found = &c;
  // A new channel may move the others, ending references that lines() returned.
  if (!found) found = &channels_.emplace_back(Channel{std::string(channel), {}});
  found->lines.push_back(std::move(line));
  if (found->lines.size() > kKeep) found->lines.pop_front();
}

const std::deque<std::string>& InspectorLog::lines(std::string_view channel) const {
  static const std::deque<std::string> kNone;
  for (const Channel& c : channels_)
    if (c.name == channel) return c.lines;
  return kNone;
}

}  // namespace cb
