#include "Tool.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <sstream>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"

namespace citygen {

const char* const kManifest = "citygen.manifest";

namespace {

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

bool ReadNavBytes(const std::filesystem::path& path, std::string& bytes) {
  auto text = eng::Assets::ReadFile(path);
  if (!text) return false;
  bytes = std::move(*text);
  return true;
}

// A bake of one agent type's mesh lands in a file; the temporary one is ours alone and removed at once.
bool Bake(const City& city, const eng::NavMeshBuildSettings& settings, eng::nav::NavWorld& world, std::string& bytes,
          std::string& error) {
  if (!world.Build(NavSources(city, settings.agentTypeID), settings)) {
    error = "the navigation bake failed";
    return false;
  }
  std::filesystem::path tmp = std::filesystem::temp_directory_path() /
                              ("citygen-" + std::to_string(::getpid()) + "-" + Hex(NavInputHash(city)) + "-" +
                               std::to_string(settings.agentTypeID) + ".navmesh");
  bool ok = world.SaveToFile(tmp, settings.agentTypeID) && ReadNavBytes(tmp, bytes);
  std::error_code ec;
  std::filesystem::remove(tmp, ec);
  if (!ok) error = "the baked navigation could not be written out";
  return ok;
}

struct ManifestData {
  uint64_t navInput = 0;
  std::map<std::string, uint64_t> files;
};

ManifestData ParseManifest(const std::string& text) {
  ManifestData m;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string key, a, b;
    ls >> key >> a >> b;
    if (key == "nav-input") m.navInput = std::strtoull(a.c_str(), nullptr, 16);
    if (key == "file" && !a.empty()) m.files[a] = std::strtoull(b.c_str(), nullptr, 16);
  }
  return m;
}

// Only paths of our own shape: relative, no "..", as the manifest's own entries are.
bool OwnPath(const std::string& p) {
  std::filesystem::path rel(p);
  if (p.empty() || rel.is_absolute()) return false;
  for (const auto& part : rel)
    if (part == "..") return false;
  return true;
}

bool ParseSeed(const std::string& s, uint64_t& out) {
  if (s.empty() || s.size() > 19) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseSize(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (!end || *end || !(v >= kMinSize && v <= kMaxSize)) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

Generated GenerateAll(const Options& options, const std::optional<EarlierNav>& earlier) {
  Generated g;
  g.city = Generate(options);
  EmitScene(g.city, g.files);
  EmitGraphs(g.city, g.files);
  eng::nav::NavWorld world;
  uint64_t input = NavInputHash(g.city);
  std::string bytes, carBytes, error;
  bool have = false;
  if (earlier && earlier->inputHash == input && !earlier->path.empty() && !earlier->carPath.empty() &&
      world.LoadFromFile(earlier->path) && world.LoadFromFile(earlier->carPath)) {
    bytes = earlier->bytes;
    carBytes = earlier->carBytes;
    have = true;
  }
  if (!have) {
    have = Bake(g.city, NavSettings(), world, bytes, error) && Bake(g.city, CarNavSettings(), world, carBytes, error);
    g.navBaked = have;
  }
  if (!have) {
    g.broken.push_back({"the navigation mesh bakes", error});
    auto rest = Check(g.city, nullptr);
    g.broken.insert(g.broken.end(), rest.begin(), rest.end());
    return g;
  }
  g.files[kNavFile] = std::move(bytes);
  g.files[kCarNavFile] = std::move(carBytes);
  g.broken = Check(g.city, &world);
  return g;
}

std::string ManifestText(const Options& options, uint64_t navInput, const FileSet& files) {
  std::string s = "# Written by tools/citygen in every build; the files below are its own. Do not edit them.\n";
  s += "seed " + std::to_string(options.seed) + "\n";
  s += "size " + std::to_string(static_cast<int>(options.size)) + "\n";
  s += "nav-input " + Hex(navInput) + "\n";
  for (const auto& [path, bytes] : files) s += "file " + path + " " + Hex(Fnv1a(bytes)) + "\n";
  return s;
}

bool WriteFiles(const std::filesystem::path& dataDir, const FileSet& files, const std::string& manifest, WriteStats& stats,
                std::string& error) {
  ManifestData old;
  if (auto text = eng::Assets::ReadFile(dataDir / kManifest)) old = ParseManifest(*text);
  auto put = [&](const std::string& path, const std::string& bytes) {
    std::filesystem::path full = dataDir / path;
    auto now = eng::Assets::ReadFile(full);
    if (now && *now == bytes) {
      ++stats.unchanged;
      return true;
    }
    if (!eng::Assets::WriteFile(full, bytes)) {
      error = "cannot write " + full.string();
      return false;
    }
    ++stats.written;
    return true;
  };
  for (const auto& [path, bytes] : files)
    if (!put(path, bytes)) return false;
  for (const auto& [path, hash] : old.files) {
    if (files.count(path) || !OwnPath(path)) continue;
    std::error_code ec;
    if (std::filesystem::remove(dataDir / path, ec)) ++stats.removed;
  }
  return put(kManifest, manifest);
}

int Main(const std::vector<std::string>& args) {
  Options options;
  std::string out;
  bool seedGiven = false;
  auto usage = [] {
    std::fprintf(stderr, "usage: citygen --seed N --out DATA_FOLDER [--size METRES]\n"
                         "  N: a whole number from 0; METRES: the world's edge, %.0f to %.0f (default 800)\n",
                 static_cast<double>(kMinSize), static_cast<double>(kMaxSize));
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "citygen: %s needs a value\n", a.c_str());
      return usage();
    }
    const std::string& v = args[++i];
    if (a == "--seed") {
      if (!ParseSeed(v, options.seed)) {
        std::fprintf(stderr, "citygen: the seed '%s' is not a whole number from 0\n", v.c_str());
        return 2;
      }
      seedGiven = true;
    } else if (a == "--size") {
      if (!ParseSize(v, options.size)) {
        std::fprintf(stderr, "citygen: the size '%s' is not between %.0f and %.0f metres\n", v.c_str(),
                     static_cast<double>(kMinSize), static_cast<double>(kMaxSize));
        return 2;
      }
    } else if (a == "--out") {
      out = v;
    } else {
      std::fprintf(stderr, "citygen: unknown option %s\n", a.c_str());
      return usage();
    }
  }
  if (!seedGiven || out.empty()) return usage();
  std::error_code ec;
  std::filesystem::path dir(out);
  if (!std::filesystem::is_directory(dir, ec) || ::access(dir.c_str(), W_OK) != 0) {
    std::fprintf(stderr, "citygen: the output folder '%s' is not a folder this tool can write to\n", out.c_str());
    return 2;
  }

  std::optional<EarlierNav> earlier;
  if (auto text = eng::Assets::ReadFile(dir / kManifest)) {
    ManifestData m = ParseManifest(*text);
    EarlierNav e;
    e.inputHash = m.navInput;
    e.path = dir / kNavFile;
    e.carPath = dir / kCarNavFile;
    auto listed = m.files.find(kNavFile), carListed = m.files.find(kCarNavFile);
    if (listed != m.files.end() && carListed != m.files.end() && ReadNavBytes(e.path, e.bytes) &&
        Fnv1a(e.bytes) == listed->second && ReadNavBytes(e.carPath, e.carBytes) && Fnv1a(e.carBytes) == carListed->second)
      earlier = std::move(e);
  }
  eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
  Generated g = GenerateAll(options, earlier);
  if (!g.broken.empty()) {
    for (const Violation& v : g.broken) std::fprintf(stderr, "citygen: rule '%s' broken by '%s'\n", v.rule.c_str(), v.object.c_str());
    std::fprintf(stderr, "citygen: the city of seed %llu breaks %zu rule(s); nothing written\n",
                 static_cast<unsigned long long>(options.seed), g.broken.size());
    return 1;
  }
  WriteStats stats;
  std::string error;
  if (!WriteFiles(dir, g.files, ManifestText(options, NavInputHash(g.city), g.files), stats, error)) {
    std::fprintf(stderr, "citygen: %s\n", error.c_str());
    return 1;
  }
  std::printf("citygen: seed %llu, %d files written, %d unchanged, %d removed; navigation %s\n",
              static_cast<unsigned long long>(options.seed), stats.written, stats.unchanged, stats.removed,
              g.navBaked ? "baked" : "kept");
  return 0;
}

}  // namespace citygen
