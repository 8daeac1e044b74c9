// Forms: creation, modal results, Enter and Escape, nested modal forms, closing.
#include "SampleForm.h"
#include "support/UiTestFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"

#include <memory>

namespace {

// A self-drawn child that closes its form with a modal result when clicked.
class TCloser : public TCustomControl {
public:
  // Result is the modal result the control hands to its form when clicked; the base Click runs
  // first.
  TCloser(TComponent* owner, int result) : TCustomControl(owner), Result(result) {}
  void Click() override {
    TCustomControl::Click();
    // GetParentForm may give null for a control that is on no form; then the click does only the
    // base work.
    if (TForm* f = GetParentForm(this)) f->SetModalResult(Result);
  }
  int Result;
};

using TFormPtr = TOwned<TFSample>;

// Each call makes a fresh parentless sample form, held by TOwned so it is destroyed when the
// case's scope ends.
TFormPtr MakeSample() {
  return TFormPtr(NewForm<TFSample>(nullptr));
}

class FormsTest : public TUiTest {};

TEST_F(FormsTest, ChildSettingTheModalResultClosesTheFormWithIt) {
  struct Case {
    const char* name;
    std::function<void(TFSample&)> close;
    int expected;
  };
  // Four ways to end the modal loop: the cancel button's own modal result, a custom control
  // setting 2, the OK button's handler setting mrOk, and Close, which on a modal form returns
  // mrCancel.
  const Case cases[] = {
      {"button with modal result 2", [](TFSample& f) { Headless::Click(*f.Btn_Cancel); }, mrCancel},
      {"self-drawn control setting 2",
       [](TFSample& f) {
         auto* closer = new TCloser(&f, 2);
         closer->SetName("Closer");
         closer->SetParent(&f);
         closer->SetBounds(300, 50, 40, 40);
         Headless::Click(*closer);
       },
       2},
      {"handler setting mrOk", [](TFSample& f) { Headless::Click(*f.Btn_OK); }, mrOk},
      {"Close on a modal form", [](TFSample& f) { f.Close(); }, mrCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = MakeSample();
    bool wasModal = false;
    // The script runs inside ShowModal's loop, the only place where the form is modal, showing and
    // at modal level 1; after ShowModal returns, the level is back to 0 and the form is hidden.
    Headless::OnNextModal([&](TForm& f) {
      wasModal = f.Modal() && f.Showing() && Application->ModalLevel() == 1;
      c.close(static_cast<TFSample&>(f));
    });
    EXPECT_EQ(form->ShowModal(), c.expected);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Modal());
    EXPECT_EQ(Application->ModalLevel(), 0);
  }
}

TEST_F(FormsTest, EnterAndEscapeReachTheDefaultAndCancelButtonsUnlessAButtonHasTheFocus) {
  struct Case {
    const char* name;
    const char* focus;
    std::uint16_t key;
    int expected;
    bool okClicked;
  };
  // Enter reaches the default button and Escape the cancel button from an edit or check box; a
  // focused button takes Enter itself, but Escape still cancels.
  const Case cases[] = {
      {"Enter in an edit clicks the default button", "E_IP1", VK_RETURN, mrOk, true},
      {"Escape in an edit clicks the cancel button", "E_IP1", VK_ESCAPE, mrCancel, false},
      {"Enter on the focused cancel button clicks it, not the default", "Btn_Cancel", VK_RETURN, mrCancel,
       false},
      {"Escape on the focused OK button still cancels", "Btn_OK", VK_ESCAPE, mrCancel, false},
      {"Enter in a check box clicks the default button", "CB_DHCP", VK_RETURN, mrOk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = MakeSample();
    Headless::OnNextModal([&](TForm& f) {
      Headless::PressKey(f, c.focus, c.key);
      // When the key closed nothing, 99 ends the loop with a result no case expects, so a miss
      // shows as a wrong result instead of a script that never closes.
      if (f.ModalResult() == mrNone) f.SetModalResult(99);
    });
    EXPECT_EQ(form->ShowModal(), c.expected);
    // Whether OK was clicked is read from the form's log, where the OK button's handler writes
    // "Btn_OK.Click".
    bool clicked = std::find(form->Log.begin(), form->Log.end(), "Btn_OK.Click") != form->Log.end();
    EXPECT_EQ(clicked, c.okClicked);
  }
}

TEST_F(FormsTest, EnterWithoutADefaultButtonReachesTheEditAsACharacter) {
  auto form = MakeSample();
  // With no default button, Enter is not taken by the form: it reaches E_IP2's OnKeyPress as
  // character 13 and ModalResult stays mrNone.
  form->Btn_OK->SetDefault(false);
  std::vector<int> keys;
  form->E_IP2->OnKeyPress = [&](TObject*, WideChar& key) { keys.push_back(key); };
  form->Show();
  Headless::PressKey(*form->E_IP2, VK_RETURN);
  EXPECT_EQ(keys, std::vector<int>{13});
  EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(FormsTest, NestedModalFormsEachRunTheirOwnScript) {
  auto outer = MakeSample();
  auto inner = MakeSample();
  inner->SetName("FInner");
  int innerResult = -1;
  int levelInside = 0;
  // The inner ShowModal runs inside the outer script's click, so scripts queued by OnNextModal are
  // used in order: the first for the outer form, the second for the inner one, which starts while
  // the outer script is mid-way.
  outer->Btn_OK->OnClick = [&](TObject*) {
    innerResult = inner->ShowModal();
    outer->Log.push_back("inner returned");
  };
  Headless::OnNextModal([&](TForm& f) {
    EXPECT_EQ(&f, outer.get());
    Headless::Click(f, "Btn_OK");
    EXPECT_TRUE(f.Modal()) << "the outer form stays open while the inner one runs";
    Headless::Click(f, "Btn_Cancel");
  });
  Headless::OnNextModal([&](TForm& f) {
    EXPECT_EQ(&f, inner.get());
    // Read while both modal loops are running, so the level is 2.
    levelInside = Application->ModalLevel();
    Headless::TypeText(f, "E_IP1", "10");
    Headless::Click(f, "Btn_OK");
  });
  EXPECT_EQ(outer->ShowModal(), mrCancel);
  EXPECT_EQ(innerResult, mrOk);
  EXPECT_EQ(levelInside, 2);
  EXPECT_EQ(inner->E_IP1->Text(), "10");
  EXPECT_EQ(outer->Log.back(), "inner returned");
}

// ExpectFailures makes the fixture collect failures in Failures instead of failing the test.
// Without a script, ShowModal gives up with mrCancel and a message naming the form; a script that
// leaves the form open ends the same way, with a "without closing" message.
TEST_F(FormsTest, AModalFormWithoutAScriptFailsClearlyInsteadOfWaiting) {
  ExpectFailures = true;
  auto form = MakeSample();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_NE(Failures[0].find("FSample"), std::string::npos) << Failures[0];
  EXPECT_FALSE(form->Visible());

  Failures.clear();
  Headless::OnNextModal([](TForm& f) { Headless::TypeText(f, "E_IP1", "1"); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_NE(Failures[0].find("without closing"), std::string::npos) << Failures[0];
}

TEST_F(FormsTest, CloseQueryAndCloseActionCanKeepAModalFormOpen) {
  auto form = MakeSample();
  bool allow = false;
  TCloseAction action = caNone;
  // The first cancel click is refused by OnCloseQuery, the second by OnClose returning caNone, and
  // only the third, with caHide, ends the loop; while refused, ModalResult stays mrNone.
  form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  form->OnClose = [&](TObject*, TCloseAction& a) { a = action; };
  Headless::OnNextModal([&](TForm& f) {
    Headless::Click(f, "Btn_Cancel");
    EXPECT_TRUE(f.Showing()) << "refused by OnCloseQuery";
    EXPECT_EQ(f.ModalResult(), mrNone);
    allow = true;
    Headless::Click(f, "Btn_Cancel");
    EXPECT_TRUE(f.Showing()) << "refused by OnClose with caNone";
    action = caHide;
    Headless::Click(f, "Btn_Cancel");
  });
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(FormsTest, OnCreateFiresOnceAfterConstructionAndOnShowBeforeTheFormAppears) {
  auto form = MakeSample();
  bool visibleInShow = true;
  // OnShow fires once per Show, before the form is showing; "FormCreate" comes from the sample
  // form's own handler and appears only once despite two shows.
  form->OnShow = [&](TObject*) {
    form->Log.push_back("FormShow");
    visibleInShow = form->Showing();
  };
  form->Show();
  form->Hide();
  form->Show();
  EXPECT_EQ(form->Log, (std::vector<std::string>{"FormCreate", "FormShow", "FormShow"}));
  EXPECT_FALSE(visibleInShow);
  EXPECT_TRUE(form->Showing());
}

struct TFRecorder : TFSample {
  explicit TFRecorder(TComponent* owner);
};
// The global reference and flag let OnCreate, which runs during construction, check whether
// CreateForm has already stored the new form in FRecorder.
TFRecorder* FRecorder = nullptr;
bool ReferenceSetInCreate = false;
TFRecorder::TFRecorder(TComponent* owner) : TFSample(owner) {
  // True only if CreateForm assigned FRecorder before the constructor's OnCreate handler ran.
  OnCreate = [](TObject* sender) { ReferenceSetInCreate = sender == FRecorder; };
}

TEST_F(FormsTest, CreateFormSetsTheReferenceBeforeOnCreateAndTheFirstFormIsTheMainForm) {
  TForm* mainBefore = Application->MainForm();
  TFSample* first = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(FRecorder);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ReferenceSetInCreate);
  EXPECT_EQ(first->Log, std::vector<std::string>{"FormCreate"});
  // A main form that already existed keeps its place; otherwise the first form created becomes the
  // main form.
  EXPECT_EQ(Application->MainForm(), mainBefore ? mainBefore : first);
  EXPECT_EQ(first->Owner(), Application);
  EXPECT_EQ(FRecorder->Owner(), Application);
}

// The sample's client area is 360 by 220 and the frame adds FrameSize().cx to the width; bsNone
// removes the frame but keeps the client size. Centering puts Left at (screen width - form width)
// / 2, e.g. 332 on a 1024-wide screen for the 360-wide frameless form.
TEST_F(FormsTest, ClientSizeExcludesTheFrameAndScreenCenterPlacesTheForm) {
  auto form = MakeSample();
  EXPECT_EQ(form->ClientWidth(), 360);
  EXPECT_EQ(form->ClientHeight(), 220);
  EXPECT_EQ(form->Width(), 360 + form->FrameSize().cx);
  form->SetBorderStyle(bsNone);
  EXPECT_EQ(form->ClientWidth(), 360) << "the client size survives a change of border";
  EXPECT_EQ(form->Width(), 360);
  form->Show();
  EXPECT_EQ(form->Left(), (Screen->Width() - form->Width()) / 2);
  EXPECT_EQ(form->Top(), (Screen->Height() - form->Height()) / 2);
  EXPECT_EQ(Screen->ActiveForm(), form.get());
}

// The title panel is aligned top and the button panel bottom, both 40 high, so at a 460 by 300
// client area the button panel spans y 260 to 300; the width grew by 100, so right-anchored
// buttons shift right by 100 while E_IP1 stays.
TEST_F(FormsTest, AlignedPanelsFollowTheClientSizeAndAnchoredButtonsKeepTheirDistance) {
  auto form = MakeSample();
  EXPECT_EQ(form->P_Title->BoundsRect(), Rect(0, 0, 360, 40));
  EXPECT_EQ(form->P_Button->BoundsRect(), Rect(0, 180, 360, 220));
  form->SetBorderStyle(bsSizeable);
  form->SetClientWidth(460);
  form->SetClientHeight(300);
  EXPECT_EQ(form->P_Title->BoundsRect(), Rect(0, 0, 460, 40));
  EXPECT_EQ(form->P_Button->BoundsRect(), Rect(0, 260, 460, 300));
  EXPECT_EQ(form->Btn_OK->Left(), 217);
  EXPECT_EQ(form->Btn_Cancel->Left(), 335);
  EXPECT_EQ(form->E_IP1->Left(), 191) << "left-anchored controls stay";
}

// More aligned children than a window usually has, among unaligned and hidden ones: each side
// stacks its children in the order of their places before, the client one takes what is left.
TEST_F(FormsTest, ManyAlignedChildrenStackInTheOrderOfTheirPlaces) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 400, 1000);
  // With alignment disabled, no layout runs while the children are added; EnableAlign lays them
  // all out once from the bounds they were given.
  form->DisableAlign();
  std::vector<TPanel*> tops;
  constexpr int topCount = 20;
  for (int i = 0; i < topCount; ++i) {
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    // Panel i starts at y = 500 - 10i, so panel 19 is highest and must stack first; its height 10
    // + i % 3 is 10, 11 or 12. The label between panels is unaligned.
    auto* p = new TPanel(form.get());
    // Made bottom first: the order comes from the places, not from the making.
    p->SetBounds(0, 500 - i * 10, 50, 10 + i % 3);
    p->SetParent(form.get());
    p->SetAlign(alTop);
    tops.push_back(p);
  }
  auto* hidden = new TPanel(form.get());
  hidden->SetVisible(false);
  hidden->SetParent(form.get());
  hidden->SetAlign(alTop);
  auto* left = new TPanel(form.get());
  left->SetBounds(0, 0, 30, 10);
  left->SetParent(form.get());
  left->SetAlign(alLeft);
  auto* client = new TPanel(form.get());
  client->SetParent(form.get());
  client->SetAlign(alClient);
  form->EnableAlign();

  // Heights are summed from panel 19 down: panel 19 is 11 high at 0..11, panel 18 is 10 at 11..21,
  // and so on; the twenty total 200 + 19 = 219, where the left and client panels begin.
  int y = 0;
  for (int i = topCount - 1; i >= 0; --i) {
    EXPECT_EQ(tops[i]->BoundsRect(), Rect(0, y, 400, y + 10 + i % 3)) << "panel " << i;
    y += 10 + i % 3;
  }
  EXPECT_EQ(hidden->Top(), 0) << "a hidden child is not placed";
  EXPECT_EQ(left->BoundsRect(), Rect(0, y, 30, 1000));
  EXPECT_EQ(client->BoundsRect(), Rect(30, y, 400, 1000));
}

} // namespace
