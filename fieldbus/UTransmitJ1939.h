// The J1939 parameter groups a gateway sends on the bus and what makes it send each, kept in
// J1939_Send_Frames.xml; older files naming the sending condition in T_Type are read too.
#pragma once

#include "app/WindowRef.h"
#include "fieldbus/PgnTableWindow.h"
#include "fieldbus/PgnTables.h"

class TFTransmitJ1939 : public TPgnTableWindow {
public:
  explicit TFTransmitJ1939(TComponent* AOwner);
  ~TFTransmitJ1939() override;

  // The data bytes all rows may send together, set on every showing.
  int NUM_BYTE_OUT = 512;
  // Header hints, entry c-1 for column c.
  std::vector<std::string> Hint_TransmitJ1939;

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override { NUM_BYTE_OUT = 512; }
  void Row_Loaded(int g, const TTableRow& row) override;
  std::vector<std::string>& Hint_List(int) override { return Hint_TransmitJ1939; }

private:
  TByteTotal Sent;
};

// The single instance (made when first used; cleared when it is destroyed).
extern TWindowRef<TFTransmitJ1939> FTransmitJ1939;
