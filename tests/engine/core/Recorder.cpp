/*
 * Adds Recorder and Quiet to the type registry through one call.
 */
#include "Recorder.h"

namespace coretest {

void RegisterTypes() {
  eng::TypeRegistry::Register<Recorder>();
  eng::TypeRegistry::Register<Quiet>();
}

}  // namespace coretest

