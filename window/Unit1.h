#pragma once

#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"

// The program's one window. Its layout, captions and event bindings come from Unit1.json.
class TForm1 : public platform::TForm {
    Q_OBJECT
    Q_PROPERTY(platform::TEdit* edttext MEMBER edttext)
    Q_PROPERTY(platform::TEdit* edttextout MEMBER edttextout)
    Q_PROPERTY(platform::TRadioGroup* rgaction MEMBER rgaction)
    Q_PROPERTY(platform::TButton* Button1 MEMBER Button1)

  public:
    platform::TEdit* edttext = nullptr;
    platform::TEdit* edttextout = nullptr;
    platform::TRadioGroup* rgaction = nullptr;
    platform::TButton* Button1 = nullptr;

    Q_INVOKABLE void FormResize(QObject* Sender);
    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void FormCreate(QObject* Sender);
    Q_INVOKABLE void edttextoutClick(QObject* Sender);
};

extern TForm1* Form1;
