// The search bar of the string grid: its settings applied to the panel, and what typing and its
// buttons do.
#include "grid/ProGrid.h"
#include "grid/SearchPanel.h"
#include "platform/ui/Messages.h"

// Creates the panel on the first call, hidden, docked at the bottom with zero height, and routes
// its edit and button events to this grid's handlers. Every later call returns that same panel.
// OnCreatedSearchFooter fires once, after the wiring, so a handler sees a fully connected panel.
TSearchPanel* TProStringGrid::EnsureSearchPanel() {
  if (!FSearchPanel) {
    FSearchPanel = new TSearchPanel(this);
    FSearchPanel->SetVisible(false);
    FSearchPanel->SetParent(this);
    FSearchPanel->SetAlign(alBottom);
    FSearchPanel->SetHeight(0);
    FSearchPanel->OnEditChange = [this](TObject* Sender) { SearchEditChange(Sender); };
    FSearchPanel->OnForwardClick = [this](TObject* Sender) { SearchForwardClick(Sender); };
    FSearchPanel->OnBackwardClick = [this](TObject* Sender) { SearchBackwardClick(Sender); };
    FSearchPanel->OnExitClick = [this](TObject* Sender) { SearchExitClick(Sender); };
    FSearchPanel->OnHighLightClick = [this](TObject* Sender) { SearchHighLightClick(Sender); };
    if (OnCreatedSearchFooter) OnCreatedSearchFooter(this);
  }
  return FSearchPanel;
}

// False while no panel exists; otherwise it is the down state of the highlight toggle button.
bool TProStringGrid::SearchHighlightOn() const {
  return FSearchPanel && FSearchPanel->HiliteButton()->Down();
}

// Copies the footer settings onto the panel. When no panel exists yet, one is made only if the
// footer is visible and the grid has a parent; otherwise only the covered bottom rows are updated.
void TProStringGrid::SearchFooterChange() {
  const TSearchFooter& s = *FSearchFooter;
  SetCoveredBottom(RowsCoveredBottom()); // the rows scroll clear of the panel
  if (!FSearchPanel) {
    if (!s.Visible() || !Parent()) return;
    EnsureSearchPanel();
  }
  TSearchPanel& P = *FSearchPanel;
  // Grid highlights are cleared when the panel is being hidden while highlighting is on, and on
  // every call while AlwaysHighLight is set.
  if ((SearchHighlightOn() && P.Visible() && !s.Visible()) || s.AlwaysHighLight()) UnHilightInGrid(false);

  P.SetColor(s.Color());
  P.SetColorTo(s.ColorTo());
  P.Font().Assign(s.Font());
  P.ForwardButton()->SetCaption(s.FindNextCaption());
  P.BackwardButton()->SetCaption(s.FindPrevCaption());
  P.MatchCase()->SetCaption(s.MatchCaseCaption());
  P.HiliteButton()->SetCaption(s.HighLightCaption());
  // Each button's hint comes from the settings, and showing hints is switched off for a button
  // whose hint text is empty.
  const std::pair<TProGridButton*, const std::string*> hints[] = {{P.ForwardButton(), &s.HintFindNext()},
                                                                  {P.BackwardButton(), &s.HintFindPrev()},
                                                                  {P.ExitButton(), &s.HintClose()},
                                                                  {P.HiliteButton(), &s.HintHighlight()}};
  for (const auto& [button, hint] : hints) {
    button->SetHint(*hint);
    button->SetShowHint(!hint->empty());
  }

  // AutoThemeAdapt takes precedence over the control style. A style other than the four handled
  // leaves each button's flat and XP settings as they were. The exit button is not restyled here.
  for (TProGridButton* b : {P.ForwardButton(), P.BackwardButton(), P.HiliteButton()}) {
    const TGridControlStyle style = FControlLook.ControlStyle();
    if (s.AutoThemeAdapt()) {
      b->SetAutoThemeAdapt(true);
      b->SetFlat(true);
    } else if (style == csFlat) {
      b->SetFlat(true);
    } else if (style == csWinXP || style == csTheme) {
      b->SetAutoXPStyle(true);
      b->SetFlat(false);
    } else if (style == csClassic) {
      b->SetAutoXPStyle(false);
      b->SetFlat(false);
    }
  }

  P.HiliteButton()->SetVisible(s.ShowHighLight());
  P.ExitButton()->SetVisible(s.ShowClose());
  P.MatchCase()->SetVisible(s.ShowMatchCase());
  P.MatchCase()->SetTransparent(true);
  P.BackwardButton()->SetVisible(s.ShowFindPrev());
  P.ForwardButton()->SetVisible(s.ShowFindNext());

  // Heights are set after the layout pass: hidden buttons and a hidden match-case box get height
  // 0, and the panel is 32 pixels high when visible and 0 when not.
  P.UpdateLayout();
  for (TProGridButton* b : {P.ForwardButton(), P.BackwardButton(), P.HiliteButton()})
    b->SetHeight(b->Visible() ? 23 : 0);
  P.MatchCase()->SetHeight(P.MatchCase()->Visible() ? 18 : 0);
  P.SetHeight(s.Visible() ? 32 : 0);
  P.SetVisible(s.Visible());
  if (s.Visible()) ShowLastRowAboveSearchPanel();
  Invalidate();
}

// Builds the find flags shared by typing and the find buttons. fnAutoGoto is always set.
// Left-to-right direction applies only to forward searches, and a preset column counts only when
// it lies in 0..ColCount()-1.
TFindParams TProStringGrid::SearchFooterParams(bool Backward) const {
  const TSearchFooter& s = *FSearchFooter;
  TFindParams p = fnAutoGoto;
  if (Backward) p |= fnBackward;
  if (SearchHighlightOn()) p |= fnIgnoreHTMLTags;
  if (FSearchPanel && FSearchPanel->MatchCase()->Checked()) p |= fnMatchCase;
  if (s.SearchActiveColumnOnly()) p |= fnFindInCurrentCol;
  if (s.SearchMatchStart()) p |= fnMatchStart;
  if (!Backward && s.SearchDirection() == sdLeftRight) p |= fnDirectionLeftRight;
  if (s.SearchColumn() >= 0 && s.SearchColumn() < ColCount()) p |= fnFindInPresetCol;
  return p;
}

// A SearchColumn of -1 highlights the whole grid; any other value restricts highlighting to that
// column.
void TProStringGrid::HighlightSearchText(const std::string& Text) {
  const bool matchCase = FSearchPanel && FSearchPanel->MatchCase()->Checked();
  if (FSearchFooter->SearchColumn() != -1)
    HilightInCol(false, matchCase, FSearchFooter->SearchColumn(), Text);
  else
    HilightInGrid(false, matchCase, Text);
}

void TProStringGrid::RemoveSearchHighlight() {
  if (FSearchFooter->SearchColumn() != -1)
    UnHilightInCol(false, FSearchFooter->SearchColumn());
  else
    UnHilightInGrid(false);
}

// Runs on every change of the edit text. A handler can set defaultSearch to false to skip the
// built-in search, and AutoSearch off skips it as well.
void TProStringGrid::SearchEditChange(TObject*) {
  if (!FSearchPanel) return;
  TRetEdit& edit = *FSearchPanel->Edit();
  const std::string text = edit.Text();
  bool defaultSearch = true;
  if (OnSearchEditChange) OnSearchEditChange(this, text, defaultSearch);
  const TSearchFooter& s = *FSearchFooter;
  if (!defaultSearch || !s.AutoSearch()) return;

  TFindParams p = SearchFooterParams(false);
  if (s.SearchFixedCells()) p |= fnIncludeFixed;
  if (s.SearchHiddenRows()) p |= fnIncludeHiddenRows;
  if (p & fnFindInPresetCol) FFindCol = s.SearchColumn();
  const bool highlight = SearchHighlightOn() || s.AlwaysHighLight();
  // Old highlights are removed before searching, so a shorter or different text leaves no stale
  // marks.
  if (highlight) RemoveSearchHighlight();

  // Empty text resets the edit colour and returns without searching.
  if (text.empty()) {
    edit.SetColor(clWindow);
    if (SearchHighlightOn()) RemoveSearchHighlight();
    return;
  }
  // Each change searches again from {-1, -1}, that is from the start of the grid. The action event
  // is reported even when nothing is found; a miss is X == -1, and it gives the edit a distinct
  // colour.
  FSearchCell = Find({-1, -1}, text, p);
  SearchFooterAction(text, FSearchCell.X, FSearchCell.Y, saFindFirst);
  if (FSearchCell.X == -1) {
    edit.SetColor(static_cast<TColor>(0x0000FF));
    return;
  }
  edit.SetColor(clWindow);
  // With hidden rows included, Find returns a real row index, which is mapped to a displayed row
  // before scrolling.
  const int row = p & fnIncludeHiddenRows ? RealToDisplRow(FSearchCell.Y) : FSearchCell.Y;
  ScrollInView(FSearchCell.X, row);
  if (highlight) HighlightSearchText(text);
}

// Shared by the forward and backward buttons. Without AutoSearch, a text that differs from the
// last one restarts from {-1, -1}. With AutoSearch, FSearchCell continues from the match found
// while typing.
void TProStringGrid::SearchFindStep(bool Backward) {
  if (!FSearchPanel) return;
  TSearchFooter& s = *FSearchFooter;
  const std::string text = FSearchPanel->Edit()->Text();
  if (!s.AutoSearch()) {
    if (text != s.LastSearch()) FSearchCell = {-1, -1};
    s.SetLastSearch(text);
  }
  const TFindParams p = SearchFooterParams(Backward);
  if (p & fnFindInPresetCol) FFindCol = s.SearchColumn();
  FSearchCell = Find(FSearchCell, text, p);
  const bool found = FSearchCell.X != -1;
  if (found && !Backward) ScrollInView(FSearchCell.X, FSearchCell.Y);
  // When the current row is within two rows of the bottom of the view, or three with a floating
  // footer, and more rows lie below, the view moves down two rows, capped at RowCount()-1. For
  // example, with TopRow 10, VisibleRowCount 20 and no footer, any Row above 28 triggers it.
  // Forward matches scroll into view before this step, backward matches after it.
  const int b = FFloatingFooter.Visible() ? 1 : 0;
  if (Row() > TopRow() + VisibleRowCount() - 2 - b && RowCount() > VisibleRowCount() + FixedRows() + b)
    SetTopRow(std::min(TopRow() + 2, RowCount() - 1));
  if (found && Backward) ScrollInView(FSearchCell.X, FSearchCell.Y);
  SearchFooterAction(text, FSearchCell.X, FSearchCell.Y, Backward ? saFindPrevious : saFindNext);
  FSearchPanel->Invalidate();
}

void TProStringGrid::SearchForwardClick(TObject*) {
  SearchFindStep(false);
}

void TProStringGrid::SearchBackwardClick(TObject*) {
  SearchFindStep(true);
}

// OnSearchFooterClose fires before the footer is hidden.
void TProStringGrid::SearchExitClick(TObject*) {
  if (OnSearchFooterClose) OnSearchFooterClose(this);
  FSearchFooter->SetVisible(false);
}

void TProStringGrid::SearchHighLightClick(TObject*) {
  if (!FSearchPanel) return;
  if (FSearchPanel->HiliteButton()->Down())
    HighlightSearchText(FSearchPanel->Edit()->Text());
  else
    RemoveSearchHighlight();
}

// Handles accelerator characters only while the footer is visible and its panel exists. Buttons
// are tried in the order forward, backward, highlight, and only a visible, enabled button counts.
// The highlight button is toggled before its click handler reads the state. Result 1 marks the
// character as handled, 0 lets it pass.
void TProStringGrid::CMDialogChar(TMessage& Message) {
  Message.Result = 0;
  if (!FSearchFooter->Visible() || !FSearchPanel) return;
  const WideChar ch = static_cast<WideChar>(Message.WParam);
  TSearchPanel& P = *FSearchPanel;
  auto ready = [&](TProGridButton* b) { return IsAccel(ch, b->Caption()) && b->Visible() && b->Enabled(); };
  if (ready(P.ForwardButton())) {
    SearchForwardClick(&P);
  } else if (ready(P.BackwardButton())) {
    SearchBackwardClick(&P);
  } else if (ready(P.HiliteButton())) {
    P.HiliteButton()->SetDown(!P.HiliteButton()->Down());
    SearchHighLightClick(&P);
  } else {
    return;
  }
  Message.Result = 1;
}
