#include "Unit1.h"

#include "platform/ui/MessageDialog.h"
#include "transform/Leet.h"
#include "transform/OutputKinds.h"

TForm1* Form1 = nullptr;

// The edit fields follow the window's width, and the window springs back when it is made
// narrower than 242 or lower than 242. Each change of size runs this handler again at once,
// so the fields always end at the final width minus 10.
void TForm1::FormResize(QObject*) {
    edttext->setWidth(width() - 10);
    edttextout->setWidth(width() - 10);
    if (height() < 242) {
        setHeight(243);
    }
    if (width() < 242) {
        setWidth(245);
    }
}

void TForm1::Button1Click(QObject*) {
    const int kind = rgaction->itemIndex();
    if (!transform::isOutputKind(kind)) {
        return;  // no kind chosen: the output stays, and the input isn't read
    }
    edttextout->setText(*transform::outputOfKind(kind, edttext->text()));
}

void TForm1::FormCreate(QObject*) {
    transform::LeetTable = std::make_unique<platform::TStringList>();
    try {
        transform::loadLeetTable(*transform::LeetTable);
    } catch (...) {
        // Whatever went wrong, the user learns only that there is no leet; the program runs on.
        platform::showMessage("Keine Tabelle gefunden, Leet nicht verf\xFCgbar");
    }
}

void TForm1::edttextoutClick(QObject*) { edttextout->selectAll(); }
