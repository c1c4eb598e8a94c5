/*
 * Declares the window whose button converts the text of one edit field into the other, by the kind
 * chosen in the radio group.
 */
#pragma once

#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

// The program's one window. Its layout, captions and event bindings come from Unit1.json.
class TForm1 : public platform::TForm {
  public:
    // Null until bound through published(); the handlers use these pointers unchecked.
    platform::TEdit* edttext = nullptr;
    platform::TEdit* edttextout = nullptr;
    platform::TRadioGroup* rgaction = nullptr;
    platform::TButton* Button1 = nullptr;

    void FormResize(platform::TObject* Sender);
    void Button1Click(platform::TObject* Sender);
    void FormCreate(platform::TObject* Sender);
    void edttextoutClick(platform::TObject* Sender);

    const platform::PublishedMembers& published() const override;
};

extern TForm1* Form1;
