/*
 * Runs a job to its end on a short-lived thread with the requested stack size, bringing an
 * exception back to the caller.
 */
#include "eng/core/DeepCall.h"

#include <pthread.h>

#include <exception>

namespace eng {

namespace {
struct Job {
  const std::function<void()>* run;
  std::exception_ptr error;
};

void* Run(void* arg) {
  auto* job = static_cast<Job*>(arg);
  try {
    (*job->run)();
  } catch (...) {
    job->error = std::current_exception();
  }
  return nullptr;
}
}  // namespace

void CallWithStack(size_t stackBytes, const std::function<void()>& job) {
  Job j{&job, nullptr};
  pthread_attr_t attr;
  bool started = false;
  pthread_t thread;
  if (pthread_attr_init(&attr) == 0) {
    const size_t least = static_cast<size_t>(PTHREAD_STACK_MIN);
    // Sizes below the platform minimum are raised, as pthreads would reject them.
    started = pthread_attr_setstacksize(&attr, stackBytes < least ? least : stackBytes) == 0 &&
              pthread_create(&thread, &attr, Run, &j) == 0;
    pthread_attr_destroy(&attr);
  }
  // The thread uses j on this stack, so it must be joined before returning.
  if (started) pthread_join(thread, nullptr);
  else Run(&j);
  if (j.error) std::rethrow_exception(j.error);
}

}  // namespace eng
