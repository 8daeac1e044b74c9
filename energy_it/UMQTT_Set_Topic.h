// The MQTT topics of a configuration: the topics the gateway publishes and those it subscribes
// to, on two pages, stored in MQTT_Set_Topic.xml; payload templates open in FTopicTemplate.
#pragma once

#include "app/TableEditor.h"
#include "app/WindowRef.h"

#include <string>
#include <string_view>

class TFMQTT_Set_Topic : public TTableEditorForm {
public:
  explicit TFMQTT_Set_Topic(TComponent* AOwner);
  ~TFMQTT_Set_Topic() override;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_MQTT_Publish = nullptr;
  TTabSheet* TS_MQTT_Subscribe = nullptr;
  TProColumnGrid* ACG_Pub = nullptr;
  TProColumnGrid* ACG_Sub = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;
  TLbButton* Btn_DelRow = nullptr;
  TLbButton* Btn_InsRow = nullptr;
  TLbButton* Btn_CopyRow = nullptr;
  TLbButton* Btn_PasteRow = nullptr;

  bool Do_Copy_Pub = false;
  bool Do_Copy_Sub = false;
  std::vector<std::string> Hint_MQTT_Set_Topic_Pub;
  std::vector<std::string> Hint_MQTT_Set_Topic_Sub;
  int Byte_IN = 0;
  int Byte_OUT = 0;
  int Working_Mode = 0;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  void ACG_MQTT_GridHint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void ACG_MQTT_KeyPress(TObject* Sender, WideChar& Key);
  void ACG_MQTT_DblClickCell(TObject* Sender, int ARow, int ACol);
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void Btn_InsRowClick(TObject* Sender);
  void Btn_DelRowClick(TObject* Sender);
  void Btn_CopyRowClick(TObject* Sender);
  void Btn_PasteRowClick(TObject* Sender);
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender);
  // Opens the template window for one cell; OK puts its whole text into the cell.
  void Show_Form_Topic(TProColumnGrid* Grid, int ARow, int ACol);
  // True when the text is not a correct template.
  static bool Error_In_Topic_Template(std::string_view Text);

protected:
  const std::string& Table_File() const override;
  void Prepare_Show() override;
  void Row_Loaded(int g, const TTableRow& row) override;
  bool& Copied_Flag(int g) override { return g == 0 ? Do_Copy_Pub : Do_Copy_Sub; }
  std::vector<std::string>& Hint_List(int g) override {
    return g == 0 ? Hint_MQTT_Set_Topic_Pub : Hint_MQTT_Set_Topic_Sub;
  }
  bool Run_Check() override { return Controllo_dati(); }
};

extern TWindowRef<TFMQTT_Set_Topic> FMQTT_Set_Topic;
