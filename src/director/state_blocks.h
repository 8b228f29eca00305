#pragma once

// The blocks of the director's step: each runs once a step while its state lasts.

// Menus.
void stepTitle();
void stepWorldMap();
void stepStageInfo();
void stepSelect();
void stepBuyChar();
void stepDraft();
void stepOutfits();
void stepWeapons();
void stepOptions();
void stepStore();
/// A frame's share of building the canvases that a settled menu leads to, so that none is built whole in the step
/// that opens it. Does nothing in any other state.
void prepareScreensAhead();

// A stage.
void stepReady();
/// A frame's share of what the ready state will load, from the stage's details on: no frame need do it all. Does
/// nothing in any other state.
void prepareStageAhead();
/// Runs in the ready state too.
void stepFight();
void stepGameOver();
void stepResult();
/// Whether the stage clear under way only leads back into the fight, below the last zone of its map.
bool clearLeadsBackIntoTheFight();

// The story.
void stepOpeningStrip();
void stepIntroScene();
void stepComicChapter();
/// Draws the comic's pictures before they are shown, where it is known what comes next: the next page of a chapter
/// being read, the first page of the chapter that a stage clear leads to, and on a settled world map the first page
/// of each chapter that its buttons open. Does nothing in any other state.
void prepareStoryAhead();

/// Lets go of a lost connection or a lobby that was left; does nothing in any other state.
void stepConnectionStates();
