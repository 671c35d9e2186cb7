#pragma once
// The generator as a program: arguments, the whole city in memory, and the files written only where their
// bytes change, listed in a manifest beside them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "City.h"

namespace citygen {

extern const char* const kManifest;

struct Generated {
  City city;
  FileSet files;  // without the manifest
  std::vector<Violation> broken;
  bool navBaked = false;
};

// A navigation file from an earlier run, reused when the bake's input has not changed.
struct EarlierNav {
  uint64_t inputHash = 0;
  std::string bytes, carBytes;           // people's and cars' meshes
  std::filesystem::path path, carPath;
};

// Generates, bakes (or reuses) and checks. Writes nothing.
Generated GenerateAll(const Options& options, const std::optional<EarlierNav>& earlier = std::nullopt);

std::string ManifestText(const Options& options, uint64_t navInput, const FileSet& files);

struct WriteStats {
  int written = 0, unchanged = 0, removed = 0;
};
// Writes the files whose bytes differ and the manifest, and removes the files an earlier manifest listed
// that this one does not.
bool WriteFiles(const std::filesystem::path& dataDir, const FileSet& files, const std::string& manifest, WriteStats& stats,
                std::string& error);

// The command line: citygen --seed N --out DATA_FOLDER [--size METRES]. Returns the exit code.
int Main(const std::vector<std::string>& args);

}  // namespace citygen
