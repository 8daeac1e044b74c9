// The OPC UA server settings dialog driven as a person would: the layout per authorization, the
// security policy lock, the checks on OK and the fields an add after a modify shows.
#include "app/ProgramWindowFixture.h"
#include "energy_it/UOPC_UA_Add_Server.h"
#include "platform/ui/Headless.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new dialog. TearDown releases it before the base fixture tears down.
class OpcUaAddServer : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFOPC_UA_Add_Server>(nullptr));
  }
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  TOwned<TFOPC_UA_Add_Server> Form;
};

TEST_F(OpcUaAddServer, LayoutFollowsTheAuthorization) {
  // FormType is set before Show because the caption depends on it.
  Form->FormType = OPC_UA_Form_Add;
  Form->Show();
  EXPECT_EQ(Form->ClientWidth(), 407);
  EXPECT_EQ(Form->Caption(), "Add OPC UA Server");
  struct Case {
    std::string Item;
    int Height;
    int Type_Top;
    bool User, Certificate;
  };
  // Each case is picked starting from the one before, and Anonymous comes last so the layout
  // shrinks back. In every case the security type sits 140 above the bottom: Certificate gives 508
  // - 140 = 368, its label at 371 and E_Mnemonic at 432.
  const Case cases[] = {
      {"Username and Password", 372, 232, true, false},
      {"Certificate", 508, 368, false, true},
      {"Anonymous", 308, 168, false, false},
  };
  for (const Case& c : cases) {
    // PickItem finds the control by name. The assert stops the test if the item is not in its
    // list.
    ASSERT_TRUE(Headless::PickItem(*Form, "CB_Auth", c.Item));
    EXPECT_EQ(Form->ClientHeight(), c.Height) << c.Item;
    EXPECT_EQ(Form->CB_Sec_Type->Top(), c.Type_Top) << c.Item;
    EXPECT_EQ(Form->L_Sec_Type->Top(), c.Type_Top + 3) << c.Item;
    EXPECT_EQ(Form->E_Mnemonic->Top(), c.Type_Top + 64) << c.Item;
    EXPECT_EQ(Form->E_User->Visible(), c.User) << c.Item;
    EXPECT_EQ(Form->E_Pass->Visible(), c.User) << c.Item;
    EXPECT_EQ(Form->RE_Certificate->Visible(), c.Certificate) << c.Item;
    EXPECT_EQ(Form->RE_Priv_Key->Visible(), c.Certificate) << c.Item;
  }
  // The lists are pick-only: no text outside their items can be typed.
  for (TComboBox* box : {Form->CB_Auth, Form->CB_Sec_Type, Form->CB_Sec_Policy})
    EXPECT_EQ(box->Style(), csDropDownList);
}

TEST_F(OpcUaAddServer, AnonymousKeepsTheCertificateText) {
  Form->Show();
  ASSERT_TRUE(Headless::PickItem(*Form, "CB_Auth", "Certificate"));
  ASSERT_TRUE(Headless::SetText(*Form, "RE_Certificate", "-----BEGIN-----\r\nAAA"));
  ASSERT_TRUE(Headless::PickItem(*Form, "CB_Auth", "Anonymous"));
  EXPECT_FALSE(Form->RE_Certificate->Visible());
  // Hiding the certificate field does not clear it; the text survives the switch.
  EXPECT_EQ(Form->RE_Certificate->Text(), "-----BEGIN-----\r\nAAA");
}

TEST_F(OpcUaAddServer, SecurityTypeNoneLocksThePolicy) {
  Form->Show();
  // On first show the security type is None, so the policy list is disabled.
  EXPECT_FALSE(Form->CB_Sec_Policy->Enabled());
  ASSERT_TRUE(Headless::PickItem(*Form, "CB_Sec_Type", "Sign"));
  EXPECT_TRUE(Form->CB_Sec_Policy->Enabled());
  ASSERT_TRUE(Headless::PickItem(*Form, "CB_Sec_Policy", "Basic 256"));
  ASSERT_TRUE(Headless::PickItem(*Form, "CB_Sec_Type", "Sign and Encrypt"));
  // Moving between two types other than None keeps "Basic 256" at index 2. Going back to None
  // resets the policy to index 0 and locks it.
  EXPECT_EQ(Form->CB_Sec_Policy->ItemIndex(), 2) << "Sign keeps the policy";
  ASSERT_TRUE(Headless::PickItem(*Form, "CB_Sec_Type", "None"));
  EXPECT_EQ(Form->CB_Sec_Policy->ItemIndex(), 0);
  EXPECT_FALSE(Form->CB_Sec_Policy->Enabled());
}

TEST_F(OpcUaAddServer, ChecksOnOk) {
  struct Case {
    std::string Auth, Address, User, Pass, Cert, Key;
    std::string Message; // empty: accepted
  };
  // Text made only of spaces or line breaks counts as empty, as with the address, the user and the
  // private key here.
  const Case cases[] = {
      {"Anonymous", "  ", "", "", "", "", "Error!! The Server Address cannot be empty"},
      {"Anonymous", "opc.tcp://h", "", "", "", "", ""},
      {"Username and Password", "a", " ", "p", "", "", "Error!! The Username cannot be empty"},
      {"Username and Password", "a", "u", "", "", "", "Error!! The Password cannot be empty"},
      {"Certificate", "a", "", "", "", "k", "Error!! The Certificate cannot be empty"},
      {"Certificate", "a", "", "", "c", "\r\n", "Error!! The Private Key cannot be empty"},
      {"Certificate", "a", "", "", "c", "k", ""},
  };
  for (const Case& c : cases) {
    Form->FormType = OPC_UA_Form_Add;
    int result = -1;
    // The fields are set inside the modal loop, after Show has run, because Show in add mode
    // empties them.
    Headless::OnNextModal([&](TForm&) {
      ASSERT_TRUE(Headless::PickItem(*Form, "CB_Auth", c.Auth));
      Form->E_Server_Add->SetText(c.Address);
      Form->E_User->SetText(c.User);
      Form->E_Pass->SetText(c.Pass);
      Form->RE_Certificate->SetText(c.Cert);
      Form->RE_Priv_Key->SetText(c.Key);
      // A message is answered only when one is expected. Count checks that an accepted case shows
      // none.
      TMessageResponder answers;
      if (!c.Message.empty()) answers.Answer(mrOk);
      ASSERT_TRUE(Headless::Click(*Form, "Btn_OK"));
      EXPECT_EQ(answers.Count(), c.Message.empty() ? 0u : 1u) << c.Auth;
      if (!c.Message.empty()) {
        EXPECT_EQ(answers.Last().Text, c.Message);
        // After a refusal the dialog stays open, so Cancel ends it and ShowModal returns mrCancel;
        // an accepted OK returns mrOk.
        ASSERT_TRUE(Headless::Click(*Form, "Btn_Cancel"));
      }
    });
    result = Form->ShowModal();
    EXPECT_EQ(result, c.Message.empty() ? mrOk : mrCancel) << c.Auth << " " << c.Message;
  }
}

TEST_F(OpcUaAddServer, AddAfterModifyShowsEmptyFields) {
  // In modify mode the fields set before Show are kept, and the preset authorization leaves E_User
  // visible.
  Form->FormType = OPC_UA_Form_Modify;
  Form->E_Server_Add->SetText("opc.tcp://old");
  Form->CB_Auth->SetItemIndex(1);
  Form->E_User->SetText("user");
  Form->CB_OPC_UA_Server_Enable->SetChecked(false);
  Form->Show();
  EXPECT_EQ(Form->Caption(), "Modify OPC UA Server");
  EXPECT_EQ(Form->L_SW_Desc->Caption(), "Modify OPC UA Server");
  EXPECT_EQ(Form->E_Server_Add->Text(), "opc.tcp://old");
  EXPECT_TRUE(Form->E_User->Visible());
  Form->Hide();
  // Switching back to add mode and showing again empties the fields, resets the authorization to
  // index 0, checks Enable and hides E_User.
  Form->FormType = OPC_UA_Form_Add;
  Form->Show();
  EXPECT_EQ(Form->Caption(), "Add OPC UA Server");
  EXPECT_EQ(Form->E_Server_Add->Text(), "");
  EXPECT_EQ(Form->E_User->Text(), "");
  EXPECT_EQ(Form->CB_Auth->ItemIndex(), 0);
  EXPECT_TRUE(Form->CB_OPC_UA_Server_Enable->Checked());
  EXPECT_FALSE(Form->E_User->Visible());
}

} // namespace
