#pragma once
// Runs a deeply recursive job (reading or writing long linked data) on a thread of its own whose stack is
// as large as asked, and waits for it. The caller's stack stays what the system gave it.
#include <cstddef>
#include <functional>

namespace eng {

// Exceptions thrown by the job come back to the caller. Without a thread of that size the job runs here.
void CallWithStack(size_t stackBytes, const std::function<void()>& job);

}  // namespace eng
