#include "core/theme_colors.h"

#include <gtest/gtest.h>

TEST(ThemeColors, EveryThemeGivesItsFourColours) {
  struct Row {
    int theme;
    TColor form, table, panel, grid;
  };
  const Row rows[] = {{1, 0xB9CFB6, 0x808262, 0x98BD7D, 0xC6E7EA},   {2, 0x02C8C891, 0x808040, 0xC0C0C0, 0xECECEC},
                      {3, 0xFBDFCE, 0xF2743F, 0xC9A690, 0xECECEC},   {4, 0xBBCBD3, 0x4F7B5E, 0xBBD3C3, 0xC7C7C7},
                      {5, 0xE4CFD2, 0x874660, 0xC08397, 0xE3E3E3},   {6, 0xC3C6CB, 0x5A1F10, 0xB6805D, 0xD3BCAC},
                      {0, 0xCFCFCF, 0x606060, 0xB3B3D9, 0xECECEC},   {7, 0xCFCFCF, 0x606060, 0xB3B3D9, 0xECECEC},
                      {-1, 0xCFCFCF, 0x606060, 0xB3B3D9, 0xECECEC}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.theme);
    EXPECT_EQ(FormColorOf(r.theme), r.form);
    EXPECT_EQ(TableColorOf(r.theme), r.table);
    EXPECT_EQ(PanelColorOf(r.theme), r.panel);
    EXPECT_EQ(GridColorOf(r.theme), r.grid);
  }
}

TEST(ThemeColors, ResetGivesTheDefaultTheme) {
  FormColor = PanelColor = TableColor = GridColor = 1;
  ResetThemeColors();
  EXPECT_EQ(FormColor, 0xCFCFCFu);
  EXPECT_EQ(PanelColor, 0xB3B3D9u);
  EXPECT_EQ(TableColor, 0x606060u);
  EXPECT_EQ(GridColor, 0xECECECu);
}

TEST(ThemeColors, ShadeColorHoldsEachPartWithinItsByte) {
  struct Case {
    TColor color;
    int delta;
    TColor shaded;
  };
  const Case cases[] = {{0x606060, -30, 0x7E7E7E}, {0xF0F0F0, -30, 0xFFFFFF}, {0x101010, 30, 0},
                        {0x0A80F5, 20, 0x006CE1},   {0x0A80F5, -20, 0x1E94FF}, {0x123456, 0, 0x123456},
                        {0xFFFFFF, 300, 0},         {0, -300, 0xFFFFFF}};
  for (const Case& c : cases) EXPECT_EQ(ShadeColor(c.color, c.delta), c.shaded) << std::hex << c.color << " " << c.delta;
}

// Contrast by relative luminance, and the legible colour nearest to the one wanted: kept when it
// already reads, darkened or lightened when not, whatever the ground.
TEST(ThemeColors, LegibleColoursKeepWhatReadsAndMendWhatDoesNot) {
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x00C000), 2.46, 0.01);  // white on the Pass button's green
  EXPECT_NEAR(ContrastRatio(0x0000FF, 0x0000FF), 1.0, 1e-9);
  EXPECT_EQ(LegibleOn(0xFFFFFF, 0x000000), 0x000000u);
  // the default theme's panel: white reads at 4.0:1 only, black at 5.2:1
  EXPECT_EQ(TextColorOn(0xB6805D), 0x000000u);
  EXPECT_EQ(TextColorOn(0x5A1F10), 0xFFFFFFu);
  // F2743F: a middle ground where neither black nor white reaches 5:1
  for (TColor ground : {0x00C000u, 0x0000FFu, 0xFFFFFFu, 0x606060u, 0x02C8C891u, 0x00FFFFu, 0x808080u, 0xF2743Fu})
    for (TColor wanted : {0xFFFFFFu, 0x000000u, 0x0000FFu, 0xFF0000u, 0x008000u}) {
      const TColor legible = LegibleOn(ground, wanted);
      EXPECT_GE(ContrastRatio(legible, ground), LegibleContrast) << std::hex << ground << " " << wanted;
    }
}
