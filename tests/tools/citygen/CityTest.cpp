// The generator: one seed gives the same bytes, another a different city that keeps every rule; each rule
// names the object that breaks it; the graphs read back; bad arguments touch nothing; unchanged files stay.
#include <gtest/gtest.h>

#include <functional>

#include "CityFixture.h"
#include "eng/core/Assets.h"
#include "eng/test/Harness.h"

namespace {

using citygen::City;
using citygen::Kind;
using citygen::Thing;
using citygen::Vector3;
using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

// Find() hands out a const pointer. The cast is legitimate because the city itself comes in as
// non-const, and the cases below need to change what they find.
Thing* FindThing(City& c, const std::string& name) { return const_cast<Thing*>(c.Find(name)); }
// Searches the top level alone, in stored order, and gives null if there is none. Repeated calls
// give the same object as long as the list and the kinds stay unchanged, so a case can break a
// thing and then name it with a second call.
Thing* First(City& c, Kind kind) {
  for (Thing& t : c.things)
    if (t.kind == kind) return &t;
  return nullptr;
}
// Looks at direct children and not at theirs; null if the name is missing.
Thing* Child(Thing& t, const std::string& name) {
  for (Thing& c : t.children)
    if (c.name == name) return &c;
  return nullptr;
}
// Rule and object must match within one violation, not in two different ones. Both are searched as
// substrings, so a case may give a fragment; the trailing space in "point 3 " keeps it from
// matching "point 30 ".
bool Has(const std::vector<citygen::Violation>& v, const std::string& rule, const std::string& object) {
  for (const auto& x : v)
    if (x.rule.find(rule) != std::string::npos && x.object.find(object) != std::string::npos) return true;
  return false;
}

TEST(CityGenerator, OneSeedGivesTheSameBytesAnotherADifferentCityThatKeepsTheRules) {
  const citygen::Generated& one = citytest::City(1);
  ASSERT_TRUE(one.broken.empty()) << citytest::Rules(one.broken);
  citygen::Options o;
  o.seed = 1;
  // Generated afresh, because City(1) would return the cached result and compare it with itself.
  citygen::Generated again = citygen::GenerateAll(o);
  // Equal counts, together with every path of the first run being found in the second, mean that
  // both runs made the same set of files.
  ASSERT_EQ(again.files.size(), one.files.size());
  for (const auto& [path, bytes] : one.files) {
    auto it = again.files.find(path);
    ASSERT_NE(it, again.files.end()) << path;
    // Compared inside EXPECT_TRUE so that a failure prints the path and not the whole contents of
    // two files.
    EXPECT_TRUE(it->second == bytes) << path << " differs between two runs";
  }
  const citygen::Generated& two = citytest::City(2);
  EXPECT_TRUE(two.broken.empty()) << citytest::Rules(two.broken);
  EXPECT_NE(two.files.at(citygen::kSceneFile), one.files.at(citygen::kSceneFile));
  // Guards against two scene files that differ in details while the layout is the same.
  EXPECT_NE(two.city.xs, one.city.xs);
  for (const char* f : {"Scenes/City.json", "Navigation/City.navmesh", "Resources/Traffic/SerializedMapForVehicle.json",
                        "Resources/Traffic/SerializedMapForPedestrian.json"})
    EXPECT_TRUE(one.files.count(f)) << f;
}

// Each case damages a sound city in one way and returns the name that must appear in the report.
// The damage is kept narrow where it can be, so that the expected rule is the one being tested and
// not a side effect of another.
TEST(CityGenerator, EveryRuleNamesTheObjectThatBreaksIt) {
  struct Case {
    const char* name;
    std::function<std::string(City&)> breakIt;  // gives the object the rule must name
    const char* rule;
  };
  // Gives the same first building each time, so the one that is moved is also the one whose name
  // is returned.
  auto building = [](City& c) -> Thing& { return *First(c, Kind::Building); };
  const Case cases[] = {
      {"a building on a road", [&](City& c) { building(c).pos = First(c, Kind::Road)->pos; return building(c).name; },
       "no building stands on a road or sidewalk"},
      {"a building on a sidewalk", [&](City& c) { building(c).pos = First(c, Kind::Sidewalk)->pos; return building(c).name; },
       "no building stands on a road or sidewalk"},
      {"a building outside the grid", [&](City& c) { building(c).pos.x = 497; return building(c).name; },
       "inside the sector grid"},
      {"a building between height classes",
       [&](City& c) {
         // 13.5 m falls in the gap between the 6-12 and 15-35 classes. The centre goes to half of
         // that, 6.75, so the walls still stand on the ground; parapets and roof boxes keep their
         // size.
         Thing& b = building(c);
         for (auto& p : b.parts)
           if (p.solid && p.mat != citygen::Mat::Parapet && p.mat != citygen::Mat::RoofBox) p.size.y = 13.5f, p.center.y = 6.75f;
         return b.name;
       },
       "buildings are 6-12, 15-35 or 40-80 m high"},
      {"a building without its volume", [&](City& c) { building(c).children.clear(); return building(c).name; },
       "DontGoTrowBuilding volume"},
      {"a place missing", [](City& c) { FindThing(c, "Plaza")->name = "Plazza"; return std::string("Plaza"); },
       "every named place is present"},
      {"a place in the water", [](City& c) { FindThing(c, "Port_1")->pos.z = c.quayEdge - 10; return std::string("Port_1"); },
       "dry ground, 1 m from water"},
      {"a place by a wall",
       [&](City& c) {
         // Takes the bounds of the building's first part in the city's coordinates and puts the
         // Plaza 0.5 m outside its high x side, halfway along z. That is dry of the wall but
         // closer than the 1 m required.
         Thing& b = building(c);
         citygen::Bounds3 w = citygen::PartBounds(b.pos, b.rot, b.parts[0]);
         FindThing(c, "Plaza")->pos = {w.max.x + 0.5f, 0, (w.min.z + w.max.z) / 2};
         // The bracket stays open because this is a fragment of the report, which may go on after
         // the building's name.
         return "Plaza (by " + b.name;
       },
       "1 m from walls"},
      {"a shallow metro trigger", [](City& c) { Child(*FindThing(c, "Metro_1"), "Trigger")->pos.y += 1.5f; return std::string("Metro_1"); },
       "more than 2 m below their station"},
      {"a metro without its vehicle box",
       [](City& c) {
         // Removes the DeathBox alone and leaves the other children, so the station fails for this
         // one part.
         auto& kids = FindThing(c, "Metro_2")->children;
         kids.erase(std::remove_if(kids.begin(), kids.end(), [](const Thing& t) { return t.name == "DeathBox"; }), kids.end());
         return std::string("Metro_2");
       },
       "a Trigger, an EnterPoint and a DeathBox"},
      {"a solid water volume", [](City& c) { First(c, Kind::Water)->parts[0].trigger = false; return First(c, Kind::Water)->name; },
       "water volumes are triggers"},
      {"water on another layer", [](City& c) { First(c, Kind::Water)->layer = "Default"; return First(c, Kind::Water)->name; },
       "on the layer Water"},
      {"water with its origin at the floor",
       [](City& c) {
         // The origin goes down 10 m and the parts go up by the same amount, so the volume itself
         // stays where it was and just the origin is wrong.
         Thing& w = *First(c, Kind::Water);
         w.pos.y -= 10;
         for (auto& p : w.parts) p.center.y += 10;
         return w.name;
       },
       "origin at the surface"},
      {"a shallow harbour", [](City& c) { First(c, Kind::Basin)->pos.y = -10; return std::string("Basin"); },
       "below -14 m"},
      {"a road link one way",
       [](City& c) {
         // Cuts the link from the first neighbour back to point 0 while point 0 keeps its own link
         // to that neighbour, which makes the connection one-way.
         RoadPoint& p = *c.roads.Points[0];
         auto& back = p.RoadLinks[0].Link->RoadLinks;
         back.erase(std::remove_if(back.begin(), back.end(), [&](const auto& l) { return l.Link.get() == &p; }), back.end());
         return std::string("point 0 ");
       },
       "road graph: every link runs both ways"},
      {"a sidewalk link over 50 m", [](City& c) { c.walks.Points[5]->Point.x += 60; return std::string("point "); },
       "sidewalk graph: no link is longer than 50 m"},
      {"no lanes", [](City& c) { c.walks.Points[3]->LineCount = 0; return std::string("point 3 "); },
       "LineCount is at least 1"},
      {"a crossing of two links",
       [](City& c) {
         // Finds the crossing by position within 1 cm, since exact equality of floats is not
         // something to lean on.
         Vector3 at(c.xs[1], 0, c.zs[1]);
         for (auto& p : c.roads.Points)
           if ((p->Point - at).magnitude() < 0.01f) {
             // Keeps the first two links and removes the others from both ends. Dropping just this
             // side would break the two-way rule as well. The neighbours are dealt with first,
             // because resize() below discards the pointers to them.
             for (size_t k = 2; k < p->RoadLinks.size(); ++k) {
               auto& back = p->RoadLinks[k].Link->RoadLinks;
               back.erase(std::remove_if(back.begin(), back.end(), [&](const auto& l) { return l.Link == p; }), back.end());
             }
             p->RoadLinks.resize(2);
           }
         return std::string("crossing at");
       },
       "road graph: crossings have more than two links"},
      {"a sidewalk graph in two pieces",
       [](City& c) {
         // Two extra points 10 m apart, linked both ways, so the rules on link direction and
         // length hold and the graph fails solely for being in two pieces.
         auto a = std::make_shared<RoadPoint>(), b = std::make_shared<RoadPoint>();
         a->Point = {0, 0, 0}, b->Point = {10, 0, 0};
         a->RoadLinks.push_back({b, 0.5f}), b->RoadLinks.push_back({a, 0.5f});
         c.walks.Points.push_back(a), c.walks.Points.push_back(b);
         return std::string("point ");
       },
       "sidewalk graph: the graph is connected"},
  };
  citygen::Options small;
  small.seed = 5;
  small.size = 420;
  // The undamaged city must pass first; otherwise a violation found below might not come from the
  // case. The null stands for no navigation mesh, so no slow bake is needed here.
  ASSERT_TRUE(citygen::Check(citygen::Generate(small), nullptr).empty());
  for (const Case& c : cases) {
    // A fresh city for each case, since breakIt changes it and damage would otherwise pile up. The
    // same options give the same city every time.
    City city = citygen::Generate(small);
    std::string object = c.breakIt(city);
    auto broken = citygen::Check(city, nullptr);
    // Looks for the expected violation among possibly several: moving one sidewalk point by 60 m,
    // for example, can upset more than one link.
    EXPECT_TRUE(Has(broken, c.rule, object)) << c.name << ":\n" << citytest::Rules(broken);
  }
}

TEST(CityGenerator, PlacesOffTheNavigationMeshAreNamed) {
  const citygen::Generated& one = citytest::City(1);
  eng::test::Harness h;
  // Writes out the navigation file alone, because LoadFromFile reads from disk and nothing else of
  // the city is needed.
  std::filesystem::path dir = citytest::WriteOut({{citygen::kNavFile, one.files.at(citygen::kNavFile)}}, h.folder() / "data");
  eng::nav::NavWorld nav;
  ASSERT_TRUE(nav.LoadFromFile(dir / citygen::kNavFile));
  // The unchanged city passes with the mesh loaded, so the failure below is due to the move.
  EXPECT_TRUE(citygen::Check(one.city, &nav).empty());
  // The cached city is const and shared by other tests, so an identical one is generated to be
  // changed.
  City moved = citygen::Generate(one.city.options);
  // 30 m up in the air, far from the ground the mesh was baked on.
  FindThing(moved, "Garage")->pos.y = 30;
  EXPECT_TRUE(Has(citygen::Check(moved, &nav), "places lie on the navigation mesh", "Garage"));
}

// Reads each stored graph into a new one, compares the two point by point, and writes it again to
// see that the text survives the round trip.
TEST(CityGenerator, StoredGraphsReadBackIntoTheSameGraphs) {
  const citygen::Generated& one = citytest::City(1);
  struct Pair {
    const char* file;
    const RoadGraph& made;
  };
  for (const Pair& p : {Pair{"Resources/Traffic/SerializedMapForVehicle.json", one.city.roads},
                        Pair{"Resources/Traffic/SerializedMapForPedestrian.json", one.city.walks}}) {
    const std::string& text = one.files.at(p.file);
    // rfind with position 0 can match at the very start only, so this checks the prefix without
    // searching the whole text.
    EXPECT_EQ(text.rfind(R"({"$content":[{"Point":{"x":)", 0), 0u) << p.file;
    EXPECT_NE(text.find(R"(],"$type":"Game.Traffic.RoadPoint[]"})"), std::string::npos) << p.file;
    RoadGraph back;
    std::string why;
    ASSERT_TRUE(back.Read(text, &why)) << p.file << ": " << why;
    ASSERT_EQ(back.Points.size(), p.made.Points.size()) << p.file;
    // Links are pointers, and the two graphs live at different addresses. Each point is therefore
    // mapped to its index, and links count as equal when they lead to the same index.
    std::map<const RoadPoint*, size_t> madeIndex, backIndex;
    for (size_t i = 0; i < back.Points.size(); ++i) madeIndex[p.made.Points[i].get()] = i, backIndex[back.Points[i].get()] = i;
    for (size_t i = 0; i < back.Points.size(); ++i) {
      const RoadPoint &a = *p.made.Points[i], &b = *back.Points[i];
      EXPECT_EQ(a.Point, b.Point) << p.file << " point " << i;
      EXPECT_EQ(a.LineCount, b.LineCount);
      EXPECT_EQ(a.SpeedLimit, b.SpeedLimit);
      // An ASSERT, because the loop below indexes both link lists by the same k.
      ASSERT_EQ(a.RoadLinks.size(), b.RoadLinks.size()) << p.file << " point " << i;
      for (size_t k = 0; k < a.RoadLinks.size(); ++k) {
        EXPECT_EQ(madeIndex[a.RoadLinks[k].Link.get()], backIndex[b.RoadLinks[k].Link.get()]) << p.file << " point " << i;
        EXPECT_EQ(a.RoadLinks[k].SpacerLineWidth, b.RoadLinks[k].SpacerLineWidth);
      }
    }
    // Writing what was read must give the same bytes, so no number may lose precision on the way
    // in or out.
    EXPECT_EQ(back.Write(), text) << p.file;
  }
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  // Keyed by the path relative to the folder, so that two snapshots compare with ==. Directories
  // are not recorded, so an empty one that appears or goes is not noticed.
  std::map<std::string, std::string> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out[std::filesystem::relative(e.path(), dir).string()] = *eng::Assets::ReadFile(e.path());
  return out;
}

TEST(CityGeneratorTool, RefusesWhatItCannotUseAndTouchesNothing) {
  eng::test::Harness h;
  std::filesystem::path dir = h.folder() / "data";
  std::filesystem::create_directories(dir / "Scenes");
  // A file under the very name the generator writes. If a refused run wrote anything before
  // checking its arguments, this text would be gone.
  std::ofstream(dir / "Scenes/City.json") << "hand-made";
  std::ofstream(dir / "build.json") << "{}";
  // Two unusable targets for --out: a path that is a regular file and one that does not exist. The
  // tool must not create the second.
  std::string file = (dir / "build.json").string(), missing = (dir / "nowhere").string(), d = dir.string();
  // In order: missing options, seeds that are not whole non-negative numbers or do not fit 64 bits
  // (the 20-digit one exceeds 18446744073709551615), sizes out of range, not numeric or without a
  // value, unusable folders, and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--seed", "1"},
      {"--out", d},
      {"--seed", "", "--out", d},
      {"--seed", "-1", "--out", d},
      {"--seed", "1.5", "--out", d},
      {"--seed", "seven", "--out", d},
      {"--seed", "99999999999999999999", "--out", d},
      {"--seed", "1", "--out", d, "--size", "100"},
      {"--seed", "1", "--out", d, "--size", "5000"},
      {"--seed", "1", "--out", d, "--size", "wide"},
      {"--seed", "1", "--out", d, "--size"},
      {"--seed", "1", "--out", file},
      {"--seed", "1", "--out", missing},
      {"--seed", "1", "--out", d, "--colour", "red"},
  };
  auto before = Snapshot(dir);
  for (const auto& args : bad) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    // Exit code 2 is the answer to bad arguments; a successful run gives 0.
    EXPECT_EQ(citygen::Main(args), 2) << shown;
    // Compared after each run and not once at the end, so a failure shows the arguments that
    // caused it.
    EXPECT_EQ(Snapshot(dir), before) << shown;
  }
}

// A first run fills the folder. The manifest is then given two extra entries, the files are
// written again, and a last run has nothing left to do.
TEST(CityGeneratorTool, WritesOnlyChangedFilesAndRemovesOnlyItsOwnStaleOnes) {
  eng::test::Harness h;
  std::filesystem::path dir = h.folder() / "data";
  std::filesystem::create_directories(dir);
  const std::vector<std::string> args = {"--seed", "3", "--out", dir.string(), "--size", "420"};
  ASSERT_EQ(citygen::Main(args), 0);
  auto first = Snapshot(dir);
  ASSERT_TRUE(first.count("citygen.manifest"));
  ASSERT_TRUE(first.count("Scenes/City.json"));
  // Equal bytes cannot show whether a file was left alone or rewritten with the same content; the
  // write time can.
  auto stamp = std::filesystem::last_write_time(dir / "Scenes/City.json");

  // A stale file of ours, and a name that reaches outside the folder, which is never followed.
  std::ofstream(dir / "Meshes/City/S999_Opaque.json") << "old";
  std::ofstream(h.folder() / "outside.txt") << "keep";
  // The manifest is the tool's record of the files it owns, and a listed file that is no longer
  // generated gets removed. The second entry climbs out of the folder with "..", and its target
  // must survive.
  std::ofstream(dir / "citygen.manifest", std::ios::app) << "file Meshes/City/S999_Opaque.json 0\nfile ../outside.txt 0\n";
  citygen::WriteStats stats;
  std::string error;
  // Seed 3 and size 420 as in args, so the generated files equal those on disk. The const
  // reference keeps the returned temporary alive to the end of the test.
  const citygen::Generated& again = citygen::GenerateAll({3, 420});
  ASSERT_TRUE(again.broken.empty());
  // Called directly and not through Main(), because this gives access to the counts in stats.
  ASSERT_TRUE(citygen::WriteFiles(dir, again.files, citygen::ManifestText({3, 420}, citygen::NavInputHash(again.city), again.files),
                                  stats, error))
      << error;
  EXPECT_EQ(stats.written, 1);  // the manifest, which had the extra lines
  // Two listed files are no longer generated, but one alone is removed: the entry that points
  // outside the folder is skipped.
  EXPECT_EQ(stats.removed, 1);
  // The manifest is passed separately and is not part of again.files, so every generated file
  // counts as unchanged while the manifest counts as written.
  EXPECT_EQ(stats.unchanged, static_cast<int>(again.files.size()));
  EXPECT_FALSE(std::filesystem::exists(dir / "Meshes/City/S999_Opaque.json"));
  EXPECT_TRUE(std::filesystem::exists(h.folder() / "outside.txt"));
  EXPECT_EQ(std::filesystem::last_write_time(dir / "Scenes/City.json"), stamp);
  // The folder is back to its state after the first run: the stale mesh is gone and the manifest
  // has lost the two extra lines.
  EXPECT_EQ(Snapshot(dir), first);
  // A run with nothing changed leaves every file as it was and reuses the baked navigation.
  ASSERT_EQ(citygen::Main(args), 0);
  EXPECT_EQ(Snapshot(dir), first);
  EXPECT_EQ(std::filesystem::last_write_time(dir / "Scenes/City.json"), stamp);
}

}  // namespace
