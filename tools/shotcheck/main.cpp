// shotcheck: checks a screenshot by size, colour count and the colours of regions, never against a
// reference picture (software GL output may shift by a pixel or a shade between driver versions).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

// One parsed --expect-region argument. text keeps the argument as typed, so the report line can
// name the region exactly as the caller wrote it.
struct Region {
  int x, y, w, h;
  int r, g, b;
  int tolerance;
  double fraction;
  std::string text;
};

void Usage() {
  std::puts(
      "usage: shotcheck FILE [--size WxH] [--min-colours N]\n"
      "                 [--expect-region x,y,w,h,RRGGBB,tolerance[,fraction]]...\n"
      "  regions are in pixels from the top-left corner; a region passes when at least fraction (default 0.5)\n"
      "  of its pixels are within tolerance of the colour on every channel");
}

// Fills r from one argument and returns false if it is malformed; r may then be partly written, so
// the caller must drop it.
bool ParseRegion(const std::string& s, Region& r) {
  // Set before sscanf, which leaves r.fraction untouched when the optional seventh field is
  // absent.
  r.fraction = 0.5;
  char hex[16] = {};
  int n = std::sscanf(s.c_str(), "%d,%d,%d,%d,%6[0-9a-fA-F],%d,%lf", &r.x, &r.y, &r.w, &r.h, hex, &r.tolerance, &r.fraction);
  // Six conversions mean no fraction was given, seven that it was. The scan accepts one to six hex
  // digits, so the length test is what rejects a short colour such as FFF.
  if (n < 6 || std::string(hex).size() != 6 || r.w <= 0 || r.h <= 0) return false;
  // FF8000 splits into 255, 128 and 0.
  unsigned v = static_cast<unsigned>(std::strtoul(hex, nullptr, 16));
  r.r = static_cast<int>((v >> 16) & 255);
  r.g = static_cast<int>((v >> 8) & 255);
  r.b = static_cast<int>(v & 255);
  r.text = s;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return 2;
  }
  std::string file = argv[1];
  int wantW = -1, wantH = -1;
  long minColours = -1;
  std::vector<Region> regions;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Options come in name and value pairs. This runs before the name is looked at, so even an
    // unknown option in last place is reported as needing a value.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", a.c_str());
      return 2;
    }
    std::string v = argv[++i];
    if (a == "--size") {
      if (std::sscanf(v.c_str(), "%dx%d", &wantW, &wantH) != 2) {
        std::fprintf(stderr, "bad size %s\n", v.c_str());
        return 2;
      }
    } else if (a == "--min-colours") {
      minColours = std::strtol(v.c_str(), nullptr, 10);
    } else if (a == "--expect-region") {
      Region r;
      if (!ParseRegion(v, r)) {
        std::fprintf(stderr, "bad region %s\n", v.c_str());
        return 2;
      }
      regions.push_back(r);
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }

  int w = 0, h = 0, n = 0;
  // The final 3 forces packed RGB whatever the file holds, so the code below can step three bytes
  // per pixel; n receives the file's own channel count and is not used.
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
  if (!px) {
    std::printf("FAIL %s: cannot read (%s)\n", file.c_str(), stbi_failure_reason());
    // Status 1 means the image failed, 2 that the command line was wrong.
    return 1;
  }
  int passed = 0, failed = 0;
  auto report = [&](bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    (ok ? passed : failed)++;
  };
  if (wantW > 0) report(w == wantW && h == wantH, "size " + std::to_string(w) + "x" + std::to_string(h));
  if (minColours >= 0) {
    // Each pixel is packed into one integer, so the set's size is the number of distinct colours.
    std::set<unsigned> colours;
    for (long i = 0; i < static_cast<long>(w) * h; ++i)
      colours.insert((unsigned(px[i * 3]) << 16) | (unsigned(px[i * 3 + 1]) << 8) | px[i * 3 + 2]);
    report(static_cast<long>(colours.size()) >= minColours, std::to_string(colours.size()) + " colours");
  }
  for (const Region& r : regions) {
    long inside = 0, total = 0;
    double sr = 0, sg = 0, sb = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        // Pixels outside the image are left out of total too. A 10x10 region at x = -5 is judged
        // on its 50 visible pixels, so the default fraction needs 25 matches.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const unsigned char* p = px + (static_cast<long>(y) * w + x) * 3;
        ++total;
        sr += p[0];
        sg += p[1];
        sb += p[2];
        if (std::abs(p[0] - r.r) <= r.tolerance && std::abs(p[1] - r.g) <= r.tolerance && std::abs(p[2] - r.b) <= r.tolerance)
          ++inside;
      }
    double frac = total ? static_cast<double>(inside) / static_cast<double>(total) : 0.0;
    char buf[256];
    // The mean covers every counted pixel, matching or not, so a failure shows what colour was
    // really there.
    std::snprintf(buf, sizeof buf, "region %s: %.0f%% match, mean %.0f,%.0f,%.0f", r.text.c_str(), frac * 100,
                  total ? sr / total : 0, total ? sg / total : 0, total ? sb / total : 0);
    // Without total > 0, a region wholly off the image would pass when its fraction is 0.
    report(total > 0 && frac >= r.fraction, buf);
  }
  stbi_image_free(px);
  std::printf("shotcheck: %d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
