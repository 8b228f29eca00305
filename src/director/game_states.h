#pragma once

/// The values of `GameUI::state`: every screen and every phase of a stage.
struct GameStates {
    /// No block runs: the master client waits for its own restart message.
    static constexpr int ST_RESTARTING = 0;
    static constexpr int ST_LOBBY = 1;
    static constexpr int ST_GAME = 3;
    static constexpr int ST_GAMEOVER = 4;
    static constexpr int ST_READY = 5;
    static constexpr int ST_STAGECLEAR = 6;
    static constexpr int ST_TITLE = 7;
    static constexpr int ST_SELECT = 8;
    static constexpr int ST_WORLDMAP = 9;
    static constexpr int ST_WORLDMAPOVERLAY = 10;
    static constexpr int ST_LEAVELOBBY = 17;
    static constexpr int ST_LEAVEGAMEMULTI = 18;
    static constexpr int ST_DISCONNECTLOBBY = 19;
    static constexpr int ST_DISCONNECT = 20;
    static constexpr int ST_HEARTPANEL = 21;
    static constexpr int ST_SETTINGS = 22;
    static constexpr int ST_HELP = 23;
    static constexpr int ST_WEAPONS = 24;
    static constexpr int ST_OUTFITS = 25;
    static constexpr int ST_BUYCHAR = 26;
    static constexpr int ST_OPTIONS = 27;
    static constexpr int ST_TRAINING = 28;
    static constexpr int ST_LOGIN = 29;
    static constexpr int ST_RESULT = 30;
    static constexpr int ST_MULTI = 31;
    static constexpr int ST_DRAFT = 32;
    static constexpr int ST_STORE = 33;
    /// The opening strip; + 1 is the intro scene, + 2 to + 6 the comic's chapters and + 7 the whole comic.
    static constexpr int ST_STORY0 = 100;
};
