// The rules every generated city keeps. A broken rule names itself and the object that breaks it.
#include <cmath>
#include <functional>
#include <queue>
#include <set>

#include "Geometry.h"

namespace citygen {

namespace {

using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

struct Placed {
  const Thing* thing;
  Vector3 pos;
  Quaternion rot;
  const Thing* parent;
};

void Walk(const Thing& t, const Vector3& p, const Quaternion& r, const Thing* parent, std::vector<Placed>& out) {
  Vector3 wp = p + r * t.pos;
  Quaternion wr = r * t.rot;
  out.push_back({&t, wp, wr, parent});
  for (const Thing& c : t.children) Walk(c, wp, wr, &t, out);
}

float XZDistance(const Vector3& p, const Bounds3& b) {
  float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
  float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
  return std::sqrt(dx * dx + dz * dz);
}

bool IsWallLook(Mat m) { return m != Mat::Parapet && m != Mat::RoofBox && m != Mat::Roof; }

const char* const kRequired[] = {"PlayerStart",  "Hospital", "HospitalRessurectPoint", "PoliceStation", "PoliceRessurectPoint",
                                 "Port_1",       "Port_2",   "Port_3",                 "Garage",        "GarageRespawner",
                                 "Metro_1",      "Metro_2",  "Metro_3",                "Plaza"};

void GraphRules(const RoadGraph& g, const std::string& which, const std::vector<Vector3>& crossings, std::vector<Violation>& out) {
  auto bad = [&](const std::string& rule, size_t i) {
    const Vector3& p = g.Points[i]->Point;
    out.push_back({which + ": " + rule, "point " + std::to_string(i) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")"});
  };
  if (g.Points.empty()) {
    out.push_back({which + ": the graph has points", "the graph"});
    return;
  }
  std::map<const RoadPoint*, size_t> index;
  for (size_t i = 0; i < g.Points.size(); ++i) index[g.Points[i].get()] = i;
  for (size_t i = 0; i < g.Points.size(); ++i) {
    const RoadPoint& p = *g.Points[i];
    if (p.LineCount < 1) bad("LineCount is at least 1", i);
    if (p.RoadLinks.empty()) bad("every point has a link", i);
    for (const auto& l : p.RoadLinks) {
      if (!l.Link || !index.count(l.Link.get())) {
        bad("links reach points of the graph", i);
        continue;
      }
      bool back = false;
      for (const auto& r : l.Link->RoadLinks) back = back || r.Link.get() == &p;
      if (!back) bad("every link runs both ways", i);
      if ((l.Link->Point - p.Point).magnitude() > kMaxLink + 1e-3f) bad("no link is longer than 50 m", i);
    }
  }
  // Where streets meet (all but the ring's four corners) the point links along every street.
  for (const Vector3& c : crossings) {
    size_t links = 0;
    bool found = false;
    for (size_t i = 0; i < g.Points.size(); ++i)
      if ((g.Points[i]->Point - c).magnitude() < 0.01f) found = true, links = g.Points[i]->RoadLinks.size();
    if (!found || links <= 2)
      out.push_back({which + ": crossings have more than two links", "crossing at (" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")"});
  }
  std::vector<bool> seen(g.Points.size());
  std::queue<size_t> q;
  q.push(0);
  seen[0] = true;
  while (!q.empty()) {
    size_t i = q.front();
    q.pop();
    for (const auto& l : g.Points[i]->RoadLinks) {
      auto it = index.find(l.Link.get());
      if (it != index.end() && !seen[it->second]) seen[it->second] = true, q.push(it->second);
    }
  }
  for (size_t i = 0; i < seen.size(); ++i)
    if (!seen[i]) {
      bad("the graph is connected", i);
      break;
    }
}

}  // namespace

std::vector<Violation> Check(const City& city, const eng::nav::NavWorld* nav) {
  std::vector<Violation> out;
  std::vector<Placed> all;
  for (const Thing& t : city.things) Walk(t, Vector3::zero(), Quaternion(), nullptr, all);

  std::vector<Bounds3> ways, waters, solids, grounds;
  std::vector<const Placed*> solidOwner;
  for (const Placed& p : all) {
    for (const Part& part : p.thing->parts) {
      Bounds3 b = PartBounds(p.pos, p.rot, part);
      // Everything inside the grid with its margin, and under the flight ceiling.
      float lim = kGridHalf - kGridMargin;
      if (b.min.x < -lim - 1e-3f || b.max.x > lim + 1e-3f || b.min.z < -lim - 1e-3f || b.max.z > lim + 1e-3f || b.max.y >= kFlightCeiling)
        out.push_back({"everything lies inside the sector grid, 5 m from its edge, under the flight ceiling", p.thing->name});
      if (!part.solid || part.trigger) continue;
      Kind k = p.thing->kind;
      if (k == Kind::Road || k == Kind::Crossing || k == Kind::Sidewalk) ways.push_back(b);
      if (p.thing->layer == "Terrain" || p.thing->layer == "ComplexStaticObject") grounds.push_back(b);
      if (p.thing->layer != "Terrain" && p.thing->mass == 0) {
        solids.push_back(b);
        solidOwner.push_back(&p);
      }
    }
    if (p.thing->kind == Kind::Water) {
      const Thing& w = *p.thing;
      if (w.layer != "Water") out.push_back({"water volumes lie on the layer Water", w.name});
      float top = -1e30f;
      bool any = false;
      for (const Part& part : w.parts) {
        if (part.solid && !part.trigger) out.push_back({"water volumes are triggers", w.name});
        if (!part.trigger) continue;
        any = true;
        top = std::max(top, part.center.y + part.size.y / 2);
        waters.push_back(PartBounds(p.pos, p.rot, part));
      }
      if (!any) out.push_back({"water volumes are triggers", w.name});
      if (std::abs(top) > 1e-3f) out.push_back({"water volumes have their origin at the surface", w.name});
    }
    if (p.thing->kind == Kind::Basin) {
      for (const Part& part : p.thing->parts)
        if (PartBounds(p.pos, p.rot, part).max.y > -14) out.push_back({"the harbour's floor lies below -14 m", p.thing->name});
    }
  }

  // No building on a road or a sidewalk; every building holds the volume that keeps players out, and its
  // walls rise to one of the three height classes.
  for (const Placed& p : all) {
    if (p.thing->kind != Kind::Building) continue;
    float height = 0;
    for (const Part& part : p.thing->parts) {
      if (!part.solid) continue;
      Bounds3 b = PartBounds(p.pos, p.rot, part);
      if (IsWallLook(part.mat)) height = std::max(height, b.max.y);
      for (const Bounds3& w : ways)
        if (b.min.x < w.max.x - 0.01f && w.min.x < b.max.x - 0.01f && b.min.z < w.max.z - 0.01f && w.min.z < b.max.z - 0.01f) {
          out.push_back({"no building stands on a road or sidewalk", p.thing->name});
          break;
        }
    }
    bool low = height >= 6 && height <= 12, mid = height >= 15 && height <= 35, high = height >= 40 && height <= 80;
    if (!low && !mid && !high) out.push_back({"buildings are 6-12, 15-35 or 40-80 m high", p.thing->name});
    bool volume = false;
    for (const Thing& c : p.thing->children)
      for (const std::string& comp : c.components)
        volume = volume || (comp.find("DontGoTrowBuilding") != std::string::npos && !c.parts.empty() && c.parts[0].trigger);
    if (!volume) out.push_back({"every building holds a DontGoTrowBuilding volume", p.thing->name});
  }

  // The named places: present, on dry ground, on the navigation mesh, 1 m from walls and water.
  auto checkPlace = [&](const std::string& name, const Vector3& at) {
    bool ground = false;
    for (const Bounds3& g : grounds)
      ground = ground || (at.x >= g.min.x - 1e-3f && at.x <= g.max.x + 1e-3f && at.z >= g.min.z - 1e-3f &&
                          at.z <= g.max.z + 1e-3f && g.max.y >= at.y - 0.3f && g.max.y <= at.y + 0.05f);
    bool wet = false;
    for (const Bounds3& w : waters) wet = wet || XZDistance(at, w) < 1;
    if (!ground || wet) out.push_back({"places stand on dry ground, 1 m from water", name});
    for (size_t i = 0; i < solids.size(); ++i) {
      const Bounds3& s = solids[i];
      if (s.max.y <= at.y + 0.1f || s.min.y >= at.y + 2) continue;
      if (XZDistance(at, s) < 1) {
        out.push_back({"places stand 1 m from walls", name + " (by " + solidOwner[i]->thing->name + ")"});
        break;
      }
    }
    if (nav) {
      eng::NavMeshHit hit;
      int walkable = 1 << eng::nav::NavWorld::GetAreaFromName("Walkable");
      bool on = nav->SamplePosition(at, 1.0f, walkable, hit) && Vector3(hit.position.x - at.x, 0, hit.position.z - at.z).magnitude() < 0.6f &&
                std::abs(hit.position.y - at.y) < 0.6f;
      if (!on) out.push_back({"places lie on the navigation mesh", name});
    }
  };
  std::vector<std::string> names(std::begin(kRequired), std::end(kRequired));
  for (const Placed& p : all)
    if (p.thing->kind == Kind::Place && std::find(names.begin(), names.end(), p.thing->name) == names.end()) names.push_back(p.thing->name);
  std::set<std::string> checked;
  for (const std::string& n : names) {
    bool found = false;
    for (const Placed& p : all) {
      if (p.thing->name != n) continue;
      found = true;
      std::string label = p.parent && p.thing->name == "EnterPoint" ? p.parent->name + "/" + n : n;
      if (checked.insert(label + std::to_string(p.pos.x)).second) checkPlace(label, p.pos);
    }
    if (!found) out.push_back({"every named place is present", n});
  }

  // Metro triggers lie more than 2 m below their station, and every station has its points.
  for (const Placed& p : all) {
    if (p.thing->kind != Kind::Metro) continue;
    bool trigger = false, enter = false, box = false;
    for (const Thing& c : p.thing->children) {
      enter = enter || c.name == "EnterPoint";
      box = box || c.name == "DeathBox";
      if (c.name != "Trigger") continue;
      trigger = true;
      for (const Part& part : c.parts)
        if (!part.trigger || PartBounds(p.pos + p.rot * c.pos, p.rot * c.rot, part).max.y >= p.pos.y - 2)
          out.push_back({"metro triggers lie more than 2 m below their station", p.thing->name});
    }
    if (!trigger || !enter || !box) out.push_back({"metro stations have a Trigger, an EnterPoint and a DeathBox", p.thing->name});
  }

  std::vector<Vector3> crossings;
  for (size_t i = 0; i < city.xs.size(); ++i)
    for (size_t j = 0; j < city.zs.size(); ++j) {
      bool corner = (i == 0 || i + 1 == city.xs.size()) && (j == 0 || j + 1 == city.zs.size());
      if (!corner) crossings.push_back({Mm(city.xs[i]), 0, Mm(city.zs[j])});
    }
  GraphRules(city.roads, "road graph", crossings, out);
  GraphRules(city.walks, "sidewalk graph", {}, out);
  return out;
}

}  // namespace citygen
