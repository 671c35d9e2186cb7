/*
 * Ties each weapon identity to a text name for the graph JSON binding, so that the enum can be
 * described by name as well as by number.
 */
#include "Game/Shop/WeaponNameList.h"

#include "eng/graphjson/Binding.h"

namespace Game::Shop {

// Each text matches its enumerator's spelling, case included, as in "FLASH" and "Ak74". C++ cannot
// list enumerators by itself here, so a new identity needs its own line; changing a text changes
// the name the binding knows.
void DescribeGraph(eng::graphjson::EnumDescriber<WeaponNameList>& d) {
  using W = WeaponNameList;
  d.Name("Game.Shop.WeaponNameList")
      .Value("SuperKick", W::SuperKick)
      .Value("Ability", W::Ability)
      .Value("Any", W::Any)
      .Value("None", W::None)
      .Value("Fists", W::Fists)
      .Value("Baton", W::Baton)
      .Value("Bat", W::Bat)
      .Value("SmallKnife", W::SmallKnife)
      .Value("Crowbar", W::Crowbar)
      .Value("GolfClub", W::GolfClub)
      .Value("Knife", W::Knife)
      .Value("Axe", W::Axe)
      .Value("Glock", W::Glock)
      .Value("Magnum", W::Magnum)
      .Value("DesertEagle", W::DesertEagle)
      .Value("Ak74", W::Ak74)
      .Value("M4A1", W::M4A1)
      .Value("PKM", W::PKM)
      .Value("Shotgun", W::Shotgun)
      .Value("ShortShotgun", W::ShortShotgun)
      .Value("SPAS", W::SPAS)
      .Value("Uzi", W::Uzi)
      .Value("Launcher", W::Launcher)
      .Value("Blaster", W::Blaster)
      .Value("Lasergun", W::Lasergun)
      .Value("Railgun", W::Railgun)
      .Value("FLASH", W::FLASH)
      .Value("RPG", W::RPG)
      .Value("Minigun", W::Minigun)
      .Value("PlasmaBlades", W::PlasmaBlades);
}

}  // namespace Game::Shop

