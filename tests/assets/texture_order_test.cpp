// initstuff against a recording stand-in for the kit's loader: every image is loaded once,
// in catalogue order, into the handle the catalogue names.
#include <gtest/gtest.h>

#include <vector>

#include "GRRLIB.h"
#include "asset_files.h"
#include "textures.h"

namespace {
std::vector<const u8 *> loaded;
}

// The stand-in hands back the PNG's own address, so each handle shows which image it got.
u8 *GRRLIB_LoadTexture(const u8 my_png[]) {
  loaded.push_back(my_png);
  return const_cast<u8 *>(my_png);
}

TEST(InitStuff, LoadsEveryImageOnceInCatalogueOrderIntoItsHandle) {
  u8 **handles[53] = {
      &texPointer, &texBoard, &texOver, &texFire, &texMiss, &texBoat, &texCarrierLight,
      &texBattleshipLight, &texDestroyerLight, &texSubmarineLight, &texPatrolLight,
      &texCarrierBoat, &texBattleshipBoat, &texDestroyerBoat, &texSubmarineBoat, &texPatrolBoat,
      &texYouWin, &texYouLose, &texInGameMenu, &texGameMenu, &texSinglePlayer_i,
      &texSinglePlayer_a, &texSinglePlayer_p, &texMultiPlayer_i, &texBacktoMenu_i,
      &texBacktoMenu_a, &texBacktoMenu_p, &texExitGame_p, &texExitGame_i, &texExitGame_a,
      &texCheck, &texSound_i, &texSound_a, &tex0, &tex1, &tex2, &tex3, &tex4, &tex5, &tex6,
      &tex7, &tex8, &tex9, &texA, &texB, &texC, &texD, &texE, &texF, &texG, &texH, &texI, &texJ};
  for (u8 **h : handles) EXPECT_EQ(nullptr, *h) << "a handle is set before initstuff";
  initstuff();
  ASSERT_EQ(53u, loaded.size());
  for (int i = 0; i < 53; i++) {
    EXPECT_EQ(kImages[i].data, loaded[i]) << "load " << i << " should be " << kImages[i].name;
    EXPECT_EQ(kImages[i].data, *handles[i]) << "handle " << i << " should hold " << kImages[i].name;
  }
}
