#pragma once
// Layout at any DPI: windows are designed at 96 DPI and every position is scaled by the DPI of
// the monitor the window is on. A rectangle is scaled by its edges, not by its origin and its
// size apart: rounding each on its own can push a control a pixel into its neighbour, while
// scaled edges keep every order of edges, so controls apart at 96 DPI stay apart and a control
// inside its group stays inside.
namespace base {

inline constexpr int kDesignDpi = 96;

struct LayoutRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// value × dpi ÷ 96, halves rounded away from zero (Windows' MulDiv).
int ScaleForDpi(int value, int dpi);

// The rectangle at (left, top) of width × height at 96 DPI, its edges scaled to dpi.
LayoutRect ScaleRectForDpi(int left, int top, int width, int height, int dpi);

}  // namespace base
