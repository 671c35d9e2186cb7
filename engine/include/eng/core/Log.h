#pragma once
// The engine log: levels, a default sink on stderr, and capture hooks for tests.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

  // Lines below this level are not written to stderr (sinks still see everything).
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);

  // Adds a sink; returns an id for RemoveSink. Sinks are called under the log's lock, from any thread.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives (tests assert on them).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Lines at or above the level.
  std::vector<std::string> Texts(LogLevel atLeast = LogLevel::Debug) const;
  bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
  int Count(std::string_view fragment, LogLevel atLeast = LogLevel::Debug) const;
  int ErrorCount() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int id_ = 0;
};

}  // namespace eng
