// Each model's ordering and relayout under its own name, all from the one table of sets.
#include "gateway/UParGen.h"

namespace {

// Dereferences whatever Find_ParGen_Model returns for the code, so each caller must pass a code
// that the table of sets holds; every wrapper below passes a fixed literal code.
const TParGenModel& Set(std::string_view code) {
  return *Find_ParGen_Model(code);
}

} // namespace

// Each model from Z9K51 to Z9K79, 29 codes in all, gets a pair of wrappers that differ only in the
// code they pass. The Order_ wrapper hands the model's set to Order_TAB_Panels_Of, which stacks,
// shows, numbers and tab-orders the panels in the order the set lists them.
void TFParGen::Order_TAB_Panels_Z9K51() {
  Order_TAB_Panels_Of(Set("Z9K51"));
}
// The RePosition_ wrapper hands the same entry to RePosition_Objects, so a model's relayout
// follows the same set that its ordering used. Both wrappers of a pair must name the same code;
// otherwise a model would be relaid out by another model's set.
void TFParGen::RePosition_Objects_Z9K51() {
  RePosition_Objects(Set("Z9K51"));
}
void TFParGen::Order_TAB_Panels_Z9K52() {
  Order_TAB_Panels_Of(Set("Z9K52"));
}
void TFParGen::RePosition_Objects_Z9K52() {
  RePosition_Objects(Set("Z9K52"));
}
void TFParGen::Order_TAB_Panels_Z9K53() {
  Order_TAB_Panels_Of(Set("Z9K53"));
}
void TFParGen::RePosition_Objects_Z9K53() {
  RePosition_Objects(Set("Z9K53"));
}
void TFParGen::Order_TAB_Panels_Z9K54() {
  Order_TAB_Panels_Of(Set("Z9K54"));
}
void TFParGen::RePosition_Objects_Z9K54() {
  RePosition_Objects(Set("Z9K54"));
}
void TFParGen::Order_TAB_Panels_Z9K55() {
  Order_TAB_Panels_Of(Set("Z9K55"));
}
void TFParGen::RePosition_Objects_Z9K55() {
  RePosition_Objects(Set("Z9K55"));
}
// Each pair here follows the same pattern: the only thing that changes is the literal code, which
// must match the suffix in both method names.
void TFParGen::Order_TAB_Panels_Z9K56() {
  Order_TAB_Panels_Of(Set("Z9K56"));
}
void TFParGen::RePosition_Objects_Z9K56() {
  RePosition_Objects(Set("Z9K56"));
}
void TFParGen::Order_TAB_Panels_Z9K57() {
  Order_TAB_Panels_Of(Set("Z9K57"));
}
void TFParGen::RePosition_Objects_Z9K57() {
  RePosition_Objects(Set("Z9K57"));
}
void TFParGen::Order_TAB_Panels_Z9K58() {
  Order_TAB_Panels_Of(Set("Z9K58"));
}
void TFParGen::RePosition_Objects_Z9K58() {
  RePosition_Objects(Set("Z9K58"));
}
void TFParGen::Order_TAB_Panels_Z9K59() {
  Order_TAB_Panels_Of(Set("Z9K59"));
}
void TFParGen::RePosition_Objects_Z9K59() {
  RePosition_Objects(Set("Z9K59"));
}
void TFParGen::Order_TAB_Panels_Z9K60() {
  Order_TAB_Panels_Of(Set("Z9K60"));
}
void TFParGen::RePosition_Objects_Z9K60() {
  RePosition_Objects(Set("Z9K60"));
}
void TFParGen::Order_TAB_Panels_Z9K61() {
  Order_TAB_Panels_Of(Set("Z9K61"));
}
void TFParGen::RePosition_Objects_Z9K61() {
  RePosition_Objects(Set("Z9K61"));
}
void TFParGen::Order_TAB_Panels_Z9K62() {
  Order_TAB_Panels_Of(Set("Z9K62"));
}
void TFParGen::RePosition_Objects_Z9K62() {
  RePosition_Objects(Set("Z9K62"));
}
void TFParGen::Order_TAB_Panels_Z9K63() {
  Order_TAB_Panels_Of(Set("Z9K63"));
}
void TFParGen::RePosition_Objects_Z9K63() {
  RePosition_Objects(Set("Z9K63"));
}
void TFParGen::Order_TAB_Panels_Z9K64() {
  Order_TAB_Panels_Of(Set("Z9K64"));
}
void TFParGen::RePosition_Objects_Z9K64() {
  RePosition_Objects(Set("Z9K64"));
}
void TFParGen::Order_TAB_Panels_Z9K65() {
  Order_TAB_Panels_Of(Set("Z9K65"));
}
void TFParGen::RePosition_Objects_Z9K65() {
  RePosition_Objects(Set("Z9K65"));
}
void TFParGen::Order_TAB_Panels_Z9K66() {
  Order_TAB_Panels_Of(Set("Z9K66"));
}
void TFParGen::RePosition_Objects_Z9K66() {
  RePosition_Objects(Set("Z9K66"));
}
void TFParGen::Order_TAB_Panels_Z9K67() {
  Order_TAB_Panels_Of(Set("Z9K67"));
}
void TFParGen::RePosition_Objects_Z9K67() {
  RePosition_Objects(Set("Z9K67"));
}
void TFParGen::Order_TAB_Panels_Z9K68() {
  Order_TAB_Panels_Of(Set("Z9K68"));
}
void TFParGen::RePosition_Objects_Z9K68() {
  RePosition_Objects(Set("Z9K68"));
}
void TFParGen::Order_TAB_Panels_Z9K69() {
  Order_TAB_Panels_Of(Set("Z9K69"));
}
void TFParGen::RePosition_Objects_Z9K69() {
  RePosition_Objects(Set("Z9K69"));
}
void TFParGen::Order_TAB_Panels_Z9K70() {
  Order_TAB_Panels_Of(Set("Z9K70"));
}
void TFParGen::RePosition_Objects_Z9K70() {
  RePosition_Objects(Set("Z9K70"));
}
void TFParGen::Order_TAB_Panels_Z9K71() {
  Order_TAB_Panels_Of(Set("Z9K71"));
}
void TFParGen::RePosition_Objects_Z9K71() {
  RePosition_Objects(Set("Z9K71"));
}
void TFParGen::Order_TAB_Panels_Z9K72() {
  Order_TAB_Panels_Of(Set("Z9K72"));
}
void TFParGen::RePosition_Objects_Z9K72() {
  RePosition_Objects(Set("Z9K72"));
}
void TFParGen::Order_TAB_Panels_Z9K73() {
  Order_TAB_Panels_Of(Set("Z9K73"));
}
void TFParGen::RePosition_Objects_Z9K73() {
  RePosition_Objects(Set("Z9K73"));
}
void TFParGen::Order_TAB_Panels_Z9K74() {
  Order_TAB_Panels_Of(Set("Z9K74"));
}
void TFParGen::RePosition_Objects_Z9K74() {
  RePosition_Objects(Set("Z9K74"));
}
void TFParGen::Order_TAB_Panels_Z9K75() {
  Order_TAB_Panels_Of(Set("Z9K75"));
}
void TFParGen::RePosition_Objects_Z9K75() {
  RePosition_Objects(Set("Z9K75"));
}
void TFParGen::Order_TAB_Panels_Z9K76() {
  Order_TAB_Panels_Of(Set("Z9K76"));
}
void TFParGen::RePosition_Objects_Z9K76() {
  RePosition_Objects(Set("Z9K76"));
}
void TFParGen::Order_TAB_Panels_Z9K77() {
  Order_TAB_Panels_Of(Set("Z9K77"));
}
void TFParGen::RePosition_Objects_Z9K77() {
  RePosition_Objects(Set("Z9K77"));
}
void TFParGen::Order_TAB_Panels_Z9K78() {
  Order_TAB_Panels_Of(Set("Z9K78"));
}
void TFParGen::RePosition_Objects_Z9K78() {
  RePosition_Objects(Set("Z9K78"));
}
void TFParGen::Order_TAB_Panels_Z9K79() {
  Order_TAB_Panels_Of(Set("Z9K79"));
}
void TFParGen::RePosition_Objects_Z9K79() {
  // The last pair. Codes 51 through 79 each appear in exactly one pair, with no gaps and no
  // repeats, so every model in this range has both an ordering and a relayout.
  RePosition_Objects(Set("Z9K79"));
}
