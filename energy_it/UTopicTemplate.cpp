/*
 * Edits a topic or a payload template as multi-line text in a box above a legend grid of keywords.
 * The constructor builds the controls, FormCreate sets the texts once, and FormShow chooses
 * captions by TopicTemplate and refills the legend. A caller puts a cell's text in with
 * Set_Template_Text and reads it back with Template_Text, which returns the line breaks in the
 * form they arrived. OK and Cancel close the window only through their modal results.
 */
#include "energy_it/UTopicTemplate.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"

TWindowRef<TFTopicTemplate> FTopicTemplate;

namespace {
using namespace WindowLook;
}

TFTopicTemplate::TFTopicTemplate(TComponent* AOwner) : TForm(AOwner) {
  SetName("FTopicTemplate");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(635);
  SetClientHeight(396);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFTopicTemplate::~TFTopicTemplate() {
  if (FTopicTemplate == this) FTopicTemplate = nullptr;
}

void TFTopicTemplate::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  auto button = [this](const char* name, int left, int result) {
    TLbButton* b = Make<TLbButton>(this, P_Button, name);
    b->SetBounds(left, 6, 110, 28);
    b->SetModalResult(result);
    Style_Button(b);
    return b;
  };
  Btn_OK = button("Btn_OK", 16, mrOk);
  Btn_Cancel = button("Btn_Cancel", 134, mrCancel);

  // The legend grid has one header row and two columns; Laod_Keywords sets column 1 read-only.
  P_Legend = Make_Panel(this, this, "P_Legend", 120);
  P_Legend->SetAlign(alBottom);
  L_List_Keywords = Make<TLabel>(this, P_Legend, "L_List_Keywords");
  L_List_Keywords->SetBounds(8, 4, 300, 16);
  ASG_Keywords = Make<TProStringGrid>(this, P_Legend, "ASG_Keywords");
  ASG_Keywords->SetBounds(8, 22, 619, 94);
  ASG_Keywords->SetColCount(2);
  ASG_Keywords->SetFixedCols(0);
  ASG_Keywords->SetFixedRows(1);
  ASG_Keywords->SetRowCount(2);
  ASG_Keywords->SetColWidths(0, 160);
  ASG_Keywords->SetColWidths(1, 440);
  ASG_Keywords->SetOptions(ASG_Keywords->Options() | goEditing);

  // The splitter sits between the text box and the legend, so the legend's height can be dragged.
  Splitter1 = Make<TSplitter>(this, this, "Splitter1");
  Splitter1->SetAlign(alBottom);
  Splitter1->SetHeight(5);

  Panel1 = Make_Panel(this, this, "Panel1", 0);
  Panel1->SetAlign(alClient);
  RE_TopicTemplate = Make<TEdit>(this, Panel1, "RE_TopicTemplate");
  RE_TopicTemplate->SetMultiLine(true);
  RE_TopicTemplate->SetWantReturns(true);
  RE_TopicTemplate->SetWordWrap(true);
  RE_TopicTemplate->SetAlign(alClient);
}

void TFTopicTemplate::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(635);
  SetClientHeight(396);
  Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
  SetCaption(Lang_View(5300));
  L_SW_Desc->SetCaption(Lang_View(5302));
  L_List_Keywords->SetCaption(Lang_View(5304));
  ASG_Keywords->SetCells(0, 0, Lang_Text(5305));
  ASG_Keywords->SetCells(1, 0, Lang_Text(5306));
  Btn_OK->SetCaption(Lang_View(5307));
  Btn_Cancel->SetCaption(Lang_View(5308));
}

void TFTopicTemplate::FormShow(TObject*) {
  // TopicTemplate nonzero picks captions 5301 and 5303; zero picks 5300 and 5302.
  SetCaption(Lang_View(TopicTemplate ? 5301 : 5300));
  L_SW_Desc->SetCaption(Lang_View(TopicTemplate ? 5303 : 5302));
  Laod_Keywords();
  // CanFocus guards the SetFocus call.
  if (RE_TopicTemplate->CanFocus()) RE_TopicTemplate->SetFocus();
}

void TFTopicTemplate::Laod_Keywords() {
  // An edit of the list left open is dropped before the list is read again.
  ASG_Keywords->CancelEdit();
  // Only as many keywords are listed as have a description; 3 keywords with 2 descriptions give 2
  // rows. With none, the row count is 2, leaving one blank data row under the header.
  const std::size_t count = std::min(Keywords.size(), Keyword_Descriptions.size());
  ASG_Keywords->SetRowCount(static_cast<int>(count) + 1 + (count == 0 ? 1 : 0));
  for (int r = 1; r < ASG_Keywords->RowCount(); ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    ASG_Keywords->SetCells(0, r, i < count ? Keywords[i] : "");
    ASG_Keywords->SetCells(1, r, i < count ? Keyword_Descriptions[i] : "");
    ASG_Keywords->SetReadOnly(0, r, false);
    ASG_Keywords->SetReadOnly(1, r, true);
  }
}

void TFTopicTemplate::Set_Template_Text(const std::string& text) {
  // FBareLF is true only when the text has an LF but no CR. For example, "a\nb" gives true, while
  // "a\r\nb" and "ab" give false.
  FBareLF = text.find('\n') != std::string::npos && text.find('\r') == std::string::npos;
  RE_TopicTemplate->SetText("");
  RE_TopicTemplate->SetText(text);
}

// With FBareLF set, each CR directly before an LF is dropped and any other CR is kept, so "a\r\nb"
// returns "a\nb".
std::string TFTopicTemplate::Template_Text() const {
  std::string text = RE_TopicTemplate->Text();
  if (!FBareLF) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}
