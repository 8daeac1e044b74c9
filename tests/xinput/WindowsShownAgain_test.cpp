// Every window that reads its rows again when shown (app/ReloadingWindows.h), closed by its frame
// with an edit open in a cell: shown again, no editor is open, row 1 shows what the window reads
// now, and OK does what it does for a window shown afresh. By the test driver and through the X
// server.
#include "ProgramBothWays.h"

#include "app/ReloadingWindows.h"

namespace {

using namespace Reloading;

using WindowShownAgain = TProgramRowsTest<TReloadRow>;

TEST_P(WindowShownAgain, ClosedByItsFrameWithAnEditOpenShowsWhatItReadsAndOkWritesThat) {
  Run_Reload_Road(Hands, Row());
}

INSTANTIATE_TEST_SUITE_P(BothWays, WindowShownAgain,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Reload_Rows())),
                         TRowAndWayNames<TReloadRow>{ReloadRowName});

} // namespace
