/*
 * Keeps pointer samples in one process-wide queue guarded by a mutex; Drain swaps the whole queue
 * out, so samples leave once and in the order they were pushed.
 */
#include "eng/ui/PointerInput.h"

#include <mutex>

namespace eng::ui {
namespace {
std::mutex g_mutex;
std::vector<PointerSample>& Queue() {
  static std::vector<PointerSample> q;
  return q;
}
}  // namespace

void PointerInput::Push(const PointerSample& s) {
  std::lock_guard lock(g_mutex);
  Queue().push_back(s);
}

std::vector<PointerSample> PointerInput::Drain() {
  std::lock_guard lock(g_mutex);
  std::vector<PointerSample> out;
  out.swap(Queue());
  return out;
}

void PointerInput::Clear() {
  std::lock_guard lock(g_mutex);
  Queue().clear();
}

}  // namespace eng::ui
