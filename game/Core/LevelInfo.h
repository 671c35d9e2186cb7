#pragma once
// One level's record, built on each read; the stored record is the truth.
class LevelInfo {
 public:
  int StarsCount() const { return _starsCount; }
  void SetStarsCount(int stars) { _starsCount = stars; }
  bool IsAvailable() const { return _isAvailable; }
  void SetIsAvailable(bool available) { _isAvailable = available; }

 private:
  int _starsCount = 0;
  bool _isAvailable = false;
};
