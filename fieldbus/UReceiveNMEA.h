// The NMEA 2000 parameter groups a gateway takes from the bus, with the bytes it keeps of each, kept
// in NMEA_Rec_Frames.xml.
#pragma once

#include "app/WindowRef.h"
#include "fieldbus/PgnTableWindow.h"
#include "fieldbus/PgnTables.h"

class TFReceiveNMEA : public TPgnTableWindow {
public:
  explicit TFReceiveNMEA(TComponent* AOwner);
  ~TFReceiveNMEA() override;

  // The bytes all rows may keep together, set on every showing.
  int NUM_BYTE_IN = 512;
  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_ReceiveNMEA;

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override { NUM_BYTE_IN = 512; }
  std::vector<std::string>& Hint_List(int) override { return Hint_ReceiveNMEA; }

private:
  TByteTotal Received;
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFReceiveNMEA> FReceiveNMEA;
