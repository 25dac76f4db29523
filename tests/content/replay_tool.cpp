/*
 * Runs the replay tool through the shell and reads values back from the JSON it prints. The text
 * is searched, not parsed, so the readers need keys written without spaces around the colon. Field
 * and Outcome take the first match at any depth.
 */
#include "replay_tool.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

const unsigned long kReplaySeeds[5] = {0, 1, 2, 77, 4000000000UL};

namespace {

// A single quote can't be escaped inside single quotes, so each one closes the string, adds \' and
// reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q(1, '\'');
  for (char c : s) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  q += '\'';
  return q;
}

}  // namespace

ToolRun Replay(const std::vector<std::string>& args) {
  std::string cmd = Quote(std::string(BV_BINARY_DIR) + "/bvreplay");
  for (const std::string& a : args) {
    cmd += ' ';
    cmd += Quote(a);
  }
  cmd += " 2>&1";
  ToolRun run;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return run;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

long long Field(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  // The 3 covers the two quotes and the colon: "time": is 4 + 3 characters.
  return std::atoll(json.c_str() + at + key.size() + 3);
}

std::string Outcome(const std::string& json) {
  const std::string key = "\"outcome\":\"";
  const size_t at = json.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  return json.substr(from, json.find('"', from) - from);
}

std::vector<long long> SoundTicks(const std::string& json, const std::string& fx) {
  // Each sound is {"tick":N,"fx":"NAME",...}.
  std::vector<long long> ticks;
  const std::string name = "\"fx\":\"" + fx + "\"";
  const std::string tick = "{\"tick\":";
  for (size_t at = json.find(name); at != std::string::npos; at = json.find(name, at + 1)) {
    // A sound's tick comes before its fx, so the nearest opening to the left belongs to this
    // sound.
    const size_t open = json.rfind(tick, at);
    if (open != std::string::npos) ticks.push_back(std::atoll(json.c_str() + open + tick.size()));
  }
  return ticks;
}
