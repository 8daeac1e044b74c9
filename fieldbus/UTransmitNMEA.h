// The NMEA 2000 parameter groups a gateway sends on the bus and what makes it send each, kept in
// NMEA_Send_Frames.xml.
#pragma once

#include "app/WindowRef.h"
#include "fieldbus/PgnTableWindow.h"
#include "fieldbus/PgnTables.h"

class TFTransmitNMEA : public TPgnTableWindow {
public:
  explicit TFTransmitNMEA(TComponent* AOwner);
  ~TFTransmitNMEA() override;

  // The data bytes all rows may send together, set on every showing.
  int NUM_BYTE_OUT = 512;
  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_TransmitNMEA;

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override { NUM_BYTE_OUT = 512; }
  std::vector<std::string>& Hint_List(int) override { return Hint_TransmitNMEA; }

private:
  TByteTotal Sent;
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFTransmitNMEA> FTransmitNMEA;
