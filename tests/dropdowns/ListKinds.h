// The drop-down edits that show a list of items (the detail list, the multi-column table, the
// image list, the colour list and the colour palette), each on one form with four items, and what
// a user meets of each: the item chosen, the text shown and the events told.
#pragma once

#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include "support/FormOnClock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TListKindsTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Form->Show();
  }
  // One below the other: the wheel reaches the one under the mouse.
  template <class T> T* Place(T* dd) {
    dd->SetParent(Form);
    dd->SetBounds(10, 10 + 25 * Placed++, 180, 21);
    dd->Font().SetName("DejaVu Sans");
    return dd;
  }

  // A kind with its items: how to choose an item and read the choice, its last item, and the
  // events it told (the edit's OnChange and the kind's OnSelect).
  struct TKind {
    const char* Name;
    TProCustomDropDown* Edit;
    std::function<int()> Chosen;
    std::function<void(int)> Choose;
    int Last;
    // What one take of another item tells, in order.
    std::vector<std::string> Tells;
    // "change" and "select", in the order they were told.
    std::shared_ptr<std::vector<std::string>> Told = std::make_shared<std::vector<std::string>>();
  };

  template <class T> static void Listen(TKind& Kind, T& Edit) {
    Edit.OnChange = [told = Kind.Told](TObject*) { told->push_back("change"); };
    Edit.OnSelect = [told = Kind.Told](TObject*) { told->push_back("select"); };
  }

  std::vector<TKind> Kinds() {
    using ProMultiColumnDropDown::TProMultiColumnDropDown;
    std::vector<TKind> kinds;
    auto* detail = Place(new TProDetailDropDown(Form));
    for (const char* c : {"Alpha", "Beta", "Gamma", "Delta"})
      detail->Items().Add()->SetCaption(c);
    kinds.push_back({"detail list",
                     detail,
                     [detail] { return detail->ItemIndex(); },
                     [detail](int i) { detail->SetItemIndex(i); },
                     3,
                     {"change", "select"}});

    auto* table = Place(new TProMultiColumnDropDown(Form));
    table->Columns().Add()->SetHeader("Name");
    for (const char* c : {"Alpha", "Beta", "Gamma", "Delta"})
      table->Items().Add()->Text() = {c};
    table->EndUpdate();
    kinds.push_back({"multi-column table",
                     table,
                     [table] { return table->ItemIndex(); },
                     [table](int i) { table->SetItemIndex(i); },
                     3,
                     {"change"}});

    auto* images = Place(new TProImagePickerDropDown(Form));
    for (const char* c : {"Alpha", "Beta", "Gamma", "Delta"}) {
      TImageItem* item = images->Items().Add();
      item->SetCaption(c);
      item->SetImage(TBitmap());
    }
    kinds.push_back({"image list",
                     images,
                     [images] { return images->ItemIndex(); },
                     [images](int i) { images->SetItemIndex(i); },
                     3,
                     {"change", "select"}});

    auto* colours = Place(new TProColorPickerDropDown(Form));
    colours->SetColorSelectionStyle(csList);
    colours->AddDefaultColors();
    kinds.push_back({"colour list",
                     colours,
                     [colours] { return colours->ItemIndex(); },
                     [colours](int i) { colours->SetItemIndex(i); },
                     colours->Colors().Count() - 1,
                     {"select"}});

    // The palette chooses a colour of its boxes, no item of Colors.
    auto* palette = Place(new TProColorPickerDropDown(Form));
    palette->SetColorSelectionStyle(csDiscrete);
    TCustomColorSelector& boxes = *palette->Palette();
    // The box of the colour shown (the palette's first boxes and its last hold colours of their own).
    const auto box = [palette, &boxes] {
      for (int i = 0; i < boxes.Items().Count(); ++i)
        if (boxes.Items().Items(i)->Color() == palette->SelectedColor()) return i;
      return -1;
    };
    kinds.push_back({"colour palette",
                     palette,
                     box,
                     [palette, &boxes](int i) { palette->SetSelectedColor(boxes.Items().Items(i)->Color()); },
                     boxes.Items().Count() - 1,
                     {"select"}});

    for (TKind& kind : kinds) {
      if (auto* d = dynamic_cast<TProDetailDropDown*>(kind.Edit)) Listen(kind, *d);
      if (auto* t = dynamic_cast<TProMultiColumnDropDown*>(kind.Edit)) Listen(kind, *t);
      if (auto* i = dynamic_cast<TProImagePickerDropDown*>(kind.Edit)) Listen(kind, *i);
      if (auto* c = dynamic_cast<TProColorPickerDropDown*>(kind.Edit)) Listen(kind, *c);
    }
    return kinds;
  }

  int Placed = 0;
};
