/*
 * Gives the graph JSON binding a text name for each VehicleList value it lists, so that a vehicle
 * model can be named in data by a word instead of a number.
 */
#include "Game/Vehicle/VehicleList.h"

#include "eng/graphjson/Binding.h"

namespace Game::Vehicle {

void DescribeGraph(eng::graphjson::EnumDescriber<VehicleList>& d) {
  using V = VehicleList;
  // The strings are the names the binding knows, separate from the C++ identifiers: renaming an
  // enumerator must leave its string alone, or data that uses the old word no longer matches. A
  // new enumerator needs its own line here.
  d.Name("Game.Vehicle.VehicleList")
      .Value("None", V::None)
      .Value("F80Guard", V::F80Guard)
      .Value("Pregunta", V::Pregunta)
      .Value("Alpine", V::Alpine)
      .Value("SteelSnake", V::SteelSnake)
      .Value("ZBird", V::ZBird)
      .Value("Arancione", V::Arancione)
      .Value("SkyRay", V::SkyRay)
      .Value("Cervo", V::Cervo)
      .Value("Bike", V::Bike)
      .Value("MamasCar", V::MamasCar)
      .Value("Jeep", V::Jeep)
      .Value("Van", V::Van)
      .Value("Universal", V::Universal)
      .Value("Ambulance", V::Ambulance)
      .Value("Police", V::Police)
      .Value("Helicopter", V::Helicopter)
      .Value("MotoCrosser", V::MotoCrosser)
      .Value("ShadowFighter", V::ShadowFighter)
      .Value("RateSpacer", V::RateSpacer)
      .Value("Avalanche", V::Avalanche)
      .Value("Longcarr", V::Longcarr)
      .Value("Hammster", V::Hammster)
      .Value("Taxi", V::Taxi)
      .Value("Bigfoot", V::Bigfoot)
      .Value("Spider", V::Spider)
      .Value("Steam", V::Steam)
      .Value("Skull", V::Skull)
      .Value("NimbusOver9K", V::NimbusOver9K)
      .Value("HoneyBadger", V::HoneyBadger)
      .Value("Tesla", V::Tesla)
      .Value("MisterSmall", V::MisterSmall);
}

}  // namespace Game::Vehicle

