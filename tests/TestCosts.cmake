# Seconds the longest tests take under the sanitizers on two cores, so that ctest -j starts
# them first (apps/nail-atelier/CMakeLists.txt reads this when ctest runs). Only the order
# depends on it: a test renamed or gone is skipped, a new long one belongs here.
set(na_test_costs
    GeneratorTest.GeneratingTwiceGivesIdenticalBytes 36
    NailViewsTest.WholeViewShowsEveryNailAtTheOpeningAndAfterAFingerView 28
    NailViewsTest.StrokesOnEveryNailPaintWithoutTurningTheModel 21
    WholePathTest.ADesignPaintedWithTheMouseIsSavedReopenedAndDeleted 21
    PhotoPathTest.APhotoTakenWithTheButtonsArrivesInThePicturesFolder 19
    DesignSceneTest.FingerViewsLookAtTheirNails 19
    app.scenario.commands 19
    NailCommandsTest.TheFingerButtonsSitBesideTheirNailsAtEveryScreenSize 18
    ParserCrashSafetyTest.AfterEveryKillEveryListedDesignOpensWhole 16
    app.scenario.design_paint 13
    app.scenario.popup_shape 11
    app.scenario.mode_bar 11
    app.scenario.item_list 8
    DecorationControlsSceneTest.TouchesThatStartOnThePanelsReachNoHandler 8
    NailViewsTest.ThumbnailFramesTheModelAlikeOnWideAndTallScreens 8
    DecorationControlsSceneTest.CommandBarsFollowTheZoomAndStayOnTheScreen 8
    StickerSceneTest.ArrowKeysMoveTheActiveStickerOverItsNail 8
)
while(na_test_costs)
    list(POP_FRONT na_test_costs name cost)
    set_tests_properties("${name}" PROPERTIES COST "${cost}")
endwhile()
