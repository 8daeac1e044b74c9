// The window in which a payload template of an MQTT topic is edited as multi-line text, with the
// legend of keywords beside it (empty in this system: the grid shows its one empty row).
#pragma once

#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "controls/Splitter.h"
#include "grid/ProGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

class TFTopicTemplate : public TForm {
public:
  explicit TFTopicTemplate(TComponent* AOwner);
  ~TFTopicTemplate() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* Panel1 = nullptr;
  TEdit* RE_TopicTemplate = nullptr; // the rich-edit stand-in, plain multi-line text
  TSplitter* Splitter1 = nullptr;
  TPanel* P_Legend = nullptr;
  TLabel* L_List_Keywords = nullptr;
  TProStringGrid* ASG_Keywords = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;

  int TopicTemplate = 0; // 1 while a template is edited, 0 for a topic
  int Working_Mode = 0;
  int Pub_Sub = 0; // 0 publish table, 1 subscribe table

  // The keywords the legend lists and their descriptions; nothing fills them here.
  std::vector<std::string> Keywords;
  std::vector<std::string> Keyword_Descriptions;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang();
  void Laod_Keywords();

  // The text as the cell gets it on OK: the box's lines joined with the line breaks the cell used
  // (CR LF, or LF alone when the text it was given had no CR).
  std::string Template_Text() const;
  // Puts a cell's text into the box and remembers its line breaks.
  void Set_Template_Text(const std::string& text);

private:
  void Create_Controls();
  bool FBareLF = false;
};

extern TWindowRef<TFTopicTemplate> FTopicTemplate;
