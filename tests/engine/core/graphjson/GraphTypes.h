#pragma once
// Small record and enumeration types that exercise each rule of the text form.
#include <memory>
#include <string>
#include <vector>

#include "eng/graphjson/Binding.h"

namespace gjtest {

namespace gj = eng::graphjson;

// Makes the types below nameable by "$type" tags (a test calls it before reading text that names them).
void RegisterTypes();

enum class Mood { Calm = 0, Angry = 1, Sleepy = 5 };
void DescribeGraph(gj::EnumDescriber<Mood>& d);

enum class Access { None = 0, Read = 1, Write = 2, Exec = 4 };
void DescribeGraph(gj::EnumDescriber<Access>& d);

struct Point {
  float x = 0, y = 0, z = 0;
  static void DescribeGraph(gj::RecordDescriber<Point>& d) {
    d.Name("Tests.Point").Struct().Member("x", &Point::x).Member("y", &Point::y).Member("z", &Point::z);
  }
};

class Shape {
 public:
  virtual ~Shape() = default;
  std::string Name = "shape";
  int Sides = 0;
  static void DescribeGraph(gj::RecordDescriber<Shape>& d) {
    d.Name("Tests.Shape").Member("Name", &Shape::Name).Member("Sides", &Shape::Sides);
  }
};

class Square : public Shape {
 public:
  float Side = 1;
  Point Corner;
  static void DescribeGraph(gj::RecordDescriber<Square>& d) {
    d.Name("Tests.Square").Base<Shape>().Member("Side", &Square::Side).Member("Corner", &Square::Corner);
  }
};

// Points back at itself through Next; holds a shape of any kind.
class Link {
 public:
  std::shared_ptr<Link> Next;
  std::shared_ptr<Shape> Body;
  int Weight = 7;
  static void DescribeGraph(gj::RecordDescriber<Link>& d) {
    d.Name("Tests.Link").Member("Next", &Link::Next).Member("Body", &Link::Body).Member("Weight", &Link::Weight);
  }
};

class Holder {
 public:
  std::shared_ptr<Shape> Main;
  std::shared_ptr<Shape> Other;
  std::vector<std::shared_ptr<Shape>> All;
  gj::Dictionary<Mood, int> Moods;
  gj::Dictionary<int, std::string> Numbers;
  gj::Value Anything;
  std::vector<Point> Points;
  static void DescribeGraph(gj::RecordDescriber<Holder>& d) {
    d.Name("Tests.Holder")
        .Member("Main", &Holder::Main)
        .Member("Other", &Holder::Other)
        .Member("All", &Holder::All)
        .Member("Moods", &Holder::Moods)
        .Member("Numbers", &Holder::Numbers)
        .Member("Anything", &Holder::Anything)
        .Member("Points", &Holder::Points);
  }
};

class Outer {
 public:
  struct Inner {
    int Depth = 3;
    static void DescribeGraph(gj::RecordDescriber<Inner>& d) {
      d.Name("Tests.Outer+Inner").Struct().Member("Depth", &Inner::Depth);
    }
  };
};

}  // namespace gjtest
