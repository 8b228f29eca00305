# The finished game, checked through its own programs.

function(add_game_test name)
  add_test(NAME ${name} COMMAND ${ARGN} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  # A run that reaches its goal still fails when it asked for an asset or a term that is not there.
  set_tests_properties(${name} PROPERTIES LABELS game TIMEOUT ${game_hang_limit}
                       FAIL_REGULAR_EXPRESSION "\"missing_(assets|terms)\":.\";\"asset_errors\";\nmissing ")
endfunction()

add_game_test(Assets.AllBuildAndNoneIsMissing gallery check)
add_game_test(Roster.EveryMoveEndsAndLands playtest moves all)
add_game_test(Monkey.FindsNoCrash playtest monkey --seed 1 --frames 30000)
# Each stage from what a new player has on reaching it, played by the fair bot within the continues of that record,
# on two seeds, by a player who tries once more after a game over: a stage that a person gets through with at most one
# loss fails this about twice in a hundred runs, where one attempt on one seed fails as often as the stage is lost.
# Those that it does not clear yet are reported and wait for the content to let a person through; meanwhile a veteran
# shows that they can be finished at all. Take a stage off the list once `playtest stage N` clears it.
set(stages_a_new_player_loses)
foreach(stage RANGE 1 41)
  set(attempt "./playtest stage ${stage} --attempts 2 --seed")
  add_game_test(Stage${stage}.IsClearedByANewPlayer bash -c "${attempt} 1 && ${attempt} 2")
  if(stage IN_LIST stages_a_new_player_loses)
    set_tests_properties(Stage${stage}.IsClearedByANewPlayer PROPERTIES DISABLED TRUE)
    add_game_test(Stage${stage}.CanBeFinishedByAVeteran playtest stage ${stage} --veteran)
  endif()
endforeach()
add_game_test(Campaign.AVeteranReachesTheEnding playtest campaign)
add_game_test(Campaign.ANewPlayerClearsTheFirstChapter playtest campaign --new-profile --until 8)
# Someone who only walks at the nearest foe and presses attack gets through the campaign map on a new profile's continues.
add_game_test(Campaign.AMasherClearsTheCampaignMap playtest campaign --new-profile --until 5 --masher)
# And so does someone who has never played, who walks on and mashes at whoever comes level, never lining up.
add_game_test(Campaign.ANewcomerClearsTheCampaignMap playtest campaign --new-profile --until 5 --newcomer)
# The whole game from a new profile, by the fair bot, on a seed that nobody tuned the content to, by a player who puts
# the game away after four games over at one stage: a wall that came back would stop it.
add_game_test(Campaign.ANewPlayerReachesTheEnding playtest campaign --new-profile --seed 5004 --patience 4)

# A stage played alone from a campaign's record, on the campaign's seed, is the campaign's own first attempt at it.
add_test(NAME Records.PlayAloneAsTheCampaignPlayedThem COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programs/records_replay.sh
                                                               ${PROJECT_BINARY_DIR})
set_tests_properties(Records.PlayAloneAsTheCampaignPlayedThem PROPERTIES LABELS game TIMEOUT 600)

add_test(NAME Programs.KeepAProfileFromStageToStage COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programs/profile_round_trip.sh
                                                       ${PROJECT_BINARY_DIR})
set_tests_properties(Programs.KeepAProfileFromStageToStage PROPERTIES LABELS game TIMEOUT ${game_hang_limit})

add_test(NAME Programs.AnswerBadInputClearly COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/programs/bad_input.sh
                                                    ${PROJECT_BINARY_DIR})
set_tests_properties(Programs.AnswerBadInputClearly PROPERTIES LABELS game TIMEOUT ${game_hang_limit})

add_executable(window_tests window/first_fight_test.cpp)
target_link_libraries(window_tests PRIVATE test_support)
target_precompile_headers(window_tests REUSE_FROM test_support)
add_game_test(RealWindow.FromTheTitleIntoAFight env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
              xvfb-run --auto-servernum "--server-args=-screen 0 1280x720x24" $<TARGET_FILE:window_tests>)
