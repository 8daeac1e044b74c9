// The J1939 parameter groups a gateway takes from the bus, with the bytes it keeps of each, kept in
// J1939_Rec_Frames.xml.
#pragma once

#include "app/WindowRef.h"
#include "fieldbus/PgnTableWindow.h"
#include "fieldbus/PgnTables.h"

class TFReceiveJ1939 : public TPgnTableWindow {
public:
  explicit TFReceiveJ1939(TComponent* AOwner);
  ~TFReceiveJ1939() override;

  // The bytes all rows may keep together, set on every showing.
  int NUM_BYTE_IN = 1440;
  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_ReceiveJ1939;

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override { NUM_BYTE_IN = 1440; }
  std::vector<std::string>& Hint_List(int) override { return Hint_ReceiveJ1939; }

private:
  TByteTotal Received;
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFReceiveJ1939> FReceiveJ1939;
