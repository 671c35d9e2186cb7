/*
 * Looks up display texts in fixed tables and offers small transform and interface helpers. The
 * header's templates widen a value to long long, and the name functions pass it with their table
 * to Pick, which does the bounds check for all of them.
 */
#include "Core/MyHelper.h"

#include <array>

#include "eng/core/Time.h"
#include "eng/ui/Events.h"

namespace {

// Pick returns a reference, so its fallback needs storage that outlives the call.
const std::string kEmpty;

template <size_t N>
const std::string& Pick(const std::array<std::string, N>& table, long long index) {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 7
  // entries, 6 is the last valid index and 7 gives the fallback.
  return (index >= 0 && index < static_cast<long long>(N)) ? table[static_cast<size_t>(index)] : kEmpty;
}

// In this and the following tables the position is the enumeration value: 2 gives the third entry
// here. Inserting in the middle shifts the names after it.
const std::array<std::string, 7> kDamage = {"瞬间", "近战", "子弹", "爆炸", "水", "碰撞", "能量"};

const std::array<std::string, 10> kAmmo = {"mm9", "马格南357", "北约 556 mm", "mm762", "cal12",
                                           "火箭", "归巢火箭",  "榴弹",        "电池",  "夜间电压电池"};

const std::array<std::string, 11> kFaction = {"无派系", "玩家", "平民", "党派",     "警察", "军队",
                                              "乡下人", "黑手党", "黑道", "变形金刚", "BOSS"};

const std::array<std::string, 22> kStats = {
    "生命",         "生命再生",     "耐力",         "耐力再生",         "最高速度",           "加速度",
    "近战武器伤害", "近战武器攻击速度", "分散子弹",     "特殊武器伤害",     "特殊武器耐力消耗",   "超级飞行速度倍增",
    "超级飞行冲刺耐力成本", "爆炸伤害倍增", "爆炸力倍增", "子弹防御",       "能量防御",           "爆炸防御",
    "特别统计1",    "特别统计2",    "特别统计3",    "耐受度"};

// Index 0 is VehicleList.None.
const std::array<std::string, 32> kCars = {
    "",       "F80 后卫", "普雷甘塔", "阿尔派",   "钢蛇",     "钻石小鸟", "橙子",   "天雷",
    "塞尔沃", "自行车",   "妈妈车",   "吉普",     "凡",       "普通车",   "救护车", "警车",
    "直升机", "越野摩托车", "暗影斗士", "速率间隔器", "雪崩",   "朗卡尔",   "仓鼠",   "出租车",
    "大脚",   "蜘蛛",     "蒸气",     "骷髅",     "NBO9K",    "蜜獾",     "特斯拉", "小先生"};

}  // namespace

const std::string& MyHelper::DamageName(long long v) { return Pick(kDamage, v); }
const std::string& MyHelper::AmmoName(long long v) { return Pick(kAmmo, v); }
const std::string& MyHelper::FactionName(long long v) { return Pick(kFaction, v); }
const std::string& MyHelper::StatName(long long v) { return Pick(kStats, v); }
const std::string& MyHelper::CarName(long long v) { return Pick(kCars, v); }

eng::Transform* MyHelper::FindChild(eng::Transform* transform, const std::string& name) {
  if (!transform) return nullptr;
  if (eng::Transform* direct = transform->Find(name)) return direct;
  // Each child's branch is searched to the bottom before the next child. With A/X/Hand and B/Hand,
  // a search for Hand returns the one under A, although B's is shallower.
  for (eng::Transform* child : transform->children())
    if (eng::Transform* found = FindChild(child, name)) return found;
  return nullptr;
}

void MyHelper::LookAtTarget(const eng::Vector3& direction, eng::Transform* transform, float speed) {
  if (!transform || direction == eng::Vector3::zero()) return;
  eng::Quaternion look = eng::Quaternion::LookRotation(direction);
  // The factor is a share of the remaining turn, so the motion eases out: 0.02 s at speed 5 covers
  // a tenth of what is left.
  transform->SetRotation(eng::Quaternion::Slerp(transform->rotation(), look, eng::Time::deltaTime() * speed));
}

std::string MyHelper::EventSystemCurrentObj() {
  eng::EventSystem* events = eng::EventSystem::current();
  eng::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  return selected ? selected->name() : std::string();
}
