/*
 * Writes log lines to stderr and to registered sinks, and offers a capture that collects them. One
 * shared state, guarded by a single mutex, holds the sinks and the console settings. A LogCapture
 * registers itself as a sink on construction, stores each line under its own mutex, and
 * unregisters on destruction.
 */
#include "eng/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {
// The mutex is recursive because Write calls the sinks while holding it, and a sink may use the
// log again on the same thread.
struct LogState {
  std::recursive_mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  LogLine line{level, std::string(text)};
  // The level and the switch apply to the console only; sinks get every line.
  if (s.consoleEnabled && level >= s.consoleLevel) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
  }
  for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::SetConsoleLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  // The sink keeps this, so the capture must stay at its address until the destructor removes it.
  id_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

// RemoveSink waits for a Write in progress on another thread, so no line arrives afterwards.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel atLeast) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level >= atLeast) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const { return Count(fragment, atLeast) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment, LogLevel atLeast) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_)
    if (l.level >= atLeast && l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

int LogCapture::ErrorCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_)
    if (l.level >= LogLevel::Error) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace eng
