// Test support: the 53 texture handles in the order the game loads its images.
#pragma once
#include "textures.h"

// Each entry is the address of a global handle, so a test reads what initstuff stored through
// *kHandles[i]. Index i is paired with kImages[i], so the two lists must keep the same order.
inline u8 **const kHandles[53] = {
    &texPointer, &texBoard, &texOver, &texFire, &texMiss, &texBoat, &texCarrierLight,
    &texBattleshipLight, &texDestroyerLight, &texSubmarineLight, &texPatrolLight,
    &texCarrierBoat, &texBattleshipBoat, &texDestroyerBoat, &texSubmarineBoat, &texPatrolBoat,
    &texYouWin, &texYouLose, &texInGameMenu, &texGameMenu, &texSinglePlayer_i,
    &texSinglePlayer_a, &texSinglePlayer_p, &texMultiPlayer_i, &texBacktoMenu_i,
    &texBacktoMenu_a, &texBacktoMenu_p, &texExitGame_p, &texExitGame_i, &texExitGame_a,
    &texCheck, &texSound_i, &texSound_a, &tex0, &tex1, &tex2, &tex3, &tex4, &tex5, &tex6,
    &tex7, &tex8, &tex9, &texA, &texB, &texC, &texD, &texE, &texF, &texG, &texH, &texI, &texJ};
