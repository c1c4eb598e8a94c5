#include "Unit1.h"

#include "platform/ui/MessageDialog.h"
#include "transform/Leet.h"
#include "transform/OutputKinds.h"

#include <vector>

TForm1* Form1 = nullptr;

// What the form description binds by name: the controls, then the handlers.
const platform::PublishedMembers& TForm1::published() const {
    using Publish = platform::Publish<TForm1>;
    static const platform::PublishedMembers members = {
        "TForm1",
        {
            Publish::field("edttext", &TForm1::edttext),
            Publish::field("edttextout", &TForm1::edttextout),
            Publish::field("rgaction", &TForm1::rgaction),
            Publish::field("Button1", &TForm1::Button1),
        },
        {
            Publish::method("FormResize", &TForm1::FormResize),
            Publish::method("Button1Click", &TForm1::Button1Click),
            Publish::method("FormCreate", &TForm1::FormCreate),
            Publish::method("edttextoutClick", &TForm1::edttextoutClick),
        },
    };
    return members;
}

// The edit fields follow the window's width, and the window springs back when it is made
// narrower than 242 or lower than 242. Each change of size runs this handler again at once,
// so the fields always end at the final width minus 10.
void TForm1::FormResize(platform::TObject*) {
    edttext->setWidth(width() - 10);
    edttextout->setWidth(width() - 10);
    if (height() < 242) {
        setHeight(243);
    }
    if (width() < 242) {
        setWidth(245);
    }
}

void TForm1::Button1Click(platform::TObject*) {
    const transform::OutputKind* kind = transform::outputKindAt(rgaction->itemIndex());
    if (kind == nullptr) {
        return;  // no kind chosen: the output stays, and the input isn't read
    }
    edttextout->setText(kind->chain(edttext->text()));
}

void TForm1::FormCreate(platform::TObject*) {
    // A screen reader reads the kinds' captions as punctuation; each kind's name says it.
    std::vector<platform::Text> kindNames;
    for (const transform::OutputKind& kind : transform::outputKinds) {
        kindNames.emplace_back(kind.name);
    }
    rgaction->setItemDescriptions(kindNames);
    transform::LeetTable = std::make_unique<platform::TStringList>();
    try {
        transform::loadLeetTable(*transform::LeetTable);
    } catch (...) {
        // Whatever went wrong, the user learns only that there is no leet; the program runs on.
        platform::showMessage("Keine Tabelle gefunden, Leet nicht verf\xFCgbar");
    }
}

void TForm1::edttextoutClick(platform::TObject*) { edttextout->selectAll(); }
