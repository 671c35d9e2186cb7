// citygen: writes the demo city (scene, merged meshes, road graphs, navigation) into the data folder.
#include "Tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return citygen::Main(args);
}
