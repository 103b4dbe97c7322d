#include "core/theme_colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/program_state.h"

namespace {

// Themes 1..6, then the default.
using ThemeRow = std::array<TColor, 7>;
// Theme 2's window colour carries $02 in the top byte: the same RGB colour, kept as stored.
constexpr ThemeRow FormColors = {0xB9CFB6, 0x02C8C891, 0xFBDFCE, 0xBBCBD3, 0xE4CFD2, 0xC3C6CB, 0xCFCFCF};
constexpr ThemeRow TableColors = {0x808262, 0x808040, 0xF2743F, 0x4F7B5E, 0x874660, 0x5A1F10, 0x606060};
constexpr ThemeRow PanelColors = {0x98BD7D, 0xC0C0C0, 0xC9A690, 0xBBD3C3, 0xC08397, 0xB6805D, 0xB3B3D9};
constexpr ThemeRow GridColors = {0xC6E7EA, 0xECECEC, 0xECECEC, 0xC7C7C7, 0xE3E3E3, 0xD3BCAC, 0xECECEC};

TColor Pick(const ThemeRow& row, int theme) { return row[theme >= 1 && theme <= 6 ? theme - 1 : 6]; }

}  // namespace

TColor FormColor = FormColors[6], PanelColor = PanelColors[6], TableColor = TableColors[6], GridColor = GridColors[6];

TColor FormColorOf(int theme) { return Pick(FormColors, theme); }
TColor TableColorOf(int theme) { return Pick(TableColors, theme); }
TColor PanelColorOf(int theme) { return Pick(PanelColors, theme); }
TColor GridColorOf(int theme) { return Pick(GridColors, theme); }

namespace {

double RelativeLuminance(TColor color) {
  const auto linear = [](TColor part) {
    const double c = double(part & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color) + 0.7152 * linear(color >> 8) + 0.0722 * linear(color >> 16);
}

// The colour a fraction of the way from one colour to another.
TColor Blend(TColor from, TColor to, double fraction) {
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = double((from >> shift) & 0xFF), b = double((to >> shift) & 0xFF);
    result |= TColor(std::lround(a + (b - a) * fraction)) << shift;
  }
  return result;
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// By contrast, not by brightness: on a middle ground (a mid blue) black reads where white does not.
// The better of the two reaches 4.58:1 on any colour.
TColor TextColorOn(TColor background) {
  return ContrastRatio(0x000000, background) >= ContrastRatio(0xFFFFFF, background) ? 0x000000 : 0xFFFFFF;
}

namespace {

// 5:1 at least, so that the smoothed strokes of small type still reach 4.5:1.
TColor LegibleColorOn(TColor background, TColor wanted) {
  constexpr int steps = 64;
  for (int step = 0; step <= steps; ++step)
    for (TColor end : {TColor(0x000000), TColor(0xFFFFFF)}) {
      const TColor candidate = Blend(wanted, end, double(step) / steps);
      if (ContrastRatio(candidate, background) >= LegibleContrast + 0.5) return candidate;
    }
  return TextColorOn(background);
}

}  // namespace

// Every cell a grid paints asks for the same few pairs, and each answer costs up to 130 contrasts,
// so the answers found last are kept, by the pair.
TColor LegibleOn(TColor background, TColor wanted) {
  wanted &= 0xFFFFFF;
  const uint64_t pair = uint64_t(background & 0xFFFFFF) << 24 | wanted;  // the top byte is no colour
  struct TKnown {
    uint64_t pair = ~uint64_t(0);
    TColor color = 0;
  };
  thread_local std::array<TKnown, 64> known;
  TKnown& slot = known[(pair * 0x9E3779B97F4A7C15) >> 58];
  if (slot.pair != pair) slot = {pair, LegibleColorOn(background, wanted)};
  return slot.color;
}

namespace {

// How far a colour is from grey: its strongest of red, green and blue less its weakest.
int Chroma(TColor color) {
  const int r = int(color & 0xFF), g = int((color >> 8) & 0xFF), b = int((color >> 16) & 0xFF);
  return std::max({r, g, b}) - std::min({r, g, b});
}

}  // namespace

// A colour keeps its hue while it keeps half its distance from grey; black signs have none to lose.
TSignInk SignInkOn(TColor background, TColor wanted) {
  wanted &= 0xFFFFFF;
  const TColor legible = LegibleOn(background, wanted);
  if (Chroma(wanted) < 0x40 || 2 * Chroma(legible) >= Chroma(wanted)) return {legible, std::nullopt};
  const TColor ground = TextColorOn(background);
  return {LegibleOn(ground, wanted), ground};
}

TColor ShadeColor(TColor color, int delta) {
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int part = std::clamp(int((color >> shift) & 0xFF) - delta, 0, 255);
    result |= TColor(part) << shift;
  }
  return result;
}

void SetThemeColors(int theme) {
  FormColor = FormColorOf(theme);
  PanelColor = PanelColorOf(theme);
  TableColor = TableColorOf(theme);
  GridColor = GridColorOf(theme);
}

void ResetThemeColors() { SetThemeColors(0); }
[[maybe_unused]] const bool themeColorsJoined = JoinProgramReset(ResetThemeColors);

