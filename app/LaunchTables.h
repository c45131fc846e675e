#pragma once
// The donut shop's tables that every launch rebuilds from constants (they are never
// persisted): the customer mood suffixes, the stage targets, the tasks' first goals and
// claim counts, the fryer's cooking times and the juicer's making times.

// Clears and refills AnimationList (moods 1 to 4: happy, smile, sad, angry).
void fillAnimationList();

// Refills LevelTarget, RunningTaskNo, ClaimCount, DonutCookTime and JuiceMakeTime: the
// entries the shop uses get their values, every other entry 0.
void fillDonutShopTables();
