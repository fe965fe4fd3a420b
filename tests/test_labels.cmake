# Every test is labelled by what it costs:
#   unit — in one process, a fraction of a second: `ctest -L unit` (`make test-unit`) is the pass
#          to run while editing;
#   e2e  — the game's executable, a whole run, or the tools around it;
#   slow — seconds or more (fuzzing, long soaks, painting every sprite level); a slow end-to-end
#          test is labelled both.
# A GoogleTest case is slow when it is named here (a --gtest_filter list); it then leaves the unit pass.
set(SHARDKEEP_SLOW_TESTS
  BalanceRunner.EveryRunGetsALineThatSaysHowItEnded
  DamageNumberSize.DigitsReadAtEveryWindowSize
  EnemyCore.SplitCountsFollowTheRedrawnBound
  HurtFlashRender.ABurstOfHitsFlashesTheViewAtMostThreeTimesASecondAndNeverInSaturatedRed
  HurtFlashRender.ReducedFlashesLeaveTheEdgesOfTheViewAlone
  PowerCutTest.EveryFolderAPowerCutCanLeaveLoadsTheSaveBeforeOrTheNewOne
  RunWindow.PaintsItsIconFromASpriteAndRunsOnWithoutOne
  RunWindow.StepsUntilTheGameAsksToQuitAndKeepsTheWindowState
  Screenshot.SceneWithSpritesAndTextIsDrawnAtTheAskedSize
  SpriteSheet.LevelsArePackedWithoutOverlapAndHoldThePaintedPixels
  SpriteSheet.TheSharpestLevelsPaintedLaterEndAsTheSheetPaintedAtOnce
  StepKillTest.EveryKillLeavesTheStateBeforeOrAfter
  StoreKillTest.KilledWritersLoseAndDamageNothing
  UnevenRecording.ReplaysToThePlayedState
  Watch.FourTimesReachesTheSameStateAsOnceAndAsTheAttempt
  Watch.ItsEndPanelsButtonsGoBackOnceTheRecordingHasPlayedOut
  # End to end, played by the e2e_tests program.
  LayoutAudit.NamesCutAndTallTextAndBoxesOffThePictureAndNothingElse
  Screens/LayoutCheck.*
  AutoplayRun.FromTheMenuTheBotPlaysTheRunToItsEndAndTheSameSeedPlaysItAgain
  SandboxRun.AMinuteOfFightingLevelsTheCrystalAndThePoolAccountsForEveryCopy
  SaveFolder.AReplayPaysNothingAndWritesNothing)

# gtest_discover_tests for a test program whose cases carry `label` (unit or e2e), the slow ones
# `slow` instead (and e2e beside it). TEST_PREFIX and PROPERTIES go to both discoveries.
function(shardkeep_discover_tests target label)
  cmake_parse_arguments(arg "" "TEST_PREFIX" "PROPERTIES" ${ARGN})
  list(JOIN SHARDKEEP_SLOW_TESTS ":" slow)
  set(prefix)
  if(arg_TEST_PREFIX)
    set(prefix TEST_PREFIX ${arg_TEST_PREFIX})
  endif()
  gtest_discover_tests(${target} ${prefix} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${slow}"
                       PROPERTIES LABELS ${label} ${arg_PROPERTIES})
  gtest_discover_tests(${target} ${prefix} DISCOVERY_TIMEOUT 60 TEST_FILTER "${slow}" TEST_LIST ${target}_slow_tests
                       PROPERTIES LABELS slow ${arg_PROPERTIES})
  # Two labels do not pass through the discovery's properties; CTest reads this after the
  # discovered tests, when their names are known.
  if(NOT label STREQUAL "unit")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_slow_labels.cmake)
    file(WRITE ${script} "foreach(test IN LISTS ${target}_slow_tests)\n"
                         "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"slow;${label}\")\n"
                         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()

# A test added with add_test: its labels.
function(shardkeep_label label)
  set_tests_properties(${ARGN} PROPERTIES LABELS "${label}")
endfunction()

# Stops the configuration when a test of the calling folder has no speed label: `ctest -L unit`
# would silently leave it out, and so would every pass chosen by label.
function(shardkeep_check_labels)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels MATCHES "(^|;)(unit|e2e|slow)(;|$)")
      message(FATAL_ERROR "test ${test} has no speed label (unit, e2e or slow): see tests/test_labels.cmake")
    endif()
  endforeach()
endfunction()
