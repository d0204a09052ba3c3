// initstuff against a recording stand-in for the kit's loader: every image is loaded once,
// in catalogue order, into the handle the catalogue names.
#include <gtest/gtest.h>

#include <vector>

#include "gfx.h"
#include "asset_files.h"
#include "textures.h"
#include "texture_handles.h"

namespace {
std::vector<const u8 *> loaded;
}

// The stand-in hands back the PNG's own address, so each handle shows which image it got.
u8 *GFX_LoadTexture(const u8 my_png[]) {
  loaded.push_back(my_png);
  return const_cast<u8 *>(my_png);
}

TEST(InitStuff, LoadsEveryImageOnceInCatalogueOrderIntoItsHandle) {
  for (u8 **h : kHandles) EXPECT_EQ(nullptr, *h) << "a handle is set before initstuff";
  initstuff();
  ASSERT_EQ(53u, loaded.size());
  for (int i = 0; i < 53; i++) {
    EXPECT_EQ(kImages[i].data, loaded[i]) << "load " << i << " should be " << kImages[i].name;
    EXPECT_EQ(kImages[i].data, *kHandles[i]) << "handle " << i << " should hold " << kImages[i].name;
  }
}
