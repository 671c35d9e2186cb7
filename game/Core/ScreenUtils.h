#pragma once
// Scale factors of the screen against the reference resolution.
class ScreenUtils {
 public:
  static constexpr int EthalonWidth = 1920;
  static constexpr int EthalonHeight = 1080;

  // (height + width) / 3000: 1 at 1920 x 1080.
  static float ScaleRatio();
  // Dots per inch / 160, or 1 when the screen does not report its density.
  static float DpxRatio();
};
